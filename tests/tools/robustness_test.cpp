// Decoding, Compact and Check on input no author would write: they finish and stay inside the text.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tools/check.h"
#include "tools/runtime_commands.h"

namespace rokuro {
namespace {

using namespace std::string_view_literals;

// Everything the tool promises about any input, checked on one input.
void ExpectSoundOn(std::string_view bytes) {
  std::string error;
  const std::optional<SourceFile> source = DecodeSource(bytes, error);
  if (!source) return;
  const CompactScript script = Compact(source->text);
  // Compact keeps one source position for each byte it outputs.
  ASSERT_EQ(script.positions.size(), script.text.size());
  size_t previousEnd = 0;
  for (const QuotedText& quote : script.quotes) {
    // Quoted spans must come in order, must not overlap, must not be empty and must end within the
    // compact text.
    ASSERT_LE(previousEnd, quote.open);
    ASSERT_LT(quote.open, quote.end);
    ASSERT_LE(quote.end, script.text.size());
    previousEnd = quote.end;
  }
  // A text of n bytes has at most n+1 lines, so every position inside it sorts below line n+2,
  // column 1; for empty text the bound is {2,1}.
  const SourcePosition pastEnd{static_cast<uint32_t>(source->text.size() + 2), 1};
  for (const Finding& finding : Check(*source, RuntimeCommandRows())) {
    EXPECT_LT(finding.at, pastEnd);
    EXPECT_FALSE(Message(finding).empty());
  }
}

std::string RandomBytes(std::mt19937& random, std::string_view alphabet, size_t length) {
  std::string bytes(length, '\0');
  // An empty alphabet means any of the 256 byte values; otherwise bytes are drawn evenly from the
  // alphabet, so repeated characters come up more often.
  std::uniform_int_distribution<size_t> pick(0, alphabet.empty() ? 255 : alphabet.size() - 1);
  for (char& c : bytes) c = alphabet.empty() ? static_cast<char>(pick(random)) : alphabet[pick(random)];
  return bytes;
}

TEST(Robustness, RandomBytes) {
  // A fixed seed makes every run try the same inputs, so a failure can be repeated.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<size_t> length(0, 3000);
  for (int round = 0; round < 300; ++round) ExpectSoundOn(RandomBytes(random, {}, length(random)));
}

// Bytes that mean something to the scanners, so that random text reaches deep into them.
TEST(Robustness, RandomScriptCharacters) {
  // The sv literal keeps the final NUL byte, which a plain C string would drop as its terminator.
  constexpr std::string_view kAlphabet = "{{}};;(),\"\"=/ \n\r\tcalCREATE\x81\x95\xdb\xef\xbb\xbf\x00"sv;
  std::mt19937 random(7);
  std::uniform_int_distribution<size_t> length(0, 3000);
  for (int round = 0; round < 300; ++round) ExpectSoundOn(RandomBytes(random, kAlphabet, length(random)));
}

TEST(Robustness, EdgesOfTheText) {
  // Each input ends in the middle of something: a lead byte, a quote, a comment, a byte-order mark
  // or an unfinished call.
  for (const std::string_view bytes : {"\x81", "\"", "/", "//", "{", "}", "\"\x81", "a{\"\x81", "\xEF\xBB\xBF",
                                       "\xEF\xBB\xBF\xF0\x9F", "call(\"", "CREATE{call(\"\x81"}) {
    ExpectSoundOn(bytes);
  }
}

TEST(Robustness, LargeInputs) {
  // Long runs of one brace and a million-byte statement or quote test that deep or long input
  // still finishes within the text.
  ExpectSoundOn(std::string(200000, '{'));
  ExpectSoundOn(std::string(200000, '}'));
  ExpectSoundOn("CREATE{x=" + std::string(1000000, 'a'));
  ExpectSoundOn("CREATE{T(\"" + std::string(1000000, ';') + "\");}");
  std::string manyStatements = "CREATE{";
  for (int i = 0; i < 100000; ++i) manyStatements += "loop(1){call(\"CREATE\");}";
  ExpectSoundOn(manyStatements + "}");
}

}  // namespace
}  // namespace rokuro
