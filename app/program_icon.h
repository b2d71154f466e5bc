// The program's icon: a vase turned on a lathe, drawn in code so that no image plug-in is needed.
#pragma once

#include <QIcon>

namespace rokuro {

QIcon ProgramIcon();

}  // namespace rokuro
