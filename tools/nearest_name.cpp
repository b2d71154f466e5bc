// Edit distance over short names, cut off as soon as a candidate cannot come close enough.
#include "nearest_name.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace rokuro {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

size_t AllowedEdits(size_t length) { return length <= 4 ? 1 : length <= 8 ? 2 : 3; }

// Optimal string alignment distance; `limit` + 1 when it is more than `limit`. Both names are at most
// kLongestHintedName bytes long (the candidate is cut off by the length test before this is called).
size_t Distance(std::string_view a, std::string_view b, size_t limit, bool ignoreCase) {
  auto same = [&](char x, char y) { return ignoreCase ? Lower(x) == Lower(y) : x == y; };
  constexpr size_t kWidth = kLongestHintedName + 1 + 3;  // 3: the most edits a hint allows
  std::array<size_t, kWidth> older{}, previous{}, current{};
  for (size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    size_t rowBest = current[0];
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t d = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
      if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1])) d = std::min(d, older[j - 2] + 1);
      current[j] = d;
      rowBest = std::min(rowBest, d);
    }
    if (rowBest > limit) return limit + 1;
    older = previous;
    previous = current;
  }
  return std::min(previous[b.size()], limit + 1);
}

}  // namespace

std::string_view NearestName(std::string_view name, std::span<const std::string_view> candidates) {
  if (name.empty() || name.size() > kLongestHintedName) return {};
  const size_t limit = AllowedEdits(name.size());
  std::string_view best;
  size_t bestDistance = limit + 1, bestCased = 0;
  for (const std::string_view candidate : candidates) {
    const size_t gap = candidate.size() > name.size() ? candidate.size() - name.size() : name.size() - candidate.size();
    if (candidate.size() > kLongestHintedName || gap > limit || gap > bestDistance) continue;
    const size_t distance = Distance(name, candidate, std::min(limit, bestDistance), true);
    if (distance > limit || distance > bestDistance) continue;
    const size_t cased = Distance(name, candidate, kLongestHintedName, false);
    if (distance < bestDistance || cased < bestCased) {
      best = candidate;
      bestDistance = distance;
      bestCased = cased;
    }
  }
  return best;
}

}  // namespace rokuro
