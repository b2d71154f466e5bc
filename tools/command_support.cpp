// Shared pieces of rokuro-script and embed-script. Messages go to standard error, line by line.
#include "command_support.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>

namespace rokuro {

std::optional<SourceFile> ReadSourceOrReport(std::string_view program, std::string_view path) {
  std::string error;
  std::optional<SourceFile> source = ReadSourceFile(std::string(path), error);
  if (!source) Fail(program, error);
  return source;
}

std::optional<CompactScript> ReadScriptToRunOrReport(std::string_view program, std::string_view path) {
  const std::optional<SourceFile> source = ReadSourceOrReport(program, path);
  if (!source) return std::nullopt;
  return Compact(source->text);
}

std::string SourceLocation(const std::string& path, const CompactScript& script, int32_t offset) {
  if (script.positions.empty()) return path + ":1:1";
  const size_t index = std::min(static_cast<size_t>(std::max(offset, 0)), script.positions.size() - 1);
  const SourcePosition at = script.positions[index];
  return path + ":" + std::to_string(at.line) + ":" + std::to_string(at.column);
}

// Standard error has no buffer of its own, and junk input can give a finding for every few bytes.
bool ReportFindings(std::string_view path, std::span<const Finding> findings) {
  constexpr size_t kChunk = 1 << 16;
  std::string lines;
  for (const Finding& finding : findings) {
    lines += FormatFinding(path, finding);
    lines += '\n';
    if (lines.size() >= kChunk) {
      std::fwrite(lines.data(), 1, lines.size(), stderr);
      lines.clear();
    }
  }
  std::fwrite(lines.data(), 1, lines.size(), stderr);
  return std::ranges::any_of(findings, [](const Finding& f) { return IsError(f.problem); });
}

int Fail(std::string_view program, std::string_view message) {
  std::cerr << program << ": " << message << std::endl;
  return kExitFailure;
}

}  // namespace rokuro
