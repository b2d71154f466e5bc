// The drawing-data file: 84 bytes written through the save dialog and read back through the open
// dialog, and both dialogs cancelled.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "editor_harness.h"
#include "tests/save_faults.h"

namespace rokuro::testing {
namespace {

constexpr int kFileSize = 84;

using Bytes = std::vector<uint8_t>;

// Five bytes a point (x high, x low, y high, y low, edge flag; fractions dropped), then red, green,
// blue and the number of corners.
Bytes FileBytes(const Profile& profile, int red, int green, int blue, int corners) {
  Bytes bytes;
  for (const Point& point : profile) {
    for (double coordinate : {point.x, point.y}) {
      bytes.push_back(static_cast<uint8_t>(static_cast<int>(std::trunc(coordinate / 256))));
      bytes.push_back(static_cast<uint8_t>(static_cast<int>(std::trunc(std::fmod(coordinate, 256)))));
    }
    bytes.push_back(static_cast<uint8_t>(point.enabled));
  }
  for (int value : {red, green, blue, corners}) bytes.push_back(static_cast<uint8_t>(value));
  return bytes;
}

// A message box as the harness keeps it: caption and text in code page 932.
std::string Box(const char* caption, const char* text) {
  return FromQString(QString::fromUtf8(caption)) + "|" + FromQString(QString::fromUtf8(text));
}

Profile Truncated(Profile profile) {
  for (Point& point : profile) {
    point.x = std::trunc(point.x);
    point.y = std::trunc(point.y);
  }
  return profile;
}

class EditorFilesTest : public EditorTest {
 protected:
  QString PathOf(const char* name) const { return directory.filePath(name); }
  static Bytes Read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = file.readAll();
    return Bytes(data.begin(), data.end());
  }
  static void Write(const QString& path, const Bytes& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  }
  void Save(const QString& path) {
    AnswerFileDialogWith(path);
    MenuItem("ID_save");
  }
  void Load(const QString& path) {
    AnswerFileDialogWith(path);
    MenuItem("ID_open");
  }
  // Colours, corners and a profile other than the start's.
  void ChangeEverything() {
    ScrollTo("RCol", 1);
    ScrollTo("GCol", 2);
    ScrollTo("BCol", 3);
    Choose("Kado", 0);
    SetProfile(WholeProfile());
    Rebuild();
  }

  QTemporaryDir directory;
};

// A fractional profile (the start one) and a whole one with points on the far borders (x 280 needs
// the high byte).
TEST_F(EditorFilesTest, SaveWritesTheEightyFourBytes) {
  ASSERT_TRUE(directory.isValid());
  Save(PathOf("start.dat"));
  ASSERT_EQ(fileDialogs.size(), 1u);
  EXPECT_EQ(fileDialogs[0].kind, FileDialogKind::kSave);
  EXPECT_EQ(fileDialogs[0].title, QString::fromUtf8("作図データを保存"));
  const Bytes start = Read(PathOf("start.dat"));
  ASSERT_EQ(start.size(), static_cast<size_t>(kFileSize));
  EXPECT_EQ(start, FileBytes(CurrentProfile(), 128, 180, 255, 6));

  ChangeEverything();
  Save(PathOf("whole.dat"));
  EXPECT_EQ(Read(PathOf("whole.dat")), FileBytes(WholeProfile(), 1, 2, 3, 3));

  // Saving over a longer file leaves exactly the drawing.
  Write(PathOf("long.dat"), Bytes(300, 0xAA));
  Save(PathOf("long.dat"));
  EXPECT_EQ(Read(PathOf("long.dat")), FileBytes(WholeProfile(), 1, 2, 3, 3));
  ExpectHealthy();
}

// Loading brings back points, edges, colour and corners, with the list, the bars and the mesh.
TEST_F(EditorFilesTest, LoadRestoresWhatWasSaved) {
  ASSERT_TRUE(directory.isValid());
  ChangeEverything();
  Save(PathOf("whole.dat"));
  SetProfile(StartProfile());
  Choose("Kado", 15);
  ScrollTo("RCol", 200);
  ScrollTo("GCol", 201);
  ScrollTo("BCol", 202);

  Load(PathOf("whole.dat"));
  ASSERT_EQ(fileDialogs.size(), 2u);
  EXPECT_EQ(fileDialogs[1].kind, FileDialogKind::kOpen);
  EXPECT_EQ(fileDialogs[1].title, QString::fromUtf8("作図データを開く"));
  const Profile whole = WholeProfile();
  const Profile loaded = CurrentProfile();
  for (int i = 0; i < kPoints; ++i) {  // whole coordinates come back exactly
    EXPECT_EQ(loaded[i].x, whole[i].x) << i;
    EXPECT_EQ(loaded[i].y, whole[i].y) << i;
    EXPECT_EQ(loaded[i].enabled, whole[i].enabled) << i;
  }
  EXPECT_EQ(Var("cr"), 1);
  EXPECT_EQ(Var("cg"), 2);
  EXPECT_EQ(Var("cb"), 3);
  EXPECT_EQ(Var("kaku"), 3);
  EXPECT_EQ(ControlWidget<QComboBox>("Kado")->currentIndex(), 0);
  EXPECT_EQ(ScrollPosition("RCol"), 1);
  EXPECT_EQ(ScrollPosition("GCol"), 2);
  EXPECT_EQ(ScrollPosition("BCol"), 3);
  ASSERT_EQ(Mesh().count, EnabledEdges(whole) * 3 * 2);
  EXPECT_EQ(Mesh().Triangles()[9], 1);
  EXPECT_EQ(Mesh().Triangles()[11], 3);
  // The file is closed again: saving and loading work once more.
  Save(PathOf("again.dat"));
  EXPECT_EQ(Read(PathOf("again.dat")), Read(PathOf("whole.dat")));
  ExpectHealthy();
}

TEST_F(EditorFilesTest, FractionsComeBackCut) {
  ASSERT_TRUE(directory.isValid());
  const Profile start = CurrentProfile();
  Save(PathOf("start.dat"));
  Load(PathOf("start.dat"));
  const Profile loaded = CurrentProfile();
  const Profile cut = Truncated(start);
  for (int i = 0; i < kPoints; ++i) {
    EXPECT_EQ(loaded[i].x, cut[i].x) << i;
    EXPECT_EQ(loaded[i].y, cut[i].y) << i;
  }
  ExpectHealthy();
}

// A save on a disk that fills up (files may not grow past 50 bytes here) keeps the drawing saved
// before, byte for byte; the user is told why, and the editor stays open with its drawing, which a
// save with room then writes.
TEST_F(EditorFilesTest, FailedSaveKeepsTheOldFileAndTheDrawing) {
  ASSERT_TRUE(directory.isValid());
  Save(PathOf("drawing.dat"));
  const Bytes saved = Read(PathOf("drawing.dat"));
  ChangeEverything();
  {
    const FileSizeCap cap(50);
    Save(PathOf("drawing.dat"));
  }
  EXPECT_EQ(Read(PathOf("drawing.dat")), saved);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find(PathOf("drawing.dat").toStdString()), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find(std::strerror(EFBIG)), std::string::npos) << boxes[0];
  boxes.clear();
  EXPECT_EQ(QDir(directory.path()).entryList(QDir::Files), QStringList{"drawing.dat"});
  Save(PathOf("drawing.dat"));
  EXPECT_EQ(Read(PathOf("drawing.dat")), FileBytes(WholeProfile(), 1, 2, 3, 3));
  ExpectHealthy();
}

TEST_F(EditorFilesTest, CancelledDialogsChangeNothing) {
  ASSERT_TRUE(directory.isValid());
  Save(PathOf("kept.dat"));
  const Bytes kept = Read(PathOf("kept.dat"));
  ChangeEverything();
  const Profile before = CurrentProfile();

  AnswerFileDialogWith(std::nullopt);
  MenuItem("ID_open");
  ExpectProfileNear(CurrentProfile(), before);
  EXPECT_EQ(Var("cr"), 1);
  EXPECT_EQ(Var("kaku"), 3);
  EXPECT_EQ(ScrollPosition("RCol"), 1);

  AnswerFileDialogWith(std::nullopt);
  MenuItem("ID_save");
  EXPECT_EQ(fileDialogs.size(), 3u);  // the save, then both cancelled dialogs
  EXPECT_EQ(QDir(directory.path()).entryList(QDir::Files), QStringList{"kept.dat"});
  EXPECT_EQ(Read(PathOf("kept.dat")), kept);
  ExpectHealthy();
}

// Points on the four borders of the canvas, both edge flags and the corner counts at both ends are a
// drawing.
TEST_F(EditorFilesTest, DrawingsAtTheEdgesOfEveryRangeAreRead) {
  ASSERT_TRUE(directory.isValid());
  Profile borders = WholeProfile();
  borders[0] = {24, 116, 0};
  borders[1] = {280, 570, 1};
  for (int corners : {3, 18}) {
    Write(PathOf("edges.dat"), FileBytes(borders, 0, 255, 7, corners));
    Load(PathOf("edges.dat"));
    ExpectProfileNear(CurrentProfile(), borders);
    EXPECT_EQ(Var("kaku"), corners);
    EXPECT_EQ(Var("cg"), 255);
    EXPECT_EQ(Mesh().count, EnabledEdges(borders) * corners * 2);
  }
  ExpectHealthy();
}

// A file that is no drawing this editor could have written changes nothing: a message box says so,
// the drawing, its colours, corners and mesh stay, and the file is closed again. Before, such a file
// ended the program and the drawing was lost.
TEST_F(EditorFilesTest, FileThatIsNoDrawingIsRefusedAndTheDrawingStays) {
  ASSERT_TRUE(directory.isValid());
  ChangeEverything();
  const Profile before = CurrentProfile();
  const int meshBefore = Mesh().count;
  const Bytes drawing = FileBytes(WholeProfile(), 9, 9, 9, 6);
  auto changed = [&drawing](size_t at, uint8_t value) {
    Bytes bytes = drawing;
    bytes[at] = value;
    return bytes;
  };
  Bytes random(kFileSize);
  uint32_t state = 12345;
  for (uint8_t& byte : random) byte = static_cast<uint8_t>((state = state * 1103515245 + 12345) >> 24);
  struct Case {
    const char* what;
    Bytes bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"83 bytes", Bytes(drawing.begin(), drawing.end() - 1)},
      {"85 bytes",
       [&] {
         Bytes b = drawing;
         b.push_back(0);
         return b;
       }()},
      {"all 0x00", Bytes(kFileSize, 0x00)},
      {"all 0xFF", Bytes(kFileSize, 0xFF)},
      {"random", random},
      {"x 23", changed(1, 23)},
      {"x 281",
       [&] {
         Bytes b = changed(0, 1);
         b[1] = 25;
         return b;
       }()},
      {"y 115",
       [&] {
         Bytes b = changed(2, 0);
         b[3] = 115;
         return b;
       }()},
      {"y 571",
       [&] {
         Bytes b = changed(2, 2);
         b[3] = 59;
         return b;
       }()},
      {"edge flag 2", changed(4, 2)},
      {"corners 2", changed(83, 2)},
      {"corners 19", changed(83, 19)},
      {"corners 255", changed(83, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(PathOf("odd.dat"), c.bytes);
    Load(PathOf("odd.dat"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], Box("作図データを開く", "作図データのファイルではありません"));
    boxes.clear();
    ExpectProfileNear(CurrentProfile(), before);
    EXPECT_EQ(Var("cr"), 1);
    EXPECT_EQ(Var("kaku"), 3);
    EXPECT_EQ(ControlWidget<QComboBox>("Kado")->currentIndex(), 0);
    EXPECT_EQ(ScrollPosition("RCol"), 1);
    EXPECT_EQ(Mesh().count, meshBefore);
    ExpectHealthy();
  }
  Save(PathOf("after.dat"));  // the file was closed again
  EXPECT_EQ(Read(PathOf("after.dat")), FileBytes(WholeProfile(), 1, 2, 3, 3));
  ExpectHealthy();
}

}  // namespace
}  // namespace rokuro::testing
