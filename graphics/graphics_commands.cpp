// Registration of every graphics command.
#include "graphics/graphics_commands.h"

#include "graphics/command_tables.h"
#include "graphics/screens.h"
#include "graphics/text_output.h"

namespace rokuro {

void ResetGraphicsState() {
  ResetScreens();
  ResetTextSettings();
}

void RegisterGraphicsCommands() {
  for (const auto rows : {ScreenCommands(), ShapeCommands(), BlockCommands(), PixelCommands(), TextCommands()})
    RegisterCommands(rows);
}

}  // namespace rokuro
