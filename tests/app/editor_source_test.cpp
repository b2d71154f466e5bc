// The source dialog: the generated script text, byte for byte, for the model on the canvas.
#include <QClipboard>
#include <QGuiApplication>

#include <cmath>

#include "editor_harness.h"
#include "platform/cp932.h"

namespace rokuro::testing {
namespace {

// A number as the editor writes it with 0 decimals: cut toward zero, "-0" above -1.
std::string Whole(double value) {
  const double cut = std::trunc(value);
  if (cut == 0 && value < 0) return "-0";
  return std::to_string(static_cast<long long>(cut));
}

// The text the dialog shows, in code page 932 with CR LF line ends.
std::string ExpectedSource(const Profile& profile, int corners, int red, int green, int blue) {
  std::vector<std::string> lines = {
      "PAINT",
      "{",
      "\tSet3DCenter(400,300,2000) ;",
      "\tSet3DLocalRotateX(0,30) ;",
      "\tSet3DLocalRotateY(0,30) ;",
      "\tSet3DLocalRotateZ(0,30) ;",
      "\tDraw3DPack(pn) ;",
      "}",
      "CREATE",
      "{",
      "\tData(\"buf\",16,3) ;",
      "",
  };
  for (int i = 0; i < kPoints; ++i) {
    const std::string n = std::to_string(i);
    lines.push_back("\tbuf(" + n + ",0) = " + Whole(profile[i].x - 24) + " ; buf(" + n +
                    ",1) = " + Whole(profile[i].y - 360) + " ; buf(" + n + ",2) = " + Whole(profile[i].enabled) + " ;");
  }
  const std::vector<std::string> tail = {
      "",
      "\tkaku = " + std::to_string(corners) + " ; // 角の数",
      "\tpn = 0 ;   // ３Ｄパックの番号",
      "\tr = " + std::to_string(red) + " ; g = " + std::to_string(green) + " ; b = " + std::to_string(blue) +
          " ; // 色の設定",
      "",
      "\tCreate3DPack(pn,kaku*16*2) ;",
      "",
      "\tp = 360 / kaku ; x = p / 2 ; s = 0 ;",
      "\tloop(16){",
      "\t\tif(buf(s,2) == 1){",
      "\t\t\tloop(kaku){",
      "\t\t\t\tfx1 = -cos(x) * buf(s,0) ;",
      "\t\t\t\tfz1 = sin(x) * buf(s,0) ;",
      "\t\t\t\tfx2 = -cos(x+p) * buf(s,0) ;",
      "\t\t\t\tfz2 = sin(x+p) * buf(s,0) ;",
      "\t\t\t\tfy = buf(s,1) ;",
      "",
      "\t\t\t\tsx1 = -cos(x) * buf((s+1)%16,0) ;",
      "\t\t\t\tsz1 = sin(x) * buf((s+1)%16,0) ;",
      "\t\t\t\tsx2 = -cos(x+p) * buf((s+1)%16,0) ;",
      "\t\t\t\tsz2 = sin(x+p) * buf((s+1)%16,0) ;",
      "\t\t\t\tsy = buf((s+1)%16,1) ;",
      "",
      "\t\t\t\tAdd3DPack(pn,fx2,fy,fz2,fx1,fy,fz1,sx1,sy,sz1,r,g,b) ;",
      "\t\t\t\tAdd3DPack(pn,fx2,fy,fz2,sx1,sy,sz1,sx2,sy,sz2,r,g,b) ;",
      "\t\t\t\tx = x + p ;",
      "\t\t\t}",
      "\t\t}",
      "\t\ts = s + 1 ;",
      "\t}",
      "}",
  };
  lines.insert(lines.end(), tail.begin(), tail.end());
  EXPECT_EQ(lines.size(), 59u);
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return Utf8ToCp932(text);
}

class EditorSourceTest : public EditorTest {
 protected:
  // Opens the source dialog and returns what its edit box holds.
  std::string GeneratedSource() {
    Click("ID_make");
    EXPECT_TRUE(DialogOpen());
    EXPECT_EQ(dialog.name, "ID_make_Dlg");
    ControlRecord* edit = Control("ID_edit");
    return edit ? EditBytes(*edit) : std::string();
  }
  static void CloseDialog() {
    if (dialog.window && dialog.window->frame) dialog.window->frame->close();
    Settle();
  }
};

TEST_F(EditorSourceTest, StartModel) {
  EXPECT_EQ(GeneratedSource(), ExpectedSource(CurrentProfile(), 6, 128, 180, 255));
  CloseDialog();
  EXPECT_FALSE(DialogOpen());
  ExpectHealthy();
}

// Whole coordinates on the borders, a disabled edge, other corners and colour; then a point just
// above line 360 whose offset is written "-0".
TEST_F(EditorSourceTest, ChangedModel) {
  Profile profile = WholeProfile();
  SetProfile(profile);
  Choose("Kado", 15);
  ScrollTo("RCol", 0);
  ScrollTo("GCol", 7);
  ScrollTo("BCol", 99);
  EXPECT_EQ(GeneratedSource(), ExpectedSource(profile, 18, 0, 7, 99));
  CloseDialog();

  profile[3].y = 359.5;
  profile[4].x = 23.25;
  SetProfile(profile);
  EXPECT_EQ(GeneratedSource(), ExpectedSource(profile, 18, 0, 7, 99));
  CloseDialog();
  ExpectHealthy();
}

// The copy button puts the whole text on the clipboard and says so.
TEST_F(EditorSourceTest, CopyButtonCopiesEverything) {
  const std::string source = GeneratedSource();
  Click("ID_all_copy");
  ASSERT_EQ(boxes.size(), 1u);
  // "コピー|コピーしました"
  EXPECT_EQ(boxes[0], "\x83\x52\x83\x73\x81\x5b|\x83\x52\x83\x73\x81\x5b\x82\xb5\x82\xdc\x82\xb5\x82\xbd");
  QString copied = QGuiApplication::clipboard()->text();
  copied.replace("\r\n", "\n");
  QString shown = QString::fromStdString(Cp932ToUtf8(source));
  shown.replace("\r\n", "\n");
  EXPECT_EQ(copied, shown);
  boxes.clear();
  CloseDialog();
  ExpectHealthy();
}

}  // namespace
}  // namespace rokuro::testing
