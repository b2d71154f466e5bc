// The piece walker: quoted texts are found through the compactor's list, never by scanning again.
#include "piece_walker.h"

#include <algorithm>

#include "engine/script_text.h"

namespace rokuro {

PieceWalker::PieceWalker(const CompactScript& script, size_t from, size_t to)
    : script_(script), at_(from), to_(std::min(to, script.text.size())) {
  const auto& quotes = script_.quotes;
  // Needs `quotes` sorted by end, and skips each quote that ends at or before `from`.
  quote_ = std::partition_point(quotes.begin(), quotes.end(), [&](const QuotedText& q) { return q.end <= from; }) -
           quotes.begin();
}

const QuotedText* PieceWalker::Quote() const {
  const auto& quotes = script_.quotes;
  // A quote is the current piece only when its opening `"` is exactly at at_.
  return quote_ < quotes.size() && quotes[quote_].open == at_ ? &quotes[quote_] : nullptr;
}

bool PieceWalker::DoubleByte() const {
  return !Quote() && IsLeadByte(static_cast<unsigned char>(Byte()));
}

size_t PieceWalker::Width() const {
  const size_t end = Quote() ? Quote()->end : DoubleByte() ? at_ + 2 : at_ + 1;
  // Held to to_, so a quote or double-byte character cut by the range's end is shorter than its
  // full width.
  return std::min(end, to_) - at_;
}

void PieceWalker::Next() {
  // The loop below moves quote_ to the first quote not yet ended at the new at_.
  at_ += Width();
  while (quote_ < script_.quotes.size() && script_.quotes[quote_].end <= at_) ++quote_;
}

}  // namespace rokuro
