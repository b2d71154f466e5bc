// The one offscreen application of a fuzz target that needs Qt. The replay of kept inputs runs in a
// test program that has one already; the fuzzer makes its own at the first input.
#pragma once

#include <QApplication>

#include "platform/fonts.h"

namespace rokuro::fuzz {

inline void EnsureApplication() {
  if (QCoreApplication::instance()) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "rokuro-fuzz";
  static char* argv[] = {name, nullptr};
  // Never deleted: windows a target keeps open until the process ends must not outlive it.
  new QApplication(argc, argv);
  InstallFontSubstitutions();
}

}  // namespace rokuro::fuzz
