// Bitmap buttons in the controls' test window: the colour table filled as the main window fills it,
// pixels of a button image, and the real mouse path (window-system events through QTest).
#pragma once

#include <QApplication>
#include <QTest>

#include "controls/bitmap_button.h"
#include "controls_fixture.h"
#include "graphics/screens.h"

namespace rokuro::testing {

class ButtonsTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    ResetColourTable();
  }

  void TearDown() override {
    ResetBitmapButtons();
    ControlsTest::TearDown();
  }

  static BitmapButton* Button(int index) { return BitmapButtonOf(index); }

  // The colour of a pixel of a button image, without its alpha byte.
  static QRgb Pixel(int index, int x, int y) { return Button(index)->Image().pixel(x, y) & 0xffffffu; }

  // Shows the window with the focus in its client area and lets the buttons paint once, so that
  // they know the client size. The mouse starts in the far corner: a move to where the mouse
  // already is would be dropped as no move at all.
  void ShowFocused() {
    Activate();
    window.client->setFocus();
    QApplication::processEvents();
    QTest::mouseMove(window.client, {630, 470});
    for (int i = 0; i < controls.count; ++i) {
      if (Button(i)) Button(i)->repaint();
    }
  }
};

inline constexpr QRgb kGrey = 0xc0c0c0, kWhite = 0xffffff, kBlack = 0x000000, kLight = 0xe0e0e0, kDark = 0x808080;
inline constexpr QRgb kRed = 0xff0000;

}  // namespace rokuro::testing
