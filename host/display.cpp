#include "host/display.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/standard_icons.h"

namespace rokuro {

namespace {

// What Qt says while the application is being made: kept back, and dropped when the platform
// cannot start, so that the program's one line is all the user reads.
struct StartMessages {
  std::vector<std::pair<QtMsgType, QString>> kept;
  std::string program;
};
StartMessages startMessages;

void KeepStartMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", NoDisplayLine(startMessages.program).c_str());
    std::fflush(stderr);
    std::_Exit(kNoDisplayStatus);
  }
  startMessages.kept.emplace_back(type, message);
}

}  // namespace

bool HasDisplay() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform && *platform) {
    const std::string_view chosen = platform;
    // Platforms other than the two window systems draw without a display.
    if (chosen.find("xcb") == std::string_view::npos && chosen.find("wayland") == std::string_view::npos) return true;
  }
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

std::string NoDisplayLine(const std::string& program) {
  return program + ": no display to open a window on: run it under a virtual one (xvfb-run -a " + program +
         " ...), or set QT_QPA_PLATFORM=offscreen";
}

std::unique_ptr<QApplication> OpenApplication(int& argc, char** argv) {
  startMessages = StartMessages{{}, argc > 0 ? argv[0] : "rokuro"};
  const QtMessageHandler previous = qInstallMessageHandler(KeepStartMessage);
  auto application = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(previous);
  for (const auto& [type, message] : startMessages.kept) {
    qt_message_output(type, QMessageLogContext(), message);
  }
  startMessages.kept.clear();
  DeferStandardIcons();
  return application;
}

}  // namespace rokuro
