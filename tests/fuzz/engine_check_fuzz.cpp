// Any bytes as script source for the author's tools: decoding, compaction and the check (with the
// engine's command rows, so that its rules about commands run too) keep their promises about any
// input. Running the same bytes is the target engine_run.
#include <optional>
#include <string>
#include <string_view>

#include "tests/fuzz/engine_commands_once.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/check.h"

namespace rokuro {
namespace {

// What the author's tools promise about any input.
void CheckAsSource(std::string_view bytes) {
  std::string error;
  const std::optional<SourceFile> source = DecodeSource(bytes, error);
  if (!source) {
    FUZZ_CHECK(!error.empty());
    return;
  }
  const CompactScript script = Compact(source->text);
  FUZZ_CHECK(script.positions.size() == script.text.size());
  FUZZ_CHECK(script.text.size() <= source->text.size());
  size_t previousEnd = 0;
  for (const QuotedText& quote : script.quotes) {
    FUZZ_CHECK(previousEnd <= quote.open && quote.open < quote.end && quote.end <= script.text.size());
    FUZZ_CHECK(script.text[quote.open] == '"');
    previousEnd = quote.end;
  }
  const SourcePosition pastEnd{static_cast<uint32_t>(source->text.size() + 2), 1};
  SourcePosition previous{0, 0};
  for (const Finding& finding : Check(*source, RegisteredRows())) {
    FUZZ_CHECK(finding.at < pastEnd);
    FUZZ_CHECK(!(finding.at < previous));  // sorted by source position
    FUZZ_CHECK(!Message(finding).empty());
    previous = finding.at;
  }
}

}  // namespace
}  // namespace rokuro

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rokuro::fuzz::RegisterEngineCommandsOnce();
  rokuro::CheckAsSource({reinterpret_cast<const char*>(data), size});
  return 0;
}
