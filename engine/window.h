// The window whose section runs. The engine only hands it on; the host defines it.
#pragma once

namespace rokuro {
struct Window;
}
