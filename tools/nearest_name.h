// The known name nearest to a misspelt one, for the check's "did you mean" hints.
#pragma once

#include <span>
#include <string_view>

namespace rokuro {

// Names longer than this get no hint: nothing the language knows is as long, and the search stays cheap.
inline constexpr size_t kLongestHintedName = 40;

// The candidate closest to `name` by edit distance with case ignored (a swap of two neighbouring letters
// counts as one edit), when it is close enough to be the name meant: one edit for names of up to four
// letters, two up to eight, three beyond. Among equally close candidates the one that also matches the
// case best wins, then the first given. Empty when none is close.
std::string_view NearestName(std::string_view name, std::span<const std::string_view> candidates);

}  // namespace rokuro
