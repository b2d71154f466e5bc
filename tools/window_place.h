// The main window's place kept in a file, for `rokuro-script run --watch`: each program it starts puts
// its window where the file says, and writes its window's place there whenever it moves or resizes.
#pragma once

#include <optional>
#include <string>

namespace rokuro {

// Left, top (of the frame, on the screen), width and height (of the window without its frame).
struct WindowPlace {
  int left = 0, top = 0, width = 0, height = 0;
};

std::optional<WindowPlace> ReadWindowPlace(const std::string& path);
// As "LEFT,TOP WIDTHxHEIGHT".
std::string PlaceText(const WindowPlace& place);

// For the running program's main window, once it is shown: moves it to the place in `path`, when
// there is one, and from then on writes its place there.
void FollowWindowPlace(const std::string& path);

}  // namespace rokuro
