// The golden corpus generator. Scripts are built from statements a script author writes, then some are
// mutated byte by byte or replaced by junk, so that every scanner, limit and failure path is reached.
//
// Every script ends: calls and nested runs only go to sections later in the text, the whole script
// holds at most four of them, loop counts stay small, and loops nest at most three deep (the block-depth
// cases nest `loop(1)` only).
#include "golden_script.h"

#include <string_view>
#include <vector>

namespace rokuro::golden {

namespace {

// Sections in text order; a call or nested run goes only to a section after its own.
const char* const kSectionOrder[] = {"CREATE",   "INIT",           "A",     "B",         "C",
                                     "D",        "MOUSEMOVE",      "CLOSE", "DlgCREATE", "DlgINIT",
                                     "DlgCLOSE", "ID_new_DlgINIT", "R"};
constexpr int kSectionCount = static_cast<int>(std::size(kSectionOrder));

// Names that the usual CREATE prelude defines, and names that are odd in some way.
const char* const kDefined[] = {"a", "b", "x", "y", "n", "s", "t", "pos", "arr", "grid"};
const char* const kOddNames[] = {"if", "loop2", "sin", "x ", "Rec", "MOUSE_X", "0.0", "q\x82\xa0", "undefined"};
const char* const kArrays[] = {"pos", "arr", "grid"};
const char* const kSystem[] = {"MOUSE_X", "MOUSE_Y",  "WIN_X",    "WIN_Y", "WIN_L", "WIN_T",  "SCR_X",
                               "SCR_Y",   "SCROLL_H", "SCROLL_V", "KEY",   "ASC",   "ANSWER", "PI"};
const char* const kNumbers[] = {"0",   "1",   "2",   "3",   "7",    "16", "2.9", ".5", "1e3",
                                "255", "0.1", "128", "360", "12.5", "4",  "24",  "340"};
const char* const kOddNumbers[] = {"1e-3", "1d2", "00", "0.0", "3abc", "1e39", "16777217", "65535", "-1"};
const char* const kFunctions[] = {"sin",  "cos", "tan", "asin", "acos",    "atan",
                                  "sqrt", "abs", "fix", "rand", "AscType", "Twice"};
const char* const kOperators[] = {"+", "-", "*", "/", "%"};
const char* const kComparisons[] = {"==", "!=", ">=", "<=", ">", "<"};
// Quoted texts with the bytes that scanners must not take for structure.
// clang-format off
const char* const kQuoted[] = {"\"abc\"", "\"}\"", "\"{\"", "\"};{\"", "\"a,b\"", "\"(x)\"", "\"a;b{c}d\"",
                               "\"\x82\xa0\"", "\"\x95{\"", "\"\x95}\"", "\"\"", "\"FILE_NAME\"", "\"ID_x\"",
                               "\"\tSet3DCenter(400,300,2000) ;\"", "\"x=1\"", "\"==\""};
// clang-format on
// Error numbers a command can leave, the engine's own and the host's.
const int kFailNumbers[] = {1,  4,  5,  6,  7,  8,  9,  10, 11, 12, 15, 16, 17, 18,  19,  20,
                            21, 24, 25, 26, 28, 30, 40, 41, 42, 43, 44, 50, 57, 255, 256, 0};

class Generator {
 public:
  explicit Generator(uint64_t seed) : random_(seed) {}

  std::string Script() {
    const int kind = random_.Below(100);
    std::string text;
    if (kind < 6) {
      text = Junk(true);
    } else if (kind < 14) {
      text = Junk(false);
    } else if (kind < 18) {
      text = LimitScript();
    } else {
      text = Sections();
    }
    if (kind >= 14 && random_.Chance(18)) Mutate(text);
    return text;
  }

 private:
  // ---- expressions

  std::string Name() {
    if (random_.Chance(92)) return random_.Pick(kDefined);
    if (random_.Chance(30)) return std::string(random_.Chance(50) ? 127 : 128, 'v');
    return random_.Pick(kOddNames);
  }

  // An element index: mostly inside every array's shape.
  std::string Index(int depth) {
    if (random_.Chance(80)) {
      static const char* const kIndexes[] = {"0", "1", "2", "y%3", "s%2", "(n+1)%3", "-1", "1.9"};
      return random_.Pick(kIndexes);
    }
    return Expression(depth);
  }

  std::string Atom(int depth) {
    const int kind = random_.Below(100);
    if (kind < 28) return random_.Chance(90) ? random_.Pick(kNumbers) : random_.Pick(kOddNumbers);
    if (kind < 58) return Name();
    if (kind < 64) return random_.Pick(kSystem);
    if (depth <= 0) return "1";
    if (kind < 76) return std::string(random_.Pick(kFunctions)) + "(" + Expression(depth - 1) + ")";
    if (kind < 90) {
      std::string element = std::string(random_.Pick(kArrays)) + "(" + Index(depth - 1);
      if (!random_.Chance(5)) element += "," + Index(depth - 1);
      return element + ")";
    }
    if (kind < 94) return "Seven()";
    const int odd = random_.Below(6);
    if (odd == 0) return "nothing(" + Expression(depth - 1) + ")";
    if (odd == 1) return "Fail(" + std::to_string(random_.Pick(kFailNumbers)) + ")";
    if (odd == 2) return "x(" + Expression(depth - 1);  // never closed
    if (odd == 3) return "Twice(" + std::string(random_.Chance(50) ? 126 : 127, '1') + ")";
    if (odd == 4) return "Twice(" + Expression(depth - 1) + ")";
    return "n1(" + std::string(random_.Pick(kQuoted)) + ")";
  }

  std::string Expression(int depth) {
    const int kind = random_.Below(100);
    if (depth <= 0 || kind < 35) return Atom(depth);
    if (kind < 72) return Expression(depth - 1) + random_.Pick(kOperators) + Expression(depth - 1);
    if (kind < 84) return "(" + Expression(depth - 1) + ")";
    if (kind < 94) return "-" + Atom(depth - 1);
    switch (random_.Below(6)) {
      case 0: return Expression(depth - 1) + ")";  // a `)` without `(`
      case 1: return "((" + Expression(depth - 1) + ")";
      case 2: return Sum(random_.Chance(50) ? 127 : 129);
      case 3: return Expression(depth - 1) + random_.Pick(kOperators) + random_.Pick(kOperators) + Atom(0);
      case 4: return Expression(depth - 1) + " " + Atom(0);
      default: return Expression(depth - 1) + random_.Pick(kQuoted);
    }
  }

  // An expression of `operands` entries: 1+1+...
  static std::string Sum(int operands) {
    std::string sum = "1";
    for (int i = 1; i < operands; ++i) sum += "+1";
    return sum;
  }

  std::string Condition() {
    const int kind = random_.Below(100);
    if (kind < 3) return Expression(2);  // no comparison at all
    if (kind < 6) return std::string(random_.Chance(50) ? 131 : 132, '1') + "==1";
    if (kind < 8) return "a=b";
    return Expression(2) + random_.Pick(kComparisons) + Expression(2);
  }

  std::string LoopCount() {
    const int kind = random_.Below(100);
    if (kind < 60) {
      static const char* const kCounts[] = {"0", "1", "2", "3", "-3", "2.9", "1.5", "", "n%0"};
      return random_.Pick(kCounts);
    }
    if (kind < 97) return "(" + Expression(2) + ")%4";
    return "undefined";
  }

  std::string Arguments(int count) {
    std::string args;
    for (int i = 0; i < count; ++i) {
      if (i) args += ",";
      args += random_.Chance(25) ? random_.Pick(kQuoted) : Expression(2);
    }
    return args;
  }

  // ---- statements

  // A section later than `section` (or one that no script has).
  std::string LaterSection(int section) {
    if (random_.Chance(15) || section + 1 >= kSectionCount) return random_.Chance(50) ? "Missing" : "";
    return kSectionOrder[section + 1 + random_.Below(kSectionCount - section - 1)];
  }

  std::string Statement(int section, int loopDepth, bool create) {
    if (random_.Chance(7)) return OddStatement();
    const int kind = random_.Below(create ? 64 : 100);
    if (kind < 26) return Name() + "=" + Expression(3) + ";";
    if (kind < 36) {
      return std::string(random_.Pick(kArrays)) + "(" + Index(1) + "," + Index(1) + ")=" + Expression(2) + ";";
    }
    if (kind < 46 && loopDepth < 3) return Block("loop(" + LoopCount() + ")", section, loopDepth + 1, create);
    if (kind < 55 && loopDepth < 3) return Block("if(" + Condition() + ")", section, loopDepth, create);
    if (kind < 58) return "DataInit(\"" + std::string(random_.Pick(kArrays)) + "\"," + Expression(1) + ");";
    if (kind < 61) return "Int(" + Arguments(1 + random_.Below(5)) + ");";
    if (kind < 64) return create ? CreateOnly() : "Txt(" + Arguments(1 + random_.Below(4)) + ");";
    if (kind < 70) return "Rec(" + Arguments(random_.Below(4)) + ");";
    if (kind < 74) return "Real(" + Arguments(2) + ");";
    if (kind < 77) return "Res(" + std::string(random_.Pick(kQuoted)) + ");";
    if (kind < 79) return "Beep(" + Expression(1) + ");";
    if (kind < 80) return "WinExec(" + std::string(random_.Pick(kQuoted)) + ");";
    if (kind < 81) return "WinHelp(" + std::string(random_.Pick(kQuoted)) + ");";
    if (kind < 90) {
      if (callsLeft_ == 0 || loopDepth > 1) return Name() + "=" + Expression(2) + ";";
      --callsLeft_;
      const int how = random_.Below(10);
      if (how < 6) return "call(\"" + LaterSection(section) + "\");";
      if (how < 7) return "call(" + LaterSection(section) + ");";
      if (how < 9) return "Nest(\"" + LaterSection(section) + "\");";
      return "NestDlg(\"INIT\");";
    }
    if (kind < 92) return "return;";
    if (kind < 94) return "end;";
    if (kind < 97) return "Seven;";
    return ";";
  }

  // Statements that fail, or that sit at a limit, or that no table knows.
  std::string OddStatement() {
    switch (random_.Below(8)) {
      case 0: return "undeclared(1,1)=" + Expression(1) + ";";
      case 1: return Name() + "==" + Expression(1) + ";";
      case 2: return "DataInit(\"none\",1);";
      case 3: return "Fail(" + std::to_string(random_.Pick(kFailNumbers)) + ");";
      case 4: return "sin(30);";
      case 5:
      case 6: return LongStatement();
      default: return Odd();
    }
  }

  std::string CreateOnly() {
    const int kind = random_.Below(10);
    static const char* const kSizes[] = {"16,3", "0,5", "-1,5", "256,256", "4,4", "1,1", "2,0", "255,257", "3,1e39"};
    if (kind < 5) return "Data(\"" + std::string(random_.Pick(kArrays)) + "\"," + random_.Pick(kSizes) + ");";
    if (kind < 6) return "Data(\"" + Name() + "\",2,2);";
    return "CRec(" + Arguments(random_.Below(3)) + ");";
  }

  // Statements no command table knows, or empty ones.
  std::string Odd() {
    static const char* const kOdd[] = {";",   "(1);",  "foo;",   "closefile;",  "Rec;",        "=1;",   "x;", "loop;",
                                       "if;", "call;", "\"q\";", "Seven(1)=2;", "Rec(1,2)=5;", "Int()", ";;"};
    return random_.Pick(kOdd);
  }

  // Statements at and past the fixed text limits.
  std::string LongStatement() {
    const int kind = random_.Below(6);
    const int near = random_.Below(3) - 1;  // one under, at, one over
    switch (kind) {
      case 0: return "Rec(\"" + std::string(504 + near, 'x') + "\");";  // 511 bytes fit
      case 1: return "x=" + Sum(127).substr(0, 253 + near) + ";";       // 255 bytes fit
      case 2: return "Int(" + std::string(131 + near, '1') + ",2);";    // a piece of 131 fits
      case 3: return "x=Twice(" + std::string(126 + near, '1') + ");";  // 126 bytes of argument fit
      case 4: return "x=" + std::string(127 + near, '-') + "1;";        // 128 entries fit
      default: return "x=" + std::string(127 + near, '7') + ";";        // a 127-byte token fits
    }
  }

  std::string Block(const std::string& head, int section, int loopDepth, bool create) {
    std::string block = head;
    if (random_.Chance(4)) return block + ";";  // no `{`: the scanners look further
    block += "{";
    const int statements = random_.Below(4);
    for (int i = 0; i < statements; ++i) block += Statement(section, loopDepth, create);
    return block + "}";
  }

  std::string Body(int section, bool create) {
    std::string body;
    const int statements = 1 + random_.Below(create ? 8 : 7);
    for (int i = 0; i < statements; ++i) body += Statement(section, 0, create);
    return body;
  }

  // The variables and arrays that most expressions read, each left out now and then.
  std::string Prelude() {
    static const char* const kPrelude[] = {"a=1;",
                                           "b=2;",
                                           "x=3;",
                                           "y=0;",
                                           "n=0;",
                                           "s=5;",
                                           "t=7;",
                                           "Data(\"pos\",16,3);",
                                           "Data(\"arr\",4,4);",
                                           "Data(\"grid\",3,5);"};
    if (random_.Chance(15)) return {};
    std::string prelude;
    for (const char* statement : kPrelude) {
      if (random_.Chance(96)) prelude += statement;
    }
    return prelude;
  }

  std::string Sections() {
    callsLeft_ = 4;
    std::string text;
    for (int section = 0; section < kSectionCount; ++section) {
      const std::string_view name = kSectionOrder[section];
      if (!random_.Chance(name == "CREATE" ? 85 : name.size() <= 1 ? 60 : 20)) continue;
      if (name == "R") {
        text += random_.Chance(50) ? "R{n=n+1;call(\"R\");}" : "R{n=n+1;if(n<40){call(\"R\");}}";
        continue;
      }
      const bool create = name.ends_with("CREATE");
      text += std::string(name) + "{" + (section == 0 ? Prelude() : "") + Body(section, create) + "}";
    }
    if (random_.Chance(5)) text += "A{x=2;}";  // a second section of one name: the first wins
    return text;
  }

  // ---- limit scripts and damage

  std::string Nested(int depth, const std::string& inner) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "loop(1){";
    text += inner;
    for (int i = 0; i < depth; ++i) text += "}";
    return text;
  }

  std::string LimitScript() {
    switch (random_.Below(8)) {
      case 0: {  // variables up to the limit of Data, then a declaration
        std::string text = "CREATE{";
        const int count = 509 + random_.Below(4);
        for (int i = 0; i < count; ++i) text += "v" + std::to_string(i) + "=" + std::to_string(i) + ";";
        return text + "Data(\"big\",2,2);}A{x=v3+v500;}";
      }
      case 1:  // the variable store full
        return std::string("CREATE{Data(\"a\",255,257);") + (random_.Chance(50) ? "x=1;" : "Data(\"b\",1,1);") +
               "}A{a(254,256)=3;y=a(254,256)+a(300,0);}";
      case 2: {  // blocks nested to the limit, in CREATE and at run time
        const int depth = 126 + random_.Below(4);
        return "CREATE{" + Nested(depth, "x=1;") + "}A{" + Nested(depth, "y=1;") + "}";
      }
      case 3:  // recursion to the block limit
        return random_.Chance(50) ? "A{n=0;call(\"B\");}B{n=n+1;call(\"B\");}"
                                  : "A{n=0;loop(2){call(\"B\");}}B{n=n+1;if(n<120){call(\"B\");}}";
      case 5:  // the operand list full while a call is under way: the call happens first
        return "A{x=" + std::string(127, '-') + "Twice(3);}B{y=" + std::string(128, '-') +
               "Twice(4);}C{z=" + std::string(128, '-') + "Fail(4);}D{w=" + std::string(126, '-') + "Twice(5)*1-2;}";
      case 6:  // a token or an argument text too long once a call has run
        return "A{x=Twice(1)+" + std::string(130, 'v') + ";}B{x=Twice(2)+Twice(" + std::string(127, '1') +
               ");}C{x=Twice(3)+x(" + Sum(3) + ";}";
      case 7: {  // a block statement without `{` where the block stack is full
        const int depth = 126 + random_.Below(3);
        const std::string inner = random_.Chance(50) ? "loop(1)x=1;" : "if(1==2)x=1;";
        return "A{" + Nested(depth, inner) + "}CREATE{" + Nested(depth, inner) + "}";
      }
      default: {  // statements of every length around the statement buffer, after blocks too
        std::string text = "CREATE{}A{";
        for (int length = 505; length <= 515; ++length) {
          text += "if(1==1){Rec(1);}Rec(\"" + std::string(length - 7, 'y') + "\");";
        }
        return text + "}";
      }
    }
  }

  void Mutate(std::string& text) {
    static const char kSpecial[] = "{};(),\"=<>+-*/%";
    const int edits = 1 + random_.Below(3);
    for (int i = 0; i < edits && !text.empty(); ++i) {
      const size_t at = static_cast<size_t>(random_.Below(static_cast<int>(text.size())));
      switch (random_.Below(3)) {
        case 0: text.erase(at, 1); break;
        case 1: text.insert(at, 1, kSpecial[random_.Below(static_cast<int>(sizeof kSpecial - 1))]); break;
        default: text[at] = kSpecial[random_.Below(static_cast<int>(sizeof kSpecial - 1))]; break;
      }
    }
  }

  // Pieces of statements in any order, or any bytes at all.
  std::string Junk(bool rawBytes) {
    // clang-format off
    static const char* const kPieces[] = {
        "A", "B", "{", "}", ";", "(", ")", ",", "\"", "=", "==", "<", ">", "!=", "+", "-", "*", "/", "%", "0",
        "1", "2", "3", "x", "y", "pos", "loop(", "if(", "call(\"A\")", "call(\"B\")", "return", "end", "Rec(",
        "Seven()", "sin(", "rand(", "pos(1,2)", "DataInit(\"pos\",1)", "\x82\xa0", "\x95{", "x=", "pos(", "e",
        ".", "CREATE{", "Data(\"pos\",4,4)", "CRec(", "Int(", "Txt(\"", "Fail(", "\x95}"};
    // clang-format on
    std::string text;
    const int length = random_.Below(300);
    if (rawBytes) {
      for (int i = 0; i < length; ++i) text += static_cast<char>(1 + random_.Below(255));
      return text;
    }
    for (int i = 0; i < length / 3; ++i) text += random_.Pick(kPieces);
    return text;
  }

  Random random_;
  int callsLeft_ = 4;
};

}  // namespace

std::string GoldenScript(uint64_t seed) { return Generator(seed).Script(); }

}  // namespace rokuro::golden
