// The run-time's own texts, as code page 932 bytes.
#pragma once

#include <string_view>

namespace rokuro::texts {

inline constexpr std::string_view kErrorCaption = "TAV Error";
inline constexpr std::string_view kWarningCaption = "TAV Warning";

// "プログラムエラーのため終了します"
inline constexpr std::string_view kProgramError =
    "\x83\x76\x83\x8d\x83\x4f\x83\x89\x83\x80\x83\x47\x83\x89\x81\x5b\x82\xcc\x82\xbd\x82\xdf\x8f\x49\x97\xb9\x82\xb5"
    "\x82\xdc\x82\xb7";

// " を実行できません", appended to a command line that could not be started
inline constexpr std::string_view kCannotStart = "\x20\x82\xf0\x8e\xc0\x8d\x73\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1";

// "ファイルを保存できませんでした", followed by the system's reason and the file's path
inline constexpr std::string_view kCannotSave =
    "\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xf0\x95\xdb\x91\xb6\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5"
    "\x82\xbd";

}  // namespace rokuro::texts
