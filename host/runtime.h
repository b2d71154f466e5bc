// Starting and ending the run-time: start-up with the CREATE pass, the main window, shutdown.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace rokuro {

struct RunOptions {
  bool trace = false;          // each section run and each failure on standard error
  std::string screenshotPath;  // PNG of the main window's client area, written just before it goes
  int quitAfterMs = 0;         // unattended runs: answer boxes and ask to close after this long
  bool dumpVars = false;       // print every variable and the error number when the program ends
  // FILE:LINE:COLUMN of an offset of the script text, printed under each failure line; none for a
  // script that has no source at hand.
  std::function<std::string(int32_t offset)> sourceLocation;
  // Called once the main window has been shown (INIT has run): `rokuro-script run --watch` puts a
  // restarted program's window where the previous one was.
  std::function<void()> windowShown;
};

// Sets the defaults, runs CREATE, and opens the main window (which runs INIT). False when start-up
// failed; the user has been told. `commandLine` is the program path and its arguments joined by
// single blanks, in code page 932.
bool StartRuntime(std::string scriptText, std::string commandLine, RunOptions options = {});

// Releases everything of the main window; called when it is destroyed. The event loop ends.
void ShutDown();

// Called once the program's event loop has returned: the options' final reports.
void FinishRuntime();
// Writes the screenshot the options ask for, while the main window exists.
void SaveScreenshot();

// The program's event loop, until the main window has gone; none when it went before the loop could
// start (an `end` honoured inside a box's loop during INIT).
void RunEventLoop();

// A whole run on an application of its own, for rokuro-script: start-up, the event loop and the
// final reports. `argv0` names the program to the window system. Returns RunFailure().
int RunScriptApplication(const char* argv0, std::string scriptText, std::string commandLine, RunOptions options);

// A statement failed with this error number: `report` is its failure line (and where it stands in
// the source), UTF-8, which goes to standard error and into the error box's details. The first
// failure's number is the run's outcome.
void NoteFailure(uint8_t errorNumber, const std::string& report);
// The error number of the first failure of the run, or the pending one; 0 for a clean run.
uint8_t RunFailure();
// The report of the latest failure; empty when none has been reported.
const std::string& LatestFailureReport();
// The error number of the first failure noted so far; safe to read from any thread.
uint8_t NotedFailure();

// The current options, for the host's observers.
const RunOptions& CurrentRunOptions();

}  // namespace rokuro
