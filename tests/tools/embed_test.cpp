// embed-script: the generated source holds what compact gives, and a broken script stops the build step.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "test_files.h"
#include "tools/compact.h"
#include "tools/source_file.h"

namespace rokuro {

// Defined by the source that rokuro_embed_script generated from fixtures/clean.script.
extern const char kBuiltinScript[];
extern const unsigned kBuiltinScriptSize;

namespace {

using testing::HasSubstr;

TEST(EmbedScript, GeneratedSourceHoldsTheCompactForm) {
  std::string error;
  const std::optional<SourceFile> source = ReadSourceFile(TOOLS_FIXTURES "/clean.script", error);
  ASSERT_TRUE(source) << error;
  EXPECT_EQ(std::string_view(kBuiltinScript, kBuiltinScriptSize), Compact(source->text).text);
  EXPECT_EQ(kBuiltinScript[kBuiltinScriptSize], '\0');
}

TEST(EmbedScript, NamesItsInputInTheHeaderLine) {
  const std::string output = test::TestPath("cpp");
  ASSERT_EQ(test::RunProgram(EMBED_SCRIPT_BINARY, {TOOLS_FIXTURES "/clean.script", output}).status, 0);
  EXPECT_THAT(test::ReadBytes(output),
              testing::StartsWith("// Generated from " TOOLS_FIXTURES "/clean.script by embed-script; do not edit.\n"));
}

TEST(EmbedScript, RefusesAScriptWithErrors) {
  const std::string output = test::TestPath("cpp");
  const test::ProgramRun run = test::RunProgram(EMBED_SCRIPT_BINARY, {TOOLS_FIXTURES "/broken.script", output});
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.err, HasSubstr("broken.script:5:10: error:"));
  EXPECT_FALSE(std::filesystem::exists(output));
}

TEST(EmbedScript, RefusesAnUnreadableInput) {
  const std::string output = test::TestPath("cpp");
  EXPECT_EQ(test::RunProgram(EMBED_SCRIPT_BINARY, {TOOLS_FIXTURES "/none.script", output}).status, 2);
  EXPECT_FALSE(std::filesystem::exists(output));
}

}  // namespace
}  // namespace rokuro
