// The main of a benchmark that runs the run-time offscreen: Qt on the offscreen platform, the
// run-time's fonts, every message box answered at once (a failure must not wait for a click that
// never comes), then the benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>

#include "platform/fonts.h"
#include "platform/message_box.h"

namespace rokuro {

inline int RunOffscreenBenchmarks(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  InstallFontSubstitutions();
  SetMessageBoxAnswerer([](const MessageBoxRequest& request) {
    std::fprintf(stderr, "message box: %s\n", request.text.toUtf8().constData());
    return static_cast<int>(kIdOk);
  });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace rokuro
