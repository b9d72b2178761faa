/*
 * Checks that the background material takes its light and dark colours from a cached list, at an
 * entry chosen by the current level and wrapping round at the list's end.
 */
#include "presentation/background_color.h"

#include <gtest/gtest.h>

#include "platform/render/mesh_renderer.h"
#include "support/game_test.h"

namespace {

class BackgroundColorTest : public testing_support::GameTest {};

TEST_F(BackgroundColorTest, PairFollowsTheLevel) {
  platform::GameObject* object = scene().CreateObject("Background");
  auto* renderer = object->AddComponent<platform::MeshRenderer>();
  renderer->sharedMaterial = std::make_shared<platform::Material>("Spindle/Background");
  auto* background = object->AddComponent<spindle::BackgroundColor>();
  for (float shade : {0.0f, 0.25f, 0.5f, 0.75f})
    background->colorCache.push_back({{shade, shade, shade, 1}, {0, 0, shade, 1}});
  spindle::UserData::Load(*engine, false);
  // The expected entry is (level + 1) % 4: level 1 gives index 2, shade 0.5, and level 3 gives
  // index 0, shade 0. These shades are exact in binary, so they can be compared for equality.
  const std::vector<std::pair<int, float>> levelToShade{{1, 0.5f}, {2, 0.75f}, {3, 0}, {4, 0.25f}};
  for (auto [level, shade] : levelToShade) {
    progress().level = level;
    background->ChangeColor();
    EXPECT_EQ(renderer->sharedMaterial->GetColor("_LightColor").r, shade) << "level " << level;
    EXPECT_EQ(renderer->sharedMaterial->GetColor("_DarkColor").b, shade) << "level " << level;
  }
}

}  // namespace
