// LoadBMP, LoadBMPDlg, SaveBMP, SaveBMPDlg and LoadGrpFile on the screens, with files in a temporary
// folder and the file dialogs answered by the test.
#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bmp_builder.h"
#include "engine/error_number.h"
#include "files/byte_file.h"
#include "files/file_state.h"
#include "graphics/picture_commands.h"
#include "graphics/picture_file.h"
#include "graphics_fixture.h"
#include "platform/file_dialog.h"
#include "tests/files/file_test_folder.h"
#include "tests/save_faults.h"

namespace rokuro::testing {
namespace {

namespace fs = std::filesystem;

// "ＢＭＰファイル(*.BMP)", "全ファイル(*.*)", "ＢＭＰファイルのロード", "ＢＭＰファイルのセーブ"
const char kBmpFiles[] = "\x82\x61\x82\x6c\x82\x6f\x83\x74\x83\x40\x83\x43\x83\x8b(*.BMP)";
const char kAllFiles[] = "\x91\x53\x83\x74\x83\x40\x83\x43\x83\x8b(*.*)";

class PictureCommandsTest : public GraphicsTest, protected FileTestFolder {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    engine.services = &host;
    ReleasePictureFiles();
    SetUpFiles();
  }
  void TearDown() override { TearDownFiles(); }

  void Do(const std::string& statement) { Run(statement); }

  void PaintPattern(QImage& surface) {
    for (int y = 0; y < surface.height(); ++y)
      for (int x = 0; x < surface.width(); ++x) surface.setPixel(x, y, Origin(x, y));
  }
  // The pixels of `surface` in the rectangle equal `expected` shifted to `at`; all others are `rest`.
  static void ExpectPlaced(const QImage& surface, const QImage& expected, QPoint at, QRgb rest) {
    const QRect placed(at, expected.size());
    for (int y = 0; y < surface.height(); ++y)
      for (int x = 0; x < surface.width(); ++x) {
        const QRgb want = placed.contains(x, y) ? expected.pixel(x - at.x(), y - at.y()) : rest;
        ASSERT_EQ(surface.pixel(x, y), want) << x << "," << y;
      }
  }
};

// 100 x 50 pixels of 32 bits: 14 + 40 + 20000 bytes, pixels at 54, the bottom row first in blue,
// green, red, 0 order. Writing empties the current BMP and names the file.
TEST_F(PictureCommandsTest, SaveBmpWritesTheBlockByteForByte) {
  const std::string path = PathOf("a.bmp");
  WriteBytes(path, BuildBmp(Bmp(1, 1, 24, {1, 2, 3, 0})));
  Do("LoadBMP(0,0," + Quoted(path) + ")");
  ASSERT_FALSE(pictureFiles.currentBmp.pixels.empty());
  PaintPattern(window.screen);

  Do("SaveBMP(7,3,100,50," + Quoted(path) + ")");
  EXPECT_EQ(engine.errorNumber, kNoError);
  EXPECT_EQ(CurrentFileName(), path);
  EXPECT_TRUE(pictureFiles.currentBmp.pixels.empty());
  std::vector<uint8_t> expected = {'B', 'M'};
  for (const uint32_t field : {20054u, 0u, 54u, 40u, 100u, 50u}) Put(expected, field, 4);
  Put(expected, 1, 2);
  Put(expected, 32, 2);
  for (const uint32_t field : {0u, 20000u, 0u, 0u, 0u, 0u}) Put(expected, field, 4);
  for (int row = 49; row >= 0; --row)
    for (int column = 0; column < 100; ++column) {
      const QRgb pixel = Origin(7 + column, 3 + row);
      for (const int channel : {qBlue(pixel), qGreen(pixel), qRed(pixel), 0})
        expected.push_back(static_cast<uint8_t>(channel));
    }
  EXPECT_EQ(BytesOf(path), expected);
}

TEST_F(PictureCommandsTest, SavedBlockLoadsBackAtItsPlace) {
  PaintPattern(window.screen);
  const std::string path = PathOf("round.bmp");
  Do("SaveBMP(20,30,100,50," + Quoted(path) + ")");
  const QImage block = window.screen.copy(20, 30, 100, 50);
  Select(0);
  Do("LoadBMP(10,10,\"FILE_NAME\")");
  EXPECT_EQ(engine.errorNumber, kNoError);
  ExpectPlaced(screens.offscreen, block, {10, 10}, kWhite);
  // Off the screen's edges the picture is cut, wherever its corner lies.
  screens.offscreen.fill(kWhite);
  Do("LoadBMP(-90,140,\"FILE_NAME\")");
  ExpectPlaced(screens.offscreen, block, {-90, 140}, kWhite);
  for (const char* far : {"LoadBMP(2147483600,0,\"FILE_NAME\")", "LoadBMP(-2147483600,-2147483600,\"FILE_NAME\")"}) {
    screens.offscreen.fill(kWhite);
    Do(far);
    EXPECT_EQ(engine.errorNumber, kNoError) << far;
    ExpectPlaced(screens.offscreen, QImage(), {0, 0}, kWhite);
  }
}

TEST_F(PictureCommandsTest, LoadBmpFailuresDrawNothing) {
  fs::create_directory(PathOf("folder"));
  WriteBytes(PathOf("short.bmp"), {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0});
  std::vector<uint8_t> good = BuildBmp(Bmp(2, 2, 24, std::vector<uint8_t>(16, 0x40)));
  std::vector<uint8_t> notBm = good;
  notBm[0] = 'X';
  WriteBytes(PathOf("notbm.bmp"), notBm);
  WriteBytes(PathOf("cut.bmp"), std::vector<uint8_t>(good.begin(), good.end() - 1));
  WriteBytes(PathOf("good.bmp"), good);
  SetCurrentFileName("before");
  for (const char* name : {"missing.bmp", "folder", "short.bmp", "notbm.bmp", "cut.bmp"}) {
    engine.errorNumber = kNoError;
    Do("LoadBMP(0,0," + Quoted(PathOf(name)) + ")");
    EXPECT_EQ(engine.errorNumber, kErrFileOpen) << name;
    EXPECT_EQ(CurrentFileName(), "before") << name;
  }
  ExpectPlaced(window.screen, QImage(), {0, 0}, kWhite);

  // The byte file being open comes first, even for a good file.
  ASSERT_TRUE(OpenByteFile(PathOf("good.bmp"), ByteFileMode::kRead));
  engine.errorNumber = kNoError;
  Do("LoadBMP(0,0," + Quoted(PathOf("good.bmp")) + ")");
  EXPECT_EQ(engine.errorNumber, kErrFileBusy);
  EXPECT_EQ(CurrentFileName(), "before");
  ExpectPlaced(window.screen, QImage(), {0, 0}, kWhite);
}

// A failed SaveBMP still names the file; a file that was there stays whole.
TEST_F(PictureCommandsTest, SaveBmpFailures) {
  const std::string kept = PathOf("kept.bmp");
  WriteBytes(kept, {1, 2, 3});
  struct Case {
    std::string statement, path;
  };
  const Case cases[] = {
      {"SaveBMP(0,0,10,10," + Quoted(PathOf("no/folder.bmp")) + ")", PathOf("no/folder.bmp")},
      {"SaveBMP(0,0,10,10," + Quoted(folder.path().toStdString()) + ")", folder.path().toStdString()},
      {"SaveBMP(0,0,0,10," + Quoted(kept) + ")", kept},
      {"SaveBMP(0,0,10,-1," + Quoted(kept) + ")", kept},
      {"SaveBMP(0,0,100000,100000," + Quoted(kept) + ")", kept},
  };
  for (const Case& c : cases) {
    engine.errorNumber = kNoError;
    SetCurrentFileName("before");
    Do(c.statement);
    EXPECT_EQ(engine.errorNumber, kErrFileOpen) << c.statement;
    EXPECT_EQ(CurrentFileName(), c.path) << c.statement;
  }
  EXPECT_EQ(BytesOf(kept), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_FALSE(fs::exists(PathOf("no")));

  ASSERT_TRUE(OpenByteFile(kept, ByteFileMode::kRead));
  engine.errorNumber = kNoError;
  SetCurrentFileName("before");
  Do("SaveBMP(0,0,10,10," + Quoted(PathOf("new.bmp")) + ")");
  EXPECT_EQ(engine.errorNumber, kErrFileBusy);
  EXPECT_EQ(CurrentFileName(), "before");
  EXPECT_FALSE(fs::exists(PathOf("new.bmp")));
}

// A save that runs out of room (files may not grow past 4096 bytes here) leaves the 2000-byte file
// that was there byte for byte, whether the new one was written beside it or, for a file with a
// second name, over it in place; error 15 stops the section, and the user is told why.
TEST_F(PictureCommandsTest, SaveBmpOutOfRoomKeepsTheOldFile) {
  const std::vector<uint8_t> old(2000, 0x5A);
  for (const bool secondName : {false, true}) {
    SCOPED_TRACE(secondName ? "in place" : "beside");
    const std::string path = OldFile(secondName ? "linked.bmp" : "plain.bmp", old, secondName);
    engine.errorNumber = kNoError;
    host.boxes.clear();
    {
      const FileSizeCap cap(4096);
      Do("SaveBMP(0,0,100,50," + Quoted(path) + ")");  // 20054 bytes
    }
    EXPECT_EQ(engine.errorNumber, kErrFileOpen);
    ExpectKeptAndToldOnce(path, old);
  }
  EXPECT_EQ(BytesOf(PathOf("other-linked.bmp")), old);
}

TEST_F(PictureCommandsTest, DialogsOfferBmpFilesAndReportTheOutcome) {
  const QStringList filters = {NameFilter(kBmpFiles, "*.BMP"), NameFilter(kAllFiles, "*.*")};
  PaintPattern(window.screen);
  SetCurrentFileName("before");

  // Cancelled: 0, no error, nothing drawn or written.
  engine.system.answer = 5;
  EXPECT_EQ(Eval("SaveBMPDlg(0,0,10,10)"), 0);
  EXPECT_EQ(engine.system.answer, 0);
  EXPECT_EQ(Eval("LoadBMPDlg(0,0)"), 0);
  EXPECT_EQ(engine.errorNumber, kNoError);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].kind, FileDialogKind::kSave);
  EXPECT_EQ(requests[0].title, QStringLiteral("ＢＭＰファイルのセーブ"));
  EXPECT_EQ(requests[1].kind, FileDialogKind::kOpen);
  EXPECT_EQ(requests[1].title, QStringLiteral("ＢＭＰファイルのロード"));
  for (const FileDialogRequest& request : requests) {
    EXPECT_EQ(request.nameFilters, filters);
    EXPECT_EQ(request.fileName, QStringLiteral("*.BMP"));
  }
  EXPECT_EQ(CurrentFileName(), "before");

  // Chosen: written, then read back and drawn on screen 0; 1 in the value and ANSWER.
  const QImage block = window.screen.copy(5, 6, 30, 20);
  answer = QString::fromStdString(PathOf("chosen.bmp"));
  Do("SaveBMPDlg(5,6,30,20)");
  EXPECT_EQ(engine.system.answer, 1);
  EXPECT_EQ(CurrentFileName(), PathOf("chosen.bmp"));
  SetCurrentFileName("before");
  Select(0);
  EXPECT_EQ(Eval("LoadBMPDlg(40,50)"), 1);
  EXPECT_EQ(engine.system.answer, 1);
  EXPECT_EQ(CurrentFileName(), PathOf("chosen.bmp"));
  ExpectPlaced(screens.offscreen, block, {40, 50}, kWhite);

  // Failed: -1 and error 15; the current file name stays.
  SetCurrentFileName("before");
  answer = QString::fromStdString(PathOf("missing.bmp"));
  EXPECT_EQ(Eval("LoadBMPDlg(0,0)"), -1);
  EXPECT_EQ(engine.errorNumber, kErrFileOpen);
  engine.errorNumber = kNoError;
  answer = QString::fromStdString(PathOf("no/folder/x.bmp"));
  EXPECT_EQ(Eval("SaveBMPDlg(0,0,10,10)"), -1);
  EXPECT_EQ(engine.system.answer, -1);
  EXPECT_EQ(engine.errorNumber, kErrFileOpen);
  EXPECT_EQ(CurrentFileName(), "before");

  // While the byte file is open: error 17 before any dialog; the value stays 0 and ANSWER as it was.
  ASSERT_TRUE(OpenByteFile(PathOf("chosen.bmp"), ByteFileMode::kRead));
  requests.clear();
  for (const char* call : {"LoadBMPDlg(0,0)", "SaveBMPDlg(0,0,1,1)"}) {
    engine.errorNumber = kNoError;
    engine.system.answer = 7;
    EXPECT_EQ(Eval(call), 0) << call;
    EXPECT_EQ(engine.errorNumber, kErrFileBusy) << call;
    EXPECT_EQ(engine.system.answer, 7) << call;
  }
  EXPECT_TRUE(requests.empty());
}

// ".bmp" goes on only when the whole path has no point, folders included.
TEST_F(PictureCommandsTest, SaveDialogAddsBmpOnlyToAPathWithoutAnyPoint) {
  ASSERT_EQ(folder.path().indexOf(u'.'), -1) << "the test needs a temporary folder without a point";
  fs::create_directory(PathOf("with.point"));
  struct Case {
    std::string chosen, written;
  };
  const Case cases[] = {
      {PathOf("plain"), PathOf("plain.bmp")},
      {PathOf("own.dat"), PathOf("own.dat")},
      {PathOf("with.point/plain"), PathOf("with.point/plain")},
  };
  for (const Case& c : cases) {
    answer = QString::fromStdString(c.chosen);
    EXPECT_EQ(Eval("SaveBMPDlg(0,0,4,4)"), 1) << c.chosen;
    EXPECT_EQ(CurrentFileName(), c.written);
    EXPECT_EQ(BytesOf(c.written).size(), 54u + 64u) << c.written;
  }
  EXPECT_FALSE(fs::exists(PathOf("plain")));
}

// ---- Picture files ----

void WriteImage(const QImage& image, const std::string& path, const char* format) {
  QImageWriter writer(QString::fromStdString(path), format);
  ASSERT_TRUE(writer.write(image)) << path << writer.errorString().toStdString();
}

QImage Solid(int width, int height, QRgb colour, QImage::Format format = QImage::Format_RGB32) {
  QImage image(width, height, format);
  image.fill(colour);
  return image;
}

// A GIF of 4-colour frames, with `transparent` as the see-through index of every frame. The LZW data
// are written without compression: a clear code after every two pixels keeps the codes 3 bits wide.
std::vector<uint8_t> Gif(int width, int height, const std::vector<QRgb>& colours, int transparent,
                         const std::vector<std::vector<uint8_t>>& frames) {
  std::vector<uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
  Put(out, static_cast<uint32_t>(width), 2);
  Put(out, static_cast<uint32_t>(height), 2);
  out.insert(out.end(), {0x81, 0, 0});  // a global table of 4 colours
  for (const QRgb colour : colours)
    out.insert(out.end(), {static_cast<uint8_t>(qRed(colour)), static_cast<uint8_t>(qGreen(colour)),
                           static_cast<uint8_t>(qBlue(colour))});
  for (const std::vector<uint8_t>& frame : frames) {
    out.insert(out.end(), {0x21, 0xF9, 4, static_cast<uint8_t>(4 | 1), 10, 0, static_cast<uint8_t>(transparent), 0});
    out.push_back(0x2C);
    Put(out, 0, 4);
    Put(out, static_cast<uint32_t>(width), 2);
    Put(out, static_cast<uint32_t>(height), 2);
    out.push_back(0);
    out.push_back(2);  // the smallest code size
    std::vector<uint8_t> data;
    uint32_t bits = 0;
    int count = 0;
    auto code = [&](uint32_t value) {
      bits |= value << count;
      for (count += 3; count >= 8; count -= 8, bits >>= 8) data.push_back(static_cast<uint8_t>(bits));
    };
    for (size_t i = 0; i < frame.size(); ++i) {
      if (i % 2 == 0) code(4);
      code(frame[i]);
    }
    code(5);
    if (count > 0) data.push_back(static_cast<uint8_t>(bits));
    for (size_t at = 0; at < data.size(); at += 255) {
      const size_t length = std::min<size_t>(255, data.size() - at);
      out.push_back(static_cast<uint8_t>(length));
      out.insert(out.end(), data.begin() + static_cast<ptrdiff_t>(at),
                 data.begin() + static_cast<ptrdiff_t>(at + length));
    }
    out.push_back(0);
  }
  out.push_back(0x3B);
  return out;
}

// An icon file of square 32-bit images, one colour each, in the order given.
std::vector<uint8_t> Icon(const std::vector<std::pair<int, QRgb>>& images) {
  std::vector<uint8_t> out;
  Put(out, 0, 2);
  Put(out, 1, 2);
  Put(out, static_cast<uint32_t>(images.size()), 2);
  std::vector<std::vector<uint8_t>> bodies;
  for (const auto& [side, colour] : images) {
    std::vector<uint8_t> body;
    for (const uint32_t field : {40u, static_cast<uint32_t>(side), static_cast<uint32_t>(2 * side)})
      Put(body, field, 4);
    Put(body, 1, 2);
    Put(body, 32, 2);
    for (int i = 0; i < 6; ++i) Put(body, 0, 4);
    for (int i = 0; i < side * side; ++i) Put(body, colour, 4);                      // blue, green, red, alpha
    body.resize(body.size() + static_cast<size_t>((side + 31) / 32 * 4 * side), 0);  // the mask: all shown
    bodies.push_back(std::move(body));
  }
  uint32_t offset = static_cast<uint32_t>(6 + 16 * images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    out.push_back(static_cast<uint8_t>(images[i].first));
    out.push_back(static_cast<uint8_t>(images[i].first));
    Put(out, 0, 2);
    Put(out, 1, 2);
    Put(out, 32, 2);
    Put(out, static_cast<uint32_t>(bodies[i].size()), 4);
    Put(out, offset, 4);
    offset += static_cast<uint32_t>(bodies[i].size());
  }
  for (const auto& body : bodies) out.insert(out.end(), body.begin(), body.end());
  return out;
}

// Natural sizes at 96 dots per inch: a picture's own resolution counts, none means 96.
TEST_F(PictureCommandsTest, PicturesOfEachFormatHaveTheirNaturalSize) {
  QImage at192 = Solid(40, 20, kBlue);
  at192.setDotsPerMeterX(7559);  // 192 dots per inch
  at192.setDotsPerMeterY(7559);
  QImage at48 = Solid(4, 4, kBlue);
  at48.setDotsPerMeterX(1890);  // 48 dots per inch
  at48.setDotsPerMeterY(1890);
  WriteImage(Solid(30, 20, kRed), PathOf("plain.bmp"), "bmp");
  WriteImage(at192, PathOf("fine.jpg"), "jpeg");
  WriteImage(at48, PathOf("coarse.png"), "png");
  WriteImage(Solid(7, 5, kGreen), PathOf("plain.png"), "png");
  WriteBytes(PathOf("anim.gif"), Gif(3, 2, {kRed, kGreen, kBlue, kWhite}, 3, {{0, 1, 2, 0, 1, 2}, {1, 1, 1, 1, 1, 1}}));
  WriteBytes(PathOf("icons.ico"), Icon({{16, kRed}, {48, kBlue}, {32, kGreen}, {30, kBlack}}));
  struct Case {
    const char* name;
    QSize natural;
  };
  for (const Case& c : {Case{"plain.bmp", {30, 20}}, Case{"fine.jpg", {20, 10}}, Case{"coarse.png", {8, 8}},
                        Case{"plain.png", {7, 5}}, Case{"anim.gif", {3, 2}}, Case{"icons.ico", {32, 32}}}) {
    const std::optional<Picture> picture = LoadPictureFile(PathOf(c.name));
    ASSERT_TRUE(picture.has_value()) << c.name;
    EXPECT_EQ(QSize(picture->width, picture->height), c.natural) << c.name;
  }
  EXPECT_EQ(engine.errorNumber, kNoError);
}

// A damaged icon header claims far more images than the file has entries for: the images that are
// there are still chosen from, without a seek past the end for every image claimed.
TEST_F(PictureCommandsTest, IconHeaderClaimingTooManyImagesIsBelievedOnlyAsFarAsTheFile) {
  std::vector<uint8_t> icon = Icon({{16, kRed}, {32, kGreen}});
  icon[4] = 0xFF;  // 65,535 images
  icon[5] = 0xFF;
  WriteBytes(PathOf("damaged.ico"), icon);
  static int warnings = 0;
  warnings = 0;
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) { ++warnings; });
  const std::optional<Picture> picture = LoadPictureFile(PathOf("damaged.ico"));
  qInstallMessageHandler(previous);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(QSize(picture->width, picture->height), QSize(32, 32));
  EXPECT_LT(warnings, 10);
}

// A progressive JPEG file goes over its pixels once per scan. `extraScans` more copies of its last
// scan follow, and the frame header then claims `side` x `side` pixels.
std::vector<uint8_t> ProgressiveJpeg(int extraScans, int side) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setProgressiveScanWrite(true);
  EXPECT_TRUE(writer.write(Solid(16, 16, kRed)));
  const qsizetype lastScan = bytes.lastIndexOf(QByteArray("\xFF\xDA", 2));
  const qsizetype end = bytes.size() - 2;  // the end-of-image marker
  const QByteArray scan = bytes.mid(lastScan, end - lastScan);
  for (int i = 0; i < extraScans; ++i) bytes.insert(end, scan);
  const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC2", 2));
  EXPECT_GT(frame, 0);
  for (const qsizetype at : {frame + 5, frame + 7}) {  // height, then width, big-endian
    bytes[at] = static_cast<char>(side >> 8);
    bytes[at + 1] = static_cast<char>(side & 0xFF);
  }
  return {bytes.begin(), bytes.end()};
}

// A header that declares more work than a decode may take is refused before anything is decoded,
// with error 15: more pixels than screen 0 may have, or a progressive JPEG of a thousand scans over
// 8000 x 8000 pixels in a file of a few tens of kilobytes (which took over a minute to decode). A
// common progressive picture is read.
TEST_F(PictureCommandsTest, PicturesDeclaringTooMuchWorkAreRefusedBeforeDecoding) {
  WriteBytes(PathOf("scans.jpg"), ProgressiveJpeg(1000, 8000));
  WriteBytes(PathOf("wide.bmp"), BuildBmp(Bmp(8193, 8192, 24, {1, 2, 3, 0})));
  WriteBytes(PathOf("common.jpg"), ProgressiveJpeg(0, 16));
  const auto started = std::chrono::steady_clock::now();
  for (const char* name : {"scans.jpg", "wide.bmp"}) {
    engine.errorNumber = kNoError;
    EXPECT_FALSE(LoadPictureFile(PathOf(name)).has_value()) << name;
    EXPECT_EQ(engine.errorNumber, kErrFileOpen) << name;
    EXPECT_NE(engine.errorDetail.find(name), std::string::npos) << engine.errorDetail;
  }
  EXPECT_NE(engine.errorDetail.find("8193 x 8192 pixels"), std::string::npos) << engine.errorDetail;
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  engine.errorNumber = kNoError;
  const std::optional<Picture> common = LoadPictureFile(PathOf("common.jpg"));
  ASSERT_TRUE(common.has_value());
  EXPECT_EQ(QSize(common->width, common->height), QSize(16, 16));
  EXPECT_EQ(engine.errorNumber, kNoError);
}

TEST_F(PictureCommandsTest, LoadGrpFileDrawsOverTheScreenWithTransparency) {
  QImage png = Solid(4, 3, kBlue, QImage::Format_ARGB32);
  png.setPixel(1, 1, qRgba(0, 0, 0, 0));
  WriteImage(png, PathOf("see-through.png"), "png");
  WriteBytes(PathOf("anim.gif"), Gif(3, 2, {kRed, kGreen, kBlue, kWhite}, 3, {{0, 1, 3, 0, 1, 2}, {1, 1, 1, 1, 1, 1}}));
  WriteBytes(PathOf("icons.ico"), Icon({{16, kRed}, {48, kBlue}, {32, kGreen}}));
  QImage coarse = Solid(2, 1, kRed);
  coarse.setPixel(1, 0, kGreen);
  coarse.setDotsPerMeterX(1890);
  coarse.setDotsPerMeterY(1890);
  WriteImage(coarse, PathOf("coarse.png"), "png");
  struct Case {
    const char* name;
    QImage drawn;  // what lands at (10, 20), background grey where the picture is clear
  };
  QImage pngDrawn = png.convertToFormat(QImage::Format_RGB32);
  pngDrawn.setPixel(1, 1, kGrey);
  QImage gifDrawn(3, 2, QImage::Format_RGB32);
  const QRgb gifPixels[] = {kRed, kGreen, kGrey, kRed, kGreen, kBlue};  // the first frame only
  for (int i = 0; i < 6; ++i) gifDrawn.setPixel(i % 3, i / 3, gifPixels[i]);
  QImage coarseDrawn = Solid(4, 2, kRed);
  for (const QPoint p : {QPoint(2, 0), QPoint(3, 0), QPoint(2, 1), QPoint(3, 1)}) coarseDrawn.setPixel(p, kGreen);
  for (const Case& c : {Case{"see-through.png", pngDrawn}, Case{"anim.gif", gifDrawn},
                        Case{"icons.ico", Solid(32, 32, kGreen)}, Case{"coarse.png", coarseDrawn}}) {
    window.screen.fill(kGrey);
    Do(std::string("LoadGrpFile(10,20,") + Quoted(PathOf(c.name)) + ")");
    EXPECT_EQ(engine.errorNumber, kNoError) << c.name;
    EXPECT_EQ(CurrentFileName(), PathOf(c.name));
    SCOPED_TRACE(c.name);
    ExpectPlaced(window.screen, c.drawn, {10, 20}, kGrey);
  }
}

// On screen 0 the bounds are still the window's client area.
TEST_F(PictureCommandsTest, LoadGrpFileIsClippedToTheClientArea) {
  WriteImage(Solid(100, 100, kRed), PathOf("big.png"), "png");
  window.screen = Solid(60, 40, kWhite);
  Select(0);
  Do("LoadGrpFile(0,0," + Quoted(PathOf("big.png")) + ")");
  ExpectPlaced(screens.offscreen, Solid(60, 40, kRed), {0, 0}, kWhite);
}

TEST_F(PictureCommandsTest, LoadGrpFileRedrawsTheBmpThatLoadBmpRead) {
  PaintPattern(window.screen);
  const QImage block = window.screen.copy(0, 0, 30, 20);
  Do("SaveBMP(0,0,30,20," + Quoted(PathOf("again.bmp")) + ")");
  window.screen.fill(kWhite);
  Do("LoadBMP(0,0," + Quoted(PathOf("again.bmp")) + ")");
  window.screen.fill(kWhite);
  Do("LoadGrpFile(5,6,\"FILE_NAME\")");
  EXPECT_EQ(engine.errorNumber, kNoError);
  ExpectPlaced(window.screen, block, {5, 6}, kWhite);
}

// Only a file that cannot be opened is an error; what cannot be decoded draws nothing, silently.
TEST_F(PictureCommandsTest, LoadGrpFileFailures) {
  fs::create_directory(PathOf("folder"));
  WriteBytes(PathOf("text.txt"), {'h', 'e', 'l', 'l', 'o', '\n'});
  WriteBytes(PathOf("empty.png"), {});
  // 300 MB of pixels claimed: past the decode budget, within what the BMP reader takes as a header
  // (it drops past 16384 x 16384 itself, and such a file draws nothing, silently).
  WriteBytes(PathOf("huge.bmp"), BuildBmp(Bmp(10000, 10000, 24, {1, 2, 3, 0})));
  std::vector<uint8_t> cutPng;
  {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Solid(50, 50, kRed).save(&buffer, "png");
    cutPng.assign(bytes.begin(), bytes.begin() + 40);
  }
  WriteBytes(PathOf("cut.png"), cutPng);
  struct Case {
    const char* name;
    uint8_t error;
  };
  SetCurrentFileName("before");
  for (const Case& c : {Case{"missing.png", kErrFileOpen}, Case{"folder", kErrFileOpen}, Case{"text.txt", kNoError},
                        Case{"empty.png", kNoError}, Case{"huge.bmp", kErrFileOpen}, Case{"cut.png", kNoError}}) {
    engine.errorNumber = kNoError;
    Do(std::string("LoadGrpFile(0,0,") + Quoted(PathOf(c.name)) + ")");
    EXPECT_EQ(engine.errorNumber, c.error) << c.name;
    EXPECT_EQ(CurrentFileName(), "before") << c.name;
    EXPECT_FALSE(pictureFiles.currentPicture.has_value()) << c.name;
  }
  ExpectPlaced(window.screen, QImage(), {0, 0}, kWhite);

  WriteImage(Solid(5, 5, kRed), PathOf("good.png"), "png");
  ASSERT_TRUE(OpenByteFile(PathOf("text.txt"), ByteFileMode::kRead));
  engine.errorNumber = kNoError;
  Do("LoadGrpFile(0,0," + Quoted(PathOf("good.png")) + ")");
  EXPECT_EQ(engine.errorNumber, kErrFileBusy);
  ExpectPlaced(window.screen, QImage(), {0, 0}, kWhite);
}

}  // namespace
}  // namespace rokuro::testing
