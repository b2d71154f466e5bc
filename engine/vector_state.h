// The upper halves of the processor's vector registers, which the engine keeps clear for its own speed.
#pragma once

namespace rokuro {

#if defined(__x86_64__) || defined(__i386__)
namespace vector_state {
extern const bool kHasAvx;
void ZeroUpper();
}  // namespace vector_state

// Library code the engine calls (the C library's AVX-512 string routines, Qt's drawing) leaves the
// upper halves of the vector registers in use, and a switch to another thread can bring them back.
// While they are in use, x86 processors run scalar SSE arithmetic — all of the evaluator's, and the
// maths library's sin and cos — several times slower. One instruction at the start of a run and after
// every command puts it right; it changes no value.
inline void ClearUpperVectorState() {
  if (vector_state::kHasAvx) vector_state::ZeroUpper();
}
#else
inline void ClearUpperVectorState() {}
#endif

}  // namespace rokuro
