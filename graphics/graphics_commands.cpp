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
  // Picture slots are emptied here as well as in ReleaseGraphicsState, so a reset leaves no
  // current BMP or picture.
  ReleasePictureFiles();
}

void ReleaseGraphicsState() {
  ReleasePictureFiles();
  ReleaseOffscreen();
}

void RegisterGraphicsCommands() {
  // The six tables are registered one after another in this order; each element is a span over a
  // table, so the loop copies no rows.
  for (const auto rows :
       {ScreenCommands(), ShapeCommands(), BlockCommands(), PixelCommands(), TextCommands(), PictureCommands()}) {
    RegisterCommands(rows);
  }
}

}  // namespace rokuro
