// Writing bytes as a C++ string literal: printable ASCII stays readable, all else is an escape.
#include "embedded_source.h"

#include <cstdio>

namespace rokuro {

namespace {

constexpr size_t kPieceLength = 96;  // characters of literal per line before a new piece starts

// Octal escapes take at most three digits, so a digit after one can never join it.
void AppendEscaped(std::string& out, unsigned char c) {
  if (c == '"' || c == '\\' || c == '?') {
    out += '\\';
    out += static_cast<char>(c);
  } else if (c >= 0x20 && c < 0x7F) {
    out += static_cast<char>(c);
  } else {
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\%03o", c);
    out += escape;
  }
}

// One piece of the literal per statement, block start and block end, so the file reads like a script.
// Quotes are followed only for the layout, which cannot change the bytes.
std::string Literal(std::string_view bytes) {
  std::string literal = "    \"";
  size_t pieceStart = literal.size();
  bool inQuotes = false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    AppendEscaped(literal, static_cast<unsigned char>(c));
    if (c == '"') inQuotes = !inQuotes;
    const bool statementEnds = !inQuotes && (c == ';' || c == '{' || c == '}');
    const bool pieceEnds = statementEnds || literal.size() - pieceStart >= kPieceLength;
    if (pieceEnds && i + 1 < bytes.size()) {
      literal += "\"\n    \"";
      pieceStart = literal.size();
    }
  }
  return literal + '"';
}

}  // namespace

std::string EmbeddedSource(std::string_view runTimeForm, std::string_view inputName) {
  std::string source = "// Generated from " + std::string(inputName) + " by embed-script; do not edit.\n";
  source += "namespace rokuro {\n\nextern const char kBuiltinScript[] =\n";
  source += Literal(runTimeForm);
  source += ";\nextern const unsigned kBuiltinScriptSize = " + std::to_string(runTimeForm.size()) + ";\n";
  source += "\n}  // namespace rokuro\n";
  return source;
}

}  // namespace rokuro
