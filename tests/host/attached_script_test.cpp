// The trailer of a script attached by `rokuro-script pack`, behind an executable whose headers say
// where it ends: found, absent, and every damaged or hostile form refused without reading outside the
// file or allocating what the trailer claims. Bytes after the executable are never "no script".
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/attached_script.h"

namespace rokuro {
namespace {

using State = AttachedScript::State;

void Put(std::string& out, size_t at, uint64_t value, int size, bool bigEndian) {
  for (int i = 0; i < size; ++i) {
    const int shift = 8 * (bigEndian ? size - 1 - i : i);
    out[at + static_cast<size_t>(i)] = static_cast<char>(value >> shift);
  }
}

// A small ELF file of either class and byte order: its header, a section of code bytes, the table of
// section names, then the section headers, which end it. `marked` adds the run-time's section.
std::string Executable(bool marked, bool elf32 = false, bool bigEndian = false) {
  const size_t header = elf32 ? 52 : 64, entry = elf32 ? 40 : 64, word = elf32 ? 4 : 8;
  const std::string code(300, '\x90');
  const std::string names = std::string("\0.text\0.shstrtab\0", 17) + std::string(kRuntimeSectionName) + '\0';
  std::string out(header, '\0');
  out.replace(0, 4,
              "\x7f"
              "ELF");
  out[4] = elf32 ? 1 : 2;
  out[5] = bigEndian ? 2 : 1;
  out[6] = 1;
  const size_t codeAt = out.size();
  out += code;
  const size_t namesAt = out.size();
  out += names;
  const size_t sections = marked ? 4 : 3;
  const size_t tableAt = out.size();
  out += std::string(sections * entry, '\0');
  // e_shoff, e_shentsize, e_shnum, e_shstrndx
  Put(out, elf32 ? 32 : 40, tableAt, static_cast<int>(word), bigEndian);
  Put(out, elf32 ? 46 : 58, entry, 2, bigEndian);
  Put(out, elf32 ? 48 : 60, sections, 2, bigEndian);
  Put(out, elf32 ? 50 : 62, 2, 2, bigEndian);
  const auto section = [&](size_t index, uint32_t name, uint32_t type, size_t at, size_t size) {
    const size_t base = tableAt + index * entry;
    Put(out, base, name, 4, bigEndian);
    Put(out, base + 4, type, 4, bigEndian);
    Put(out, base + (elf32 ? 16 : 24), at, static_cast<int>(word), bigEndian);
    Put(out, base + (elf32 ? 20 : 32), size, static_cast<int>(word), bigEndian);
  };
  section(1, 1, 1, codeAt, code.size());      // .text
  section(2, 7, 3, namesAt, names.size());    // .shstrtab
  if (marked) section(3, 17, 1, codeAt, 16);  // the run-time's mark, inside the code here
  return out;
}

const std::string kExecutable = Executable(true);

std::string Trailer(uint64_t length) {
  std::string bytes(kAttachmentMark);
  for (int i = 0; i < 8; ++i, length >>= 8) bytes += static_cast<char>(length & 0xFF);
  return bytes;
}

std::string FileWith(std::string_view bytes) {
  const std::string path =
      ::testing::TempDir() + "attached_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  return path;
}

TEST(AttachedScript, FoundBehindTheExecutable) {
  const std::string script = "CREATE{SetCaption(\"\x8e\xc0\x8d\x73\");}INIT{x=1;}";
  const AttachedScript read = ReadAttachedScript(FileWith(kExecutable + AttachmentFor(script)));
  EXPECT_EQ(read.state, State::kFound) << read.problem;
  EXPECT_EQ(read.text, script);
  EXPECT_EQ(read.executableSize, kExecutable.size());
  EXPECT_TRUE(read.runtimeMark);
}

TEST(AttachedScript, EdgesOfAWellFormedFile) {
  struct Case {
    const char* name;
    std::string file;
    State state;
    std::string text;
    uint64_t executableSize;
    bool marked;
  } cases[] = {
      {"empty script", kExecutable + AttachmentFor(""), State::kFound, "", kExecutable.size(), true},
      {"plain executable", kExecutable, State::kNone, "", kExecutable.size(), true},
      {"another program", Executable(false), State::kNone, "", Executable(false).size(), false},
      {"32 bits, big-endian", Executable(true, true, true) + AttachmentFor("INIT{}"), State::kFound, "INIT{}",
       Executable(true, true, true).size(), true},
  };
  for (const Case& c : cases) {
    const AttachedScript read = ReadAttachedScript(FileWith(c.file));
    EXPECT_EQ(read.state, c.state) << c.name << ": " << read.problem;
    EXPECT_EQ(read.text, c.text) << c.name;
    EXPECT_EQ(read.executableSize, c.executableSize) << c.name;
    EXPECT_EQ(read.runtimeMark, c.marked) << c.name;
  }
}

// Whatever lies after the executable and is no whole attachment is damage: the program must not
// start the built-in editor in place of the script it was meant to run.
TEST(AttachedScript, DamageIsNeverTakenForAPlainExecutable) {
  const std::string packed = kExecutable + AttachmentFor("INIT{x=1;}");
  std::string mark = packed;
  mark[mark.size() - 20] ^= 0x20;  // one byte of the mark
  struct Case {
    const char* name;
    std::string file;
    const char* problem;
  } cases[] = {
      {"last byte cut off", packed.substr(0, packed.size() - 1), "end mark is missing or damaged"},
      {"cut inside the script", packed.substr(0, kExecutable.size() + 3), "end mark is missing or damaged"},
      {"cut inside the executable", kExecutable.substr(0, kExecutable.size() - 10), "cut short"},
      {"a damaged mark", mark, "end mark is missing or damaged"},
      {"bytes added after it", packed + "\n", "end mark is missing or damaged"},
      {"one byte more than the file", kExecutable + "INIT{}" + Trailer(7), "claims more bytes than the file holds"},
      {"bytes before the script", kExecutable + "xINIT{}" + Trailer(6), "bytes lie between"},
      {"absurd", kExecutable + Trailer(UINT64_MAX), "claims more bytes"},
      {"wraps past the trailer", kExecutable + Trailer(UINT64_MAX - kAttachmentTrailerSize + 1), "claims more bytes"},
      {"no executable", AttachmentFor("INIT{}"), "no executable program"},
      {"empty file", "", "no executable program"},
  };
  for (const Case& c : cases) {
    const AttachedScript read = ReadAttachedScript(FileWith(c.file));
    EXPECT_EQ(read.state, State::kDamaged) << c.name;
    EXPECT_TRUE(read.text.empty()) << c.name;
    EXPECT_NE(read.problem.find(c.problem), std::string::npos) << c.name << ": " << read.problem;
  }
}

// Headers that point outside the file, or name absurd counts, are malformed, not read from.
TEST(AttachedScript, HeadersThatDoNotFitAreRefused) {
  const auto with = [](size_t at, uint64_t value, int size) {
    std::string file = kExecutable;
    Put(file, at, value, size, false);
    return file;
  };
  for (const std::string& file : {with(40, UINT64_MAX - 10, 8), with(40, kExecutable.size(), 8), with(58, 3, 2),
                                  with(60, 0xFFFF, 2), with(4, 3, 1)}) {
    const AttachedScript read = ReadAttachedScript(FileWith(file));
    EXPECT_EQ(read.state, State::kDamaged) << read.problem;
  }
}

// A file big enough to hold what the trailer claims is still refused above the limit; the file is
// sparse, so the test writes almost nothing.
TEST(AttachedScript, LengthAboveTheLimitIsDamageEvenWhenTheFileHoldsIt) {
  const std::string path = FileWith(kExecutable);
  const uint64_t length = kAttachedScriptLimit + 1;
  std::filesystem::resize_file(path, kExecutable.size() + length);
  std::ofstream(path, std::ios::binary | std::ios::app) << Trailer(length);
  const AttachedScript read = ReadAttachedScript(path);
  EXPECT_EQ(read.state, State::kDamaged);
  EXPECT_TRUE(read.text.empty());
}

TEST(AttachedScript, WhatCannotBeReadIsUnreadable) {
  EXPECT_EQ(ReadAttachedScript(::testing::TempDir() + "no such program").state, State::kUnreadable);
  EXPECT_EQ(ReadAttachedScript(::testing::TempDir()).state, State::kUnreadable);
  EXPECT_EQ(ReadAttachedScript("/dev/zero").state, State::kUnreadable);
  if (::geteuid() == 0) return;  // the superuser reads any file
  const std::string path = FileWith(kExecutable + AttachmentFor("INIT{}"));
  std::filesystem::permissions(path, std::filesystem::perms::owner_exec);
  const AttachedScript read = ReadAttachedScript(path);
  EXPECT_EQ(read.state, State::kUnreadable);
  EXPECT_FALSE(read.problem.empty());
}

}  // namespace
}  // namespace rokuro
