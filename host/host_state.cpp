// The one host state.
#include "host/host_state.h"

namespace rokuro {

HostState host;

}  // namespace rokuro
