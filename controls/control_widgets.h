// The Qt widgets of the control kinds that need behaviour of their own.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace rokuro {

// A radio button or check box whose mark does not change by itself: a click only reports, and the
// section it runs may set the mark.
template <class Button>
class FixedMarkButton : public Button {
 public:
  using Button::Button;

 protected:
  void nextCheckState() override {}
};

using FixedRadioButton = FixedMarkButton<QRadioButton>;
using FixedCheckBox = FixedMarkButton<QCheckBox>;

// A single-line edit box that reports gaining and losing the focus, with the one-step undo of
// edit_undo behind its undo keys and menu entry.
class EditLine : public QLineEdit {
 public:
  EditLine(int index, const QString& text, QWidget* parent);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  int index_;
};

// A multi-line edit box that reports gaining and losing the focus, copies its bytes to the
// clipboard and back exactly, and has the one-step undo of edit_undo.
class EditArea : public QPlainTextEdit {
 public:
  EditArea(int index, QWidget* parent);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  QMimeData* createMimeDataFromSelection() const override;
  void insertFromMimeData(const QMimeData* source) override;
  // Tab stops every eight characters of the box's font, as edit boxes set them.
  void changeEvent(QEvent* event) override;

 private:
  int index_;
};

}  // namespace rokuro
