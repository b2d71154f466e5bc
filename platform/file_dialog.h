// Open and save dialogs on Qt's own file dialog, with file-type lists in the run-time's form.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rokuro {

enum class FileDialogKind { kOpen, kSave };

struct FileDialogRequest {
  QWidget* owner;
  FileDialogKind kind;
  QString title;
  QStringList nameFilters;  // the first one is selected
  QString fileName;         // what the name field starts with; empty for nothing
};

// A Qt name filter from a type-list entry (code page 932): the description as the user reads it, and
// its `;`-separated wildcards matched as the run-time's scripts expect, ignoring case, with `*.*`
// taking every file.
QString NameFilter(std::string_view description, std::string_view pattern);

// Shows a modal dialog (events keep running meanwhile). The open dialog accepts a file that does not
// exist; the save dialog asks before it overwrites one. Returns the chosen full path in code page
// 932, or nothing when the user cancels. The title and the name field's first text are code page 932;
// a name with a wildcard in the field picks the files shown, as a type does, and is no answer.
std::optional<std::string> ShowFileDialog(QWidget* owner, FileDialogKind kind, std::string_view title,
                                          const QStringList& nameFilters, std::string_view fileName = {});

// Tests answer dialogs without showing them: while an answerer is set, it is asked instead. It
// returns the chosen path as the file system names it, or nothing for a cancel.
using FileDialogAnswerer = std::function<std::optional<QString>(const FileDialogRequest&)>;
void SetFileDialogAnswerer(FileDialogAnswerer answerer);

}  // namespace rokuro
