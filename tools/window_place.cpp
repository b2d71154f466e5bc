// The main window's place in a file of one line, "left top width height", replaced whole on each
// change so that a reader never sees half of it.
#include "window_place.h"

#include <QEvent>
#include <QFile>
#include <QSaveFile>
#include <QWidget>

#include <cstdio>

#include "host/host_state.h"

namespace rokuro {

namespace {

void WritePlace(const QWidget& frame, const QString& path) {
  QSaveFile file(path);
  // If the file cannot be opened, the place already in the file stays as it was.
  if (!file.open(QIODevice::WriteOnly)) return;
  const QByteArray line = QByteArray::number(frame.x()) + ' ' + QByteArray::number(frame.y()) + ' ' +
                          QByteArray::number(frame.width()) + ' ' + QByteArray::number(frame.height()) + '\n';
  file.write(line);
  file.commit();
}

// Writes the frame's place after each move and resize.
class PlaceWriter : public QObject {
 public:
  // The frame is the filter's parent, so the filter is deleted along with the window.
  PlaceWriter(QWidget* frame, QString path) : QObject(frame), path_(std::move(path)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
      WritePlace(*static_cast<QWidget*>(watched), path_);
    }
    // Returning false still lets the frame handle its own move or resize.
    return false;
  }

 private:
  QString path_;
};

}  // namespace

std::optional<WindowPlace> ReadWindowPlace(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  WindowPlace place;
  const QByteArray line = file.readLine(64);
  // For example "12 34 800 600" fills all four fields, while "12 34 0 600" fails because its width
  // is zero, and a line with fewer than four numbers fails too.
  if (std::sscanf(line.constData(), "%d %d %d %d", &place.left, &place.top, &place.width, &place.height) != 4 ||
      place.width <= 0 || place.height <= 0) {
    return std::nullopt;
  }
  return place;
}

std::string PlaceText(const WindowPlace& place) {
  return std::to_string(place.left) + ',' + std::to_string(place.top) + ' ' + std::to_string(place.width) + 'x' +
         std::to_string(place.height);
}

void FollowWindowPlace(const std::string& path) {
  // Without a main frame, nothing is read or written.
  QWidget* frame = host.main ? host.main->frame.data() : nullptr;
  if (!frame) return;
  if (const std::optional<WindowPlace> place = ReadWindowPlace(path)) {
    frame->move(place->left, place->top);
    frame->resize(place->width, place->height);
  }
  const QString file = QString::fromStdString(path);
  // The move and resize above happen before the filter is installed, so this one write records the
  // starting place.
  WritePlace(*frame, file);
  frame->installEventFilter(new PlaceWriter(frame, file));
}

}  // namespace rokuro
