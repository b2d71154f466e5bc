// A window of the run-time as commands see it: the main window or the open dialog box.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <optional>

namespace rokuro {

struct Window {
  QPointer<QWidget> frame;   // the top-level window
  QPointer<QWidget> client;  // the client area below the menu bar; all coordinates are its own
  QImage screen;             // screen 1: the client area's pixels, Format_RGB32, the client's size
  bool dialog = false;
  // The background a repaint request erases with; none for the hollow brush, which leaves what was there.
  std::optional<QColor> background = QColor(Qt::white);

  // The part of screen 1 asked to be shown since the client area last painted. A change inside it
  // needs no new request: a loop of small figures asks once per row, not once per figure, since
  // asking costs far more than drawing a pixel.
  QRect unpainted;

  // Shows a changed part of screen 1 at the next paint.
  void ShowChanged(const QRect& area) {
    if (!client) return;
    const QRect shown = area.intersected(client->rect());
    if (shown.isEmpty() || unpainted.contains(shown)) return;
    unpainted = unpainted.united(shown);
    client->update(unpainted);
  }
  // The client area painted what it was asked to show.
  void Painted() { unpainted = QRect(); }
};

}  // namespace rokuro
