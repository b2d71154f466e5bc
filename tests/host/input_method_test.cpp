// Text from an input method reaches the window as characters: one CHARDOWN for each committed
// character, with its code page 932 code; text still being composed runs nothing.
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>

#include "runtime_harness.h"

namespace rokuro::testing {
namespace {

class InputMethodTest : public RuntimeTest {
 protected:
  static void Compose(const QString& preedit, const QString& commit) {
    QInputMethodEvent event(preedit, {});
    event.setCommitString(commit);
    QApplication::sendEvent(Client(), &event);
    Settle();
  }
};

// `n` counts the CHARDOWN runs; `c1`..`c3` keep the first three codes.
const char kRecorder[] =
    "INIT{n=0;c1=0;c2=0;c3=0;}"
    "CHARDOWN{n=n+1;if(n==1){c1=ASC;}if(n==2){c2=ASC;}if(n==3){c3=ASC;}}";

TEST_F(InputMethodTest, TheClientAreaTakesInputMethodText) {
  ASSERT_TRUE(Start(kRecorder));
  QInputMethodQueryEvent query(Qt::ImEnabled);
  QApplication::sendEvent(Client(), &query);
  EXPECT_TRUE(query.value(Qt::ImEnabled).toBool());
}

TEST_F(InputMethodTest, CommittedCharactersRunChardownOneByOne) {
  struct Case {
    const char* name;
    QString preedit, commit;
    std::vector<double> codes;
  };
  const Case cases[] = {
      {"pre-edit alone", "あ", "", {}},
      {"compose key ellipsis", "", "…", {0x8163}},
      {"kana, then the next pre-edit", "か", "あ", {0x82A0}},
      {"ASCII, kanji and a half-width kana", "", "a漢ｱ", {'a', 0x8ABF, 0xB1}},
      {"a character code page 932 lacks", "", "😀", {'?'}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Start(kRecorder)) << c.name;
    Compose(c.preedit, c.commit);
    EXPECT_EQ(Var("n"), c.codes.size()) << c.name;
    const double recorded[] = {Var("c1"), Var("c2"), Var("c3")};
    for (size_t i = 0; i < c.codes.size(); ++i) EXPECT_EQ(recorded[i], c.codes[i]) << c.name << " #" << i;
    ShutDown();
    Settle();
  }
}

}  // namespace
}  // namespace rokuro::testing
