// What the command-line programs share: exit statuses, reading a source with a message, printing findings.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "finding.h"
#include "source_file.h"

namespace rokuro {

inline constexpr int kExitClean = 0;
inline constexpr int kExitFindings = 1;  // findings, or errors that stop a build
inline constexpr int kExitFailure = 2;   // bad usage, or a file that cannot be read or written

// Reads the source; on failure prints "PROGRAM: cannot read FILE: reason" on standard error.
std::optional<SourceFile> ReadSourceOrReport(std::string_view program, std::string_view path);

// Reads the source and compacts it, as a script file is run (`rokuro-script run`, `rokuro FILE.rks`);
// on failure prints "PROGRAM: cannot read FILE: reason" on standard error.
std::optional<CompactScript> ReadScriptToRunOrReport(std::string_view program, std::string_view path);

// FILE:LINE:COLUMN in the source of a byte of the run-time form, for the failure report of a run; an
// offset past its end stands for the end of the source's last line that kept anything.
std::string SourceLocation(const std::string& path, const CompactScript& script, int32_t offset);

// Prints each finding on standard error; true when one of them is an error.
bool ReportFindings(std::string_view path, std::span<const Finding> findings);

// Prints "PROGRAM: message" on standard error and returns kExitFailure.
int Fail(std::string_view program, std::string_view message);

}  // namespace rokuro
