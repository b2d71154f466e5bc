// The wave-buffer commands: WaveBuf in CREATE, the others at run time.
#pragma once

#include <string_view>

#include "engine/window.h"

namespace rokuro {

void WaveBuf(Window* window, std::string_view args);
void PlayWaveBuf(Window* window, std::string_view args);
void StopWaveBuf(Window* window, std::string_view args);
void SetWaveBuf(Window* window, std::string_view args);
void GetWaveBuf(Window* window, std::string_view args);
void SaveWaveBuf(Window* window, std::string_view args);

}  // namespace rokuro
