// The sound commands as a script calls them, each against an empty command in the same run: opening
// and starting a one-second wave on the SDL mixer (SDL's dummy driver unless SDL_AUDIODRIVER says
// otherwise), and SetWaveBuf over a buffer of 65,535 samples.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/call.h"
#include "engine/command_table.h"
#include "engine/engine_state.h"
#include "sound/sdl/sdl_device.h"
#include "sound/sound_commands.h"
#include "sound/sound_lifecycle.h"
#include "sound/sound_state.h"
#include "test_sounds.h"

namespace rokuro {
namespace {

void SetUpCommands() {
  ResetEngine("CREATE{}");
  ClearCommandTables();
  RegisterSoundCommands();
  static const CommandRow kBaseline[] = {{"Nothing", [](Call&) {}, kRunTime}};
  RegisterCommands(kBaseline);
  ResetSound();
}

void Run(std::string_view name, std::string_view args) {
  CallHandler(runCommands.Find(name, kStatement), nullptr, args);
}

// Baseline: an empty command found and run with an argument string.
void BM_EmptyCommand(benchmark::State& state) {
  SetUpCommands();
  for (auto _ : state) Run("Nothing", "\"tone\",65534,-1");
}
BENCHMARK(BM_EmptyCommand);

// EntryWaveFile and PlaySound of a one-second wave of 44,100 16-bit samples, the slot closed again
// outside the timing.
void BM_OpenAndStartOneSecondWave(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  SetUpCommands();
  sound.device = SdlDevice::Start();
  if (!sound.device) {
    state.SkipWithError("no SDL audio");
    return;
  }
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "sound_bench_tone.wav";
  testing::WriteFile(path, testing::ToneWave(1.0, 440, 44100));
  const std::string open = "0,\"" + path.string() + "\"";
  for (auto _ : state) {
    Run("EntryWaveFile", open);
    Run("PlaySound", "0,0");
    state.PauseTiming();
    if (engine.errorNumber != 0) state.SkipWithError("the wave did not open");
    sound.device->Close(0);
    sound.slot[0] = SoundSlot{};
    state.ResumeTiming();
  }
  ResetSound();
  std::filesystem::remove(path);
}
BENCHMARK(BM_OpenAndStartOneSecondWave)->Unit(benchmark::kMicrosecond);

// One SetWaveBuf at a time, walking over every sample of the largest buffer.
void BM_SetWaveBuf(benchmark::State& state) {
  SetUpCommands();
  CallHandler(createCommands.Find("WaveBuf", kStatement), nullptr, "\"tone\",65535");
  std::vector<std::string> args;
  for (int i = 0; i < 65535; i += 97)
    args.push_back("\"tone\"," + std::to_string(i) + "," + std::to_string(i % 256 - 128));
  size_t next = 0;
  for (auto _ : state) {
    Run("SetWaveBuf", args[next]);
    next = next + 1 == args.size() ? 0 : next + 1;
  }
  ResetSound();
}
BENCHMARK(BM_SetWaveBuf);

}  // namespace
}  // namespace rokuro
