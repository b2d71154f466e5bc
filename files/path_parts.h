// Splitting a path into its folder part and its file-name part.
#pragma once

#include <string_view>

namespace rokuro {

struct PathParts {
  std::string_view folder;  // up to and including the last separator
  std::string_view name;    // what follows it
};

// Splits at the last `/` or `\`. The first byte is never taken for a separator, and a `\` that is
// the second byte of a double-byte character is part of that character. Without a separator both
// parts are the whole path.
PathParts SplitPath(std::string_view path);

}  // namespace rokuro
