// GetFileName and GetFilePath: path parts inserted into edit boxes found by name.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "controls/edit_undo.h"
#include "controls_fixture.h"
#include "engine/error_number.h"

namespace rokuro::testing {
namespace {

// Holds the ids that Add returned for the label and the two edit boxes, so that the tests can
// reach their widgets through WidgetOf.
class PathCommandsTest : public ControlsTest {
 protected:
  int label = 0, line = 0, box = 0;

  void SetUp() override {
    ControlsTest::SetUp();
    label = Add(kLabel, "Label");
    line = Add(kSingleLineEdit, "Line");
    box = Add(kMultiLineEdit, "Box");
    Add(kSingleLineEdit, "Line");  // a second control of the same name is never reached
    Create();
  }
};

TEST_F(PathCommandsTest, InsertsThePartAtTheCaretOrInPlaceOfTheSelection) {
  auto* edit = WidgetOf<QLineEdit>(line);
  edit->setText(QStringLiteral("[]"));
  // The caret sits between the brackets, so the name "current.dat" lands inside them.
  edit->setCursorPosition(1);
  Run("GetFileName", "\"Line\",\"FILE_NAME\"");
  EXPECT_EQ(edit->text(), QStringLiteral("[current.dat]"));
  // Selects 11 characters from index 1, which is exactly "current.dat"; the path "/tmp/" then
  // replaces it.
  edit->setSelection(1, 11);
  Run("GetFilePath", "\"Line\",\"FILE_NAME\"");
  EXPECT_EQ(edit->text(), QStringLiteral("[/tmp/]"));
  // A single undo reverts the whole replacement and brings back the name.
  UndoEditBox(edit);
  EXPECT_EQ(edit->text(), QStringLiteral("[current.dat]"));

  // Backslashes split the parts too: the path "C:\data\" goes in first, then "b.dat" follows at
  // the caret.
  Run("GetFilePath", "\"Box\",\"C:\\data\\b.dat\"");
  Run("GetFileName", "\"Box\",\"C:\\data\\b.dat\"");
  EXPECT_EQ(WidgetOf<QPlainTextEdit>(box)->toPlainText(), QStringLiteral("C:\\data\\b.dat"));
  EXPECT_EQ(engine.errorNumber, kNoError);
}

TEST_F(PathCommandsTest, OnlyEditBoxesTakeTheTextAndAMissingNameIsError24) {
  // The label is found by its name, so there is no error, but its text stays empty.
  Run("GetFileName", "\"Label\",\"x/y\"");
  EXPECT_EQ(TakeError(), kNoError);
  EXPECT_TRUE(WidgetOf<QLabel>(label)->text().isEmpty());
  Run("GetFilePath", "\"Nothing\",\"x/y\"");
  EXPECT_EQ(TakeError(), kErrNoControl);
  Run("GetFileName", "\"FILE_NAME\",\"x/y\"");  // names no control: it fails as a missing name does
  EXPECT_EQ(TakeError(), kErrNoControl);
  // None of the failing calls changed either edit box.
  EXPECT_TRUE(WidgetOf<QLineEdit>(line)->text().isEmpty());
  EXPECT_TRUE(WidgetOf<QPlainTextEdit>(box)->toPlainText().isEmpty());
}

}  // namespace
}  // namespace rokuro::testing
