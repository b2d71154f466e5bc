// The call's accessors evaluate the pieces of its argument form, each read once and kept with the
// statement or expression that makes the call.
#include "call.h"

#include "expression.h"

namespace rokuro {

// The form reads its pieces from the text as they are used, so the text lives as long as the form.
struct Call::OwnArguments {
  explicit OwnArguments(std::string_view args) : text(args), form(text) {}
  const std::string text;
  ArgumentForm form;
};

Call::Call(Window* window, std::string_view args) : window(window), own_(new OwnArguments(args)) {
  form_ = &own_->form;
}

void Call::Release() { delete own_; }

std::string_view Call::Args() const { return form_->Text(); }

int32_t Call::Int(int n) { return ToInt32(form_->Piece(window, n)); }

void Call::Ints(int first, int last, int32_t* out) {
  for (int n = first; n <= last; ++n) out[n] = ToInt32(form_->Piece(window, n));
}

double Call::Real(int n) { return form_->Piece(window, n); }

double Call::Whole() { return form_->Whole(window); }

std::string Call::ResolvedText(int n) const { return engine.services->ResolveText(window, Text(n)); }

double CallHandler(void (*handler)(Call&), Window* window, std::string_view args) {
  Call call(window, args);
  handler(call);
  return call.Value();
}

}  // namespace rokuro
