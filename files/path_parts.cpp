// Splitting a path into its folder part and its file-name part.
#include "files/path_parts.h"

#include "engine/script_text.h"

namespace rokuro {

// The walk goes forward from the start: only there can lead and trail bytes be told apart.
PathParts SplitPath(std::string_view path) {
  size_t separator = std::string_view::npos;
  for (size_t i = 0; i < path.size();) {
    const unsigned char c = static_cast<unsigned char>(path[i]);
    if (i > 0 && (c == '/' || c == '\\')) separator = i;
    i += IsLeadByte(c) ? 2 : 1;
  }
  if (separator == std::string_view::npos) return {path, path};
  return {path.substr(0, separator + 1), path.substr(separator + 1)};
}

}  // namespace rokuro
