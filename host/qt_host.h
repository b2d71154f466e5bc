// The engine's host on Qt: message boxes, timers, close requests and guards, the windows of the runs on
// the stack, program start, text resolution.
#pragma once

#include "engine/host_interface.h"

namespace rokuro {

class QtHost : public HostInterface {
 public:
  void StopTimer(Window* window, TimerId timer) override;
  void CloseOpenFile() override;
  void RunStarted(Window* window) override;
  void RunEnded(Window* window) override;
  Window* InnermostRunWindow() override;
  void ShowMessage(Window* window, std::string_view text, std::string_view caption, MessageIcon icon) override;
  void ShowFailure(Window* window) override;
  void PostCloseRequest(Window* window) override;
  void EndRequested(Window* window) override;
  void DropCloseGuard(RunOwner owner) override;
  void Beep(int32_t soundType) override;
  bool StartProgram(std::string_view commandLine) override;
  void OpenHelp(std::string_view helpFile) override;
  std::string ResolveText(Window* window, std::string_view text) override;
  void SectionStarted(std::string_view name) override;
  void StatementFailed(uint8_t errorNumber, std::string_view section, std::string_view statement, int32_t at) override;
};

extern QtHost qtHost;

}  // namespace rokuro
