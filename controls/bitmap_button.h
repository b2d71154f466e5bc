// Bitmap buttons: kind-1 controls of the main window, whose face is a picture the script paints.
#pragma once

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include <cstdint>

namespace rokuro {

class ButtonTooltip;

// Grey of a new button image, and the four shades of the frames.
inline constexpr QRgb kButtonImageGrey = 0xffc0c0c0;
inline constexpr QRgb kFrameWhite = 0xffffffff;
inline constexpr QRgb kFrameLight = 0xffe0e0e0;
inline constexpr QRgb kFrameDark = 0xff808080;
inline constexpr QRgb kFrameBlack = 0xff000000;

inline constexpr int kHoverDelayMs = 1000;       // from entering a button to its tooltip
inline constexpr int kTooltipLifetimeMs = 8000;  // after which a tooltip closes itself

// What all bitmap buttons share: the hover state, the tooltip, and the two timer periods (tests
// shorten them).
struct BitmapButtonState {
  int hover = 0;                    // 1 while the mouse rests on a button that holds it
  QPoint lastMouse;                 // the latest position a button saw, in that button's coordinates
  QSize mainClientSize;             // the main window's client size, remembered by each button's paint
  QPointer<ButtonTooltip> tooltip;  // the tooltip last opened
  int tooltipOwner = -1;            // control index of the button whose caption it shows
  int tooltipVisible = 0;           // 1 from the tooltip's opening until it is closed
  int hoverDelayMs = kHoverDelayMs;
  int tooltipLifetimeMs = kTooltipLifetimeMs;
};

extern BitmapButtonState bitmapButtons;

// Back to the start values, with the tooltip closed: at start-up and when the controls go.
void ResetBitmapButtons();

// The button's window. Its image keeps the size it was made with: width, height, frame and hover
// area stay so when SetControlSize moves or resizes the window.
class BitmapButton : public QWidget {
  Q_OBJECT

 public:
  BitmapButton(int32_t width, int32_t height, QWidget* parent);

  // The button image: a null image when it could not be made (then nothing is ever drawn on it).
  QImage& Image() { return image_; }
  // The frames are drawn into the image and the image is shown.
  void DrawRaisedFace();
  void DrawSunkenFace();
  bool HoverTimerActive() const { return hoverTimer_.isActive(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int Index() const;
  bool Inside(QPoint position) const;
  void MouseLeft(int index);
  void HoverTimeout();
  void ShowImage();

  QImage image_;
  QSize created_;  // the size it was made with: the hover area
  QTimer hoverTimer_;
  bool showOnly_ = false;  // the next paint only shows the image: a face was just drawn into it
};

// Makes the bitmap button of record `index` in the main window's client area: a grey image of the
// record's size, command id index + 600, not pressed.
BitmapButton* CreateBitmapButton(int index, QWidget* mainClient);

// The bitmap button of a record, or nullptr for any other control (and for a button whose window
// could not be made).
BitmapButton* BitmapButtonOf(int index);

}  // namespace rokuro
