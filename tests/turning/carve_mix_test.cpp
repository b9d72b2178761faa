#include "turning/carve_mix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using spindle::CarveMix;

CarveMix ForRate(float rate) {
  return CarveMix::AtLevel(CarveMix::Level(rate));
}

// No wood taken, wood given back (an undo, a fresh blank) and a broken measure are all silence.
TEST(CarveMixTest, NothingTakenIsSilent) {
  for (float rate : {0.0f, -0.2f, -std::numeric_limits<float>::infinity(),
                     std::numeric_limits<float>::quiet_NaN()}) {
    const CarveMix mix = ForRate(rate);
    EXPECT_EQ(mix.loudness, 0) << rate;
    EXPECT_EQ(mix.dull, 0) << rate;
    EXPECT_EQ(mix.bright, 0) << rate;
  }
}

// From a graze to a full bite, each step up in wood taken is louder and brighter, and the two
// loops together always play at the loudness (equal power: the loops are unrelated noise).
TEST(CarveMixTest, MoreWoodIsLouderAndBrighter) {
  CarveMix before;
  for (float share : {0.001f, 0.01f, 0.03f, 0.1f, 0.3f, 0.6f, 1.0f}) {
    const float rate = share * CarveMix::kFullRate;
    const CarveMix mix = ForRate(rate);
    EXPECT_GT(mix.loudness, before.loudness) << rate;
    EXPECT_GT(mix.brightness, before.brightness) << rate;
    EXPECT_GT(mix.bright, before.bright) << rate;
    EXPECT_NEAR(mix.dull * mix.dull + mix.bright * mix.bright, mix.loudness * mix.loudness, 1e-5)
        << rate;
    before = mix;
  }
}

struct Cut {
  const char* what;
  float rate;
  float loudnessAtLeast;
  bool dullOverBright;
};

// What a player hears of the typical cuts: a light scrape is heard, and dull; a full bite (and
// anything beyond, such as the first step into the wood at free speed) is the loudest and
// all bright.
TEST(CarveMixTest, TypicalCuts) {
  for (const Cut& c : {Cut{"scrape", CarveMix::kFullRate / 40, 0.15f, true},
                       Cut{"strong", CarveMix::kFullRate * 2 / 3, 0.8f, false},
                       Cut{"full", CarveMix::kFullRate, 1.0f, false},
                       Cut{"bite", 40 * CarveMix::kFullRate, 1.0f, false}}) {
    const CarveMix mix = ForRate(c.rate);
    EXPECT_GE(mix.loudness, c.loudnessAtLeast - 1e-6f) << c.what;
    EXPECT_LE(mix.loudness, 1.0f) << c.what;
    EXPECT_EQ(mix.dull > mix.bright, c.dullOverBright) << c.what;
  }
  EXPECT_NEAR(ForRate(CarveMix::kFullRate).dull, 0, 1e-6);
}

}  // namespace
