// Picture files of any format the image reader knows: loading a whole file into a picture, and
// drawing a picture at its natural size. LoadGrpFile and the bitmap buttons share both steps.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>

#include <optional>
#include <string>

namespace rokuro {

struct Picture {
  QImage image;               // the decoded picture, with its transparency
  int width = 0, height = 0;  // natural size in pixels at 96 dots per inch
};

// Loads a picture file (path in code page 932, taken as written). A file that cannot be opened or
// sized, or whose header declares more work than a decode may take (too many pixels, or a JPEG file
// of too many scans over them), sets error 15 and gives no picture; every other failure gives no
// picture without an error.
std::optional<Picture> LoadPictureFile(const std::string& path);

// Draws the whole picture upright with its top-left corner at (x, y), at its natural size, over what
// is there (transparent pixels leave it), clipped to the bounds.
void RenderPicture(QPainter& painter, const Picture& picture, int x, int y, const QRect& bounds);

}  // namespace rokuro
