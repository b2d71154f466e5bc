// Wave buffers: their images, the signed samples, the errors in their order, the player, and the
// saved image as an independent reader sees it.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/error_number.h"
#include "engine/evaluator.h"
#include "files/byte_file.h"
#include "sound/wave_buffers.h"
#include "sound_fixture.h"
#include "tests/save_faults.h"

namespace rokuro::testing {
namespace {

using namespace std::chrono_literals;

// Adds to the sound fixture the reading of a buffer's raw image and of one sample through the
// script's own GetWaveBuf command.
class WaveBufferCommandsTest : public SoundTest {
 protected:
  void TearDown() override {
    // The byte file is closed before the base teardown removes the folder, so no test leaves it
    // open on a file inside that folder.
    CloseByteFile();
    SoundTest::TearDown();
  }

  // Only for names the test has just made, since the pointer from FindWaveBuffer is used without a
  // check.
  const std::vector<uint8_t>& Image(const char* name) { return FindWaveBuffer(name)->image; }

  // A failed GetWaveBuf is reported here, and the value then returned is whatever the last
  // successful command left.
  double Get(const std::string& args) {
    EXPECT_EQ(Run("GetWaveBuf", args), kNoError) << args;
    return lastValue;
  }
};

TEST_F(WaveBufferCommandsTest, TheHeaderOfTheSmallestAndTheLargestBuffer) {
  ASSERT_EQ(RunCreate("WaveBuf", "\"one\",1"), kNoError);
  ASSERT_EQ(RunCreate("WaveBuf", "\"most\",65535"), kNoError);
  // An 8-bit mono PCM header at 22050 (0x5622) frames a second, one byte a frame; the RIFF size is
  // 36 plus the data size, so 37 for a single sample.
  const std::vector<uint8_t> header = {'R', 'I', 'F', 'F', 37, 0, 0,   0,   'W', 'A',  'V',  'E', 'f', 'm',  't',
                                       ' ', 16,  0,   0,   0,  1, 0,   1,   0,   0x22, 0x56, 0,   0,   0x22, 0x56,
                                       0,   0,   1,   0,   8,  0, 'd', 'a', 't', 'a',  1,    0,   0,   0};
  std::vector<uint8_t> one = header;
  one.push_back(100);
  EXPECT_EQ(Image("one"), one);
  const std::vector<uint8_t>& most = Image("most");
  // 44 header bytes plus 65535 samples; the RIFF size 36 + 65535 = 65571 is 0x10023, and the data
  // size is 0xFFFF, both little-endian.
  ASSERT_EQ(most.size(), 65579u);
  EXPECT_EQ(std::vector<uint8_t>(most.begin() + 4, most.begin() + 8), (std::vector<uint8_t>{0x23, 0x00, 0x01, 0x00}));
  EXPECT_EQ(std::vector<uint8_t>(most.begin() + 40, most.begin() + 44), (std::vector<uint8_t>{0xFF, 0xFF, 0x00, 0x00}));
  EXPECT_EQ(std::vector<uint8_t>(most.begin() + 8, most.begin() + 40),
            std::vector<uint8_t>(header.begin() + 8, header.begin() + 40));
}

TEST_F(WaveBufferCommandsTest, NewSamplesAreRunsOfTwentyAndReadBackSigned) {
  ASSERT_EQ(RunCreate("WaveBuf", "\"b\",65535"), kNoError);
  // A new buffer holds alternating runs of twenty samples: 0 to 19 hold 100, 20 to 39 hold 127, 40
  // holds 100 again, and so on to the last index.
  for (const auto& [index, value] : {std::pair{0, 100}, {19, 100}, {20, 127}, {39, 127}, {40, 100}, {65534, 100}}) {
    EXPECT_EQ(Get("\"b\"," + std::to_string(index)), value) << index;
  }
  // A value is stored as its two's-complement byte, so -1 becomes 255 and -128 becomes 128, and
  // each is read back as the signed value.
  for (const auto& [value, byte] : {std::pair{-1, 255}, {-128, 128}, {127, 127}, {0, 0}}) {
    ASSERT_EQ(Run("SetWaveBuf", "\"b\",7," + std::to_string(value)), kNoError);
    EXPECT_EQ(Image("b")[44 + 7], byte) << value;
    EXPECT_EQ(Get("\"b\",7"), value);
  }
  FindWaveBuffer("b")->image[44 + 8] = 200;
  // The byte 200 reads as 200 - 256 = -56, so the expression gives -55.
  EXPECT_EQ(Evaluate(nullptr, "GetWaveBuf(\"b\",8)+1"), -55);  // also a value function
}

TEST_F(WaveBufferCommandsTest, ErrorsComeInTheirOrder) {
  ASSERT_EQ(RunCreate("WaveBuf", "\"b\",10"), kNoError);
  struct Case {
    const char* command;
    const char* args;
    uint8_t error;
  } cases[] = {
      {"SetWaveBuf", "\"b\",-1,0", kErrRange},
      {"SetWaveBuf", "\"none\",-1,0", kErrRange},
      {"SetWaveBuf", "\"none\",0,128", kErrRange},
      {"SetWaveBuf", "\"b\",0,-129", kErrRange},
      {"SetWaveBuf", "\"none\",0,0", kErrNoWaveBuffer},
      {"SetWaveBuf", "\"b\",10,0", kErrWavePosition},
      {"SetWaveBuf", "\"b\",9,0", kNoError},
      {"GetWaveBuf", "\"none\",-1", kErrRange},
      {"GetWaveBuf", "\"none\",10", kErrNoWaveBuffer},
      {"GetWaveBuf", "\"b\",10", kErrWavePosition},
      {"GetWaveBuf", "\"b\",1000000", kErrWavePosition},
      {"PlayWaveBuf", "\"none\",2", kErrRange},
      {"PlayWaveBuf", "\"b\",-2", kErrRange},
      {"PlayWaveBuf", "\"none\",0", kNoError},  // an unknown name plays nothing, silently
      {"SaveWaveBuf", "\"none\"", kErrNoOpenFile},
      {"SaveWaveBuf", "\"b\"", kErrNoOpenFile},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.command, c.args), c.error) << c.command << "(" << c.args << ")";
  // None of the failed commands, nor the play of an unknown name, asked the device for anything.
  EXPECT_TRUE(device->Requests().empty());

  ASSERT_TRUE(OpenByteFile((folder / "out.wav").string(), ByteFileMode::kWrite));
  EXPECT_EQ(Run("SaveWaveBuf", "\"none\""), kErrNoWaveBuffer);
}

TEST_F(WaveBufferCommandsTest, WaveBufTakesItsSizeAndAtMost32Buffers) {
  // Sizes run from 1 to 65535.
  for (const char* size : {"0", "65536", "-1"})
    EXPECT_EQ(RunCreate("WaveBuf", std::string("\"x\",") + size), kErrWaveBufferSize);
  EXPECT_TRUE(waveBuffers.buffers.empty());
  for (int i = 0; i < 32; ++i) ASSERT_EQ(RunCreate("WaveBuf", "\"b" + std::to_string(i) + "\",5"), kNoError);
  // With 32 buffers made, even a size that would be refused gives the count error.
  EXPECT_EQ(RunCreate("WaveBuf", "\"extra\",0"), kErrTooManyWaveBuffers);  // the count before the size
  EXPECT_EQ(waveBuffers.buffers.size(), 32u);
  EXPECT_EQ(runCommands.Find("WaveBuf", kStatement), nullptr);  // CREATE only
}

TEST_F(WaveBufferCommandsTest, NamesAreLiteralInCreateAndResolvedAtRunTime) {
  host.stands["ID_name"] = "tone";
  // The create section stores the name as written, unresolved; the second buffer of the same name
  // is made but lookups stop at the first.
  ASSERT_EQ(RunCreate("WaveBuf", "\"ID_name\",10"), kNoError);
  ASSERT_EQ(RunCreate("WaveBuf", "\"ID_name\",20"), kNoError);  // a repeated name is never found
  // At run time the name is resolved first, so "ID_name" becomes "tone", which no buffer has,
  // while "ID_other" becomes "ID_name" and finds the 10-sample buffer.
  EXPECT_EQ(Run("GetWaveBuf", "\"ID_name\",0"), kErrNoWaveBuffer);
  host.stands["ID_other"] = "ID_name";
  EXPECT_EQ(Run("GetWaveBuf", "\"ID_other\",9"), kNoError);
  EXPECT_EQ(Run("GetWaveBuf", "\"ID_other\",10"), kErrWavePosition);  // the first buffer of the name

  const std::string longName(40, 'n');
  ASSERT_EQ(RunCreate("WaveBuf", Quoted(longName) + ",3"), kNoError);
  // A name is kept to its first 31 characters, and the run-time lookup of the full 40-character
  // name still finds the buffer.
  EXPECT_EQ(waveBuffers.buffers.back().name.size(), 31u);
  EXPECT_EQ(Run("SetWaveBuf", Quoted(longName) + ",2,5"), kNoError);
}

TEST_F(WaveBufferCommandsTest, ThePlayerTakesThreeModesAndStopsOnlyItself) {
  // 2205 samples at 22050 a second last 0.1 s.
  ASSERT_EQ(RunCreate("WaveBuf", "\"tenth\",2205"), kNoError);  // 0.1 s
  ASSERT_EQ(Run("EntryWaveFile", "3," + Quoted(File("a.wav", ToneWave(30, 440, 8000)))), kNoError);
  ASSERT_EQ(Run("PlaySound", "3,0"), kNoError);
  device->ForgetRequests();
  ASSERT_EQ(Run("PlayWaveBuf", "\"tenth\",1"), kNoError);
  ASSERT_EQ(Run("PlayWaveBuf", "\"tenth\",0"), kNoError);
  ASSERT_EQ(Run("StopWaveBuf", ""), kNoError);
  // Mode 1 loops, 0 plays once, and StopWaveBuf stops the image while the slot's 30-second tone
  // keeps playing.
  EXPECT_EQ(device->Requests(), (std::vector<std::string>{"image loop", "image once", "image stop"}));
  EXPECT_NE(device->CurrentPlay(3), 0u) << "StopWaveBuf stopped a slot";

  const auto start = std::chrono::steady_clock::now();
  // Mode -1 returns only after the tenth of a second has played, so the call takes at least about
  // 100 ms.
  ASSERT_EQ(Run("PlayWaveBuf", "\"tenth\",-1"), kNoError);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, 95ms);
  EXPECT_LT(waited, 600ms);
}

// A save that runs out of room sets no error, so the script goes on; the user is told, and the file
// keeps what it held.
TEST_F(WaveBufferCommandsTest, AFailedSaveIsToldAndTheOldFileStays) {
  ASSERT_EQ(RunCreate("WaveBuf", "\"b\",100"), kNoError);
  const std::vector<uint8_t> old = {'o', 'l', 'd'};
  const std::string path = File("kept.wav", old);
  ASSERT_TRUE(OpenByteFile(path, ByteFileMode::kWrite));
  {
    // The cap is released at the end of this block, before the file is closed.
    const FileSizeCap cap(50);
    EXPECT_EQ(Run("SaveWaveBuf", "\"b\""), kNoError);
  }
  CloseByteFile();
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}), old);
  ASSERT_EQ(host.boxes.size(), 1u);
  // The single message names the file that could not be written.
  EXPECT_NE(host.boxes[0].find(path), std::string::npos);
}

TEST_F(WaveBufferCommandsTest, ASavedImageIsAWaveFileThatAnotherReaderAccepts) {
  ASSERT_EQ(RunCreate("WaveBuf", "\"b\",100"), kNoError);
  ASSERT_EQ(Run("SetWaveBuf", "\"b\",0,-128"), kNoError);
  ASSERT_EQ(Run("SetWaveBuf", "\"b\",99,-1"), kNoError);
  const std::string path = (folder / "saved.wav").string();
  ASSERT_TRUE(OpenByteFile(path, ByteFileMode::kWrite));
  ASSERT_EQ(Run("SaveWaveBuf", "\"b\""), kNoError);
  CloseByteFile();

  // Python's wave module reads the saved file; it prints the channels, sample width, rate, frame
  // count and the bytes at 0, 19, 20 and 99.
  const std::string script =
      "import sys, wave\n"
      "w = wave.open(sys.argv[1], 'rb')\n"
      "f = w.readframes(w.getnframes())\n"
      "print(w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes(), f[0], f[19], f[20], f[99])\n";
  const std::string scriptPath = File("read.py", std::vector<uint8_t>(script.begin(), script.end()));
  // Standard error is merged in, so a failure in the script shows up as a line that does not
  // match.
  FILE* reader = popen(("python3 " + scriptPath + " " + path + " 2>&1").c_str(), "r");
  ASSERT_NE(reader, nullptr);
  char line[256] = {};
  const bool got = fgets(line, sizeof line, reader) != nullptr;
  pclose(reader);
  ASSERT_TRUE(got);
  // Bytes 0 and 99 hold -128 and -1 as 128 and 255, while 19 and 20 are the untouched ends of the
  // first two runs.
  EXPECT_STREQ(line, "1 1 22050 100 128 100 127 255\n");
}

}  // namespace
}  // namespace rokuro::testing
