// The script check: what the run-time form of a source would get wrong, reported at source positions.
#pragma once

#include <vector>

#include "compact.h"
#include "finding.h"
#include "source_file.h"

namespace rokuro {

// Unbalanced braces, quoted text without its closing `"`, double-byte characters outside quoted text,
// a NUL byte, statements, assignments and names or numbers too long for the run-time's buffers, `call`
// of a missing section and a missing CREATE section. Sorted by source position.
std::vector<Finding> Check(const CompactScript& script);

// The same, plus the characters that converting the source from UTF-8 lost from the run-time form.
std::vector<Finding> Check(const SourceFile& source);

// The characters lost in conversion that the run-time form keeps (a loss inside a comment is none).
std::vector<Finding> LostCharacters(const SourceFile& source, const CompactScript& script);

}  // namespace rokuro
