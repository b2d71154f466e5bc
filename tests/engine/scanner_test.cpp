// Section lookup and the brace and statement scanners.
#include <string>
#include <string_view>

#include "engine/error_number.h"
#include "engine/limits.h"
#include "engine/script_text.h"
#include "engine/statement_reader.h"
#include "engine_fixture.h"

namespace rokuro::testing {
namespace {

class ScannerTest : public EngineTest {};

TEST_F(ScannerTest, FindSectionMatchesWholeNamesOnly) {
  const std::string text = "ID_new_DlgCREATE{a=1;}ID_new_DlgINIT{b=2;}INIT{c=3;}ID_new{d=4;}";
  Load(text);
  EXPECT_EQ(FindSection("INIT"), static_cast<Position>(text.find("INIT{c")) + 4);
  EXPECT_EQ(FindSection("ID_new"), static_cast<Position>(text.find("ID_new{d")) + 6);
  EXPECT_EQ(FindSection("ID_new_DlgCREATE"), 16);
  EXPECT_EQ(engine.errorNumber, kNoError);
  FindSection("Init");  // names are case-sensitive
  EXPECT_EQ(engine.errorNumber, kErrSectionNotFound);
}

TEST_F(ScannerTest, BracesInsideQuotedTextDisturbNothing) {
  const std::string text = R"(A{Rec("}");Rec("{");loop(2){Rec("};{");}}B{Rec(2);})";
  Load(text);
  EXPECT_EQ(FindSection("B"), static_cast<Position>(text.find("B{")) + 1);
  EXPECT_EQ(FindBlockEnd(engine.script.View(), 1), static_cast<Position>(text.find("}B{")));
  EXPECT_EQ(FindBlockStart(engine.script.View(), 2), static_cast<Position>(text.find("{Rec(\"};")));
  Run("A");
  EXPECT_EQ(Recorded(), (std::vector<std::string>{R"("}")", R"("{")", R"("};{")", R"("};{")"}));
}

TEST_F(ScannerTest, UnbalancedTextStopsAtTheEnd) {
  Load("A{loop(2){x=1;");
  EXPECT_EQ(FindBlockEnd(engine.script.View(), 1), engine.script.End());
  EXPECT_EQ(FindBlockStart(engine.script.View(), 5), 9);
  Load("A{\"never closed;");
  EXPECT_EQ(NextStatement(engine.script.View(), 2), engine.script.End());
  EXPECT_EQ(FindBlockStart(engine.script.View(), 2), engine.script.End());
  EXPECT_EQ(NextStatement(engine.script.View(), engine.script.End() + 100), engine.script.End());
}

TEST_F(ScannerTest, TrailBytesAreNeverSpecial) {
  // 0x95 0x7B is one double-byte character whose trail byte is `{`.
  const std::string text = "A{Rec(\"\x95\x7b\");}B{}";
  Load(text);
  EXPECT_EQ(FindBlockEnd(engine.script.View(), 1), static_cast<Position>(text.find("}B")));
  StatementBuffer statement;
  ASSERT_TRUE(StatementText(engine.script.View(), 2, statement));
  EXPECT_EQ(statement.View(), "Rec(\"\x95\x7b\")");
}

TEST_F(ScannerTest, StatementSplitsIntoNameAndArguments) {
  struct Case {
    std::string_view statement, name, args;
  } cases[] = {
      {"Box(214+x,26,238+x,42,0,7)", "Box", "214+x,26,238+x,42,0,7"},
      {"CloseFile", "CloseFile", ""},
      {"SelectScreen=1", "SelectScreen=1", ""},
      {"pos(y,0)=cos(s*y)*r+100", "pos", "y,0)=cos(s*y)*r+100"},
      {R"x(SetEditText("ID_edit",")"))x", "SetEditText", R"x("ID_edit",")")x"},
      {"f(1", "f", "1"},
      {"(1)", "", "1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CommandName(c.statement), c.name) << c.statement;
    EXPECT_EQ(ArgumentString(c.statement), c.args) << c.statement;
  }
}

TEST_F(ScannerTest, StatementTextStopsAtSemicolonOrBrace) {
  Load("A{SetEditText(\"ID_edit\",\"\tSet3DCenter(400,300,2000) ;\");loop(3){}}");
  StatementBuffer statement;
  ASSERT_TRUE(StatementText(engine.script.View(), 2, statement));
  EXPECT_EQ(statement.View(), "SetEditText(\"ID_edit\",\"\tSet3DCenter(400,300,2000) ;\")");
  const Position loop = static_cast<Position>(engine.script.View().find("loop"));
  EXPECT_EQ(NextStatement(engine.script.View(), 2), loop);
  ASSERT_TRUE(StatementText(engine.script.View(), loop, statement));
  EXPECT_EQ(statement.View(), "loop(3)");
}

TEST_F(ScannerTest, OverlongStatementIsRefused) {
  Load("A{x=" + std::string(600, '1') + ";}");
  StatementBuffer statement;
  EXPECT_FALSE(StatementText(engine.script.View(), 2, statement));
  EXPECT_EQ(statement.length, StatementBuffer::kCapacity);
  Run("A");
  EXPECT_EQ(engine.errorNumber, kErrTooLong);
}

// A fuzzer's script whose double-byte lead bytes pair up differently from different starts, so that
// blocks end beyond the blocks around them and the walk goes back over what it has walked: it stays
// within a few visits a byte (it once took seconds, and twice the text took minutes).
TEST_F(ScannerTest, WalkOverUnpairedBracesStaysLinear) {
  const std::string text(
      "}loop(3){if(x<2){x=x+USE_Y<1652)=3;if(prn;}lbt1;if(\x00\x00(\"B\");}loop(3){if(x<"
      "(\"Drs\"\x8d"
      "e\xa7;}loop({if({if({if(}if(}if(}loop({if({if(}\"\";if(}loop({if({if(}ifn==4;}if("
      "MA{Data(\"p\",4;3;if(;}loop(3){if(x<par}loop(3){if(){x=3;if(;}lbtn=1;if(Et=-1;cal"
      "l(\"\x00\x00\x00\");}loop(3){if(x<2){x\x82\xc4\xbd;if(pa\x00(\"B\");}loop(3(\"B\""
      ");}loop(3f(x\x8d\x91\xc4{Selec,2)=3;if(p(1p(rt=-1;call(\"\x00\x00\x00\");}loop(3)"
      "{if(x<2){x=1,2;if(p(1\x00\x00(\"B\");}lop(3){if(){x=x,4);p(1,2)=3;if(p(1,2)==3){c"
      "all\x00\x02\x00\x00n=1art>15){part=-1;call(\"DrawCampus\"\x8d"
      "etuPI);returnbtn=1scType(GetEditDatPixelB;if(",
      512);
  size_t visits = 0;
  for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
    VisitStatements(text, static_cast<Position>(open), [&](const StatementShape&) { ++visits; });
  }
  EXPECT_LE(visits, 4 * text.size());
}

// The walk enters no block deeper than the executor's block stack holds, where the run stops: it is
// told of the statement once and goes on after that block, so that 10,000 nested blocks or 10,000
// that are never closed cost no more than the 127 the run-time can hold.
TEST_F(ScannerTest, WalkEntersNoBlockDeeperThanTheBlockStack) {
  struct Case {
    std::string_view block;
    bool closed;
  };
  for (const Case& c : {Case{"if(1==1){", true}, Case{"loop(1){", false}}) {
    std::string text = "A{";
    for (int i = 0; i < 10'000; ++i) text += c.block;
    if (c.closed) text += "x=1;" + std::string(10'001, '}');
    size_t visits = 0, tooDeep = 0;
    Position deepAt = -1;
    VisitStatements(
        text, 1, [&](const StatementShape&) { ++visits; },
        [&](const StatementShape& statement) {
          ++tooDeep;
          deepAt = statement.at;
        });
    SCOPED_TRACE(std::string(c.block));
    EXPECT_EQ(tooDeep, 1u);
    // The section and 127 blocks fill the stack; the 128th block is not entered.
    EXPECT_EQ(deepAt, static_cast<Position>(2 + (kBlockStackSize - 1) * c.block.size()));
    EXPECT_LE(visits, 3u * kBlockStackSize);
  }
}

}  // namespace
}  // namespace rokuro::testing
