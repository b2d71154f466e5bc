// The one instance of the shared engine state.
#include "engine_state.h"

#include "variable_store.h"

namespace rokuro {

EngineState engine;

void ResetEngine(std::string scriptText, HostInterface* host) {
  static QuietHost quiet;
  // Runs still on the stack keep their windows listed, whatever script comes next.
  std::vector<Window*> runWindows = std::move(engine.runWindows);
  engine = EngineState{};
  engine.runWindows = std::move(runWindows);
  engine.script.Assign(std::move(scriptText));
  engine.host = host ? host : &quiet;
  variables.Clear();
}

}  // namespace rokuro
