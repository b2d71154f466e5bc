// The argument conventions that need no evaluation: how an argument string splits into pieces, and
// how a text argument is read. Shared by the run-time and the script author's tools.
#pragma once

#include <string_view>

namespace rokuro {

// Piece n of an argument string split at commas outside parentheses. A piece that the string does not
// hold is empty and so evaluates to 0.
std::string_view ArgumentPiece(std::string_view args, int n);

// Text argument n: the quoted text inside piece n, without its quotes; empty when the piece has none.
std::string_view TextArg(std::string_view args, int n);

}  // namespace rokuro
