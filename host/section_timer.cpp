// Ticks become runs through the event queue.
#include "host/section_timer.h"

#include <utility>

namespace rokuro {

SectionTimer::SectionTimer(std::function<void()> run) : run_(std::move(run)) {
  connect(&timer_, &QTimer::timeout, this, [this] {
    if (asked_) return;
    asked_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          asked_ = false;
          if (timer_.isActive()) run_();
        },
        Qt::QueuedConnection);
  });
}

}  // namespace rokuro
