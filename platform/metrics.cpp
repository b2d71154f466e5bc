// Metrics read from Qt's own widgets and screen.
#include "platform/metrics.h"

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

namespace rokuro::metrics {

// A throwaway menu bar is given one menu so that its size hint is the height the style gives a bar
// that holds an item.
int MenuHeight() {
  QMenuBar bar;
  bar.addMenu(QStringLiteral("M"));
  return bar.sizeHint().height();
}

int MenuAllowance() { return MenuHeight() + kBorderY; }

int HorizontalScrollHeight() { return QScrollBar(Qt::Horizontal).sizeHint().height(); }

int VerticalScrollWidth() { return QScrollBar(Qt::Vertical).sizeHint().width(); }

QSize ScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // With no primary screen (no display attached), a fixed 1024 x 768 is reported, so callers
  // always get a nonzero size.
  return screen ? screen->size() : QSize(1024, 768);
}

}  // namespace rokuro::metrics
