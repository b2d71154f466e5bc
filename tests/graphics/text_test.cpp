// Text output: the faces behind the default names, the writing commands, rotation, transparency.
#include <QFontInfo>

#include <set>

#include "engine/host_interface.h"
#include "graphics_fixture.h"

namespace rokuro::testing {
namespace {

class TextTest : public GraphicsTest {
 protected:
  // The screen after one statement on a fresh white window.
  QImage After(std::string_view statement) {
    window.screen.fill(kWhite);
    Run(statement);
    return window.screen.copy();
  }
};

// The colours on the screen other than white, and the box around them.
std::set<QRgb> InkColours(const QImage& image) {
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != kWhite) colours.insert(image.pixel(x, y));
  return colours;
}

QRect InkBox(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != kWhite) box |= QRect(x, y, 1, 1);
  return box;
}

TEST_F(TextTest, TheJapaneseFacesAreTheIpaFonts) {
  struct Row {
    std::string_view face;
    const char* family;
  };
  for (const Row& row :
       {Row{kDefaultFace, "IPAMincho"},
        Row{"\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e", "IPAGothic"},              // ＭＳ ゴシック
        Row{"\x82\x6c\x82\x72\x20\x82\x6f\x96\xbe\x92\xa9", "IPAPMincho"},                     // ＭＳ Ｐ明朝
        Row{"\x82\x6c\x82\x72\x20\x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e", "IPAPGothic"}}) {  // ＭＳ Ｐゴシック
    EXPECT_EQ(QFontInfo(TextFont(row.face, 0, 8, 16)).family(), row.family);
  }
}

TEST_F(TextTest, JapaneseTextIsDrawnWithRealGlyphsInOneColour) {
  // "処理中です" in blue at (10, 10): glyph pixels only, all of them right of and below the corner.
  const QImage text = After("Print(10,10,0,8,16,1,\"\x8f\x88\x97\x9d\x92\x86\x82\xc5\x82\xb7\")");
  EXPECT_EQ(InkColours(text), std::set<QRgb>{kBlue});
  const QRect ink = InkBox(text);
  EXPECT_GE(ink.left(), 10);
  EXPECT_GE(ink.top(), 10);
  EXPECT_GT(ink.width(), 4 * 16) << "five full-width characters";
  EXPECT_LE(ink.bottom(), 10 + 18);

  // A character no font holds (a user-defined code point) shows the missing-glyph box; a hiragana
  // character must not look like it.
  const QImage missing = After("PrintKJCode(10,10,0,8,16,0,240,64)");
  const QImage hiragana = After("PrintKJCode(10,10,0,8,16,0,130,160)");  // あ
  EXPECT_FALSE(InkBox(hiragana).isEmpty());
  EXPECT_NE(hiragana, missing);
  EXPECT_NE(hiragana, After("PrintKJCode(10,10,0,8,16,0,130,162)")) << "い differs from あ";
}

TEST_F(TextTest, WritingCommandsDrawTheirTexts) {
  struct Row {
    const char* command;
    const char* sameAs;
  };
  for (const Row& row : {Row{"PrintCode(5,5,0,8,16,0,321)", "Print(5,5,0,8,16,0,\"A\")"},
                         Row{"PrintKJCode(5,5,0,8,16,0,130,160)", "Print(5,5,0,8,16,0,\"\x82\xa0\")"},
                         Row{"PrintKJCode(5,5,0,8,16,0,65,0)", "Print(5,5,0,8,16,0,\"A\")"},
                         Row{"PrintData(5,5,0,8,16,0,0,128)", "Print(5,5,0,8,16,0,\"128\")"},
                         Row{"PrintData(5,5,0,8,16,0,0,-0.25)", "Print(5,5,0,8,16,0,\"-0\")"},
                         Row{"PrintData(5,5,0,8,16,0,2,-2.25)", "Print(5,5,0,8,16,0,\"-2.25\")"}}) {
    const QImage expected = After(row.sameAs);
    EXPECT_FALSE(InkBox(expected).isEmpty()) << row.sameAs;
    EXPECT_EQ(After(row.command), expected) << row.command;
  }
  for (const char* nothing :
       {"PrintCode(5,5,0,8,16,0,256)", "PrintKJCode(5,5,0,8,16,0,0,65)", "Print(5,5,0,8,16,0,\"\")"})
    EXPECT_TRUE(InkBox(After(nothing)).isEmpty()) << nothing;
}

TEST_F(TextTest, PrintResolvesItsText) {
  struct EditBoxHost : QuietHost {
    std::string ResolveText(Window*, std::string_view text) override {
      return text == "ID_sub" ? "42" : std::string(text);
    }
  } host;
  engine.services = &host;
  EXPECT_EQ(After("Print(5,5,0,8,16,0,\"ID_sub\")"), After("Print(5,5,0,8,16,0,\"42\")"));
  Run("SetFont(\"ID_sub\",0)");
  EXPECT_EQ(textSettings.face, "42");
}

TEST_F(TextTest, SizeStyleAndAngleShapeTheText) {
  const QRect upright = InkBox(After("Print(100,100,0,8,16,0,\"MMMM\")"));
  const QRect wide = InkBox(After("Print(100,100,0,16,16,0,\"MMMM\")"));
  const QRect tall = InkBox(After("Print(100,100,0,8,32,0,\"MMMM\")"));
  EXPECT_GT(wide.width(), upright.width() * 3 / 2);
  EXPECT_GT(tall.height(), upright.height() * 3 / 2);

  // 90 degrees: the line runs upwards from (x, y), the glyphs to its right.
  const QRect turned = InkBox(After("Print(100,100,90,8,16,0,\"MMMM\")"));
  EXPECT_LE(turned.bottom(), 100);
  EXPECT_GE(turned.left(), 100);
  EXPECT_NEAR(turned.height(), upright.width(), 2);

  Run("SetFont(\"\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e\",3)");  // ＭＳ ゴシック, heavy italic
  const QFont heavy = TextFont(textSettings.face, textSettings.style, 8, 16);
  EXPECT_EQ(QFontInfo(heavy).family(), "IPAGothic");
  EXPECT_EQ(heavy.weight(), QFont::Black);
  EXPECT_TRUE(heavy.italic());
  Run("SetFont(\"Face\",256)");
  const QFont plain = TextFont(textSettings.face, textSettings.style, 8, 16);
  EXPECT_EQ(plain.weight(), QFont::Normal);
  EXPECT_FALSE(plain.italic());
}

TEST_F(TextTest, FaceNamesKeepThirtyOneBytesAtACharacterEdge) {
  EXPECT_EQ(FaceName(std::string(40, 'a')), std::string(31, 'a'));
  const std::string kanji = std::string(30, 'a') + "\x96\xbe";  // the 31st byte would split 明
  EXPECT_EQ(FaceName(kanji), std::string(30, 'a'));
  Run("SetFont(\"" + std::string(40, 'b') + "\",0)");
  EXPECT_EQ(textSettings.face, std::string(31, 'b'));
}

}  // namespace
}  // namespace rokuro::testing
