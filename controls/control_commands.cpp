// Commands on buttons, lists, combo boxes, scroll bars, focus, fonts and sizes, and MessBox. Setting a
// state by program sends no click or selection notice, so no section runs because of it. Each command
// reads its arguments, looks its control up, and acts only when no error is pending.
#include "controls/control_commands.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QScrollBar>

#include <cstdint>
#include <string>

#include "controls/command_arguments.h"
#include "controls/control_creation.h"
#include "controls/control_font.h"
#include "controls/control_lookup.h"
#include "controls/edit_text.h"
#include "engine/command_table.h"
#include "engine/error_number.h"
#include "platform/window.h"
#include "platform/message_box.h"
#include "platform/qt_text.h"

namespace rokuro {

namespace {

inline constexpr size_t kListItemTextLimit = 255;

void SetControlSize(Call& call) {
  int32_t values[5] = {};
  call.Ints(1, 4, values);
  ControlRecord* record = FindControlRecord(call.Text(0));
  if (!record || ErrorPending() || !record->widget) return;
  PlaceControl(record->widget, values[1], values[2], values[3], values[4]);
  record->widget->raise();
  record->widget->show();
}

// The focus moves at once: the boxes that lose and gain it report before the command returns. A
// control of a window that is not active brings its window forward, as the focus goes there.
void MoveFocus(QWidget* widget) {
  if (!widget) return;
  if (QWidget* top = widget->window(); !top->isActiveWindow()) top->activateWindow();
  widget->setFocus(Qt::OtherFocusReason);
}

void SetControlFocus(Call& call) {
  ControlRecord* record = FindControlRecord(call.Text(0));
  if (record && !ErrorPending()) MoveFocus(record->widget);
}

// The window of the run takes the focus in its client area, where its own key events arrive.
void KillControlFocus(Call& call) {
  Window* const window = call.window;
  if (!window) return;
  MoveFocus(window->client ? window->client.data() : window->frame.data());
}

void SetControlFont(Call& call) {
  const std::string face = ResolvedTextArgument(call, 1);
  int32_t values[5] = {};
  call.Ints(2, 4, values);
  ControlRecord* record = FindControlRecord(call.Text(0));
  if (!record || ErrorPending()) return;
  record->font = ControlFont(face, values[2], values[3], values[4]);
  record->fontWidth = values[2];
  record->fontHeight = values[3];
  if (!record->widget) return;
  record->widget->setFont(record->font);
  // A combo box's own line follows its font.
  if (auto* combo = qobject_cast<QComboBox*>(record->widget.data())) {
    combo->resize(combo->width(), combo->sizeHint().height());
  }
}

// Kinds 10 to 29 that are no radio button or check box are push buttons: they show no mark, keep
// none and read as unchecked.
QAbstractButton* MarkButton(std::string_view name) {
  ControlRecord* record = FindInFamily(name, KindFamily::kMarkButton);
  return record && !ErrorPending() ? qobject_cast<QAbstractButton*>(record->widget.data()) : nullptr;
}

void SetButtonCheck(Call& call) {
  const int32_t state = call.Int(1);
  QAbstractButton* button = MarkButton(call.Text(0));
  if (!button || (state != 0 && state != 1)) return;
  const QSignalBlocker quiet(button);
  button->setChecked(state == 1);
}

void GetButtonCheck(Call& call) {
  if (QAbstractButton* button = MarkButton(call.Text(0))) call.Result(button->isChecked() ? 1 : 0);
}

// A bitmap button's caption is its tooltip text and its face stays; other buttons show the text.
void SetButtonText(Call& call) {
  const std::string text = ResolvedTextArgument(call, 1);
  ControlRecord* record = FindInFamily(call.Text(0), KindFamily::kButton);
  if (!record || ErrorPending()) return;
  if (record->kind == kBitmapButton) {
    record->caption = CutText(text, kControlCaptionLimit);
  } else if (auto* button = qobject_cast<QAbstractButton*>(record->widget.data())) {
    button->setText(ToQString(text));
  }
}

bool SortedKind(int32_t kind) {
  return kind == kSortedDropDownCombo || kind == kSortedDropDownList || kind == kSortedListBox;
}

// Sorted kinds put a new item before the first one that sorts after it, case ignored; equal items
// keep the order they came in.
template <class ItemText>
int InsertPosition(bool sorted, int count, const QString& text, ItemText itemText) {
  if (!sorted) return count;
  for (int i = 0; i < count; ++i) {
    if (QString::compare(itemText(i), text, Qt::CaseInsensitive) > 0) return i;
  }
  return count;
}

// Adding an item selects nothing and leaves a combo box's edit field as it was, though Qt would
// select the first item of an empty box.
void AddComboItem(QComboBox* combo, bool sorted, const QString& text) {
  const int selected = combo->currentIndex();
  const QString editText = combo->currentText();
  combo->insertItem(InsertPosition(sorted, combo->count(), text, [combo](int i) { return combo->itemText(i); }), text);
  if (selected < 0) combo->setCurrentIndex(-1);
  if (combo->isEditable()) combo->setEditText(editText);
}

// Kinds 42 to 49 are push buttons: list commands accept them and change nothing.
void SetListText(Call& call) {
  const QString text = ToQString(ResolvedTextArgument(call, 1));
  ControlRecord* record = FindInFamily(call.Text(0), KindFamily::kComboOrList);
  if (!record || ErrorPending() || !record->widget) return;
  const QSignalBlocker quiet(record->widget.data());
  const bool sorted = SortedKind(record->kind);
  if (auto* combo = qobject_cast<QComboBox*>(record->widget.data())) AddComboItem(combo, sorted, text);
  if (auto* list = qobject_cast<QListWidget*>(record->widget.data())) {
    list->insertItem(InsertPosition(sorted, list->count(), text, [list](int i) { return list->item(i)->text(); }),
                     text);
  }
}

// An index outside the items (other than -1 too) leaves nothing selected, as the list's own rule.
void SetListPos(Call& call) {
  const int32_t index = call.Int(1);
  ControlRecord* record = FindInFamily(call.Text(0), KindFamily::kComboOrList);
  if (!record || ErrorPending() || !record->widget) return;
  const QSignalBlocker quiet(record->widget.data());
  if (auto* combo = qobject_cast<QComboBox*>(record->widget.data())) {
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
  }
  if (auto* list = qobject_cast<QListWidget*>(record->widget.data())) {
    list->setCurrentRow(index >= 0 && index < list->count() ? index : -1);
  }
}

int SelectedIndex(const ControlRecord& record) {
  if (auto* combo = qobject_cast<QComboBox*>(record.widget.data())) return combo->currentIndex();
  if (auto* list = qobject_cast<QListWidget*>(record.widget.data())) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.front());
  }
  return -1;
}

void GetListPos(Call& call) {
  ControlRecord* record = FindInFamily(call.Text(0), KindFamily::kComboOrList);
  if (record && !ErrorPending()) call.Result(SelectedIndex(*record));
}

// Emptying a combo box empties its edit field too.
void ClearList(Call& call) {
  ControlRecord* record = FindInFamily(call.Text(0), KindFamily::kComboOrList);
  if (!record || ErrorPending() || !record->widget) return;
  const QSignalBlocker quiet(record->widget.data());
  if (auto* combo = qobject_cast<QComboBox*>(record->widget.data())) {
    combo->clear();
    if (combo->isEditable()) combo->clearEditText();
  }
  if (auto* list = qobject_cast<QListWidget*>(record->widget.data())) list->clear();
}

// Both names are looked up (error 24) before either kind is tested (error 26); the destination is
// exactly a single-line edit box.
bool SourceAndEdit(Call& call, KindFamily sourceFamily, ControlRecord*& source, ControlRecord*& edit) {
  source = FindControlRecord(call.Text(0));
  edit = FindControlRecord(call.Text(1));
  if (!source || !edit) return false;
  if (!InFamily(source->kind, sourceFamily) || edit->kind != kSingleLineEdit) {
    call.Fail(kErrControlKind, KindDetail(InFamily(source->kind, sourceFamily) ? *edit : *source));
    return false;
  }
  return !ErrorPending();
}

void GetListText(Call& call) {
  ControlRecord *source = nullptr, *edit = nullptr;
  if (!SourceAndEdit(call, KindFamily::kComboOrList, source, edit)) return;
  const int selected = SelectedIndex(*source);
  if (selected < 0) return;
  QString text;
  if (auto* combo = qobject_cast<QComboBox*>(source->widget.data())) text = combo->itemText(selected);
  if (auto* list = qobject_cast<QListWidget*>(source->widget.data())) text = list->item(selected)->text();
  InsertIntoEdit(*edit, CutText(FromQString(text), kListItemTextLimit));
}

// The text of the edit field, or of the selected item for a list-only combo box.
void GetComboText(Call& call) {
  ControlRecord *source = nullptr, *edit = nullptr;
  if (!SourceAndEdit(call, KindFamily::kCombo, source, edit)) return;
  if (auto* combo = qobject_cast<QComboBox*>(source->widget.data())) {
    InsertIntoEdit(*edit, CutText(FromQString(combo->currentText()), kResolvedTextLimit));
  }
}

QScrollBar* BarOf(const ControlRecord& record) { return qobject_cast<QScrollBar*>(record.widget.data()); }

ControlRecord* ScrollBarRecord(std::string_view name) {
  ControlRecord* record = FindInFamily(name, KindFamily::kScrollBar);
  return record && !ErrorPending() ? record : nullptr;
}

// The bar's range is 0 .. maximum (only 0 for a negative one); a position beyond the new maximum
// comes back to it.
void SetScrollRange(Call& call) {
  const int32_t maximum = call.Int(1);
  ControlRecord* record = ScrollBarRecord(call.Text(0));
  if (!record) return;
  record->scrollMaximum = maximum;
  if (maximum < record->scrollPosition) record->scrollPosition = maximum;
  if (QScrollBar* bar = BarOf(*record)) {
    const QSignalBlocker quiet(bar);
    bar->setRange(0, std::max(maximum, 0));
    bar->setValue(record->scrollPosition);
  }
}

// The record keeps the position as given; the bar keeps it within its range.
void SetScrollPos(Call& call) {
  const int32_t position = call.Int(1);
  ControlRecord* record = ScrollBarRecord(call.Text(0));
  if (!record) return;
  record->scrollPosition = position;
  if (QScrollBar* bar = BarOf(*record)) {
    const QSignalBlocker quiet(bar);
    bar->setValue(position);
  }
}

void GetScrollPos(Call& call) {
  const ControlRecord* record = ScrollBarRecord(call.Text(0));
  if (record && BarOf(*record)) call.Result(BarOf(*record)->value());
}

unsigned MessageBoxStyle(int32_t buttons, int32_t icon) {
  unsigned style = buttons == 2 ? kMbOkCancel : buttons == 3 ? kMbYesNo : buttons == 4 ? kMbYesNoCancel : kMbOk;
  switch (icon) {
    case 1: style |= kMbIconExclamation; break;
    case 2: style |= kMbIconInformation; break;
    case 3: style |= kMbIconQuestion; break;
    case 4: style |= kMbIconStop; break;
    default: break;
  }
  return style;
}

// Yes and OK give 1, No 0, Cancel (also closing the box) -1; a box with only OK always 1.
double MessageBoxValue(int32_t buttons, int answer) {
  if (buttons < 2 || buttons > 4) return 1;
  if (answer == kIdOk || answer == kIdYes) return 1;
  if (answer == kIdNo) return 0;
  return -1;
}

// The answer is only the value: ANSWER does not change.
void MessBox(Call& call) {
  int32_t values[4] = {};
  call.Ints(2, 3, values);
  const std::string text = ResolvedTextArgument(call, 0);
  const std::string caption = ResolvedTextArgument(call, 1);
  if (ErrorPending()) return;
  const int answer = ShowMessageBox(call.window ? call.window->frame.data() : nullptr, text, caption,
                                    MessageBoxStyle(values[2], values[3]));
  call.Result(MessageBoxValue(values[2], answer));
}

const CommandRow kControlCommands[] = {
    {"SetControlSize", SetControlSize, kRunTime, {5, 5}, "cnnnn"},
    {"SetControlFocus", SetControlFocus, kRunTime, {1, 1}, "c"},
    {"KillControlFocus", KillControlFocus, kRunTime, {0, 0}, ""},
    {"SetControlFont", SetControlFont, kRunTime, {5, 5}, "crnnn"},
    {"SetButtonCheck", SetButtonCheck, kRunTime, {2, 2}, "cn"},
    {"GetButtonCheck", GetButtonCheck, kRunTime | kValueFunction, {1, 1}, "c"},
    {"SetButtonText", SetButtonText, kRunTime, {2, 2}, "cr"},
    {"SetListText", SetListText, kRunTime, {2, 2}, "cr"},
    {"SetListPos", SetListPos, kRunTime, {2, 2}, "cn"},
    {"GetListPos", GetListPos, kRunTime | kValueFunction, {1, 1}, "c"},
    {"ClearList", ClearList, kRunTime, {1, 1}, "c"},
    {"GetListText", GetListText, kRunTime, {2, 2}, "cc"},
    {"GetComboText", GetComboText, kRunTime, {2, 2}, "cc"},
    {"SetScrollRange", SetScrollRange, kRunTime, {2, 2}, "cn"},
    {"SetScrollPos", SetScrollPos, kRunTime, {2, 2}, "cn"},
    {"GetScrollPos", GetScrollPos, kRunTime | kValueFunction, {1, 1}, "c"},
    {"MessBox", MessBox, kRunTime | kValueFunction, {4, 4}, "rrnn"},
};

}  // namespace

void RegisterControlCommands() {
  for (const auto rows : {std::span<const CommandRow>(kControlCommands), EditCommandRows(), EditFileCommandRows(),
                          PathCommandRows(), BitmapButtonCommandRows()}) {
    RegisterCommands(rows);
  }
}

}  // namespace rokuro
