// The sound device starts with the first command that needs it, not with the program: a script that
// plays nothing never starts it, nor maps the mixer's library and what it brings along.
#include <QFile>
#include <QTemporaryDir>

#include "runtime_harness.h"
#include "sound/sdl/sdl_device.h"
#include "sound/sound_state.h"
#include "tests/sound/test_sounds.h"

namespace rokuro::testing {
namespace {

bool MixerMapped() {
  QFile maps("/proc/self/maps");
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libSDL2_mixer");
}

using SoundStartTest = RuntimeTest;

// Wave buffers are filled and stopped without a device; nothing else here has to do with sound.
TEST_F(SoundStartTest, AScriptWithoutSoundCommandsNeverStartsTheDevice) {
  const bool mappedBefore = MixerMapped();  // by an earlier test when the whole program runs at once
  ASSERT_TRUE(
      Start("CREATE{SetWinSize(200,100);WaveBuf(\"w\",64);}"
            "INIT{clicks=0;}"
            "LBUTTONDOWN{clicks=clicks+1;SetWaveBuf(\"w\",0,5);StopWaveBuf();}"));
  Mouse(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton);
  EXPECT_EQ(Var("clicks"), 1);
  EXPECT_EQ(sound.device, nullptr);
  if (!mappedBefore) {
    EXPECT_FALSE(MixerMapped());
  }
}

// The first command that needs the device starts the system's mixer (SDL's dummy driver here), once,
// whether it comes in CREATE or later.
struct FirstSound {
  const char* where;
  const char* create;  // WAVE stands for a wave file's name
  const char* click;   // at a left click
  const char* again;   // at a right click, after it
  bool startedByCreate;
};

void PrintTo(const FirstSound& c, std::ostream* out) { *out << c.where; }

class FirstSoundTest : public RuntimeTest, public ::testing::WithParamInterface<FirstSound> {};

std::string WithWave(std::string text, const std::string& wave) {
  if (const size_t at = text.find("WAVE"); at != std::string::npos) text.replace(at, 4, wave);
  return text;
}

TEST_P(FirstSoundTest, StartsTheMixerOnce) {
  const FirstSound& c = GetParam();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string wave = WriteFile(folder.filePath("tone.wav").toStdString(), ToneWave(0.05));
  ASSERT_TRUE(Start("CREATE{SetWinSize(200,100);" + WithWave(c.create, wave) + "}INIT{}LBUTTONDOWN{" +
                    WithWave(c.click, wave) + "}RBUTTONDOWN{" + c.again + "}"));
  EXPECT_EQ(sound.device != nullptr, c.startedByCreate);
  Mouse(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
  ASSERT_NE(sound.device, nullptr);
  EXPECT_NE(dynamic_cast<SdlDevice*>(sound.device.get()), nullptr) << "the silent device stood in for the mixer";
  EXPECT_TRUE(MixerMapped());
  const SoundDevice* started = sound.device.get();
  Mouse(QEvent::MouseButtonPress, {10, 10}, Qt::RightButton);
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  EXPECT_EQ(sound.device.get(), started) << "a second command started another device";
}

INSTANTIATE_TEST_SUITE_P(
    Commands, FirstSoundTest,
    ::testing::Values(FirstSound{"InCreate", "EntryWaveFile(0,\"WAVE\");", "PlaySound(0,0);", "StopSound(0);", true},
                      FirstSound{"AtAClick", "", "EntryWaveFile(0,\"WAVE\");PlaySound(0,0);",
                                 "StopSound(0);PlaySound(0,0);", false},
                      FirstSound{"WaveBufferPlay", "WaveBuf(\"w\",64);", "PlayWaveBuf(\"w\",0);",
                                 "StopWaveBuf();PlayWaveBuf(\"w\",0);", false}),
    [](const ::testing::TestParamInfo<FirstSound>& info) { return std::string(info.param.where); });

}  // namespace
}  // namespace rokuro::testing
