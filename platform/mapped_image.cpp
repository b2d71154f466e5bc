// Images on mapped pages of their own.
#include "platform/mapped_image.h"

#include <sys/mman.h>

#include <cstddef>

namespace rokuro {

namespace {

struct Mapping {
  void* address;
  size_t bytes;
};

void Unmap(void* info) {
  const Mapping* mapping = static_cast<Mapping*>(info);
  munmap(mapping->address, mapping->bytes);
  delete mapping;
}

}  // namespace

QImage MappedImage(QSize size, bool prefault) {
  if (size.isEmpty()) return QImage();
  const qsizetype bytesPerLine = qsizetype{size.width()} * 4;
  const size_t bytes = static_cast<size_t>(bytesPerLine) * static_cast<size_t>(size.height());
  const int flags = MAP_PRIVATE | MAP_ANONYMOUS | (prefault ? MAP_POPULATE : 0);
  void* address = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, flags, -1, 0);
  if (address == MAP_FAILED) return QImage();
  // Where huge pages are the system's default, the first pixel written would take 2 MB with it.
  if (!prefault) madvise(address, bytes, MADV_NOHUGEPAGE);
  return QImage(static_cast<uchar*>(address), size.width(), size.height(), bytesPerLine, QImage::Format_RGB32, Unmap,
                new Mapping{address, bytes});
}

}  // namespace rokuro
