// Message boxes with the buttons, icons and answers of the run-time's message-box style numbers.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <string_view>

namespace rokuro {

// Style numbers: buttons in the low 4 bits, icon in the next 4.
enum MessageBoxStyle : unsigned {
  kMbOk = 0x0,
  kMbOkCancel = 0x1,
  kMbAbortRetryIgnore = 0x2,
  kMbYesNoCancel = 0x3,
  kMbYesNo = 0x4,
  kMbRetryCancel = 0x5,
  kMbIconStop = 0x10,
  kMbIconQuestion = 0x20,
  kMbIconExclamation = 0x30,
  kMbIconInformation = 0x40,
};

// Answers: the button that closed the box.
enum MessageBoxAnswer : int {
  kIdOk = 1,
  kIdCancel = 2,
  kIdAbort = 3,
  kIdRetry = 4,
  kIdIgnore = 5,
  kIdYes = 6,
  kIdNo = 7
};

struct MessageBoxRequest {
  QWidget* owner;
  QString text;
  QString caption;
  unsigned style;
  QString details;  // behind the box's details button; empty for none
};

// Shows a modal box (events keep running meanwhile) and returns the answer. Texts are code page 932;
// `details`, UTF-8, is shown on request under the text, where it can be selected and copied.
int ShowMessageBox(QWidget* owner, std::string_view text, std::string_view caption, unsigned style,
                   std::string_view details = {});

// Called after a message box or file dialog of the program has closed, with the screen area it
// covered, so that the windows below can repaint that part.
using ModalClosedHook = std::function<void(const QRect& coveredOnScreen)>;
void SetModalClosedHook(ModalClosedHook hook);
void ReportModalClosed(const QRect& coveredOnScreen);

// Tests answer boxes without showing them: while an answerer is set, it is asked instead.
using MessageBoxAnswerer = std::function<int(const MessageBoxRequest&)>;
void SetMessageBoxAnswerer(MessageBoxAnswerer answerer);

}  // namespace rokuro
