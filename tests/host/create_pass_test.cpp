// The CREATE pass: blocks, limits and the commands it knows.
#include "engine/error_number.h"
#include "host/create_pass.h"
#include "runtime_harness.h"

namespace rokuro::testing {
namespace {

class CreatePassTest : public RuntimeTest {};

TEST_F(CreatePassTest, Errors) {
  struct Case {
    std::string create;
    uint8_t error;
  } cases[] = {
      {"SetTimer(0);", kErrTimerPeriod},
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
  ASSERT_TRUE(
      Start("CREATE{Menu(\"&File\");PopupMenu(\"Open\");PopupMenu(\"---\");PopupMenuEX(\"&Save\",\"ID_save\");"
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
