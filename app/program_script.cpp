// The script of this run: attached, named on the command line, or built in.
#include "app/program_script.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "app/builtin_script.h"
#include "platform/cp932.h"
#include "tools/command_support.h"

namespace rokuro {

namespace {

// The arguments from `first` on, joined by blanks, in code page 932.
std::string JoinedArguments(int first, int argc, char** argv) {
  std::string line;
  for (int i = first; i < argc; ++i) line += (i > first ? " " : "") + std::string(argv[i]);
  return Utf8ToCp932(line);
}

// A name ending in ".rks", in any case, as the desktop's file type of script files matches it.
bool IsScriptFileName(std::string_view argument) {
  constexpr std::string_view kExtension = ".rks";
  if (argument.size() <= kExtension.size()) return false;
  return std::equal(kExtension.begin(), kExtension.end(), argument.end() - kExtension.size(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

std::optional<ProgramScript> ChooseProgramScript(const AttachedScript& attached, int argc, char** argv) {
  if (attached.state == AttachedScript::State::kFound)
    return ProgramScript{attached.text, JoinedArguments(0, argc, argv), {}};
  if (argc > 1 && IsScriptFileName(argv[1])) {
    std::optional<CompactScript> script = ReadScriptToRunOrReport("rokuro", argv[1]);
    if (!script) return std::nullopt;
    // The failure report names the place in the file, as `rokuro-script run` does.
    ProgramScript program{std::move(script->text), JoinedArguments(1, argc, argv), {}};
    program.sourceLocation = [path = std::string(argv[1]), source = std::move(*script)](int32_t offset) {
      return SourceLocation(path, source, offset);
    };
    return program;
  }
  return ProgramScript{std::string(kBuiltinScript, kBuiltinScriptSize), JoinedArguments(0, argc, argv), {}};
}

}  // namespace rokuro
