// What the language server knows of a document after each change: the check's findings, and the
// names of the script with where they stand — the sections, the names that refer to sections
// (call, DlgBox, a control's or menu item's name), the arrays and where they are used, and the names
// the script gives its variables, arrays, controls, wave buffers and dialogs.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "command_index.h"
#include "compact.h"
#include "finding.h"
#include "source_file.h"

namespace rokuro {

// From `start` up to `end`, which is not part of it.
struct SourceRange {
  SourcePosition start, end;
  bool Holds(SourcePosition at) const { return start <= at && at <= end; }
};

enum class NameUseKind : uint8_t {
  kSectionReference,  // call("X"), a menu item's section, a control's name (which is its section)
  kControlNaming,     // CreateControl's name: gives the control (and its section) the name
  kDialogReference,   // DlgBox("X"): the dialog whose sections are XCREATE, XINIT ...
  kArrayDeclaration,  // Data("X", ...)
  kVariableName,      // a quoted variable or array name (DataInit)
  kCallOrElement,     // X( outside quoted text: an element of an array when X is one
};

struct NameUse {
  std::string name;  // code page 932, as the script holds it
  SourceRange range;
  NameUseKind kind;
};

struct SectionSymbol {
  std::string name;
  SourceRange nameRange;
  SourceRange whole;   // from its name to its `}`
  SourceRange body;    // from its `{` to its `}` (to the end of the text when it has none)
  uint8_t place;       // kRunTime, kCreate or kDialogCreate
  std::string dialog;  // the dialog it belongs to (XCREATE, XPAINT ... of a dialog X); empty for the main window's
};

struct DocumentAnalysis {
  SourceFile source;
  CompactScript script;
  std::vector<Finding> findings;
  std::vector<SectionSymbol> sections;
  std::vector<NameUse> uses;
  std::set<std::string> variables, arrays, controls, waveBuffers, menuItems, dialogs;

  // The first section of the name (the one that runs), or nullptr.
  const SectionSymbol* Section(std::string_view name) const;
  // The section whose braces hold the position, or nullptr outside every section's body.
  const SectionSymbol* SectionAt(SourcePosition at) const;
  // The name use whose range holds the position, or nullptr.
  const NameUse* UseAt(SourcePosition at) const;
  // The statement around a position inside a section's body, in run-time form: from its first byte up
  // to the position (what was typed before it).
  std::string_view StatementBefore(SourcePosition at) const;
};

// Reads the document (UTF-8 from the editor, or code page 932), checks it with the command rows and
// records its names. Never fails: a text that cannot be decoded is read as code page 932.
std::unique_ptr<DocumentAnalysis> Analyse(std::string_view text, const CommandIndex& commands,
                                          std::span<const CommandRow> rows);

// A byte of a name outside quoted text: letters, digits and `_`.
inline bool IsNameByte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The dialogs' events: a section named a dialog's name followed by one of them belongs to the dialog.
std::vector<std::string_view> DialogEvents();

}  // namespace rokuro
