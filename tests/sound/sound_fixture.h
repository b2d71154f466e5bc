// A fixture for the sound commands: a fresh engine and sound state on the silent device, a folder for
// test sounds, and completion notices handed to the test as the host's queued call would hand them.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/call.h"
#include "engine/command_table.h"
#include "engine/engine_state.h"
#include "sound/null/null_device.h"
#include "sound/slot_commands.h"
#include "sound/sound_commands.h"
#include "sound/sound_lifecycle.h"
#include "sound/sound_state.h"
#include "test_sounds.h"

namespace rokuro::testing {

// Texts named in `stands` resolve to their text, as a single-line edit box's name would.
class ResolvingHost : public QuietHost {
 public:
  std::map<std::string, std::string, std::less<>> stands;
  std::string ResolveText(Window*, std::string_view text) override {
    const auto found = stands.find(text);
    return found != stands.end() ? found->second : std::string(text);
  }
  void ShowMessage(Window*, std::string_view text, std::string_view, MessageIcon) override { boxes.emplace_back(text); }
  std::vector<std::string> boxes;
};

// Notices from the device's thread, waiting for the test's thread.
class NoticeQueue {
 public:
  void Push(const SoundNotice& notice) {
    {
      std::lock_guard lock(mutex_);
      notices_.push_back(notice);
    }
    arrived_.notify_all();
  }
  bool Pop(SoundNotice& out, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    if (!arrived_.wait_for(lock, timeout, [this] { return !notices_.empty(); })) return false;
    out = notices_.front();
    notices_.pop_front();
    return true;
  }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<SoundNotice> notices_;
};

class SoundTest : public ::testing::Test {
 protected:
  ResolvingHost host;
  std::filesystem::path folder;
  NoticeQueue notices;
  // Stand-ins for the main window and a dialog box; the sound commands never look inside a window.
  Window* const mainWindow = reinterpret_cast<Window*>(&windowTags_[0]);
  Window* const dialogWindow = reinterpret_cast<Window*>(&windowTags_[1]);

  void SetUp() override {
    char name[] = "/tmp/sound_test_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder = name;
    ResetEngine("CREATE{}", &host);
    ClearCommandTables();
    RegisterSoundCommands();
    ResetSound();
    UseDevice();
    sound.notify = [this](const SoundNotice& notice) { notices.Push(notice); };
  }

  void TearDown() override {
    ResetSound();
    sound.notify = nullptr;
    sound.openDevice = nullptr;
    std::filesystem::remove_all(folder);
  }

  // The device the commands use: a fresh silent one unless the test says otherwise.
  virtual void UseDevice() {
    auto silent = std::make_unique<NullDevice>();
    device = silent.get();
    sound.device = std::move(silent);
  }

  // What the command last run by Run gave as a value function.
  double lastValue = 0;

  // Runs a statement of a run-time section (or of CREATE) from a window; the error number it leaves.
  uint8_t Run(std::string_view name, std::string_view args, Window* window = nullptr) {
    engine.errorNumber = 0;
    const CommandHandler handler = runCommands.Find(name, kStatement);
    EXPECT_NE(handler, nullptr) << name;
    if (handler) lastValue = CallHandler(handler, window ? window : mainWindow, args);
    return engine.errorNumber;
  }
  uint8_t RunCreate(std::string_view name, std::string_view args) {
    engine.errorNumber = 0;
    const CommandHandler handler = createCommands.Find(name, kStatement);
    EXPECT_NE(handler, nullptr) << name;
    if (handler) CallHandler(handler, nullptr, args);
    return engine.errorNumber;
  }

  std::string File(const std::string& name, const std::vector<uint8_t>& bytes) {
    return WriteFile(folder / name, bytes);
  }
  static std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

  // Hands each notice that arrives within `wait` of the one before to the main window's handling, as
  // the host's queued call does, up to `most` of them; how many arrived.
  int DeliverNotices(std::chrono::milliseconds wait, int most = 1000) {
    int delivered = 0;
    SoundNotice notice;
    while (delivered < most && notices.Pop(notice, wait)) {
      OnSoundNotice(notice, mainWindow);
      ++delivered;
    }
    return delivered;
  }

  NullDevice* device = nullptr;

 private:
  char windowTags_[2] = {};
};

}  // namespace rokuro::testing
