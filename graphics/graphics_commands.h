// The graphics subsystem as the host sees it: start-up defaults and command registration.
#pragma once

namespace rokuro {

// Start-up defaults of screens and text settings, set before CREATE runs: screen 1 selected, no
// screen 0, white window background, face "ＭＳ 明朝", style 0, no current BMP or picture.
void ResetGraphicsState();

// Frees the off-screen screen, the current BMP slot and the current picture.
void ReleaseGraphicsState();

// Registers the drawing, text, screen and picture-file commands into the run-time command table, and SubScreen
// and SetWinColor into the main window's CREATE table.
void RegisterGraphicsCommands();

}  // namespace rokuro
