// Reports for the terminal: UTF-8 texts in the code set of the user's locale.
#include "platform/terminal_text.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace rokuro {
namespace {

TEST(TerminalText, TextIsWrittenInTheLocalesCodeSet) {
  struct Case {
    const char* codeSet;
    std::string utf8, written;
  } cases[] = {
      {"UTF-8", "保存 1×13", "保存 1×13"},
      {"ANSI_X3.4-1968", "保存 1×13", "保存 1×13"},  // the plain C locale: a terminal nobody set up
      {"EUC-JP", "保存 1×13",
       "\xca\xdd\xc2\xb8 1\xa1\xdf"
       "13"},
      {"SHIFT_JIS", "保存", "\x95\xdb\x91\xb6"},
      {"ISO-8859-1", "保存 1×13",
       "?? 1\xd7"
       "13"},
      {"NO-SUCH-CODE-SET", "保存", "保存"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ForCodeSet(c.utf8, c.codeSet), c.written) << c.codeSet;
}

TEST(TerminalText, CodeSetIsTheEnvironmentsLocale) {
  const char* saved = std::getenv("LC_ALL");
  const std::string kept = saved ? saved : "";
  ::setenv("LC_ALL", "C.UTF-8", 1);
  EXPECT_EQ(TerminalCodeSet(), "UTF-8");
  ::setenv("LC_ALL", "C", 1);
  EXPECT_EQ(TerminalCodeSet(), "ANSI_X3.4-1968");
  if (saved) {
    ::setenv("LC_ALL", kept.c_str(), 1);
  } else {
    ::unsetenv("LC_ALL");
  }
}

}  // namespace
}  // namespace rokuro
