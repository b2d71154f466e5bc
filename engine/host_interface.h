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

// Whose section runs: the main window's or the open dialog box's, with its own timer and close guard.
enum class RunOwner { kMainWindow, kDialogBox };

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

  // The close guards are the host's: while a window's guard is set, a close request runs its CLOSE
  // section. `end` ran in a section of `window`: the guard it names drops and the window is asked
  // to close.
  virtual void EndRequested(Window* window) { PostCloseRequest(window); }
  // The owner's close request runs CLOSE no more: its run failed, or it has no CLOSE section.
  virtual void DropCloseGuard(RunOwner /*owner*/) {}

  virtual void Beep(int32_t soundType) = 0;
  // Starts a program from a command line (code page 932); false when it could not start.
  virtual bool StartProgram(std::string_view commandLine) = 0;
  virtual void OpenHelp(std::string_view helpFile) = 0;
  // Text resolution: a single-line edit box's name stands for its text, FILE_NAME for the current file name.
  virtual std::string ResolveText(Window* window, std::string_view text) = 0;

  // A run of a section with this window, or its error report, starts and ends: while a run holds
  // it a closed window stays allocated, and once the run has ended it may be freed.
  virtual void RunStarted(Window* /*window*/) {}
  virtual void RunEnded(Window* /*window*/) {}
  // The window of the innermost run on the stack, or nullptr: the owner of a box no command asked for.
  virtual Window* InnermostRunWindow() { return nullptr; }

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
