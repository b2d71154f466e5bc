#include "platform/terminal_text.h"

#include <langinfo.h>
#include <locale.h>

#include "platform/cp932.h"

namespace rokuro {

// Read from the environment, not from the program's locale, which the program may not have set.
std::string TerminalCodeSet() {
  const locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  if (user == static_cast<locale_t>(nullptr)) return "UTF-8";  // a locale the system does not have
  std::string codeSet = nl_langinfo_l(CODESET, user);
  freelocale(user);
  return codeSet;
}

std::string Utf8ForCodeSet(std::string_view utf8, const std::string& codeSet) {
  if (codeSet.empty() || codeSet == "UTF-8" || codeSet == "ANSI_X3.4-1968") return std::string(utf8);
  return Utf8ToCodeSet(utf8, codeSet.c_str());
}

std::string ForTerminal(std::string_view utf8) {
  static const std::string codeSet = TerminalCodeSet();
  return Utf8ForCodeSet(utf8, codeSet);
}

}  // namespace rokuro
