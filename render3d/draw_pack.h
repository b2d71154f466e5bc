// Draw3DPack: paints a pack's screen triangles on the selected screen.
#pragma once

#include <QImage>
#include <QRect>

#include <span>

#include "engine/call.h"
#include "engine/window.h"
#include "render3d/projection.h"

namespace rokuro {

// Paints the triangles in the order given, each as Triangle paints it: the polygon primitive with a
// solid 1-pixel pen and a brush of its colour (low 8 bits of each component), even-odd fill;
// returns the area painted.
QRect PaintTriangles(QImage& surface, std::span<const ScreenTriangle> triangles);

// n: draws pack n with its present turn and move and the present view settings. The screen is not
// cleared first.
void Draw3DPack(Call& call);

}  // namespace rokuro
