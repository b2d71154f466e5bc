// The one host state.
#include "host/host_state.h"

#include "engine/script_text.h"

namespace rokuro {

HostState host;

std::string CutText(std::string_view text, size_t limit) {
  size_t end = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t width = IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    if (i + width > limit) break;
    i += width;
    end = std::min(i, text.size());
  }
  return std::string(text.substr(0, end));
}

}  // namespace rokuro
