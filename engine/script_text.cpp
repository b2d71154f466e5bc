// Section lookup and the brace and statement scanners.
#include "script_text.h"

#include <algorithm>
#include <cstring>

#include "engine_state.h"
#include "error_number.h"
#include "limits.h"

namespace rokuro {

static_assert(StatementBuffer::kCapacity == kStatementSize - 1);

void ScriptText::Assign(std::string text) {
  text.resize(std::strlen(text.c_str()));
  bytes_ = std::move(text);
}

namespace {

const ScriptText& Text() { return engine.script; }

// Steps one character: a lead byte takes its trail byte with it.
Position Step(Position p) { return IsLeadByte(Text().At(p)) ? p + 2 : p + 1; }

// From the `"` at p to the position just after its closing `"` (or the end of the text).
Position SkipQuoted(Position p) {
  const Position end = Text().End();
  for (p = p + 1; p < end; p = Step(p)) {
    if (Text().At(p) == '"') return p + 1;
  }
  return end;
}

}  // namespace

// Candidates are the start of the text and every position after a run of `}` bytes; quoted text is
// not skipped here, so a `}` inside quotes makes a candidate too, which the name test then refuses.
Position FindSection(std::string_view name) {
  const std::string_view text = Text().View();
  size_t candidate = 0;
  while (true) {
    if (text.substr(candidate).starts_with(name) && candidate + name.size() < text.size() &&
        text[candidate + name.size()] == '{') {
      return static_cast<Position>(candidate + name.size());
    }
    const size_t brace = text.find('}', candidate);
    if (brace == std::string_view::npos) break;
    candidate = text.find_first_not_of('}', brace);
    if (candidate == std::string_view::npos) break;
  }
  SetError(kErrSectionNotFound);
  return Text().End();
}

Position FindBlockStart(Position p) {
  const Position end = Text().End();
  while (p < end) {
    const unsigned char c = Text().At(p);
    if (c == '{') return p;
    p = c == '"' ? SkipQuoted(p) : Step(p);
  }
  return end;
}

Position FindBlockEnd(Position p) {
  const Position end = Text().End();
  int depth = 0;
  while (p < end) {
    const unsigned char c = Text().At(p);
    if (c == '"') {
      p = SkipQuoted(p);
      continue;
    }
    if (c == '{') ++depth;
    if (c == '}' && --depth == 0) return p;
    p = Step(p);
  }
  return end;
}

Position NextStatement(Position p) {
  const Position end = Text().End();
  while (p < end) {
    const unsigned char c = Text().At(p);
    if (c == ';') return p + 1;
    p = c == '"' ? SkipQuoted(p) : Step(p);
  }
  return end;
}

bool StatementText(Position p, StatementBuffer& out) {
  out.length = 0;
  bool inQuotes = false;
  for (;; ++p) {
    const unsigned char c = Text().At(p);
    if (c == 0 || (!inQuotes && (c == ';' || c == '{'))) break;
    if (c == '"') inQuotes = !inQuotes;
    if (out.length == StatementBuffer::kCapacity) {
      out.bytes[out.length] = 0;
      return false;
    }
    out.bytes[out.length++] = static_cast<char>(c);
    // A trail byte is copied with its lead byte so that it is never taken for a special character.
    if (IsLeadByte(c) && Text().At(p + 1) != 0) {
      if (out.length == StatementBuffer::kCapacity) {
        out.bytes[out.length] = 0;
        return false;
      }
      out.bytes[out.length++] = static_cast<char>(Text().At(++p));
    }
  }
  out.bytes[out.length] = 0;
  return true;
}

std::string_view CommandName(std::string_view statement) {
  return statement.substr(0, statement.find('('));
}

std::string_view ArgumentString(std::string_view statement) {
  const size_t open = statement.find('(');
  if (open == std::string_view::npos) return {};
  std::string_view args = statement.substr(open + 1);
  // Quoted text is copied whole, so only a `)` outside quotes at the very end is dropped.
  if (!args.empty() && args.back() == ')') {
    bool inQuotes = false;
    for (size_t i = 0; i + 1 < args.size(); ++i) {
      if (args[i] == '"') inQuotes = !inQuotes;
    }
    if (!inQuotes) args.remove_suffix(1);
  }
  return args;
}

}  // namespace rokuro

