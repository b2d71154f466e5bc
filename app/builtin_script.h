// The script built into the rokuro executable, compacted from app/ at build time.
#pragma once

namespace rokuro {

extern const char kBuiltinScript[];
extern const unsigned kBuiltinScriptSize;

}  // namespace rokuro
