// The one control table of the run-time.
#include "controls/control_table.h"

namespace rokuro {

ControlTable controls;

}  // namespace rokuro
