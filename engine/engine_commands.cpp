// Commands the dispatcher carries out itself, and the mathematical value functions.
#include "engine_commands.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "call.h"
#include "command_table.h"
#include "engine_state.h"
#include "evaluator.h"
#include "limits.h"
#include "script_text.h"
#include "texts.h"
#include "variable_store.h"

namespace rokuro {

namespace {

// A text argument after text resolution, cut to the 512-byte command buffer at a character edge.
std::string ResolvedCommandText(Call& call) { return CutText(call.ResolvedText(0), kResolvedTextLimit); }

void Beep(Call& call) {
  int32_t type = 0;
  call.Ints(0, 0, &type);
  if (!ErrorPending()) engine.services->Beep(type);
}

// A program that cannot start is a warning, not an error: the run goes on.
void WinExec(Call& call) {
  const std::string command = ResolvedCommandText(call);
  if (engine.services->StartProgram(command)) return;
  const std::string message = command + std::string(texts::kCannotStart);
  engine.services->ShowMessage(call.window, message, texts::kWarningCaption, MessageIcon::kWarning);
}

void WinHelp(Call& call) { engine.services->OpenHelp(ResolvedCommandText(call)); }

// The mathematical value functions read their whole argument text as one expression.
template <double (*compute)(double)>
void MathFunction(Call& call) {
  const double x = call.Whole();
  call.Result(compute(ErrorPending() ? 0 : x));
}

double Sin(double x) { return std::sin(x * kDegree); }
double Cos(double x) { return std::cos(x * kDegree); }
double Tan(double x) { return std::tan(x * kDegree); }
double Asin(double x) { return std::asin(x) / kDegree; }
double Acos(double x) { return std::acos(x) / kDegree; }
double Atan(double x) { return std::atan(x) / kDegree; }
double Sqrt(double x) { return std::sqrt(x); }
double Abs(double x) { return std::fabs(static_cast<double>(ToInt32(x))); }
double Fix(double x) { return ToInt32(x); }

// The generator is reseeded from the argument at every call, so equal arguments give equal results.
double Rand(double x) {
  const uint32_t seed = static_cast<uint32_t>(ToInt32(x)) * 214013u + 2531011u;
  return ((seed >> 16) & 32767) % 100;
}

// A one-byte character of code page 932: ASCII or half-width katakana.
double AscType(double x) { return (x >= 32 && x <= 127) || (x >= 160 && x <= 223) ? 1 : 0; }

const CommandRow kEngineCommands[] = {
    {"Beep", Beep, kRunTime, {1, 1}, "n"},
    {"WinExec", WinExec, kRunTime, {1, 1}, "r"},
    {"WinHelp", WinHelp, kRunTime, {1, 1}, "r"},
    {"DataInit", DataInit, kRunTime, {2, 2}, "vn"},
    {"sin", MathFunction<Sin>, kValueFunction, {1, 1}, "e"},
    {"cos", MathFunction<Cos>, kValueFunction, {1, 1}, "e"},
    {"tan", MathFunction<Tan>, kValueFunction, {1, 1}, "e"},
    {"asin", MathFunction<Asin>, kValueFunction, {1, 1}, "e"},
    {"acos", MathFunction<Acos>, kValueFunction, {1, 1}, "e"},
    {"atan", MathFunction<Atan>, kValueFunction, {1, 1}, "e"},
    {"sqrt", MathFunction<Sqrt>, kValueFunction, {1, 1}, "e"},
    {"abs", MathFunction<Abs>, kValueFunction, {1, 1}, "e"},
    {"fix", MathFunction<Fix>, kValueFunction, {1, 1}, "e"},
    {"rand", MathFunction<Rand>, kValueFunction, {1, 1}, "e"},
    {"AscType", MathFunction<AscType>, kValueFunction, {1, 1}, "e"},
};

}  // namespace

void RegisterEngineCommands() { RegisterCommands(kEngineCommands); }

}  // namespace rokuro
