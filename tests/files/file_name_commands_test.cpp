// GetFileName and GetFilePath: path parts inserted into edit boxes found by name.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <memory>

#include "engine/error_number.h"
#include "file_test_fixture.h"
#include "host/control_table.h"

namespace rokuro {


namespace testing {
namespace {

// Each test sees a control table holding a label, a single-line edit, a multi-line edit and a
// second record named Line.
class FileNameCommandsTest : public FileCommandsTest {
 protected:
  std::unique_ptr<QLineEdit> line = std::make_unique<QLineEdit>();
  std::unique_ptr<QPlainTextEdit> box = std::make_unique<QPlainTextEdit>();
  std::unique_ptr<QLabel> label = std::make_unique<QLabel>();

  void SetUp() override {
    FileCommandsTest::SetUp();
    // Starts from an empty table, so the records added below are the only ones.
    controls = ControlTable{};
    Add("Label", kLabel, label.get());
    Add("Line", kSingleLineEdit, line.get());
    Add("Box", kMultiLineEdit, box.get());
    Add("Line", kSingleLineEdit, nullptr);  // a second control of the same name is never reached
    SetCurrentFileName("C:\\data\\a.dat");
  }
  void TearDown() override {
    // The widgets are fixture members that are destroyed after TearDown, so the table is emptied
    // first and keeps no pointers to them.
    controls = ControlTable{};
    FileCommandsTest::TearDown();
  }
  // Records fill the table in call order at the current count.
  void Add(const char* name, int32_t kind, QWidget* widget) {
    ControlRecord& record = controls.records[controls.count++];
    record.name = name;
    record.kind = kind;
    record.widget = widget;
  }
};

TEST_F(FileNameCommandsTest, InsertsThePartAtTheCaretOrInPlaceOfTheSelection) {
  line->setText(QStringLiteral("[]"));
  line->setCursorPosition(1);
  Do("GetFileName", "\"Line\",\"FILE_NAME\"");
  EXPECT_EQ(line->text(), QStringLiteral("[a.dat]"));
  // Selects the five characters a.dat, which the folder part then replaces; undo brings them back,
  // so the insertion is a single undoable edit.
  line->setSelection(1, 5);
  Do("GetFilePath", "\"Line\",\"FILE_NAME\"");
  EXPECT_EQ(line->text(), QStringLiteral("[C:\\data\\]"));
  line->undo();
  EXPECT_EQ(line->text(), QStringLiteral("[a.dat]"));

  // The box starts empty: the folder /home/user/ goes in first, then the name b.dat at the caret
  // after it, giving the whole path back.
  Do("GetFilePath", "\"Box\",\"/home/user/b.dat\"");
  Do("GetFileName", "\"Box\",\"/home/user/b.dat\"");
  EXPECT_EQ(box->toPlainText(), QStringLiteral("/home/user/b.dat"));
  EXPECT_EQ(engine.errorNumber, kNoError);
}

TEST_F(FileNameCommandsTest, OnlyEditBoxesTakeTheTextAndAMissingNameIsError24) {
  // A label found by name is passed over without an error.
  Do("GetFileName", "\"Label\",\"x/y\"");
  EXPECT_EQ(engine.errorNumber, kNoError);
  EXPECT_TRUE(label->text().isEmpty());
  Do("GetFilePath", "\"Nothing\",\"x/y\"");
  EXPECT_EQ(engine.errorNumber, kErrNoControl);
  engine.errorNumber = 0;
  Do("GetFileName", "\"FILE_NAME\",\"x/y\"");  // names no control: it fails as a missing name does
  EXPECT_EQ(engine.errorNumber, kErrNoControl);
  EXPECT_TRUE(line->text().isEmpty());
  EXPECT_TRUE(box->toPlainText().isEmpty());
}

}  // namespace
}  // namespace testing
}  // namespace rokuro
