// Whether a window can be opened, and the one line that says what to do when none can.
#pragma once

#include <QApplication>

#include <memory>
#include <string>

namespace rokuro {

// A display to open windows on, or a Qt platform that needs none (offscreen, vnc ...).
bool HasDisplay();

// "PROGRAM: no display to open a window on: run it under a virtual one, ...": one line.
std::string NoDisplayLine(const std::string& program);

// The program's application. When the window system cannot start after all (a display that is named
// but cannot be reached), the program prints NoDisplayLine and ends with status 2, where Qt would
// abort with its own advice. Its style makes its standard icons when they are first needed
// (DeferStandardIcons).
std::unique_ptr<QApplication> OpenApplication(int& argc, char** argv);

// The exit status of a program that found no display.
inline constexpr int kNoDisplayStatus = 2;

}  // namespace rokuro
