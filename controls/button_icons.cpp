// The built-in icons, kept as pixel text in controls/icons/ and compiled in as Qt resources.
#include "controls/button_icons.h"

#include <QFile>
#include <QList>
#include <QMap>

namespace rokuro {

namespace {

// In the order of SetButtonGrp's numbers.
constexpr const char* kIconFiles[kButtonIconCount] = {
    "01_new_sheet.txt",  "02_open_folder.txt",   "03_floppy_disk.txt", "04_scissors.txt",     "05_copy.txt",
    "06_paste.txt",      "07_undo.txt",          "08_redo.txt",        "09_cross.txt",        "10_exclamation.txt",
    "11_printer.txt",    "12_print_preview.txt", "13_text_sheet.txt",  "14_find.txt",         "15_replace.txt",
    "16_arrow_left.txt", "17_arrow_right.txt",   "18_question.txt",    "19_context_help.txt", "20_note_and_pen.txt",
};

// "X #rrggbb ..." or "X transparent ...": the colour of legend character X.
bool ReadLegend(const QByteArray& line, QMap<char, QRgb>& legend) {
  // simplified() collapses runs of spaces, so "K   #000000 black" splits into K, #000000 and
  // black; any words after the colour are ignored.
  const QList<QByteArray> words = line.simplified().split(' ');
  // A character that already has a colour fails the whole icon, so each legend character keeps
  // exactly one colour.
  if (words.size() < 2 || words[0].size() != 1 || legend.contains(line[0])) return false;
  if (words[1] == "transparent") {
    // Transparent has zero alpha, which keeps it out of the colour count in IconFromPixelText.
    legend.insert(line[0], 0x00000000u);
    return true;
  }
  if (words[1].size() != 7 || words[1][0] != '#') return false;
  bool ok = false;
  // For example, "#1a2b3c" reads as 0x1a2b3c and is stored opaque as 0xff1a2b3c; a non-hex digit
  // leaves ok false.
  const uint rgb = words[1].mid(1).toUInt(&ok, 16);
  if (ok) legend.insert(line[0], 0xff000000u | rgb);
  return ok;
}

}  // namespace

QImage IconFromPixelText(const QByteArray& text) {
  QMap<char, QRgb> legend;
  QList<QByteArray> rows;
  for (QByteArray line : text.split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    if (line.isEmpty() || line.startsWith('#')) continue;
    // A line whose second character is a space is a legend line; every other kept line counts as a
    // pixel row.
    if (line.size() > 1 && line[1] == ' ') {
      if (!ReadLegend(line, legend)) return {};
    } else {
      rows.append(line);
    }
  }
  int colours = 0;
  // Only opaque entries count, so 16 colours plus a transparent one pass, but 17 colours fail.
  for (const QRgb colour : legend) colours += qAlpha(colour) != 0 ? 1 : 0;
  if (rows.size() != kButtonIconSide || colours > kButtonIconColours) return {};

  QImage icon(kButtonIconSide, kButtonIconSide, QImage::Format_ARGB32);
  for (int y = 0; y < kButtonIconSide; ++y) {
    // Every row must be exactly 32 characters, and every character must be in the legend.
    if (rows[y].size() != kButtonIconSide) return {};
    for (int x = 0; x < kButtonIconSide; ++x) {
      const auto found = legend.constFind(rows[y][x]);
      if (found == legend.constEnd()) return {};
      icon.setPixel(x, y, *found);
    }
  }
  return icon;
}

QImage ButtonIcon(int number) {
  // Numbers are 1-based, so icon n is kIconFiles[n - 1].
  if (number < 1 || number > kButtonIconCount) return {};
  QFile file(QStringLiteral(":/button_icons/") + QLatin1String(kIconFiles[number - 1]));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return IconFromPixelText(file.readAll());
}

}  // namespace rokuro
