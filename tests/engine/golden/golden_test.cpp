// The golden corpus: what the engine did with each generated script, recorded once and replayed.
// digests.txt holds one digest per seed; samples.txt holds a few whole transcripts to read and diff.
// To record again (only when a change of behaviour is intended): ROKURO_GOLDEN_RECORD=1 golden_tests
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "golden_run.h"
#include "golden_script.h"

namespace rokuro::golden {
namespace {

constexpr uint64_t kScripts = 30000;
const uint64_t kSampleSeeds[] = {0, 1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144};

std::string DigestsPath() { return std::string(GOLDEN_DIR) + "/digests.txt"; }
std::string SamplesPath() { return std::string(GOLDEN_DIR) + "/samples.txt"; }

// 32 bits of the digest, as eight hex digits.
std::string Short(uint64_t digest) {
  char text[12];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>((digest >> 32) ^ digest));
  return text;
}

// Bytes outside printable ASCII as \xHH, and the backslash doubled, so that samples stay text.
std::string Escaped(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if ((u < 0x20 && c != '\n') || u >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", u);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

std::string Sample(uint64_t seed) {
  const std::string script = GoldenScript(seed);
  return "=== seed " + std::to_string(seed) + "\n" + Escaped(script) + "\n--- transcript" +
         Escaped(Transcript(script)) + "=== end\n";
}

void Record() {
  std::ofstream digests(DigestsPath());
  digests << "# golden corpus: one digest of the transcript per seed, seeds 0 to " << kScripts - 1 << "\n";
  std::vector<std::pair<double, uint64_t>> slowest;
  for (uint64_t seed = 0; seed < kScripts; ++seed) {
    const auto start = std::chrono::steady_clock::now();
    digests << Short(Digest(Transcript(GoldenScript(seed)))) << "\n";
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    slowest.emplace_back(seconds, seed);
  }
  std::sort(slowest.rbegin(), slowest.rend());
  for (size_t i = 0; i < 5 && i < slowest.size(); ++i) {
    std::printf("slow seed %llu: %.3f s\n", static_cast<unsigned long long>(slowest[i].second), slowest[i].first);
  }
  std::ofstream samples(SamplesPath());
  for (const uint64_t seed : kSampleSeeds) samples << Sample(seed);
}

std::vector<std::string> ReadDigests() {
  std::ifstream in(DigestsPath());
  std::vector<std::string> digests;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') digests.push_back(line);
  }
  return digests;
}

TEST(GoldenCorpus, SamplesReplayExactly) {
  if (std::getenv("ROKURO_GOLDEN_RECORD")) Record();
  std::ifstream in(SamplesPath());
  std::stringstream recorded;
  recorded << in.rdbuf();
  std::string replayed;
  for (const uint64_t seed : kSampleSeeds) replayed += Sample(seed);
  EXPECT_EQ(replayed, recorded.str());
}

TEST(GoldenCorpus, EveryScriptReplaysItsDigest) {
  const std::vector<std::string> digests = ReadDigests();
  ASSERT_EQ(digests.size(), kScripts) << "missing or short " << DigestsPath();
  int differences = 0;
  for (uint64_t seed = 0; seed < kScripts; ++seed) {
    const std::string script = GoldenScript(seed);
    const std::string transcript = Transcript(script);
    if (Short(Digest(transcript)) == digests[seed]) continue;
    if (++differences <= 5) {
      ADD_FAILURE() << "seed " << seed << " does something else now\nscript: " << Escaped(script)
                    << "\ntranscript:" << Escaped(transcript);
    }
  }
  EXPECT_EQ(differences, 0);
}

}  // namespace
}  // namespace rokuro::golden
