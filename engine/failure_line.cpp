/*
 * Joins the error number, section and statement with the number's description and the detail,
 * converting the script's code page 932 parts to UTF-8.
 */
#include "engine/failure_line.h"

#include "engine/error_descriptions.h"
#include "platform/cp932.h"

namespace rokuro {

std::string FailureLine(uint8_t number, std::string_view section, std::string_view statement, std::string_view detail) {
  std::string line = "error " + std::to_string(number) + " in " + Cp932ToUtf8(section) + ": " + Cp932ToUtf8(statement);
  const std::string_view description = ErrorDescription(number);
  if (!description.empty()) line.append(" \u2014 ").append(description);
  // Without a description the detail takes the dash; after one, it takes a colon.
  if (!detail.empty()) line.append(description.empty() ? " \u2014 " : ": ").append(Cp932ToUtf8(detail));
  return line;
}

}  // namespace rokuro
