// Drawing asks for a repaint of what changed: many small figures between two paints make one paint
// of their united area, and a change after a paint is painted again, even inside the area painted.
#include <QPaintEvent>

#include <vector>

#include "runtime_harness.h"

namespace rokuro::testing {
namespace {

class PaintRecorder : public QObject {
 public:
  std::vector<QRect> painted;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted.push_back(static_cast<QPaintEvent*>(event)->rect());
    return false;
  }
};

class RepaintTest : public RuntimeTest {};

TEST_F(RepaintTest, ChangesBetweenPaintsArePaintedOnceAndChangesAfterAPaintAgain) {
  ASSERT_TRUE(
      Start("CREATE{SetWinSize(200,100);}"
            "Rows{y=10;loop(3){x=20;loop(50){Point(x,y,12);x=x+1;}y=y+1;}}"
            "Inside{Point(30,11,9);}"));
  PaintRecorder recorder;
  Client()->installEventFilter(&recorder);

  RunSection(host.main.get(), "Rows");
  Settle();
  ASSERT_EQ(recorder.painted.size(), 1u);
  EXPECT_TRUE(recorder.painted[0].contains(QRect(20, 10, 50, 3)));

  RunSection(host.main.get(), "Inside");
  Settle();
  ASSERT_EQ(recorder.painted.size(), 2u);
  EXPECT_TRUE(recorder.painted[1].contains(QPoint(30, 11)));
  Client()->removeEventFilter(&recorder);
}

}  // namespace
}  // namespace rokuro::testing
