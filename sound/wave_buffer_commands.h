// The wave-buffer commands: WaveBuf in CREATE, the others at run time.
#pragma once

#include "engine/call.h"
#include "engine/window.h"

namespace rokuro {

void WaveBuf(Call& call);
void PlayWaveBuf(Call& call);
void StopWaveBuf(Call& call);
void SetWaveBuf(Call& call);
void GetWaveBuf(Call& call);
void SaveWaveBuf(Call& call);

}  // namespace rokuro
