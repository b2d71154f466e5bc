// Run under LANG=ja_JP.UTF-8 (see CMakeLists.txt): Qt's own texts beside the program's Japanese are
// Japanese too, once the run-time has loaded Qt's translations.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/translations.h"

namespace rokuro {
namespace {

// Runs `read` on the modal widget that the call after it opens, then closes that widget with Escape.
template <typename Widget>
void WhenOpen(std::function<void(Widget*)> read) {
  QTimer::singleShot(0, [read] {
    auto* open = qobject_cast<Widget*>(QApplication::activeModalWidget());
    ASSERT_NE(open, nullptr);
    read(open);
    open->reject();
  });
}

TEST(QtTranslations, MessageBoxesAndFileDialogsSpeakTheLocale) {
  ASSERT_TRUE(InstallQtTranslations().endsWith("qtbase_ja.qm"))
      << "no Japanese Qt translations in " << QtTranslationFolders().join(", ").toStdString()
      << " (Debian: qt6-translations-l10n)";

  QStringList buttons;
  WhenOpen<QMessageBox>([&](QMessageBox* box) {
    for (const QAbstractButton* button : box->buttons()) buttons << button->text();
  });
  EXPECT_EQ(ShowMessageBox(nullptr, "?", "rokuro", kMbYesNoCancel), kIdCancel);
  QStringList japanese{"はい(&Y)", "いいえ(&N)", "キャンセル"};
  buttons.sort();  // the platform's style orders them
  japanese.sort();
  EXPECT_EQ(buttons.join('|').toStdString(), japanese.join('|').toStdString());

  QString fileNameLabel;
  WhenOpen<QFileDialog>(
      [&](QFileDialog* dialog) { fileNameLabel = dialog->findChild<QLabel*>("fileNameLabel")->text(); });
  EXPECT_EQ(ShowFileDialog(nullptr, FileDialogKind::kOpen, "open", {"*"}), std::nullopt);
  EXPECT_EQ(fileNameLabel.toStdString(), "ファイル名(&N):");
}

}  // namespace
}  // namespace rokuro
