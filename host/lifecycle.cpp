// The subsystems in the order they build on one another. Start-up runs the rows top-down; release
// runs them bottom-up, so that nothing is freed while something above still holds it.
#include "host/lifecycle.h"

#include <QApplication>

#include <iterator>

#include "controls/bitmap_button.h"
#include "controls/control_commands.h"
#include "controls/control_creation.h"
#include "engine/command_table.h"
#include "engine/engine_commands.h"
#include "files/byte_file.h"
#include "files/file_commands.h"
#include "graphics/graphics_commands.h"
#include "graphics/screens.h"
#include "host/host_commands.h"
#include "host/host_state.h"
#include "host/sound_wait.h"
#include "render3d/pack_table.h"
#include "render3d/render3d_commands.h"
#include "sound/slot_commands.h"
#include "sound/sound_commands.h"
#include "sound/sound_lifecycle.h"
#include "sound/sound_state.h"
#include "sound/system_device.h"

namespace rokuro {

namespace {

void Nothing() {}
// Every control goes, and the bitmap buttons' shared hover and tooltip state with them.
void ResetControls() {
  ReleaseControls(0);
  ResetBitmapButtons();
}

// The sound device of the system, completion notices carried from the mixer's thread to the main
// window on this one, and the window system's events taken in while a sound is waited for.
void ResetSoundForTheWindows() {
  sound.openDevice = OpenSystemSoundDevice;
  sound.whileWaiting = TakeEventsWhileWaiting;
  sound.afterWaiting = DeliverEventsHeldWhileWaiting;
  sound.notify = [](const SoundNotice& notice) {
    QMetaObject::invokeMethod(
        qApp,
        [notice] {
          if (!host.destroyed && host.main) OnSoundNotice(notice, host.main.get());
        },
        Qt::QueuedConnection);
  };
  ResetSound();
}

struct SubsystemLife {
  void (*registerCommands)();
  void (*reset)();    // start-up defaults
  void (*release)();  // after a failed CREATE, and at shutdown
};

const SubsystemLife kSubsystems[] = {
    {RegisterEngineCommands, Nothing, Nothing},                            // engine (reset with its script)
    {RegisterFileCommands, Nothing, CloseByteFile},                        // files
    {RegisterGraphicsCommands, ResetGraphicsState, ReleaseGraphicsState},  // graphics
    {RegisterRender3DCommands, ResetPacks, ResetPacks},                    // render3d
    {RegisterControlCommands, ResetControls, ResetControls},               // controls
    {RegisterSoundCommands, ResetSoundForTheWindows, ReleaseSound},        // sound
    {RegisterHostCommands, Nothing, Nothing},                              // host
};

}  // namespace

void RegisterAllCommands() {
  ClearCommandTables();
  for (const SubsystemLife& subsystem : kSubsystems) subsystem.registerCommands();
}

void ResetSubsystems() {
  for (const SubsystemLife& subsystem : kSubsystems) subsystem.reset();
}

void ReleaseSubsystems() {
  for (auto it = std::rbegin(kSubsystems); it != std::rend(kSubsystems); ++it) it->release();
}

}  // namespace rokuro
