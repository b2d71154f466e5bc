// Ticks become runs through a zero-time timer.
#include "host/section_timer.h"

#include <utility>

namespace rokuro {

SectionTimer::SectionTimer(std::function<void()> run) : run_(std::move(run)) {
  asked_.setSingleShot(true);
  asked_.setInterval(0);
  connect(&timer_, &QTimer::timeout, this, [this] {
    if (!asked_.isActive()) asked_.start();
  });
  connect(&asked_, &QTimer::timeout, this, [this] { run_(); });
}

}  // namespace rokuro
