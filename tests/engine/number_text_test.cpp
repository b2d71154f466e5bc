// The number text shared by PrintData and SetEditData.
#include "engine/number_text.h"

#include <gtest/gtest.h>

namespace rokuro {
namespace {

// Each row pins the exact text; with zero decimals the value is cut toward zero, so 2.9 gives "2"
// and -0.25 keeps its sign as "-0".
TEST(NumberTextTest, Table) {
  struct Case {
    double value;
    int32_t decimals;
    const char* text;
  } cases[] = {
      {2.9, 0, "2"},       {-2.9, 0, "-2"},
      {-0.25, 0, "-0"},    {128, 0, "128"},
      {12.5, 1, "12.5"},   {12.5, 2, "12.50"},
      {7, 3, "7.000"},     {3, 2, "3.00"},
      {-3.25, 2, "-3.25"}, {-2.25, 1, "-2.3"},
      {-0.5, 2, "-0.50"},  {0.999, 2, "1.00"},
      {3.999, 2, "4.00"},  {-0.9996, 3, "-1.000"},
      {0.0567, 2, "0.05"}, {1.0567, 2, "1.05"},
      {1.567, 2, "1.57"},  {0.0996, 2, "0.10"},
      {0.005, 2, "0.00"},  {2.7, 0, "2"},
      {0.5, -3, "0"},      {1.25, 20, "1.25000000000000000000"},
  };
  // The streamed value and decimals name the failing row.
  for (const Case& c : cases) EXPECT_EQ(NumberText(c.value, c.decimals), c.text) << c.value << " / " << c.decimals;
}

TEST(NumberTextTest, ExtremesStayBounded) {
  // Infinity prints as zero with the requested decimals.
  EXPECT_EQ(NumberText(1.0 / 0.0, 2), "0.00");
  // 100000 decimals stop at 347 digits after "0.", so the text stays 349 bytes.
  EXPECT_EQ(NumberText(0.5, 100000).size(), 2u + 347u);
  // Rounding carries past the largest int32, 2147483647, without wrapping.
  EXPECT_EQ(NumberText(2147483647.9999, 2), "2147483648.00");
}

}  // namespace
}  // namespace rokuro
