// Texts for the terminal: the run-time's reports to standard error are composed in UTF-8 and written
// in the code set of the user's locale.
#pragma once

#include <string>
#include <string_view>

namespace rokuro {

// The code set of the user's locale (LC_ALL, LC_CTYPE, LANG) as iconv names it: "UTF-8", "EUC-JP" ...
std::string TerminalCodeSet();

// UTF-8 text as `codeSet` shows it. A UTF-8 locale takes it as it is, and so does the plain C locale
// ("ANSI_X3.4-1968"), which here almost always means a locale nobody set up on a UTF-8 terminal;
// another code set gets the text converted, with '?' for what it cannot hold.
std::string Utf8ForCodeSet(std::string_view utf8, const std::string& codeSet);

// The same for the user's locale.
std::string ForTerminal(std::string_view utf8);

}  // namespace rokuro
