// Clearing the upper halves of the vector registers where the processor has them.
#include "vector_state.h"

namespace rokuro {

#if defined(__x86_64__) || defined(__i386__)
namespace vector_state {

const bool kHasAvx = __builtin_cpu_supports("avx");

__attribute__((target("avx"))) void ZeroUpper() { __builtin_ia32_vzeroupper(); }

}  // namespace vector_state
#endif

}  // namespace rokuro
