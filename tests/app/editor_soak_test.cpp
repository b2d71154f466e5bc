// Long use of the built-in editor: random but valid user actions, one after another for a given time,
// with no failure, no error report and resident memory flat once warmed up (leaks are the sanitizer
// build's to find). ROKURO_SOAK_SECONDS sets the time: a few seconds by default, so that the suite
// keeps the harness working; scripts/soak.sh runs it for minutes under the sanitizers.
#include <QTemporaryDir>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>

#include "editor_harness.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's count of the bytes the program holds (its runtime has it; the compiler's headers
// need not declare it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace rokuro::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Resident memory of this process in megabytes.
double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The program's own blocks in use, in megabytes: what the allocator has handed out and not had back.
// Under the address sanitizer this leaves out the sanitizer's own bookkeeping, which resident memory
// holds.
double HeapInUseMb() {
#if defined(__SANITIZE_ADDRESS__)
  const double bytes = static_cast<double>(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 heap = mallinfo2();
  const double bytes = static_cast<double>(heap.uordblks + heap.hblkhd);  // small blocks and mapped ones
#endif
  return bytes / (1024.0 * 1024.0);
}

double SoakSeconds() {
  const char* text = std::getenv("ROKURO_SOAK_SECONDS");
  return text ? std::atof(text) : 4;
}

// The copy button's notice is the one message box a healthy editor shows: "コピー|コピーしました".
const std::string kCopiedBox = "\x83\x52\x83\x73\x81\x5b|\x83\x52\x83\x73\x81\x5b\x82\xb5\x82\xdc\x82\xb5\x82\xbd";

class EditorSoakTest : public EditorTest {
 protected:
  std::mt19937 random{20261215};
  QTemporaryDir folder;
  int drawingsSaved = 0;

  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
  template <class T, size_t N>
  const T& PickOf(const T (&items)[N]) {
    return items[Pick(0, N - 1)];
  }
  QPoint ClientPoint() { return {Pick(0, Client()->width() - 1), Pick(0, Client()->height() - 1)}; }
  QPoint CanvasPoint() { return {Pick(24, 280), Pick(116, 570)}; }
  QString DrawingPath(int n) { return folder.filePath(QString("drawing-%1.dat").arg(n)); }

  // --- the actions

  void Wander() {
    for (int i = Pick(1, 6); i > 0; --i) Mouse(QEvent::MouseMove, ClientPoint());
  }
  // A point picked up (or a miss near it) and dragged over the canvas, at times past its edges.
  void Drag() {
    const QPoint start = Marker(Pick(0, kPoints - 1)) + QPoint(Pick(-3, 3), Pick(-3, 3));
    PressAt(start);
    QPoint at = start;
    for (int i = Pick(1, 5); i > 0; --i) {
      at = Pick(0, 5) == 0 ? ClientPoint() : CanvasPoint();
      DragTo(at);
    }
    ReleaseAt(at);
  }
  void ClickCanvas() {
    const QPoint at = CanvasPoint();
    PressAt(at);
    ReleaseAt(at);
  }
  void Button() {
    static const char* const kButtons[] = {"Sakujyo", "Fukkatu", "Up", "Down", "Left", "Right", "Baisoku"};
    Click(PickOf(kButtons));
  }
  void Scale() {
    static const char* const kFactors[] = {"0.5", "0.9", "1.0", "1.1", "1.5", "2", "0", "-1", "abc", ""};
    TypeInto("X_size", QString::fromLatin1(PickOf(kFactors)));
    TypeInto("Y_size", QString::fromLatin1(PickOf(kFactors)));
    Click("SetOK");
  }
  void Scroll() {
    static const char* const kBars[] = {"RCol", "GCol", "BCol", "X_Kaitenn", "Y_Kaitenn"};
    const char* name = PickOf(kBars);
    QScrollBar* bar = ControlWidget<QScrollBar>(name);
    if (!bar) return;
    if (Pick(0, 1) == 0) {
      ScrollTo(name, Pick(bar->minimum(), bar->maximum()));
    } else {
      static const QAbstractSlider::SliderAction kSteps[] = {
          QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderSingleStepSub,
          QAbstractSlider::SliderPageStepAdd, QAbstractSlider::SliderPageStepSub};
      bar->triggerAction(PickOf(kSteps));
      Settle();
    }
  }
  void Corners() {
    QComboBox* list = ControlWidget<QComboBox>("Kado");
    if (list) Choose("Kado", Pick(0, list->count() - 1));
  }
  void Presets() {
    Click("ID_new");
    if (!DialogOpen()) return;
    Choose("ID_type", Pick(0, 6));
    switch (Pick(0, 2)) {
      case 0: Click("ID_ok"); break;
      case 1: Click("ID_cancel"); break;
      default: CloseDialog(); break;
    }
  }
  void Source() {
    Click("ID_make");
    if (!DialogOpen()) return;
    if (Pick(0, 2) == 0) {
      Click("ID_all_copy");
      if (!boxes.empty() && boxes.back() == kCopiedBox) boxes.pop_back();
    }
    CloseDialog();
  }
  // Up to five drawings, written over one another; at times the user cancels the dialog.
  void Save() {
    const bool cancelled = Pick(0, 9) == 0;
    const int n = cancelled ? 0 : Pick(0, std::min(drawingsSaved, 4));
    AnswerFileDialogWith(cancelled ? std::nullopt : std::optional<QString>(DrawingPath(n)));
    MenuItem("ID_save");
    if (!cancelled) drawingsSaved = std::max(drawingsSaved, n + 1);
  }
  // One of the saved drawings: an open dialog offers only files that exist.
  void Open() {
    if (drawingsSaved == 0 || Pick(0, 9) == 0) {
      AnswerFileDialogWith(std::nullopt);
    } else {
      AnswerFileDialogWith(DrawingPath(Pick(0, drawingsSaved - 1)));
    }
    MenuItem("ID_open");
  }
  void Resize() {
    Frame()->resize(Pick(300, 1100), Pick(250, 850));
    Settle();
  }

  static void CloseDialog() {
    if (dialog.window && dialog.window->frame) dialog.window->frame->close();
    Settle();
  }
  // The harness keeps every file-dialog request; a long run forgets them.
  void ForgetDialogs() { fileDialogs.clear(); }

  bool Healthy() const { return engine.errorNumber == 0 && boxes.empty() && WindowOpen() && !DialogOpen(); }
};

TEST_F(EditorSoakTest, RandomUseKeepsTheEditorHealthyAndItsMemoryFlat) {
  ASSERT_TRUE(folder.isValid());
  struct Action {
    const char* name;
    int weight;
    std::function<void()> run;
  };
  const Action actions[] = {
      {"wander", 6, [this] { Wander(); }},
      {"drag", 6, [this] { Drag(); }},
      {"click canvas", 3, [this] { ClickCanvas(); }},
      {"button", 5, [this] { Button(); }},
      {"scale", 2, [this] { Scale(); }},
      {"scroll", 5, [this] { Scroll(); }},
      {"corners", 2, [this] { Corners(); }},
      {"presets", 2, [this] { Presets(); }},
      {"source", 1, [this] { Source(); }},
      {"save", 1, [this] { Save(); }},
      {"open", 1, [this] { Open(); }},
      {"resize", 1, [this] { Resize(); }},
  };
  std::vector<int> weights;
  for (const Action& action : actions) weights.push_back(action.weight);
  std::discrete_distribution<int> pick(weights.begin(), weights.end());

  const double seconds = SoakSeconds();
  const double warmUp = std::min(60.0, seconds / 3);
  // Memory is measured with the window at its first size, since the size of its images follows it.
  const QSize firstSize = Frame()->size();
  auto Measure = [&](double& resident, double& heap) {
    Frame()->resize(firstSize);
    Settle();
    resident = ResidentMb();
    heap = HeapInUseMb();
  };
  const auto start = Clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  double warmResident = 0, peakResident = 0, warmHeap = 0;
  double nextReport = 60;
  long steps = 0;
  while (elapsed() < seconds) {
    const Action& action = actions[pick(random)];
    action.run();
    ForgetDialogs();
    ++steps;
    ASSERT_TRUE(Healthy()) << "after " << steps << " actions, the last " << action.name << ": error "
                           << int(engine.errorNumber) << (boxes.empty() ? "" : ", box " + boxes.front());
    peakResident = std::max(peakResident, ResidentMb());
    if (warmResident == 0 && elapsed() >= warmUp) {
      Measure(warmResident, warmHeap);
    }
    if (elapsed() >= nextReport) {
      double resident = 0, heap = 0;
      Measure(resident, heap);
      std::printf("soak: %.0f s, %ld actions, resident %.1f MB, heap in use %.2f MB\n", elapsed(), steps, resident,
                  heap);
      std::fflush(stdout);
      nextReport += 60;
    }
  }
  double endResident = 0, endHeap = 0;
  Measure(endResident, endHeap);
  std::printf(
      "soak: %ld actions in %.0f s; after %.0f s of warm-up resident %.1f MB, heap in use %.2f MB; "
      "at the end %.1f MB, %.2f MB; peak resident %.1f MB\n",
      steps, elapsed(), warmUp, warmResident, warmHeap, endResident, endHeap, peakResident);
  // Memory is judged only on runs long enough to warm up: at most 5 % above its size after warm-up.
  // The heap in use is shown, not judged: a few megabytes that follow what the editor holds (the
  // corners, the source text, Qt's caches) move by more than 5 % from one moment to the next.
  if (seconds >= 120) {
    EXPECT_LE(endResident, warmResident * 1.05);
  }
}

}  // namespace
}  // namespace rokuro::testing

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's own bookkeeping grows for the whole of a half-hour soak and would hide a
// real growth of the program: its quarantine of freed blocks (256 MB by default) and its store of the
// call stacks that allocate and free (which kept growing here even at five frames a stack). A small
// quarantine fills within the warm-up and still catches a block used soon after it was freed; with no
// stacks kept, a fault is still caught and reported where it happens, and a rerun with
// ASAN_OPTIONS=malloc_context_size=30 shows where the block came from.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=4:malloc_context_size=0"; }
#endif
