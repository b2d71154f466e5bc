// What controls report to the host: notification codes through the control table's `notify` hook,
// and the scroll handling of scroll-bar controls through its `scrolled` hook.
#pragma once

#include <QObject>
#include <QScrollBar>

namespace rokuro {

enum NotificationCode : int {
  kNotifyClick = 0,
  kNotifySelectionChange = 1,
  kNotifyFocusIn = 0x100,
  kNotifyFocusOut = 0x200,
  kNotifyChange = 0x300,
  kNotifyUpdate = 0x400,
};

// Scroll codes of a scroll-bar control.
enum ScrollCode : int {
  kScrollLineBack = 0,
  kScrollLineOn = 1,
  kScrollPageBack = 2,
  kScrollPageOn = 3,
  kScrollThumbPosition = 4,
  kScrollThumbTrack = 5,
  kScrollToStart = 6,
  kScrollToEnd = 7,
};

// Hands a notification of record `index` to the host, while `widget` is still that record's widget
// (a record can be dropped, and its place reused, while a widget of it is still running a signal).
void Notify(int index, const QObject* widget, int code);
// An edit box's text changed, by the user or by program: the record counts as modified, and the
// host hears an update, then a change.
void NotifyEditChange(int index, const QObject* widget);

// The scroll handling of a scroll-bar control: a new position from the bar's current one (code 0 one
// back, 1 one on, 4 `thumb`, others unchanged), clamped to 0 .. the record's maximum; when it differs
// from the record's position, the bar and the record take it and the host hears of it.
void ScrollControl(int index, int code, int thumb);
// Turns the bar's actions into scroll codes. The bar never moves by itself: it shows only what the
// scroll handling sets; dragging the thumb reports nothing until it is released.
void ConnectScrollBar(QScrollBar* bar, int index);

}  // namespace rokuro
