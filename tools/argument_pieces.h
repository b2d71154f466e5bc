// Arguments as the author means them, and where the run-time's own split reads them otherwise.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace rokuro {

// The argument string split at commas outside parentheses and outside quoted text: the arguments
// the author wrote. An empty string holds none.
std::vector<std::string_view> AuthorPieces(std::string_view args);

// The run-time splits number arguments at commas outside parentheses without knowing quoted text,
// and text arguments with a flag that a `(` sets and a `)` clears. Where a `,` or a parenthesis inside
// quoted text makes either split disagree with the author's before the last argument, the arguments
// after it are read from the wrong place: the offset of that quoted text's `"`.
std::optional<size_t> QuoteThatMovesArguments(std::string_view args);

}  // namespace rokuro
