// The CREATE pass: blocks, limits and the commands it knows.
#include "engine/error_number.h"
#include "host/create_pass.h"
#include "runtime_harness.h"

namespace rokuro::testing {
namespace {

class CreatePassTest : public RuntimeTest {};

TEST_F(CreatePassTest, LoopsAndConditions) {
  ASSERT_TRUE(Start("CREATE{a=0;b=0;c=0;loop(0){a=a+1;}loop(-3){a=a+1;}loop(2){b=b+1;if(b==2){c=5;}}}"));
  EXPECT_EQ(Var("a"), 0);
  EXPECT_EQ(Var("b"), 2);
  EXPECT_EQ(Var("c"), 5);
}

TEST_F(CreatePassTest, BlocksNest127Deep) {
  auto nested = [](int depth) {
    std::string text = "CREATE{";
    for (int i = 0; i < depth; ++i) text += "loop(1){";
    text += "x=1;";
    for (int i = 0; i < depth; ++i) text += "}";
    return text + "}";
  };
  ASSERT_TRUE(Start(nested(127)));
  EXPECT_EQ(Var("x"), 1);
  ShutDown();
  Settle();
  EXPECT_FALSE(Start(nested(128)));
  EXPECT_EQ(engine.errorNumber, kErrBlockDepth);
}

TEST_F(CreatePassTest, Errors) {
  struct Case {
    std::string create;
    uint8_t error;
  } cases[] = {
      {"SetTimer(0);", kErrTimerPeriod},
      {"call(\"X\");", kErrBadStatement},
      {"end;", kErrBadStatement},
      {"SetEditText(\"a\",\"b\");", kErrBadStatement},
      {"x=undefined;", kErrUndefinedName},
      {"loop(2)x=1;", kErrMalformed},
      {"PopupMenu(\"early\");", kErrRange},  // an item before any menu never reaches the bar
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Start("CREATE{" + c.create + "}")) << c.create;
    EXPECT_EQ(engine.errorNumber, c.error) << c.create;
  }
}

TEST_F(CreatePassTest, TheControlTableHolds256) {
  ASSERT_TRUE(Start("CREATE{loop(256){CreateControl(0,\"\",\"b\",0,0,10,10);}}"));
  EXPECT_EQ(controls.count, 256);
  EXPECT_EQ(controls.records[29].name, "b");
  ShutDown();
  Settle();
  EXPECT_FALSE(Start("CREATE{loop(257){CreateControl(0,\"\",\"b\",0,0,10,10);}}"));
  EXPECT_EQ(engine.errorNumber, kErrTooManyControls);
}

TEST_F(CreatePassTest, MenusAndScrollSettings) {
  ASSERT_TRUE(Start(
      "CREATE{Menu(\"&File\");PopupMenu(\"Open\");PopupMenu(\"---\");PopupMenuEX(\"&Save\",\"ID_save\");"
      "Menu(\"Empty\");SetScrollBar(0,50);SetWinStyleOption(3,5,5);}"));
  EXPECT_EQ(host.menuCount, 2);
  EXPECT_EQ(host.nextItemId, 4);  // the separator uses an id too
  EXPECT_EQ(host.items[1].section, "Open");
  EXPECT_EQ(host.items[3].section, "ID_save");
  EXPECT_EQ(host.scrollRangeH, 0);
  EXPECT_EQ(host.scrollRangeV, 50);
  EXPECT_EQ(host.regionKind, 0);
  EXPECT_EQ(MainFrame()->Menus()->actions().size(), 1);  // the menu without items stays off the bar
}

}  // namespace
}  // namespace rokuro::testing
