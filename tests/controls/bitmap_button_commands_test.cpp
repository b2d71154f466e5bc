// The commands that paint button images: figures under the pen and brush rule, pixels, built-in
// icons and picture files, each followed by the raised face.
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

#include <string>

#include "bitmap_button_fixture.h"
#include "controls/button_icons.h"
#include "engine/error_number.h"
#include "files/byte_file.h"
#include "files/file_state.h"

namespace rokuro::testing {
namespace {

// Colour table entries used below.
constexpr QRgb kBlue = 0x0000ff, kMagenta = 0xff00ff, kGreen = 0x00ff00, kYellow = 0xffff00;

class ButtonCommandsTest : public ButtonsTest {
 protected:
  // A 40 x 24 button "b" with its raised face, a push button "p", and a 40 x 40 button "big".
  void SetUp() override {
    ButtonsTest::SetUp();
    Add(kBitmapButton, "b", "", 0, 0, 40, 24);
    Add(kPushButton, "p");
    Add(kBitmapButton, "big", "", 50, 0, 40, 40);
    Create();
    Button(0)->DrawRaisedFace();
    Button(2)->DrawRaisedFace();
  }

  QImage Image(int index = 0) { return Button(index)->Image().copy(); }
};

struct PixelCase {
  const char* command;
  const char* args;
  std::vector<std::pair<QPoint, QRgb>> pixels;
};

TEST_F(ButtonCommandsTest, EachCommandDrawsAndRenewsTheFrame) {
  const PixelCase cases[] = {
      // Outline in colour 0, filled with colour 7; right and bottom edges left out.
      {"BmpBtBox",
       R"("b",5,5,15,12,0,7)",
       {{{5, 5}, kBlack},
        {{14, 5}, kBlack},
        {{5, 11}, kBlack},
        {{14, 11}, kBlack},
        {{10, 8}, kWhite},
        {{15, 12}, kGrey},
        {{15, 8}, kGrey}}},
      // Dotted red outline with white gaps, not filled.
      {"BmpBtBox", R"("b",5,5,15,12,-2,-1)", {{{5, 5}, kRed}, {{6, 5}, kWhite}, {{7, 5}, kRed}, {{10, 8}, kGrey}}},
      // An ellipse in its box: the box's corners stay.
      {"BmpBtCircle",
       R"("b",4,4,21,17,1,4)",
       {{{12, 10}, kGreen}, {{12, 4}, kBlue}, {{4, 4}, kGrey}, {{20, 16}, kGrey}}},
      {"BmpBtCircle", R"("b",4,4,21,17,-3,-1)", {{{12, 10}, kGrey}}},
      // A line without its end point.
      {"BmpBtLine", R"("b",3,10,13,10,2)", {{{3, 10}, kRed}, {{12, 10}, kRed}, {{13, 10}, kGrey}}},
      {"BmpBtLine", R"("b",3,10,13,10,-6)", {{{3, 10}, kYellow}, {{4, 10}, kWhite}, {{5, 10}, kYellow}}},
      {"BmpBtPoint", R"("b",7,7,3)", {{{7, 7}, kMagenta}, {{8, 7}, kGrey}}},
      // A point under the frame is overwritten at once.
      {"BmpBtPoint", R"("b",0,0,2)", {{{0, 0}, kWhite}}},
  };
  for (const PixelCase& c : cases) {
    Button(0)->Image().fill(kButtonImageGrey);
    Run(c.command, c.args);
    EXPECT_EQ(TakeError(), kNoError) << c.command << c.args;
    for (const auto& [at, colour] : c.pixels) {
      EXPECT_EQ(Pixel(0, at.x(), at.y()), colour) << c.command << c.args << " at " << at.x() << "," << at.y();
    }
    EXPECT_EQ(Pixel(0, 38, 0), kWhite) << c.command << ": the raised face is drawn after it";
    EXPECT_EQ(Pixel(0, 39, 23), kBlack) << c.command;
    EXPECT_EQ(Pixel(0, 1, 1), kLight) << c.command;
  }
}

// The face drawn after a command is the raised one, whatever the pressed flag says.
TEST_F(ButtonCommandsTest, RaisedFaceEvenWhilePressed) {
  controls.records[0].pressed = 1;
  Button(0)->DrawSunkenFace();
  Run("BmpBtBox", R"("b",0,0,40,24,2,2)");
  EXPECT_EQ(Pixel(0, 0, 0), kWhite);
  EXPECT_EQ(Pixel(0, 39, 0), kBlack);
  EXPECT_EQ(Pixel(0, 20, 12), kRed);
}

TEST_F(ButtonCommandsTest, ColoursOutsideTheTableDrawNothing) {
  const std::pair<const char*, const char*> cases[] = {
      {"BmpBtBox", R"("b",5,5,15,12,16,1)"},  {"BmpBtBox", R"("b",5,5,15,12,0,16)"},
      {"BmpBtBox", R"("b",5,5,15,12,-16,1)"}, {"BmpBtCircle", R"("b",5,5,15,12,99,1)"},
      {"BmpBtLine", R"("b",3,10,13,10,16)"},  {"BmpBtLine", R"("b",3,10,13,10,-2147483648)"},
      {"BmpBtPoint", R"("b",7,7,-2)"},        {"BmpBtPoint", R"("b",7,7,16)"},
  };
  Button(0)->DrawSunkenFace();
  const QImage before = Image();
  for (const auto& [command, args] : cases) {
    Run(command, args);
    EXPECT_EQ(TakeError(), kNoError) << command << args;
    EXPECT_EQ(Image(), before) << command << args;
  }
}

TEST_F(ButtonCommandsTest, LookupAndControlsWithoutAnImage) {
  const std::pair<const char*, const char*> commands[] = {
      {"BmpBtBox", R"(,1,1,5,5,0,0)"}, {"BmpBtCircle", R"(,1,1,5,5,0,0)"},
      {"BmpBtLine", R"(,1,1,5,5,0)"},  {"BmpBtPoint", R"(,1,1,0)"},
      {"SetButtonGrp", R"(,3)"},       {"SetButtonGrpFile", R"(,"/nonexistent.png")"},
  };
  const QImage before = Image();
  for (const auto& [command, rest] : commands) {
    for (const char* name : {R"("nobody")", R"("FILE_NAME")"}) {
      Run(command, std::string(name) + rest);
      EXPECT_EQ(TakeError(), kErrNoControl) << command << name;
    }
    // A push button has no button image: nothing happens, and it is no error.
    if (std::string(command) != "SetButtonGrpFile") {
      Run(command, std::string(R"("p")") + rest);
      EXPECT_EQ(TakeError(), kNoError) << command;
    }
  }
  EXPECT_EQ(Image(), before);
}

TEST_F(ButtonCommandsTest, SetButtonGrpDrawsIconsOneToTwenty) {
  const QImage before = Image(2);
  for (const char* number : {"0", "21", "-1", "1000"}) {
    Run("SetButtonGrp", std::string(R"("big",)") + number);
    EXPECT_EQ(TakeError(), kNoError) << number;
    EXPECT_EQ(Image(2), before) << number;
  }
  Button(2)->DrawSunkenFace();
  Run("SetButtonGrp", R"("big",3)");
  EXPECT_EQ(TakeError(), kNoError);
  const QImage icon = ButtonIcon(3);
  ASSERT_FALSE(icon.isNull());
  // Inside the frame the floppy disk is drawn at (0, 0) where it is opaque; elsewhere the grey stays.
  int opaque = 0;
  for (int y = 2; y < 32; ++y) {
    for (int x = 2; x < 32; ++x) {
      const QRgb expected = qAlpha(icon.pixel(x, y)) ? icon.pixel(x, y) & 0xffffffu : kGrey;
      opaque += qAlpha(icon.pixel(x, y)) ? 1 : 0;
      ASSERT_EQ(Pixel(2, x, y), expected) << x << "," << y;
    }
  }
  EXPECT_GT(opaque, 400);
  EXPECT_EQ(Pixel(2, 0, 0), kWhite) << "the frame is renewed, raised";
  EXPECT_EQ(Pixel(2, 39, 39), kBlack);
  EXPECT_EQ(Pixel(2, 35, 35), kGrey) << "beside the icon";
}

class PictureFileTest : public ButtonCommandsTest {
 protected:
  QTemporaryDir folder;
  QString previousFolder;

  void SetUp() override {
    ButtonCommandsTest::SetUp();
    ASSERT_TRUE(folder.isValid());
    previousFolder = QDir::currentPath();
    SetCurrentFileName("current.dat");
  }

  void TearDown() override {
    CloseByteFile();
    QDir::setCurrent(previousFolder);
    ButtonCommandsTest::TearDown();
  }

  // A 10 x 10 picture: red, with a transparent top row.
  std::string WritePicture(const QString& name) {
    QImage picture(10, 10, QImage::Format_ARGB32);
    picture.fill(QColor(255, 0, 0));
    for (int x = 0; x < 10; ++x) picture.setPixel(x, 0, 0);
    const QString path = folder.filePath(name);
    EXPECT_TRUE(picture.save(path, "PNG"));
    return path.toStdString();
  }

  std::string WriteText(const QString& name) {
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no picture at all\n");
    return path.toStdString();
  }
};

TEST_F(PictureFileTest, DrawsThePictureAtItsNaturalSize) {
  const std::string path = WritePicture("red.png");
  Button(0)->DrawSunkenFace();
  Run("SetButtonGrpFile", R"("b",")" + path + R"(")");
  EXPECT_EQ(TakeError(), kNoError);
  EXPECT_EQ(Pixel(0, 5, 5), kRed);
  EXPECT_EQ(Pixel(0, 9, 9), kRed);
  EXPECT_EQ(Pixel(0, 10, 9), kGrey);
  EXPECT_EQ(Pixel(0, 5, 10), kGrey);
  EXPECT_EQ(Pixel(0, 2, 1), kLight) << "the transparent row leaves the frame below";
  EXPECT_EQ(Pixel(0, 0, 0), kWhite) << "then the raised face";
  EXPECT_EQ(CurrentFileName(), "current.dat");
}

TEST_F(PictureFileTest, MissingFileIsErrorFifteenAndNoPictureIsSilent) {
  Button(0)->DrawSunkenFace();
  const QImage sunken = Image();
  Run("SetButtonGrpFile", R"("b",")" + folder.filePath("missing.png").toStdString() + R"(")");
  EXPECT_EQ(TakeError(), kErrFileOpen);
  EXPECT_EQ(Image(), sunken) << "the image is unchanged";

  Run("SetButtonGrpFile", R"("b",")" + WriteText("notes.png") + R"(")");
  EXPECT_EQ(TakeError(), kNoError);
  EXPECT_EQ(Pixel(0, 0, 0), kWhite) << "nothing drawn but the raised face";
  EXPECT_EQ(Pixel(0, 10, 10), kGrey);
  EXPECT_EQ(CurrentFileName(), "current.dat");
}

TEST_F(PictureFileTest, WorksWhileAByteFileIsOpen) {
  const std::string path = WritePicture("red.png");
  ASSERT_TRUE(OpenByteFile(WriteText("data.bin"), ByteFileMode::kRead));
  Run("SetButtonGrpFile", R"("b",")" + path + R"(")");
  EXPECT_EQ(TakeError(), kNoError);
  EXPECT_EQ(Pixel(0, 5, 5), kRed);
  EXPECT_TRUE(ByteFileIsOpen());
}

// The path is not resolved: FILE_NAME is a file of that name in the current folder, and a control
// name is a file name too.
TEST_F(PictureFileTest, PathIsTakenAsWritten) {
  ASSERT_TRUE(QDir::setCurrent(folder.path()));
  WritePicture("FILE_NAME");
  Run("SetButtonGrpFile", R"("b","FILE_NAME")");
  EXPECT_EQ(TakeError(), kNoError);
  EXPECT_EQ(Pixel(0, 5, 5), kRed);
  EXPECT_EQ(CurrentFileName(), "current.dat");

  Run("SetButtonGrpFile", R"("b","p")");
  EXPECT_EQ(TakeError(), kErrFileOpen) << "no file named p";
}

}  // namespace
}  // namespace rokuro::testing
