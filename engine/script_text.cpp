// Section lookup, the brace and statement scanners, and the outline of a text.
#include "script_text.h"

#include <cstring>

#include "limits.h"

namespace rokuro {

// Statement buffers and the language limit must agree: 512 bytes with the NUL, 511 of text.
static_assert(StatementBuffer::kCapacity == kStatementSize - 1);

// Cut at the first NUL byte, so every scanner sees the text a C string would.
void ScriptText::Assign(std::string text) {
  text.resize(std::strlen(text.c_str()));
  bytes_ = std::make_shared<const std::string>(std::move(text));
}

namespace {

Position EndOf(std::string_view text) { return static_cast<Position>(text.size()); }

}  // namespace

// Steps by character from just after the opening quote, so a `"` trail byte never closes it; an
// unclosed quote runs to the end.
Position SkipQuoted(std::string_view text, Position p) {
  const Position end = EndOf(text);
  for (p = p + 1; p < end; p = Step(text, p)) {
    if (text[p] == '"') return p + 1;
  }
  return end;
}

Position FindBlockStart(std::string_view text, Position p) {
  const Position end = EndOf(text);
  while (p < end) {
    const unsigned char c = ByteAt(text, p);
    if (c == '{') return p;
    p = c == '"' ? SkipQuoted(text, p) : Step(text, p);
  }
  return end;
}

// Counts depth from p, which should be the `{`: in "a{b{c}d}" from 1 the depth goes 1, 2, 1, 0,
// returning 7.
Position FindBlockEnd(std::string_view text, Position p) {
  const Position end = EndOf(text);
  int depth = 0;
  while (p < end) {
    const unsigned char c = ByteAt(text, p);
    if (c == '"') {
      p = SkipQuoted(text, p);
      continue;
    }
    if (c == '{') ++depth;
    if (c == '}' && --depth == 0) return p;
    p = Step(text, p);
  }
  return end;
}

// A `;` inside quoted text does not end the statement.
Position NextStatement(std::string_view text, Position p) {
  const Position end = EndOf(text);
  while (p < end) {
    const unsigned char c = ByteAt(text, p);
    if (c == ';') return p + 1;
    p = c == '"' ? SkipQuoted(text, p) : Step(text, p);
  }
  return end;
}

// In "A{x}B{y}" for B: candidate 0 fails, the `}` at 3 makes candidate 4, and "B{" matches, giving
// 5.
std::optional<Position> FindSection(std::string_view text, std::string_view name) {
  size_t candidate = 0;
  while (true) {
    if (text.substr(candidate).starts_with(name) && candidate + name.size() < text.size() &&
        text[candidate + name.size()] == '{') {
      return static_cast<Position>(candidate + name.size());
    }
    const size_t brace = text.find('}', candidate);
    if (brace == std::string_view::npos) break;
    // A run such as `}}}` yields one candidate, the first byte after it.
    candidate = text.find_first_not_of('}', brace);
    if (candidate == std::string_view::npos) break;
  }
  return std::nullopt;
}

// Quoted text is taken whole; a `"` that is the trail byte of a double-byte character opens nothing,
// as the trail byte is copied with its lead byte.
Position StatementStop(std::string_view text, Position p) {
  // A lead byte takes its trail byte unless that is NUL, so the walk always lands on the stopping
  // NUL.
  bool inQuotes = false;
  while (true) {
    const unsigned char c = ByteAt(text, p);
    if (c == 0 || (!inQuotes && (c == ';' || c == '{'))) return p;
    if (c == '"') inQuotes = !inQuotes;
    p = IsLeadByte(c) && ByteAt(text, p + 1) != 0 ? p + 2 : p + 1;
  }
}

bool StatementText(std::string_view text, Position p, StatementBuffer& out) {
  const Position stop = StatementStop(text, p);
  const Position length = p < 0 ? 0 : stop - p;  // before the text every byte reads as NUL
  const bool fits = length <= StatementBuffer::kCapacity;
  out.length = fits ? length : StatementBuffer::kCapacity;
  // Skipped at length 0, where p may lie before the text.
  if (out.length > 0) std::memcpy(out.bytes, text.data() + p, static_cast<size_t>(out.length));
  out.bytes[out.length] = 0;
  return fits;
}

std::string_view CommandName(std::string_view statement) { return statement.substr(0, statement.find('(')); }

std::string_view ArgumentString(std::string_view statement) {
  const size_t open = statement.find('(');
  if (open == std::string_view::npos) return {};
  std::string_view args = statement.substr(open + 1);
  // Quoted text is copied whole, so only a `)` outside quotes at the very end is dropped.
  if (!args.empty() && args.back() == ')') {
    // Quotes are counted before the last byte: in `Print("a)` one quote stays open, so the `)` is
    // kept.
    bool inQuotes = false;
    for (size_t i = 0; i + 1 < args.size(); ++i) {
      if (args[i] == '"') inQuotes = !inQuotes;
    }
    if (!inQuotes) args.remove_suffix(1);
  }
  return args;
}

// Tracks open braces on a stack; only a `{` with none open starts a section, whose end stays the
// text end until its matching `}`. An unmatched `}` also restarts the next name.
ScriptOutline ReadOutline(std::string_view text) {
  ScriptOutline outline;
  std::vector<Position> open;
  Position nameStart = 0;
  const Position end = EndOf(text);
  for (Position p = 0; p < end;) {
    const unsigned char c = ByteAt(text, p);
    if (c == '"') {
      p = SkipQuoted(text, p);
      continue;
    }
    if (c == '{') {
      if (open.empty()) outline.sections.push_back({text.substr(nameStart, p - nameStart), p, end});
      open.push_back(p);
    } else if (c == '}') {
      if (open.empty()) {
        outline.unmatchedCloses.push_back(p);
        nameStart = p + 1;
      } else {
        open.pop_back();
        if (open.empty()) {
          outline.sections.back().end = p;
          nameStart = p + 1;
        }
      }
    }
    p = Step(text, p);
  }
  // Braces still open at the end are the unclosed ones, outermost first.
  outline.unclosedOpens = std::move(open);
  return outline;
}

}  // namespace rokuro
