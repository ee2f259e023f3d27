#include "engine/core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The browser build writes numbers (analytics values, condition targets) by trying precisions; the
// texts must be the ones the desktop writes, or the two builds' analytics would differ.
TEST(NumberText, TryingPrecisionsGivesTheShortestTextTheDesktopWrites) {
  const double doubles[] = {0.0,       1.0,        -3.0, 0.1,  0.3,  2.5,
                            1.0 / 3.0, 123456.789, 1e20, 1e-7, 60.0, 0.016666666666666666};
  for (double v : doubles) EXPECT_EQ(engine::ShortestTextByTrying(v), engine::ShortestText(v)) << v;
  const float floats[] = {0.0f, 1.0f, 0.1f, 0.35f, 1.0f / 3.0f, 140.0f, 12.75f, 3.4e38f, 1e-6f};
  for (float v : floats) EXPECT_EQ(engine::ShortestTextByTrying(v), engine::ShortestText(v)) << v;
}

TEST(NumberText, EveryTextReadsBackAsTheSameNumber) {
  for (double v : {std::nextafter(1.0, 2.0), 9007199254740993.0, 5e-324, std::numeric_limits<double>::max()})
    EXPECT_EQ(std::strtod(engine::ShortestTextByTrying(v).c_str(), nullptr), v) << v;
}

}  // namespace
