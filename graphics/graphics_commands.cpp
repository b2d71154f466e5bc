// Registration of every graphics command.
#include "graphics/graphics_commands.h"

#include "graphics/command_tables.h"
#include "graphics/picture_commands.h"
#include "graphics/screens.h"
#include "graphics/text_output.h"

namespace rokuro {

void ResetGraphicsState() {
  ResetScreens();
  ResetTextSettings();
  ReleasePictureFiles();
}

void RegisterGraphicsCommands() {
  for (const auto table : {ScreenCommands(), ShapeCommands(), BlockCommands(), PixelCommands(), TextCommands()})
    runCommands.Register(table);
  createCommands.Register(ScreenCreateCommands());
  RegisterCommands(PictureCommands());
}

}  // namespace rokuro
