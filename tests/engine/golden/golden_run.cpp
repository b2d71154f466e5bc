// The golden driver: a recording host, recording commands, and one fixed order of runs per script.
#include "golden_run.h"

#include <bit>
#include <cstdio>
#include <vector>

#include "engine/call.h"
#include "engine/command_table.h"
#include "engine/engine_commands.h"
#include "engine/engine_state.h"
#include "engine/error_number.h"
#include "engine/evaluator.h"
#include "engine/executor.h"
#include "engine/variable_store.h"
#include "golden_create.h"

namespace rokuro::golden {

namespace {

// Runs one script through the engine while writing every host call, command call and engine state
// as text into one shared `recording`. `Load` must come first: it resets the engine, the command
// tables, the system values, the close guards and the recording. `Transcript` then drives a fixed
// order of runs: the CREATE pass, the event sections, the dialog CREATE passes and dialog
// sections, then each block on its own, then probes, then commands registered late, and finally a
// cleared store. It ends by dumping every variable. `RecordingHost` keeps the close guards the way
// the run-time's host does, and `Digest` hashes a finished transcript.
struct Recording {
  std::string out;
  int nesting = 0;  // nested runs started by Nest and NestDlg
};
Recording recording;

void Note(std::string_view text) { recording.out.append(text); }
// Writes the raw bit pattern in hex, so equal values match exactly whatever printing would round;
// 1.0 gives 3ff0000000000000. Sixteen hex digits and the terminator fit in 24 bytes.
void Note(double value) {
  char bits[24];
  std::snprintf(bits, sizeof bits, "%llx", static_cast<unsigned long long>(std::bit_cast<uint64_t>(value)));
  recording.out.append(bits);
}
void Note(int64_t value) { recording.out.append(std::to_string(value)); }

class RecordingHost : public HostInterface {
 public:
  void StopTimer(Window*, TimerId timer) override { Line("timer", timer); }
  void CloseOpenFile() override { Line("closefile"); }
  void ShowMessage(Window*, std::string_view text, std::string_view caption, MessageIcon icon) override {
    Line("message", text, caption, icon == MessageIcon::kWarning ? "warning" : "plain");
  }
  void PostCloseRequest(Window*) override { Line("close"); }
  // The close guards as the run-time's host keeps them.
  void EndRequested(Window* window) override {
    // With only the main guard up, the main guard drops; with the dialog guard up, only the dialog
    // guard drops and the main guard stays.
    if (guards.main && !guards.dialog) guards.main = false;
    if (guards.dialog) guards.dialog = false;
    PostCloseRequest(window);
  }
  void DropCloseGuard(RunOwner owner) override {
    (owner == RunOwner::kMainWindow ? guards.main : guards.dialog) = false;
  }
  void Beep(int32_t type) override { Line("beep", type); }
  bool StartProgram(std::string_view line) override {
    Line("start", line);
    // Only even-length command lines report success, so the corpus reaches both outcomes.
    return line.size() % 2 == 0;
  }
  void OpenHelp(std::string_view file) override { Line("help", file); }
  std::string ResolveText(Window*, std::string_view text) override {
    Line("resolve", text);
    // Only "FILE_NAME" resolves to a path; every other text comes back unchanged.
    return text == "FILE_NAME" ? std::string("/tmp/current.dat") : std::string(text);
  }
  void SectionStarted(std::string_view name) override { Line("section", name); }
  void StatementFailed(uint8_t number, std::string_view section, std::string_view statement, int32_t) override {
    Line("failed", number, section, statement);
  }

  struct {
    bool main = true;
    bool dialog = false;
  } guards;

 private:
  // Each part goes after a `|`; text parts use the string overload of `NotePart` and integer
  // parts, such as the timer and the error number, use the `int64_t` one.
  template <typename... Parts>
  static void Line(std::string_view what, const Parts&... parts) {
    Note("\n  ");
    Note(what);
    ((Note("|"), NotePart(parts)), ...);
  }
  static void NotePart(std::string_view text) { Note(text); }
  static void NotePart(int64_t value) { Note(value); }
};
RecordingHost host;

void Command(std::string_view name, std::string_view args) {
  Note("\n  ");
  Note(name);
  Note("(");
  Note(args);
  Note(")");
}

void Rec(Call& call) { Command("Rec", call.Args()); }
void CRec(Call& call) { Command("CRec", call.Args()); }

void Int(Call& call) {
  int32_t values[5] = {};
  // The five slots start at zero and are written after the argument text, in order.
  call.Ints(0, 4, values);
  Command("Int", call.Args());
  for (const int32_t value : values) Note(" "), Note(int64_t{value});
}

void Real(Call& call) {
  const double first = call.Real(0);
  const double second = call.Real(1);
  Command("Real", call.Args());
  Note(" "), Note(first), Note(" "), Note(second);
}

void Txt(Call& call) {
  Command("Txt", call.Args());
  // Four texts are always asked for, so the transcript shows what `Text` gives for arguments the
  // statement left out.
  for (int n = 0; n < 4; ++n) Note(" <"), Note(call.Text(n)), Note(">");
}

void Res(Call& call) { Command("Res", call.ResolvedText(0)); }

// A statement and a value function: leaves the error number of its argument.
void Fail(Call& call) {
  // The result is set before failing so that, used as a value function, it yields the number; zero
  // means no failure. The cast keeps the low byte, so Fail(256) yields 256 but fails with 0, which
  // counts as no failure.
  int32_t number = 0;
  call.Ints(0, 0, &number);
  Command("Fail", call.Args());
  call.Result(number);
  if (number != 0) call.Fail(static_cast<uint8_t>(number));
}

void Twice(Call& call) {
  Command("Twice", call.Args());
  call.Result(call.Real(0) * 2);
}

void Seven(Call& call) {
  Command("Seven", {});
  call.Result(7);
}

void Nest(Call& call) {
  Command("Nest", call.Args());
  // At most two nested runs are started; a deeper Nest is only recorded, so recursion stays
  // bounded.
  if (recording.nesting >= 2) return;
  ++recording.nesting;
  RunSection(call.window, call.Text(0));
  --recording.nesting;
}

void NestDlg(Call& call) {
  Command("NestDlg", call.Args());
  if (recording.nesting >= 2) return;
  ++recording.nesting;
  RunDialogSection(call.window, "Dlg", call.Text(0));
  --recording.nesting;
}

// Each row is a name, a function and the modes it serves. Fail and Seven act as both statements
// and value functions, Twice only as a value function, and CRec, Data and DataInit only in CREATE
// passes.
const CommandRow kCommands[] = {
    {"Rec", Rec, kRunTime},
    {"Int", Int, kRunTime | kCreate | kDialogCreate},
    {"Real", Real, kRunTime},
    {"Txt", Txt, kRunTime},
    {"Res", Res, kRunTime},
    {"Fail", Fail, kRunTime | kValueFunction | kCreate | kDialogCreate},
    {"Twice", Twice, kValueFunction},
    {"Seven", Seven, kRunTime | kValueFunction},
    {"Nest", Nest, kRunTime},
    {"NestDlg", NestDlg, kRunTime},
    {"CRec", CRec, kCreate | kDialogCreate},
    {"Data", Data, kCreate},
    {"DataInit", DataInit, kCreate},
};

void Load(const std::string& script) {
  ResetEngine(script, &host);
  // Main guard up, dialog guard down.
  host.guards = {};
  ClearCommandTables();
  RegisterEngineCommands();
  RegisterCommands(kCommands);
  SystemValues& s = engine.system;
  // Fixed values, so every run of a script sees the same system values.
  s = SystemValues{120, 300, 640, 480, 40, 40, 1024, 768, 3, 4, 65, 97, 0.5};
  recording = Recording{};
}

void NoteState(std::string_view what) {
  Note("\n");
  Note(what);
  Note(" error=");
  Note(int64_t{engine.errorNumber});
  Note(host.guards.main ? " main" : " -");
  Note(host.guards.dialog ? " dialog" : " -");
}

void RunCreate(std::string_view name, const CommandTable& table) {
  const Position p = FindSection(name);
  // A missing section clears the not-found error so the later runs start clean, and it is noted as
  // "missing".
  if (engine.errorNumber == kErrSectionNotFound) {
    SetError(kNoError);
    NoteState(std::string(name) + " missing");
    return;
  }
  RunCreatePassFor(p, table, name);
  NoteState(name);
}

// Expressions and argument strings taken straight from the script text, not through a statement.
void Probe(std::string_view text) {
  // The same text is read every way a statement could read it, with no window: as an expression, a
  // condition, three integers, the second real, the second text argument and the second argument
  // piece.
  engine.errorNumber = 0;
  Note("\nprobe ");
  Note(Evaluate(nullptr, text));
  Note(" ");
  Note(int64_t{EvaluateCondition(nullptr, text)});
  int32_t values[3] = {};
  Call(nullptr, text).Ints(0, 2, values);
  for (const int32_t value : values) Note(" "), Note(int64_t{value});
  Note(" "), Note(Call(nullptr, text).Real(1));
  Note(" <"), Note(TextArg(text, 1)), Note("> <"), Note(ArgumentPiece(text, 1)), Note(">");
  NoteState("");
}

}  // namespace

std::string Transcript(const std::string& script) {
  Load(script);
  // Scripts whose length is a multiple of three carry each error into the next run; for others
  // `next` clears it. A 9-byte script keeps errors, a 10-byte one does not.
  const bool keepErrors = script.size() % 3 == 0;
  auto next = [&] {
    if (!keepErrors) engine.errorNumber = 0;
  };

  RunCreate("CREATE", createCommands);
  engine.errorNumber = 0;
  for (const char* name : {"INIT", "A", "B", "C", "D", "MOUSEMOVE", "R", "CLOSE", "Missing", "ID_new"}) {
    next();
    RunSection(nullptr, name);
    NoteState(name);
  }
  next();
  // Only lengths divisible by six reach the dialog CREATE pass with an undefined-name error
  // pending.
  if (keepErrors && script.size() % 2 == 0) SetError(kErrUndefinedName);  // a CREATE pass with an error pending
  // The dialog guard is raised before each dialog pass, so ending or dropping a guard has one to
  // act on.
  host.guards.dialog = true;
  RunCreate("DlgCREATE", dialogCreateCommands);
  next();
  RunCreate("CREATE", dialogCreateCommands);  // the same statements with another table
  for (const char* event : {"INIT", "CLOSE"}) {
    next();
    host.guards.dialog = true;
    RunDialogSection(nullptr, "Dlg", event);
    NoteState(event);
  }

  // Every block on its own, as a section, with no error pending.
  int blocks = 0;
  const std::string_view text = engine.script.View();
  // Every `{` is run as if it began a section, up to 40 of them, and the position where execution
  // stopped is recorded.
  for (Position p = 0; p < static_cast<Position>(text.size()) && blocks < 40; ++p) {
    if (text[p] != '{') continue;
    ++blocks;
    engine.errorNumber = 0;
    host.guards = {};
    const Position stop = ExecuteSection(nullptr, p);
    NoteState("block " + std::to_string(p) + " stop " + std::to_string(stop));
  }

  // Six probes start at evenly spaced offsets, each up to 48 bytes; a 120-byte script gives
  // offsets 0, 20, 40, 60, 80 and 100, and `substr` shortens any probe that passes the end.
  for (size_t part = 0; part < 6 && !text.empty(); ++part) Probe(text.substr(part * text.size() / 6, 48));

  // A command that arrives later takes over statements that were assignments; a cleared store
  // forgets every variable.
  static const CommandRow kLater[] = {{"undeclared", Rec, kRunTime}, {"x", Rec, kRunTime}};
  RegisterCommands(kLater);
  for (const char* name : {"A", "B"}) {
    engine.errorNumber = 0;
    RunSection(nullptr, name);
    NoteState(std::string("later ") + name);
  }
  variables.Clear();
  engine.errorNumber = 0;
  RunSection(nullptr, "A");
  NoteState("cleared A");

  Note("\nvariables");
  for (int v = 0; v < variables.Count(); ++v) {
    Note("\n  ");
    Note(variables.Name(v));
    Note(" " + std::to_string(variables.Rows(v)) + "x" + std::to_string(variables.Columns(v)));
    const uint32_t slots = variables.Rows(v) * variables.Columns(v);
    uint64_t all = 0;  // every slot, so that large arrays stay short in the transcript
    for (uint32_t i = 0; i < slots; ++i) {
      // Slot i is read for every i below Rows×Columns, all through row 0.
      const double value = *variables.Element(v, 0, i);
      if (i < 16) Note(" "), Note(value);
      // Arithmetic wraps modulo 2^64, and the printed value is signed, so it may be negative.
      all = all * 31 + std::bit_cast<uint64_t>(value);
    }
    Note(" all "), Note(static_cast<int64_t>(all));
  }
  Note("\nslots " + std::to_string(variables.SlotCount()) + "\n");
  return std::move(recording.out);
}

uint64_t Digest(std::string_view transcript) {
  // FNV-1a's offset basis and prime: each byte is XORed in, then the hash is multiplied. An empty
  // transcript gives the basis.
  uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : transcript) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

}  // namespace rokuro::golden
