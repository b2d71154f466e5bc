// The C++ source that carries a script's run-time form into an executable.
#pragma once

#include <string>
#include <string_view>

namespace rokuro {

// A source file defining rokuro::kBuiltinScript (the bytes, NUL-terminated) and
// rokuro::kBuiltinScriptSize (their count, without the NUL), headed by a line naming `inputName`.
std::string EmbeddedSource(std::string_view runTimeForm, std::string_view inputName);

}  // namespace rokuro
