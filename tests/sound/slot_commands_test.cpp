// The sound slots on the silent device: errors in their order, the state machine, completion notices
// and looping, waiting plays, and the release at the end.
#include <algorithm>
#include <thread>

#include "engine/error_number.h"
#include "sound_fixture.h"

namespace rokuro::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Fixture for slot command tests: `Run` executes a command with its argument text, and each test
// snapshots the size of `device->Requests()` before acting so that `RequestsSince` shows exactly
// which requests the acting commands sent to the device.
class SlotCommandsTest : public SoundTest {
 protected:
  // Paths of the two test waves, written anew in `SetUp` for every test.
  std::string longWave, shortWave;

  void SetUp() override {
    SoundTest::SetUp();
    longWave = File("long.wav", ToneWave(30, 440, 8000));  // never ends by itself within a test
    shortWave = File("short.wav", ToneWave(0.3));
  }

  // Builds the argument text of an open command: the slot number, a comma and the quoted path.
  std::string Open(int slot, const std::string& path) { return std::to_string(slot) + "," + Quoted(path); }

  // The requests the device got after the first `from`.
  std::vector<std::string> RequestsSince(size_t from) const {
    const auto& all = device->Requests();
    // `from` is clamped to the log's size, so a snapshot taken beyond the current end gives an
    // empty list; for example, from 5 over 3 requests starts at begin()+3, which is the end.
    return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
  }

  // Lets the device end slot n's play now and hands on the notice it sends.
  void EndAndDeliver(int n) {
    // The notice goes through `DeliverNotices`, which waits up to 200 ms for one notice, so the
    // slot's loop or completion logic runs as it would for a natural end.
    device->FinishNow(n);
    DeliverNotices(200ms, 1);
  }
};

// The snapshot is taken after the good open, so any request logged during the cases below means a
// refused command reached the device.
TEST_F(SlotCommandsTest, SlotNumbersStatesAndModesGiveTheirErrorsInOrder) {
  ASSERT_EQ(Run("EntryWaveFile", Open(3, longWave)), kNoError);
  const size_t requests = device->Requests().size();
  struct Case {
    const char* command;
    std::string args;
    uint8_t error;
  } cases[] = {
      {"EntryWaveFile", Open(32, longWave), kErrRange},
      {"EntryWaveFile", Open(-1, longWave), kErrRange},
      {"EntryMidiFile", Open(32, longWave), kErrRange},
      {"EntryWaveFile", Open(3, longWave), kErrSlotInUse},
      {"EntryMidiFile", Open(3, longWave), kErrSlotInUse},
      {"PlaySound", "32,0", kErrRange},
      {"PlaySound", "5,0", kErrSlotEmpty},
      {"PlaySound", "5,7", kErrSlotEmpty},  // a free slot is found before a bad mode
      {"PlaySound", "-1,7", kErrRange},
      {"PlaySound", "3,2", kErrRange},
      {"PlaySound", "3,-2", kErrRange},
      {"PauseSound", "32", kErrRange},
      {"PauseSound", "5", kErrSlotEmpty},
      {"StopSound", "-1", kErrRange},
      {"StopSound", "31", kErrSlotEmpty},
      {"PlaySound", "3,nothing", kErrUndefinedName},
  };
  // Order matters: a slot number out of 0..31 is reported before the slot's state, and an empty
  // slot before a bad mode, so "5,7" gives kErrSlotEmpty while "-1,7" gives kErrRange.
  for (const Case& c : cases) EXPECT_EQ(Run(c.command, c.args), c.error) << c.command << "(" << c.args << ")";
  EXPECT_TRUE(RequestsSince(requests).empty()) << "a refused command reached the device";
  // None of the refusals changed slot 3 or set a completion slot.
  EXPECT_EQ(sound.slot[3].state, kSlotOpen);
  EXPECT_EQ(sound.completionSlot, -1);
}

// Every case reuses slot 4; after each refusal it must be free, and the final good open shows it
// can still be taken.
TEST_F(SlotCommandsTest, ARefusedOpenLeavesTheSlotFree) {
  const std::string midi = File("tune.mid", OneNoteMidi(48));
  const std::string empty = File("empty.wav", {});
  const std::vector<uint8_t> tune = OneNoteMidi(48);
  // Dropping the last 6 bytes cuts the MIDI file short, which the MIDI open refuses.
  const std::string cut = File("cut.mid", std::vector<uint8_t>(tune.begin(), tune.end() - 6));
  struct Case {
    const char* command;
    std::string path;
    uint8_t error;
  } cases[] = {
      {"EntryWaveFile", (folder / "missing.wav").string(), kErrWaveFileOpen},
      {"EntryWaveFile", empty, kErrWaveFileOpen},
      {"EntryWaveFile", folder.string(), kErrWaveFileOpen},
      {"EntryWaveFile", midi, kErrWaveFileOpen},  // a wave device takes no MIDI file
      {"EntryMidiFile", longWave, kErrMidiFileOpen},
      {"EntryMidiFile", cut, kErrMidiFileOpen},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.command, Open(4, c.path)), c.error) << c.command << " " << c.path;
    EXPECT_EQ(sound.slot[4].state, kSlotFree) << c.path;
  }
  EXPECT_EQ(Run("EntryMidiFile", Open(4, midi)), kNoError);
  EXPECT_EQ(sound.slot[4].state, kSlotOpen);
}

// Files beyond the bounds are refused when opened, before they are read: a wave file larger than
// 256 MiB (a sparse one, which costs the test nothing), a wave at 1 sample a second (which the mixer
// would have grown to hundreds of megabytes), and a MIDI file that would play for 140 years.
TEST_F(SlotCommandsTest, SoundFilesBeyondTheBoundsAreRefused) {
  std::vector<uint8_t> header = ToneWave(0.01);
  header.resize(44);
  const std::string huge = File("huge.wav", header);
  // Growing the 44-byte header to 3 GiB leaves a sparse file, so its size is far beyond the bound
  // while the disk holds only the header.
  std::filesystem::resize_file(huge, uint64_t{3} << 30);
  std::vector<uint8_t> slow = ToneWave(1, 440, 25000);  // 25000 frames
  // Bytes 24 to 27 of the canonical 44-byte header hold the little-endian sample rate.
  slow[24] = 1, slow[25] = slow[26] = slow[27] = 0;     // at 1 a second
  const std::string endless = File("endless.mid", MidiFile({{0x00, 0xFF, 0x51, 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                             0x7F, 0x90, 60, 100, 0x00, 0xFF, 0x2F, 0x00}},
                                                           1));
  struct Case {
    const char* command;
    std::string path;
    uint8_t error;
  } cases[] = {
      {"EntryWaveFile", huge, kErrWaveFileOpen},
      {"EntryWaveFile", File("slow.wav", slow), kErrWaveFileOpen},
      {"EntryMidiFile", endless, kErrMidiFileOpen},
  };
  for (const Case& c : cases) {
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(Run(c.command, Open(5, c.path)), c.error) << c.path;
    // Each refusal must come back within a second, which it could not do if the whole file were
    // read or decoded first.
    EXPECT_LT(Clock::now() - start, 1s) << c.path;
    EXPECT_EQ(sound.slot[5].state, kSlotFree) << c.path;
  }
}

TEST_F(SlotCommandsTest, FileNamesPassThroughTextResolutionAtRunTimeAndInCreate) {
  // `host.stands` maps the quoted name to the real path; the device log shows the resolved path
  // for both the run-time and the create-time open.
  host.stands["ID_wave"] = longWave;
  EXPECT_EQ(Run("EntryWaveFile", "1,\"ID_wave\""), kNoError);
  EXPECT_EQ(RunCreate("EntryWaveFile", "2,\"ID_wave\""), kNoError);
  EXPECT_EQ(device->Requests(), (std::vector<std::string>{"open 1 wave " + longWave, "open 2 wave " + longWave}));
}

// Each step's expected state is checked right after it, and the device requests are compared as a
// whole at the end.
TEST_F(SlotCommandsTest, PauseSoundTogglesAndStopSoundReturnsToOpen) {
  ASSERT_EQ(Run("EntryWaveFile", Open(3, longWave)), kNoError);
  const size_t requests = device->Requests().size();
  const struct Step {
    const char* command;
    const char* args;
    int32_t state;
  } steps[] = {
      {"PlaySound", "3,0", kSlotPlaying}, {"PauseSound", "3", kSlotOpen},    {"PauseSound", "3", kSlotPlaying},
      {"StopSound", "3", kSlotOpen},      {"PauseSound", "3", kSlotPlaying},  // an open slot is resumed
      {"StopSound", "3", kSlotOpen},      {"StopSound", "3", kSlotOpen},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(Run(step.command, step.args), kNoError) << step.command;
    EXPECT_EQ(sound.slot[3].state, step.state) << step.command;
  }
  // Resuming an open slot sends "resume", and StopSound on an already open slot still sends
  // "stop".
  EXPECT_EQ(RequestsSince(requests),
            (std::vector<std::string>{"play 3", "pause 3", "resume 3", "stop 3", "resume 3", "stop 3", "stop 3"}));
}

// The pause lasts 500 ms, longer than the 0.3 s wave, so a device that kept counting time while
// paused would have ended the play.
TEST_F(SlotCommandsTest, APausedSoundHoldsItsRemainingLength) {
  ASSERT_EQ(Run("EntryWaveFile", Open(3, shortWave)), kNoError);
  ASSERT_EQ(Run("PlaySound", "3,0"), kNoError);
  ASSERT_EQ(Run("PauseSound", "3"), kNoError);
  std::this_thread::sleep_for(500ms);
  // A nonzero `CurrentPlay` means the slot's play is still pending on the device.
  EXPECT_NE(device->CurrentPlay(3), 0u) << "a paused sound ended";
  ASSERT_EQ(Run("PauseSound", "3"), kNoError);
  // After the resume, exactly one completion notice arrives within a second.
  EXPECT_EQ(DeliverNotices(1000ms, 1), 1);
}

// After a single play ends, the slot stays kSlotPlaying, and PauseSound still sends "pause 3" and
// moves it to kSlotOpen.
TEST_F(SlotCommandsTest, ASoundPlayedOnceStaysPlayingAfterItsEnd) {
  ASSERT_EQ(Run("EntryWaveFile", Open(3, longWave)), kNoError);
  ASSERT_EQ(Run("PlaySound", "3,0"), kNoError);
  EndAndDeliver(3);
  EXPECT_EQ(sound.slot[3].state, kSlotPlaying);
  const size_t requests = device->Requests().size();
  EXPECT_EQ(Run("PauseSound", "3"), kNoError);
  EXPECT_EQ(RequestsSince(requests), (std::vector<std::string>{"pause 3"}));
  EXPECT_EQ(sound.slot[3].state, kSlotOpen);
}

TEST_F(SlotCommandsTest, ALoopStartsAgainFromTheBeginningEachTimeItEnds) {
  ASSERT_EQ(Run("EntryWaveFile", Open(3, longWave)), kNoError);
  ASSERT_EQ(Run("PlaySound", "3,1"), kNoError);
  // Three rounds show that the restart repeats; each end must send a seek followed by a play, and
  // the slot must keep a play on the device.
  for (int round = 0; round < 3; ++round) {
    const size_t requests = device->Requests().size();
    EndAndDeliver(3);
    EXPECT_EQ(RequestsSince(requests), (std::vector<std::string>{"seek 3", "play 3"})) << round;
    EXPECT_EQ(sound.slot[3].state, kSlotPlaying);
    EXPECT_NE(device->CurrentPlay(3), 0u);
  }
}

TEST_F(SlotCommandsTest, OnlyTheSlotStartedLastLoops) {
  ASSERT_EQ(Run("EntryWaveFile", Open(3, longWave)), kNoError);
  ASSERT_EQ(Run("EntryWaveFile", Open(4, longWave)), kNoError);
  ASSERT_EQ(Run("PlaySound", "3,1"), kNoError);
  ASSERT_EQ(Run("PlaySound", "4,0"), kNoError);
  size_t requests = device->Requests().size();
  // Slot 3's loop was overtaken by slot 4's later start, so its end sends nothing.
  EndAndDeliver(3);  // the first loop ends and stays ended
  EndAndDeliver(4);
  EXPECT_TRUE(RequestsSince(requests).empty());

  ASSERT_EQ(Run("PlaySound", "3,1"), kNoError);
  ASSERT_EQ(Run("PlaySound", "4,1"), kNoError);
  requests = device->Requests().size();
  // Slot 4 was started last in loop mode, so only its end restarts it.
  EndAndDeliver(3);  // the end of slot 3 does not throw slot 4 back to its start
  EXPECT_TRUE(RequestsSince(requests).empty());
  EndAndDeliver(4);
  EXPECT_EQ(RequestsSince(requests), (std::vector<std::string>{"seek 4", "play 4"}));
}

TEST_F(SlotCommandsTest, ASoundStartedFromADialogBoxDoesNotLoop) {
  ASSERT_EQ(Run("EntryWaveFile", Open(3, longWave)), kNoError);
  ASSERT_EQ(Run("EntryWaveFile", Open(4, longWave)), kNoError);
  // A play started from the dialog window is not looped when it ends, even though it is the latest
  // play and completionSlot names slot 3.
  ASSERT_EQ(Run("PlaySound", "4,1", mainWindow), kNoError);
  ASSERT_EQ(Run("PlaySound", "3,1", dialogWindow), kNoError);
  const size_t requests = device->Requests().size();
  EndAndDeliver(3);
  EndAndDeliver(4);  // nor does the main window's notice restart it
  EXPECT_TRUE(RequestsSince(requests).empty());
  EXPECT_EQ(sound.completionSlot, 3);
}

TEST_F(SlotCommandsTest, ANoticeThatArrivesLateRestartsNothing) {
  ASSERT_EQ(Run("EntryWaveFile", Open(3, longWave)), kNoError);
  // The notice is popped before the intervening command and delivered after it, so it refers to a
  // play the command already stopped, paused or replaced.
  for (const char* meanwhile : {"StopSound", "PauseSound", "PlaySound"}) {
    ASSERT_EQ(Run("PlaySound", "3,1"), kNoError);
    device->FinishNow(3);
    SoundNotice notice;
    ASSERT_TRUE(notices.Pop(notice, 1000ms));
    ASSERT_EQ(Run(meanwhile, meanwhile == std::string("PlaySound") ? "3,1" : "3"), kNoError);
    const size_t requests = device->Requests().size();
    OnSoundNotice(notice, mainWindow);
    EXPECT_TRUE(RequestsSince(requests).empty()) << meanwhile;
  }
}

TEST_F(SlotCommandsTest, ARefusedRestartLeavesTheSlotOpenAndEndsTheLoop) {
  ASSERT_EQ(Run("EntryWaveFile", Open(3, longWave)), kNoError);
  ASSERT_EQ(Run("PlaySound", "3,1"), kNoError);
  device->FinishNow(3);
  SoundNotice notice;
  ASSERT_TRUE(notices.Pop(notice, 1000ms));
  // Closing the slot behind the commands' back makes the restart fail, so the loop must end with
  // the slot open and no completion slot set.
  device->Close(3);  // the device no longer plays the slot
  OnSoundNotice(notice, mainWindow);
  EXPECT_EQ(sound.slot[3].state, kSlotOpen);
  EXPECT_EQ(sound.completionSlot, -1);
}

TEST_F(SlotCommandsTest, ModeMinusOneReturnsWhenTheSoundHasEnded) {
  const std::string midi = File("tune.mid", OneNoteMidi(48));  // 0.25 s
  ASSERT_EQ(Run("EntryWaveFile", Open(3, shortWave)), kNoError);
  ASSERT_EQ(Run("EntryMidiFile", Open(4, midi)), kNoError);
  // Each wait must last at least the sound's length, less 10 ms of tolerance, and end within half
  // a second after it.
  for (const auto& [args, seconds] : {std::pair{"3,-1", 0.3}, std::pair{"4,-1", 0.25}}) {
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(Run("PlaySound", args), kNoError);
    const double waited = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_GE(waited, seconds - 0.01) << args;
    EXPECT_LT(waited, seconds + 0.5) << args;
  }
  // A waited play leaves the slot playing, with kPlayWait as its mode and as the completion slot,
  // yet sends no notice.
  EXPECT_EQ(sound.slot[4].state, kSlotPlaying);
  EXPECT_EQ(sound.slot[4].playMode, kPlayWait);
  EXPECT_EQ(sound.completionSlot, 4);
  EXPECT_EQ(DeliverNotices(100ms), 0) << "a waited play sends no notice";
}

// A wave whose header claims 1 byte a second is waited for as long as its samples play.
TEST_F(SlotCommandsTest, ModeMinusOneWaitsForTheSamplesNotTheHeadersClaims) {
  std::vector<uint8_t> claims = ToneWave(0.3);
  // Bytes 28 to 29 and 30 to 31 hold the byte rate; set to 1, it would stretch the wait far past a
  // second if the length came from it.
  claims[28] = 1, claims[29] = claims[30] = claims[31] = 0;  // bytes per second
  ASSERT_EQ(Run("EntryWaveFile", Open(3, File("claims.wav", claims))), kNoError);
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(Run("PlaySound", "3,-1"), kNoError);
  EXPECT_LT(Clock::now() - start, 1s);
}

// The host takes in window events while a sound is waited for; a close request it reports ends the
// wait, and what it held back is handed over once.
TEST_F(SlotCommandsTest, ACloseRequestTheHostReportsEndsAWait) {
  ASSERT_EQ(Run("EntryWaveFile", Open(3, longWave)), kNoError);
  int looks = 0, handOvers = 0;
  const Clock::time_point start = Clock::now();
  // `whileWaiting` is called on each look during the wait, and returning true on the fifth look
  // ends it; `afterWaiting` must then run exactly once.
  sound.whileWaiting = [&] { return ++looks == 5; };
  sound.afterWaiting = [&] { ++handOvers; };
  EXPECT_EQ(Run("PlaySound", "3,-1"), kNoError);
  sound.whileWaiting = nullptr;
  sound.afterWaiting = nullptr;
  EXPECT_LT(Clock::now() - start, 2s);
  EXPECT_EQ(looks, 5);
  EXPECT_EQ(handOvers, 1);
}

TEST_F(SlotCommandsTest, TheHostCanEndAWaitFromAnotherThread) {
  ASSERT_EQ(Run("EntryWaveFile", Open(3, longWave)), kNoError);
  std::thread deadline([] {
    std::this_thread::sleep_for(100ms);
    // The flag is set from a second thread 100 ms in, and the 30-second wave's wait must end well
    // before its length.
    sound.abortWaits = true;
  });
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(Run("PlaySound", "3,-1"), kNoError);
  deadline.join();
  EXPECT_LT(Clock::now() - start, 2s);
}

// The device is gone after the release, so this one writes down its requests as it goes.
class ClosingDevice : public NullDevice {
 public:
  // `last` must outlive the device, since the destructor writes through it once the release has
  // destroyed the device.
  explicit ClosingDevice(std::vector<std::string>* last) : last_(last) {}
  ~ClosingDevice() override { *last_ = Requests(); }

 private:
  std::vector<std::string>* last_;
};

TEST_F(SlotCommandsTest, ReleaseClosesEveryOpenSlotAndFreesThem) {
  std::vector<std::string> last;
  // This replaces the fixture's device, so the log of the release can still be read after the
  // device is destroyed.
  sound.device = std::make_unique<ClosingDevice>(&last);
  ASSERT_EQ(Run("EntryWaveFile", Open(1, longWave)), kNoError);
  ASSERT_EQ(Run("EntryWaveFile", Open(30, longWave)), kNoError);
  ASSERT_EQ(Run("PlaySound", "30,1"), kNoError);
  ReleaseSound();
  // The release closes open slots in slot order, whether playing or not, and then sends "image
  // stop" as the last request.
  EXPECT_EQ(std::vector<std::string>(last.end() - 3, last.end()),
            (std::vector<std::string>{"close 1", "close 30", "image stop"}));
  // Every slot is free afterwards, no completion slot remains and the device pointer is cleared.
  EXPECT_TRUE(
      std::all_of(sound.slot.begin(), sound.slot.end(), [](const SoundSlot& s) { return s.state == kSlotFree; }));
  EXPECT_EQ(sound.completionSlot, -1);
  EXPECT_EQ(sound.device, nullptr);
}

}  // namespace
}  // namespace rokuro::testing
