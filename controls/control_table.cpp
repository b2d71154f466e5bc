// The one control table of the run-time.
#include "host/control_table.h"

namespace rokuro {

ControlTable controls;

}  // namespace rokuro
