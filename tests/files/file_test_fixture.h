// A fixture that runs the file commands on the engine, in a temporary folder, with the file dialogs
// answered by the test.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/command_table.h"
#include "engine/engine_state.h"
#include "engine/evaluator.h"
#include "files/byte_file.h"
#include "files/file_commands.h"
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

class FileCommandsTest : public ::testing::Test {
 protected:
  FileNameHost host;
  QTemporaryDir folder;
  std::vector<FileDialogRequest> requests;  // every dialog the commands asked for
  std::optional<QString> answer;            // what the dialog answers: a path, or nothing for cancel

  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    ResetEngine("CREATE{}", &host);
    runCommands.Clear();
    RegisterFileCommands();
    CloseByteFile();
    files = FileState{};
    SetFileDialogAnswerer([this](const FileDialogRequest& request) {
      requests.push_back(request);
      return answer;
    });
  }

  void TearDown() override {
    CloseByteFile();
    SetFileDialogAnswerer(nullptr);
  }

  // A path in the temporary folder (ASCII, so the same in code page 932 and on disk).
  std::string PathOf(const std::string& name) const { return folder.filePath(QString::fromStdString(name)).toStdString(); }
  static std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

  // Runs a command as a statement.
  void Do(std::string_view name, const std::string& args) {
    const CommandHandler handler = runCommands.Find(name, kStatement);
    ASSERT_NE(handler, nullptr) << name;
    handler(nullptr, args);
  }
  // Calls a value function inside an expression.
  double Value(const std::string& expression) { return Evaluate(nullptr, expression); }

  static std::vector<uint8_t> BytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
};

}  // namespace rokuro::testing
