// Registers the one QApplication of the file tests.
#include "file_test_fixture.h"

namespace {
[[maybe_unused]] ::testing::Environment* const kQt = ::testing::AddGlobalTestEnvironment(new rokuro::testing::QtEnvironment);
}  // namespace
