// The script commands on packs and view settings. All arguments are integer arguments; n is a pack
// number, and a number outside 0..255 is error 40 in every one of them.
#pragma once

#include "engine/call.h"
#include "engine/window.h"

namespace rokuro {

void Create3DPack(Call& call);  // n, t: room for t triangles (CREATE only)
void Add3DPack(Call& call);     // n, x1, y1, z1, x2, y2, z2, x3, y3, z3, r, g, b
void Clear3DPack(Call& call);   // n
void Set3DCenter(Call& call);   // cx, cy, d

// n, a: turn by a degrees about the pack's own axis.
void Set3DLocalRotateX(Call& call);
void Set3DLocalRotateY(Call& call);
void Set3DLocalRotateZ(Call& call);
// n, d: move by d along the pack's own axis.
void Set3DLocalPosX(Call& call);
void Set3DLocalPosY(Call& call);
void Set3DLocalPosZ(Call& call);
// n, d: move by d along the fixed axis.
void Set3DWorldPosX(Call& call);
void Set3DWorldPosY(Call& call);
void Set3DWorldPosZ(Call& call);

void Reset3DRotate(Call& call);  // n
void Reset3DPos(Call& call);     // n

}  // namespace rokuro
