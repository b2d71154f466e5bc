// The system's wording for the failure, in the user's locale where that text is UTF-8; otherwise
// its wording in the C locale, so that the box never shows bytes it cannot convert.
#include "files/save_failure.h"

#include <locale.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/engine_state.h"
#include "engine/texts.h"
#include "platform/cp932.h"

namespace rokuro {

namespace {

std::string Reason(int error) {
  const std::string local = std::strerror(error);
  const bool ascii =
      std::all_of(local.begin(), local.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii || LooksLikeUtf8(local)) return local;
  std::string plain = local;
  if (const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr))) {
    plain = ::strerror_l(error, c);
    ::freelocale(c);
  }
  return plain;
}

}  // namespace

void ReportSaveFailure(std::string_view localPath, int error) {
  const std::string reason = Reason(error);
  std::fprintf(stderr, "the file could not be saved: %.*s: %s\n", static_cast<int>(localPath.size()), localPath.data(),
               reason.c_str());
  std::fflush(stderr);
  if (!engine.services) return;
  const std::string text = std::string(texts::kCannotSave) + ": " + Utf8ToCp932(reason) + "\n" + Utf8ToCp932(localPath);
  HostInterface& services = *engine.services;
  services.ShowMessage(services.InnermostRunWindow(), text, texts::kWarningCaption, MessageIcon::kWarning);
}

}  // namespace rokuro
