// The one instance of the shared engine state.
#include "engine_state.h"

#include "variable_store.h"

namespace rokuro {

EngineState engine;

void ResetEngine(std::string scriptText, HostInterface* services) {
  static QuietHost quiet;
  // Runs still on the stack stay counted, whatever script comes next.
  const size_t runDepth = engine.runDepth;
  engine = EngineState{};
  engine.runDepth = runDepth;
  engine.script.Assign(std::move(scriptText));
  engine.services = services ? services : &quiet;
  variables.Clear();
}

}  // namespace rokuro
