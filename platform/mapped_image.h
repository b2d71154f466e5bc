// Images on memory mapped for them alone.
#pragma once

#include <QImage>
#include <QSize>

namespace rokuro {

// A Format_RGB32 image on freshly mapped anonymous pages, which read as zero: black, with the alpha
// byte that Format_RGB32 leaves undefined also zero. With `prefault` every page is taken at once, in
// one call, for an image about to be filled whole (cheaper than a fault per page); without it, a page
// is taken only when first written, so that an image drawn on in part costs only what is drawn. A null
// image when the size is empty or the memory cannot be mapped. The pages go when the image's last copy
// does.
QImage MappedImage(QSize size, bool prefault);

}  // namespace rokuro
