// Reading the parts of the reference that tools and tests look up.
#include "reference_entries.h"

#include <algorithm>

namespace rokuro {

namespace {

constexpr std::string_view kPlacesMark = "` · ";

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    // With no line break left, find gives npos and the last line runs to the end of the text.
    const size_t end = std::min(text.find('\n'), text.size());
    lines.push_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

size_t HeadingLevel(std::string_view line) {
  const size_t hashes = line.find_first_not_of('#');
  // Only hashes followed by a space make a heading: "## Events" gives 2, while "#x" and a line of
  // hashes alone give 0.
  return hashes != std::string_view::npos && hashes > 0 && line[hashes] == ' ' ? hashes : 0;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == '\n' || text.front() == ' ')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::vector<std::string_view> ReferencePart(std::string_view text, std::string_view heading) {
  const size_t level = HeadingLevel(heading);
  std::vector<std::string_view> part;
  bool inside = false;
  for (const std::string_view line : Lines(text)) {
    const size_t lineLevel = HeadingLevel(line);
    // The heading line itself is left out, since inside is set after the push; deeper headings
    // stay in the part. If the heading never appears the part is empty.
    if (inside && lineLevel > 0 && lineLevel <= level) break;
    if (inside) part.push_back(line);
    if (line == heading) inside = true;
  }
  return part;
}

std::string_view Between(std::string_view line, std::string_view open, std::string_view close) {
  const size_t start = line.find(open);
  if (start == std::string_view::npos) return {};
  const size_t end = line.find(close, start + open.size());
  if (end == std::string_view::npos) return {};
  return line.substr(start + open.size(), end - start - open.size());
}

std::vector<ReferenceEntry> CommandEntries(std::string_view reference) {
  const std::vector<std::string_view> lines = ReferencePart(reference, "# Commands by area");
  std::vector<ReferenceEntry> entries;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].starts_with("### `")) continue;
    ReferenceEntry entry;
    entry.name = Between(lines[i], "`", "`");
    // The signature line is looked for two lines below the heading, past the blank line.
    const std::string_view first = i + 2 < lines.size() ? lines[i + 2] : std::string_view();
    const size_t dot = first.find(kPlacesMark);
    const bool opens = first.starts_with('`') && dot != std::string_view::npos;
    if (opens) {
      // The mark begins with the signature's closing backtick, so a line reading `WAIT(ms)` · run
      // time gives the signature WAIT(ms) and the places run time.
      entry.signature = first.substr(1, dot - 1);
      entry.places = first.substr(dot + kPlacesMark.size());
    }
    std::string description;
    // Without a signature line the description starts right after the heading; either way it stops
    // at the next heading of any level.
    for (size_t j = opens ? i + 3 : i + 1; j < lines.size() && HeadingLevel(lines[j]) == 0; ++j) {
      description.append(lines[j]).push_back('\n');
    }
    entry.description = Trimmed(description);
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<std::string_view> SignatureParts(std::string_view signature) {
  std::vector<std::string_view> parts;
  const std::string_view inside = Between(signature, "(", ")");
  // Splits on ", ": (x, "name") gives x and "name", empty parentheses give none; start passes the
  // end after the last part, which ends the loop.
  for (size_t start = 0; !inside.empty() && start <= inside.size();) {
    const size_t comma = std::min(inside.find(", ", start), inside.size());
    parts.push_back(inside.substr(start, comma - start));
    start = comma + 2;
  }
  return parts;
}

namespace {

std::vector<NamedRow> NamedRows(std::string_view reference, std::string_view heading) {
  std::vector<NamedRow> entries;
  for (const std::string_view line : ReferencePart(reference, heading)) {
    // | `MOUSE_X`, `MOUSE_Y` | what they hold | (more columns) |
    if (!line.starts_with("| `")) continue;
    // The search starts at 2 to pass the row's leading "| "; the names column keeps that prefix,
    // which the backtick scan below passes over.
    const size_t split = line.find(" | ", 2);
    if (split == std::string_view::npos) continue;
    const std::string_view names = line.substr(0, split);
    std::string_view value = line.substr(split + 3);
    value = value.substr(0, value.find(" |"));
    for (size_t open = names.find('`'); open != std::string_view::npos;) {
      const size_t close = names.find('`', open + 1);
      if (close == std::string_view::npos) break;
      // Each backticked name in the first column gets its own row with the same value, so
      // `MOUSE_X`, `MOUSE_Y` give two rows; an unpaired backtick ends the scan.
      entries.push_back({names.substr(open + 1, close - open - 1), value});
      open = names.find('`', close + 1);
    }
  }
  return entries;
}

}  // namespace

std::vector<NamedRow> SystemVariableEntries(std::string_view reference) {
  return NamedRows(reference, "## System variables");
}

std::vector<NamedRow> EventEntries(std::string_view reference) { return NamedRows(reference, "## Events"); }

}  // namespace rokuro
