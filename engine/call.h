// A call of a command or value function: the window it runs for, its argument string, the pieces the
// evaluator has read from that string, and the result a value function gives. A handler takes its
// arguments through its call and reports failure only through the error number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "argument_text.h"
#include "engine_state.h"
#include "window.h"

namespace rokuro {

class ArgumentForm;

class Call {
 public:
  // A call whose arguments were read with the statement or the expression that makes it.
  Call(Window* window, ArgumentForm& form) : window(window), form_(&form) {}
  // A call from outside a script's statements (a tool, a test): the call keeps its own copy of `args`
  // and reads it itself, so a temporary text may be given.
  Call(Window* window, std::string_view args);
  ~Call() {
    if (own_) Release();
  }
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;

  // The window of the run; nullptr in the CREATE pass.
  Window* const window;

  // The argument string as written.
  std::string_view Args() const;
  // Integer argument n, evaluated and truncated.
  int32_t Int(int n);
  // Integer arguments `first` to `last`, stored at out[first] .. out[last].
  void Ints(int first, int last, int32_t* out);
  // Real argument n: its single-precision value.
  double Real(int n);
  // The whole argument string as one expression (the mathematical functions).
  double Whole();
  // Text argument n: the quoted text of piece n, without its quotes.
  std::string_view Text(int n) const { return TextArg(Args(), n); }
  // Text argument n after text resolution: a single-line edit box's name stands for its text,
  // FILE_NAME for the current file name.
  std::string ResolvedText(int n) const;

  void Fail(uint8_t error) { SetError(error); }
  void Fail(uint8_t error, std::string detail) { SetError(error, std::move(detail)); }

  // What a value function gives; a call that gives nothing counts as 0.
  void Result(double value) { result_ = value; }
  double Value() const { return result_; }

 private:
  struct OwnArguments;
  void Release();

  ArgumentForm* form_;
  OwnArguments* own_ = nullptr;  // the text and form of a call that reads its arguments itself
  double result_ = 0;
};

// Runs `handler` with a call that reads `args` itself (a tool, a test); what it gave.
double CallHandler(void (*handler)(Call&), Window* window, std::string_view args);

}  // namespace rokuro
