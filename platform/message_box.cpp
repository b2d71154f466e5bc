// Message boxes on QMessageBox.
#include "platform/message_box.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <utility>
#include <vector>

#include "platform/qt_text.h"

namespace rokuro {

namespace {

// The two seams of modal boxes: a test's answerer and the host's repaint hook.
struct ModalHooks {
  MessageBoxAnswerer answerer;
  ModalClosedHook closed;
};

ModalHooks& Hooks() {
  static ModalHooks hooks;
  return hooks;
}

struct ButtonChoice {
  QMessageBox::StandardButton button;
  int answer;
};

// The buttons of each button style, the first one being the default.
std::vector<ButtonChoice> ButtonsOf(unsigned style) {
  switch (style & 0xF) {
    case kMbOkCancel: return {{QMessageBox::Ok, kIdOk}, {QMessageBox::Cancel, kIdCancel}};
    case kMbAbortRetryIgnore:
      return {{QMessageBox::Abort, kIdAbort}, {QMessageBox::Retry, kIdRetry}, {QMessageBox::Ignore, kIdIgnore}};
    case kMbYesNoCancel:
      return {{QMessageBox::Yes, kIdYes}, {QMessageBox::No, kIdNo}, {QMessageBox::Cancel, kIdCancel}};
    case kMbYesNo: return {{QMessageBox::Yes, kIdYes}, {QMessageBox::No, kIdNo}};
    case kMbRetryCancel: return {{QMessageBox::Retry, kIdRetry}, {QMessageBox::Cancel, kIdCancel}};
    default: return {{QMessageBox::Ok, kIdOk}};
  }
}

QMessageBox::Icon IconOf(unsigned style) {
  switch (style & 0xF0) {
    case kMbIconStop: return QMessageBox::Critical;
    case kMbIconQuestion: return QMessageBox::Question;
    case kMbIconExclamation: return QMessageBox::Warning;
    case kMbIconInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

}  // namespace

// The box lives on the heap and is watched: a window that owns it may be freed while it waits (its
// dialog box closed from a section run meanwhile), and then takes the box along; the box then
// answers as closed without a button.
int ShowMessageBox(QWidget* owner, std::string_view text, std::string_view caption, unsigned style,
                   std::string_view details) {
  const MessageBoxRequest request{owner, ToQString(text), ToQString(caption), style,
                                  QString::fromUtf8(details.data(), static_cast<qsizetype>(details.size()))};
  if (Hooks().answerer) return Hooks().answerer(request);

  const QPointer<QMessageBox> box =
      new QMessageBox(IconOf(style), request.caption, request.text, QMessageBox::NoButton, owner);
  const std::vector<ButtonChoice> choices = ButtonsOf(style);
  for (const ButtonChoice& choice : choices) box->addButton(choice.button);
  box->setDefaultButton(choices.front().button);
  if (!request.details.isEmpty()) box->setDetailedText(request.details);
  box->exec();
  QMessageBox::StandardButton clicked = QMessageBox::NoButton;
  if (box) {
    clicked = box->standardButton(box->clickedButton());
    const QRect covered = box->frameGeometry();
    delete box.data();
    ReportModalClosed(covered);
  }
  for (const ButtonChoice& choice : choices) {
    if (choice.button == clicked) return choice.answer;
  }
  // Closed without a button: the box answers as its cancel button would, or OK when it has none.
  for (const ButtonChoice& choice : choices) {
    if (choice.answer == kIdCancel) return kIdCancel;
  }
  return choices.size() == 1 ? kIdOk : choices.back().answer;
}

void SetMessageBoxAnswerer(MessageBoxAnswerer answerer) { Hooks().answerer = std::move(answerer); }

void SetModalClosedHook(ModalClosedHook hook) { Hooks().closed = std::move(hook); }

void ReportModalClosed(const QRect& coveredOnScreen) {
  if (Hooks().closed) Hooks().closed(coveredOnScreen);
}

}  // namespace rokuro
