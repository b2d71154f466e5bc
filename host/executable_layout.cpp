// The ELF header, the program headers and the section headers, in either class (32 or 64 bits) and
// either byte order; every extent they name is checked against the file before it is trusted.
#include "host/executable_layout.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace rokuro {

namespace {

constexpr std::array<char, 4> kElfMagic = {'\x7f', 'E', 'L', 'F'};
constexpr uint32_t kNoBits = 8;                  // a section that takes no bytes of the file
constexpr uint64_t kMostHeaders = 1 << 20;       // far more sections or segments than a linker makes
constexpr uint64_t kLongestNameTable = 1 << 20;  // section names, in bytes

// Field positions of the two classes.
struct ElfClass {
  uint64_t headerSize;
  uint64_t phoff, shoff, phentsize, phnum, shentsize, shnum, shstrndx;  // in the ELF header
  uint64_t shType, shOffset, shSize, shLink, shName;                    // in a section header
  uint64_t phOffset, phFileSize;                                        // in a program header
  int word;                                                             // bytes of an address or offset
  uint64_t sectionHeaderSize, programHeaderSize;                        // the least a header may take
};
constexpr ElfClass kElf32 = {52, 28, 32, 42, 44, 46, 48, 50, 4, 16, 20, 24, 0, 4, 16, 4, 40, 32};
constexpr ElfClass kElf64 = {64, 32, 40, 54, 56, 58, 60, 62, 4, 24, 32, 40, 0, 8, 32, 8, 64, 56};

class Fields {
 public:
  Fields(std::span<const char> bytes, bool bigEndian) : bytes_(bytes), bigEndian_(bigEndian) {}
  uint64_t At(uint64_t offset, int size) const {
    uint64_t value = 0;
    for (int i = 0; i < size; ++i) {
      const int index = bigEndian_ ? i : size - 1 - i;
      value = value << 8 | static_cast<unsigned char>(bytes_[offset + static_cast<uint64_t>(index)]);
    }
    return value;
  }

 private:
  std::span<const char> bytes_;
  bool bigEndian_;
};

// `count` entries of `entrySize` bytes at `offset`, when the file holds them all.
std::optional<std::vector<char>> ReadTable(const ReadFileAt& read, uint64_t fileSize, uint64_t offset, uint64_t count,
                                           uint64_t entrySize) {
  if (count == 0) return std::vector<char>();
  if (count > kMostHeaders || offset > fileSize || count * entrySize > fileSize - offset) return std::nullopt;
  std::vector<char> table(count * entrySize);
  if (!read(offset, table)) return std::nullopt;
  return table;
}

// End of an extent, or nothing when it wraps round.
std::optional<uint64_t> EndOf(uint64_t offset, uint64_t size) {
  if (size > UINT64_MAX - offset) return std::nullopt;
  return offset + size;
}

}  // namespace

std::optional<ExecutableLayout> ReadExecutableLayout(uint64_t fileSize, const ReadFileAt& read, std::string& problem) {
  std::array<char, 64> header{};
  if (fileSize < 16 || !read(0, std::span(header).first(16)) ||
      !std::equal(kElfMagic.begin(), kElfMagic.end(), header.begin())) {
    problem = "it is no executable program (no ELF header)";
    return std::nullopt;
  }
  const char elfClass = header[4], order = header[5];
  if ((elfClass != 1 && elfClass != 2) || (order != 1 && order != 2)) {
    problem = "its ELF header is malformed";
    return std::nullopt;
  }
  const ElfClass& c = elfClass == 1 ? kElf32 : kElf64;
  if (fileSize < c.headerSize || !read(0, std::span(header).first(c.headerSize))) {
    problem = "the file ends inside its ELF header (it was cut short)";
    return std::nullopt;
  }
  const Fields elf(header, order == 2);
  const uint64_t phoff = elf.At(c.phoff, c.word), shoff = elf.At(c.shoff, c.word);
  const uint64_t phentsize = elf.At(c.phentsize, 2), phnum = elf.At(c.phnum, 2);
  const uint64_t shentsize = elf.At(c.shentsize, 2);
  uint64_t shnum = elf.At(c.shnum, 2), shstrndx = elf.At(c.shstrndx, 2);
  if ((phnum > 0 && phentsize < c.programHeaderSize) || (shoff > 0 && shentsize < c.sectionHeaderSize)) {
    problem = "its ELF header is malformed";
    return std::nullopt;
  }

  // With many sections the count and the names' index live in the first section header.
  if (shoff > 0 && (shnum == 0 || shstrndx == 0xFFFF)) {
    const std::optional<std::vector<char>> first = ReadTable(read, fileSize, shoff, 1, shentsize);
    if (!first) {
      problem = "the file ends before its section headers do (it was cut short)";
      return std::nullopt;
    }
    const Fields zero(*first, order == 2);
    if (shnum == 0) shnum = zero.At(c.shSize, c.word);
    if (shstrndx == 0xFFFF) shstrndx = zero.At(c.shLink, 4);
  }
  const std::optional<std::vector<char>> programs = ReadTable(read, fileSize, phoff, phnum, phentsize);
  const std::optional<std::vector<char>> sections = ReadTable(read, fileSize, shoff, shoff > 0 ? shnum : 0, shentsize);
  if (!programs || !sections) {
    problem = "the file ends before its headers do (it was cut short)";
    return std::nullopt;
  }

  ExecutableLayout layout;
  std::optional<uint64_t> end = c.headerSize;
  const auto extend = [&end](std::optional<uint64_t> to) {
    end = end && to ? std::optional(std::max(*end, *to)) : std::nullopt;
  };
  if (phnum > 0) extend(EndOf(phoff, phnum * phentsize));
  if (shoff > 0) extend(EndOf(shoff, shnum * shentsize));
  const Fields program(*programs, order == 2);
  for (uint64_t i = 0; i < phnum; ++i) {
    extend(EndOf(program.At(i * phentsize + c.phOffset, c.word), program.At(i * phentsize + c.phFileSize, c.word)));
  }
  const Fields section(*sections, order == 2);
  const uint64_t sectionCount = shoff > 0 ? shnum : 0;
  for (uint64_t i = 0; i < sectionCount; ++i) {
    if (section.At(i * shentsize + c.shType, 4) == kNoBits) continue;
    extend(EndOf(section.At(i * shentsize + c.shOffset, c.word), section.At(i * shentsize + c.shSize, c.word)));
  }
  if (!end || *end > fileSize) {
    problem = "the file ends before its executable part does (it was cut short)";
    return std::nullopt;
  }
  layout.end = *end;

  // The mark: a section of that name, found through the table of section names.
  if (shstrndx < sectionCount) {
    const uint64_t namesAt = section.At(shstrndx * shentsize + c.shOffset, c.word);
    const uint64_t namesSize = section.At(shstrndx * shentsize + c.shSize, c.word);
    const bool inFile = namesAt <= fileSize && namesSize <= fileSize - namesAt;
    std::vector<char> names(inFile ? std::min(namesSize, kLongestNameTable) : 0);
    if (inFile && namesSize <= kLongestNameTable && !names.empty() && read(namesAt, names)) {
      for (uint64_t i = 0; i < sectionCount && !layout.runtimeMark; ++i) {
        const uint64_t name = section.At(i * shentsize + c.shName, 4);
        if (name >= names.size()) continue;
        const size_t length = strnlen(names.data() + name, names.size() - name);
        layout.runtimeMark = std::string_view(names.data() + name, length) == kRuntimeSectionName;
      }
    }
  }
  return layout;
}

}  // namespace rokuro
