// A temporary folder for a test's files, with the file dialogs answered by the test: the shared part
// of the file commands' tests (tests/files) and the picture commands' tests (tests/graphics).
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "files/byte_file.h"
#include "files/file_state.h"
#include "platform/file_dialog.h"

namespace rokuro::testing {

// FILE_NAME stands for the current file name; every other text stays as written.
class FileNameHost : public QuietHost {
 public:
  std::string ResolveText(Window*, std::string_view text) override {
    return text == "FILE_NAME" ? CurrentFileName() : std::string(text);
  }
  void ShowMessage(Window*, std::string_view text, std::string_view, MessageIcon) override { boxes.emplace_back(text); }
  std::vector<std::string> boxes;
};

// A temporary folder for the files of one test, the file dialogs answered by the test, and the byte
// file and current file name forgotten before and after: shared by the file commands' tests and the
// picture commands' tests. SetUpFiles() from SetUp, TearDownFiles() from TearDown.
class FileTestFolder {
 protected:
  FileNameHost host;
  QTemporaryDir folder;
  std::vector<FileDialogRequest> requests;  // every dialog the commands asked for
  std::optional<QString> answer;            // what the dialog answers: a path, or nothing for cancel

  void SetUpFiles() {
    ASSERT_TRUE(folder.isValid());
    CloseByteFile();
    files = FileState{};
    SetFileDialogAnswerer([this](const FileDialogRequest& request) {
      requests.push_back(request);
      return answer;
    });
  }

  void TearDownFiles() {
    CloseByteFile();
    SetFileDialogAnswerer(nullptr);
  }

  // A path in the temporary folder (ASCII, so the same in code page 932 and on disk).
  std::string PathOf(const std::string& name) const {
    return folder.filePath(QString::fromStdString(name)).toStdString();
  }
  static std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

  static std::vector<uint8_t> BytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // The file that a failing save must leave as it was: `old` in `name`; with a second name
  // (other-NAME) a save writes it in place, otherwise beside it.
  std::string OldFile(const std::string& name, const std::vector<uint8_t>& old, bool secondName) {
    const std::string path = PathOf(name);
    WriteBytes(path, old);
    if (secondName) std::filesystem::create_hard_link(path, PathOf("other-" + name));
    return path;
  }
  // The failed save left `old` in `path` and told the user once, naming the file.
  void ExpectKeptAndToldOnce(const std::string& path, const std::vector<uint8_t>& old) {
    EXPECT_EQ(BytesOf(path), old);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_NE(host.boxes[0].find(path), std::string::npos);
  }
};

}  // namespace rokuro::testing
