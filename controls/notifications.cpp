// Notifications go out through the control table's hooks; the scroll arithmetic sits next to them.
#include "controls/notifications.h"

#include <algorithm>
#include <cstdint>

#include "controls/control_table.h"

namespace rokuro {

namespace {

ControlRecord* RecordOf(int index, const QObject* widget) {
  if (index < 0 || index >= std::min(controls.count, kMaxControls)) return nullptr;
  ControlRecord& record = controls.records[index];
  return record.widget && record.widget.data() == widget ? &record : nullptr;
}

int ScrollCodeOf(const QScrollBar* bar, int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return kScrollLineBack;
    case QAbstractSlider::SliderSingleStepAdd: return kScrollLineOn;
    case QAbstractSlider::SliderPageStepSub: return kScrollPageBack;
    case QAbstractSlider::SliderPageStepAdd: return kScrollPageOn;
    case QAbstractSlider::SliderToMinimum: return kScrollToStart;
    case QAbstractSlider::SliderToMaximum: return kScrollToEnd;
    // A move while the thumb is held is tracking; one without (its release, the wheel, "scroll here")
    // puts the thumb at its new place.
    default: return bar->isSliderDown() ? kScrollThumbTrack : kScrollThumbPosition;
  }
}

}  // namespace

void Notify(int index, const QObject* widget, int code) {
  if (RecordOf(index, widget) && controls.notify) controls.notify(index, code);
}

void NotifyEditChange(int index, const QObject* widget) {
  ControlRecord* record = RecordOf(index, widget);
  if (!record) return;
  record->modified = true;
  Notify(index, widget, kNotifyUpdate);
  Notify(index, widget, kNotifyChange);
}

void ScrollControl(int index, int code, int thumb) {
  if (index < 0 || index >= std::min(controls.count, kMaxControls)) return;
  ControlRecord& record = controls.records[index];
  auto* bar = qobject_cast<QScrollBar*>(record.widget.data());
  if (!bar) return;
  int64_t position = bar->value();
  if (code == kScrollLineBack) position -= 1;
  if (code == kScrollLineOn) position += 1;
  if (code == kScrollThumbPosition) position = thumb;
  if (position <= 0) position = 0;
  if (position >= record.scrollMaximum) position = record.scrollMaximum;
  // The bar goes back to its own position unless the new one is taken: a page click or a drag that
  // ends where it began leaves no trace.
  if (position == record.scrollPosition) {
    bar->setValue(bar->value());
    return;
  }
  bar->setValue(static_cast<int>(position));
  record.scrollPosition = static_cast<int32_t>(position);
  if (controls.scrolled) controls.scrolled(index);
}

// Qt applies an action after this signal, from the slider position the handler leaves; setting the
// value here makes that position the one the scroll handling chose. Tracking is off, so a drag
// triggers nothing until the thumb is released.
void ConnectScrollBar(QScrollBar* bar, int index) {
  bar->setTracking(false);
  QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [bar, index](int action) {
    if (!RecordOf(index, bar)) return;
    ScrollControl(index, ScrollCodeOf(bar, action), bar->sliderPosition());
  });
}

}  // namespace rokuro
