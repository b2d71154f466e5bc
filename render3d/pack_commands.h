// The script commands on packs and view settings. All arguments are integer arguments; n is a pack
// number, and a number outside 0..255 is error 40 in every one of them.
#pragma once

#include <string_view>

#include "engine/window.h"

namespace rokuro {

void Create3DPack(Window* window, std::string_view args);  // n, t: room for t triangles (CREATE only)
void Add3DPack(Window* window, std::string_view args);     // n, x1, y1, z1, x2, y2, z2, x3, y3, z3, r, g, b
void Clear3DPack(Window* window, std::string_view args);   // n
void Set3DCenter(Window* window, std::string_view args);   // cx, cy, d

// n, a: turn by a degrees about the pack's own axis.
void Set3DLocalRotateX(Window* window, std::string_view args);
void Set3DLocalRotateY(Window* window, std::string_view args);
void Set3DLocalRotateZ(Window* window, std::string_view args);
// n, d: move by d along the pack's own axis.
void Set3DLocalPosX(Window* window, std::string_view args);
void Set3DLocalPosY(Window* window, std::string_view args);
void Set3DLocalPosZ(Window* window, std::string_view args);
// n, d: move by d along the fixed axis.
void Set3DWorldPosX(Window* window, std::string_view args);
void Set3DWorldPosY(Window* window, std::string_view args);
void Set3DWorldPosZ(Window* window, std::string_view args);

void Reset3DRotate(Window* window, std::string_view args);  // n
void Reset3DPos(Window* window, std::string_view args);     // n

}  // namespace rokuro
