// Code page 932 texts at the Qt boundary: the one place where they become QStrings and back.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace rokuro {

QString ToQString(std::string_view cp932);
std::string FromQString(const QString& text);

}  // namespace rokuro
