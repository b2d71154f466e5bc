// The state every run shares: script text, error number, system values.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host_interface.h"
#include "script_text.h"

namespace rokuro {

// The values behind the system variables that the host keeps up to date.
struct SystemValues {
  int32_t mouseX = 0, mouseY = 0;
  int32_t winX = 0, winY = 0;  // width and height of the main window
  int32_t winL = 0, winT = 0;  // left and top of the main window
  int32_t scrX = 0, scrY = 0;  // screen size in pixels
  int32_t scrollH = 0, scrollV = 0;
  uint32_t key = 0;   // last key pressed or released
  uint32_t asc = 0;   // last character typed
  double answer = 0;  // result of the last dialog or pixel read
};

class ScriptProgram;

struct EngineState {
  ScriptText script;
  std::shared_ptr<ScriptProgram> program;  // what was read from the script; see CurrentProgram
  uint8_t errorNumber = 0;
  // What the failing command knew of the values involved ("keys(0,13), size 1×13"), in code page
  // 932 like the script; empty when it said nothing. Set together with the error number.
  std::string errorDetail;
  SystemValues system;
  HostInterface* services = nullptr;  // what the host does for the engine; never null once ResetEngine has run
  // How many runs of sections (and error reports) are on the stack; the host keeps their windows.
  size_t runDepth = 0;
  // Called with the position of every statement the executor dispatches (for authors' tools and tests).
  void (*dispatchObserver)(Position) = nullptr;
  // A bound for fuzzing only: statements the executor may still dispatch; at 0 every run stops where it
  // is, as if its section had ended. Negative, as ResetEngine leaves it, is no bound: the run-time
  // never sets it.
  int64_t statementBudget = -1;
};

extern EngineState engine;

inline void SetError(uint8_t number) {
  engine.errorNumber = number;
  engine.errorDetail.clear();
}
inline void SetError(uint8_t number, std::string detail) {
  engine.errorNumber = number;
  engine.errorDetail = std::move(detail);
}
inline bool ErrorPending() { return engine.errorNumber != 0; }

// Back to the start-up state: the given script, empty variable store, no error.
// The host must outlive its use; nullptr means a QuietHost.
void ResetEngine(std::string scriptText, HostInterface* services = nullptr);

}  // namespace rokuro
