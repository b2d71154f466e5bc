// Each kind of control becomes the Qt widget that behaves like it; its notifications reach the host
// through the control table's hooks with the codes scripts route on.
#include "controls/control_creation.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

#include "controls/bitmap_button.h"
#include "controls/control_font.h"
#include "controls/control_widgets.h"
#include "controls/edit_encoding.h"
#include "controls/edit_text.h"
#include "controls/edit_undo.h"
#include "controls/notifications.h"
#include "controls/control_table.h"
#include "platform/qt_text.h"

namespace rokuro {

namespace {

QWidget* MakeButton(const ControlRecord& record, int index, QWidget* parent) {
  const QString caption = ToQString(record.caption);
  QAbstractButton* button = nullptr;
  if (record.kind == kRadioButton) {
    auto* radio = new FixedRadioButton(caption, parent);
    radio->setAutoExclusive(false);  // checking one radio button unchecks no other
    button = radio;
  } else if (record.kind == kCheckBox) {
    button = new FixedCheckBox(caption, parent);
  } else {
    button = new QPushButton(caption, parent);
  }
  QObject::connect(button, &QAbstractButton::clicked, button, [index, button] { Notify(index, button, kNotifyClick); });
  return button;
}

// Kinds 30 and 31 have an edit field, the others list only (kinds 34 to 39 too); typed text never
// becomes an item. `activated` comes only from the user's choice.
QWidget* MakeCombo(const ControlRecord& record, int index, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setEditable(record.kind == kSortedDropDownCombo || record.kind == kDropDownCombo);
  combo->setInsertPolicy(QComboBox::NoInsert);
  QObject::connect(combo, &QComboBox::activated, combo,
                   [index, combo] { Notify(index, combo, kNotifySelectionChange); });
  return combo;
}

// The sorted list box (kind 40) reports a user's new selection as if made with the notify style: the
// routing lets exactly that code through from it, so its section runs on each new selection. The
// plain list box (kind 41) is made without that style and reports nothing.
QWidget* MakeList(int32_t kind, int index, QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  if (kind == kSortedListBox) {
    QObject::connect(list, &QListWidget::itemSelectionChanged, list,
                     [index, list] { Notify(index, list, kNotifySelectionChange); });
  }
  return list;
}

// Frames and labels are not there for the mouse: a click reaches what lies below them.
QWidget* MakeGroup(const ControlRecord& record, QWidget* parent) {
  auto* group = new QGroupBox(ToQString(record.caption), parent);
  group->setAlignment(record.kind == kGroupLeft     ? Qt::AlignLeft
                      : record.kind == kGroupCentre ? Qt::AlignHCenter
                                                    : Qt::AlignRight);
  group->setAttribute(Qt::WA_TransparentForMouseEvents);
  return group;
}

QWidget* MakeLabel(const ControlRecord& record, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setText(ToQString(record.caption));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

// Range 0 to the bar's length, position 0. No page size: the thumb keeps its smallest length.
QWidget* MakeScrollBar(ControlRecord& record, int index, QWidget* parent) {
  const bool horizontal = record.kind == kHorizontalScrollBar;
  auto* bar = new QScrollBar(horizontal ? Qt::Horizontal : Qt::Vertical, parent);
  record.scrollPosition = 0;
  record.scrollMaximum = horizontal ? record.width : record.height;
  bar->setRange(0, std::max(record.scrollMaximum, 0));
  bar->setSingleStep(1);
  bar->setPageStep(0);
  bar->setValue(0);
  ConnectScrollBar(bar, index);
  return bar;
}

// The caption is the box's first text; only what changes it afterwards is reported.
QWidget* MakeEdit(const ControlRecord& record, int index, QWidget* parent) {
  if (record.kind == kMultiLineEdit) {
    auto* area = new EditArea(index, parent);
    area->setLineWrapMode(QPlainTextEdit::NoWrap);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setPlainText(ShownEditText(record.caption, EditLines::kMulti));
    AttachEditByteCache(area);
    AttachEditUndo(area);
    QObject::connect(area, &QPlainTextEdit::textChanged, area, [index, area] { NotifyEditChange(index, area); });
    return area;
  }
  auto* line = new EditLine(index, ShownEditText(record.caption, EditLines::kSingle), parent);
  line->setCursorPosition(0);
  AttachEditByteCache(line);
  AttachEditUndo(line);
  QObject::connect(line, &QLineEdit::textChanged, line, [index, line] { NotifyEditChange(index, line); });
  return line;
}

// Kind 1 is a bitmap button in the main window and a push button in a dialog box; every number
// without a kind of its own is a push button too.
QWidget* MakeWidget(ControlRecord& record, int index, QWidget* parent) {
  const int32_t kind = record.kind;
  if (kind == kBitmapButton && record.parent && !record.parent->dialog) return CreateBitmapButton(index, parent);
  if (kind >= kSortedDropDownCombo && kind <= kLastCombo) return MakeCombo(record, index, parent);
  if (kind == kSortedListBox || kind == kListBox) return MakeList(kind, index, parent);
  if (kind >= kGroupLeft && kind <= kGroupRight) return MakeGroup(record, parent);
  if (kind == kLabel) return MakeLabel(record, parent);
  if (kind == kHorizontalScrollBar || kind == kVerticalScrollBar) return MakeScrollBar(record, index, parent);
  if (kind == kMultiLineEdit || kind == kSingleLineEdit) return MakeEdit(record, index, parent);
  return MakeButton(record, index, parent);
}

}  // namespace

void PlaceControl(QWidget* widget, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    const int boxHeight = combo->sizeHint().height();
    const int itemHeight = std::max(combo->fontMetrics().height() + 2, 1);
    combo->setMaxVisibleItems(std::max((height - boxHeight) / itemHeight, 1));
    height = boxHeight;
  }
  widget->setGeometry(x, y, std::max(width, 0), std::max(height, 0));
}

void CreateControls(Window* parent, int firstIndex) {
  QWidget* client = parent && parent->client ? parent->client.data() : nullptr;
  if (!client) return;
  const int count = std::min(controls.count, kMaxControls);
  for (int index = std::max(firstIndex, 0); index < count; ++index) {
    ControlRecord& record = controls.records[index];
    record.parent = parent;
    record.font = ControlFont(kControlFontFace, kControlFontWidth, kControlFontHeight, 0);
    record.fontWidth = kControlFontWidth;
    record.fontHeight = kControlFontHeight;
    record.modified = false;
    QWidget* widget = MakeWidget(record, index, client);
    widget->setFont(record.font);
    PlaceControl(widget, record.x, record.y, record.width, record.height);
    widget->show();
    record.widget = widget;
  }
}

// Widgets go with deleteLater: the section that closes a dialog may run inside a signal of one of
// its own controls, which must not vanish under it. Hidden at once, they take no more input.
void ReleaseControls(int firstIndex) {
  firstIndex = std::max(firstIndex, 0);
  const int count = std::min(controls.count, kMaxControls);
  for (int index = firstIndex; index < count; ++index) {
    // The record goes first, so that the widget's last notices (losing the focus) reach no section.
    const QPointer<QWidget> widget = controls.records[index].widget;
    controls.records[index] = ControlRecord{};
    if (widget) {
      widget->hide();
      widget->deleteLater();
    }
  }
  if (firstIndex < controls.count) controls.count = firstIndex;
}

}  // namespace rokuro
