// Any bytes as a picture file: the loader gives a picture of a sane natural size or none, and the
// picture draws anywhere, clipped, without reading or writing outside an image.
#include <QImage>
#include <QPainter>

#include <algorithm>

#include "engine/engine_state.h"
#include "engine/error_number.h"
#include "graphics/picture_file.h"
#include "tests/fuzz/fuzz_application.h"
#include "tests/fuzz/fuzz_support.h"

namespace rokuro {
namespace {

// The natural size of a picture is at most this on a side (or the pixels at 96 dots per inch).
constexpr int kMaxNaturalSide = 32767;

void CheckPicture(const Picture& picture, int x, int y) {
  FUZZ_CHECK(!picture.image.isNull());
  FUZZ_CHECK(picture.width >= 0 && picture.height >= 0);
  FUZZ_CHECK(picture.width <= std::max(kMaxNaturalSide, picture.image.width()));
  FUZZ_CHECK(picture.height <= std::max(kMaxNaturalSide, picture.image.height()));
  QImage canvas(40, 30, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  RenderPicture(painter, picture, x, y, QRect(5, 5, 30, 20));
}

}  // namespace
}  // namespace rokuro

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rokuro::fuzz::EnsureApplication();
  rokuro::ResetEngine("CREATE{}");
  const std::string path = rokuro::fuzz::WriteScratchFile("picture", {data, size});
  const std::optional<rokuro::Picture> picture = rokuro::LoadPictureFile(path);
  // The file is there and of a size that can be told: whatever it holds, no error, but error 15 for a
  // header that declares more work than a decode may take, which gives no picture.
  FUZZ_CHECK(rokuro::engine.errorNumber == 0 || (rokuro::engine.errorNumber == rokuro::kErrFileOpen && !picture));
  if (!picture) return 0;
  // Where it is drawn comes from the bytes too: a corner from the last two, in -64..63.
  const int x = size >= 2 ? static_cast<int8_t>(data[size - 2]) / 2 : 0;
  const int y = size >= 1 ? static_cast<int8_t>(data[size - 1]) / 2 : 0;
  rokuro::CheckPicture(*picture, x, y);
  return 0;
}
