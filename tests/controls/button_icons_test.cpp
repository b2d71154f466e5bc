// The built-in icons and their pixel text.
#include <gtest/gtest.h>

#include <QSet>

#include "controls/button_icons.h"

namespace rokuro::testing {
namespace {

TEST(ButtonIconsTest, TwentyDistinctIconsOfSixteenColoursWithTransparency) {
  QList<QImage> icons;
  for (int number = 1; number <= kButtonIconCount; ++number) {
    const QImage icon = ButtonIcon(number);
    ASSERT_FALSE(icon.isNull()) << number;
    EXPECT_EQ(icon.size(), QSize(32, 32)) << number;
    QSet<QRgb> colours;
    int transparent = 0;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        const QRgb pixel = icon.pixel(x, y);
        if (qAlpha(pixel) == 0)
          ++transparent;
        else
          colours.insert(pixel);
        EXPECT_TRUE(qAlpha(pixel) == 0 || qAlpha(pixel) == 255) << number;
      }
    }
    EXPECT_LE(colours.size(), 16) << number;
    EXPECT_GT(transparent, 0) << number;
    EXPECT_GT(32 * 32 - transparent, 100) << number << ": a picture, not a speck";
    for (int other = 0; other < icons.size(); ++other) EXPECT_NE(icon, icons[other]) << number << " and " << other + 1;
    icons.append(icon);
  }
  EXPECT_TRUE(ButtonIcon(0).isNull());
  EXPECT_TRUE(ButtonIcon(21).isNull());
}

// Builds rows lines of columns fill characters, each ending in LF; the default 32 x 32 grid is 32
// * 33 = 1056 bytes.
QByteArray Grid(char fill, int rows = 32, int columns = 32) {
  QByteArray text;
  for (int y = 0; y < rows; ++y) text += QByteArray(columns, fill) + '\n';
  return text;
}

TEST(ButtonIconsTest, PixelText) {
  const QByteArray legend = "# comment\n. transparent\nK #000000 black\nr #ff0000\n";
  QByteArray good = legend + Grid('.');
  // size() - 2 is the last grid character, just before the final newline.
  good[good.size() - 2] = 'r';          // bottom-right pixel
  // legend.size() is the first grid character, right after the legend's last newline.
  good.replace(legend.size(), 1, "K");  // top-left pixel
  const QImage icon = IconFromPixelText(good);
  ASSERT_FALSE(icon.isNull());
  // Legend colours come out fully opaque, so "K #000000" reads back as 0xff000000.
  EXPECT_EQ(icon.pixel(0, 0), 0xff000000u);
  EXPECT_EQ(icon.pixel(31, 31), 0xffff0000u);
  EXPECT_EQ(qAlpha(icon.pixel(5, 5)), 0);
  // Turning every LF of the grid into CR LF still parses.
  EXPECT_FALSE(IconFromPixelText(legend + Grid('.', 32, 32).replace("\n", "\r\n")).isNull()) << "CR LF line ends";

  QByteArray seventeen = ". transparent\n";
  // Letters a to q get colours #000010 to #000026, each six valid hex digits, so only the count of
  // seventeen makes this text fail.
  for (int i = 0; i < 17; ++i) seventeen += QByteArray(1, char('a' + i)) + " #0000" + QByteArray::number(10 + i) + "\n";
  const QByteArray broken[] = {
      legend + Grid('.', 31),                    // a row missing
      legend + Grid('.', 32, 33),                // rows too long
      legend + Grid('x'),                        // a character without a colour
      legend + "K #000000 again\n" + Grid('.'),  // a character given twice
      "K #00000\n" + Grid('K'),                  // a colour too short
      "K #00zz00\n" + Grid('K'),                 // not hexadecimal
      seventeen + Grid('.'),                     // seventeen colours
  };
  // Each broken text must give a null image; only its first 80 bytes go into the failure message.
  for (const QByteArray& text : broken) EXPECT_TRUE(IconFromPixelText(text).isNull()) << text.left(80).constData();
}

}  // namespace
}  // namespace rokuro::testing
