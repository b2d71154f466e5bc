// What the engine needs from the windows around it. The host implements it; tests fake it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "texts.h"
#include "window.h"

namespace rokuro {

enum class MessageIcon { kNone, kWarning };

enum TimerId { kMainTimer = 1, kDialogTimer = 2 };

class HostInterface {
 public:
  virtual ~HostInterface() = default;

  // A failing run: stop the timer when it runs, close the open byte file.
  virtual void StopTimer(Window* window, TimerId timer) = 0;
  virtual void CloseOpenFile() = 0;
  // A message box with only an OK button, owned by the window; returns when it is closed.
  virtual void ShowMessage(Window* window, std::string_view text, std::string_view caption, MessageIcon icon) = 0;
  // The run-time's error box for the failure just reported; a host may add what it knows of it.
  virtual void ShowFailure(Window* window) {
    ShowMessage(window, texts::kProgramError, texts::kErrorCaption, MessageIcon::kNone);
  }
  virtual void PostCloseRequest(Window* window) = 0;

  virtual void Beep(int32_t soundType) = 0;
  // Starts a program from a command line (code page 932); false when it could not start.
  virtual bool StartProgram(std::string_view commandLine) = 0;
  virtual void OpenHelp(std::string_view helpFile) = 0;
  // Text resolution: a single-line edit box's name stands for its text, FILE_NAME for the current file name.
  virtual std::string ResolveText(Window* window, std::string_view text) = 0;

  // A run of a section with this window, or its error report, has ended (it is no longer in
  // engine.runWindows): a window closed meanwhile may be freed now.
  virtual void RunEnded(Window* /*window*/) {}

  // Observers for script authors' tools; the run-time itself shows nothing of them.
  virtual void SectionStarted(std::string_view /*name*/) {}
  // `at` is the offset of the failing statement in the script text; the engine's error detail goes
  // with the number.
  virtual void StatementFailed(uint8_t /*errorNumber*/, std::string_view /*section*/, std::string_view /*statement*/,
                               int32_t /*at*/) {}
};

// A host without windows: messages and requests go nowhere. Used where no window exists.
class QuietHost : public HostInterface {
 public:
  void StopTimer(Window*, TimerId) override {}
  void CloseOpenFile() override {}
  void ShowMessage(Window*, std::string_view, std::string_view, MessageIcon) override {}
  void PostCloseRequest(Window*) override {}
  void Beep(int32_t) override {}
  bool StartProgram(std::string_view) override { return false; }
  void OpenHelp(std::string_view) override {}
  std::string ResolveText(Window*, std::string_view text) override { return std::string(text); }
};

}  // namespace rokuro
