// Turning and moving a pack: about and along its own axes, or along the fixed ones.
#pragma once

#include <cstdint>

#include "render3d/pack_table.h"

namespace rokuro {

enum class Axis { kX, kY, kZ };

// Turns the pack by `degrees` about its own axis: M becomes M·R(degrees), written back as three
// angles. A pack without triangles stays as it is.
void TurnLocal(Pack& pack, Axis axis, int32_t degrees);
// Moves the pack by `distance` along its own axis (its angles truncated to whole degrees).
void MoveLocal(Pack& pack, Axis axis, int32_t distance);
// Moves the pack by `distance` along the fixed axis.
void MoveWorld(Pack& pack, Axis axis, int32_t distance);

// The angles (x, y, z in degrees, 0 to 360) of the orientation that takes (40000, 0, 0) to `a` and
// (0, 40000, 0) to `b`.
Vector3 RecoverAngles(Vector3 a, Vector3 b);

}  // namespace rokuro
