// The tooltip of a bitmap button: a small white window with the button's caption that never takes
// the keyboard focus and closes itself after a while.
#pragma once

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>

namespace rokuro {

class BitmapButton;

// A window side is a 16-bit number on the window system; a longer caption is cut off by the window.
inline constexpr int kTooltipMaxSide = 32767;
// The corner ellipse of the rounded rectangle, and where the caption starts inside it.
inline constexpr int kTooltipCorner = 14;
inline constexpr QPoint kTooltipTextAt{7, 2};
// From the mouse to the tooltip's top-left corner.
inline constexpr QPoint kTooltipOffset{8, 24};

class ButtonTooltip : public QWidget {
  Q_OBJECT

 public:
  // A tooltip of the control `owner`'s caption, owned by its button; it closes itself after the
  // tooltip lifetime.
  ButtonTooltip(int owner, QWidget* button, QSize size);
  ~ButtonTooltip() override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void FocusMoved(QWidget* now);
  void GiveFocusBack();
  QImage Face() const;

  int owner_;
  QPointer<QWidget> focusBefore_;
  QTimer lifetime_;
};

// Opens the tooltip of control `index` at `position` in its button's coordinates: nothing for an
// empty caption.
void OpenTooltip(int index, BitmapButton* button, QPoint position);
// Closes the tooltip last opened, if it is still there.
void CloseTooltip();

}  // namespace rokuro
