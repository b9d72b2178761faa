// The sound of carving in the real game scene, heard on the headless sound backend (sources
// keep their volumes and the engine's clock) while a finger drags the chisel.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "support/game_test.h"

namespace {

// The carving loops as the backend plays them now: their output volumes (0 when stopped).
struct Heard {
  float dull = 0;
  float bright = 0;
  float loudness() const { return std::hypot(dull, bright); }
};

class CarveSoundTest : public testing_support::GameTest {
 protected:
  void Start() {
    engine->screen().Resize(540, 960);
    audio.emplace(*engine, platform::AudioSystem::Backend::Headless);
    StartGame();
    Frames(30);
  }
  ~CarveSoundTest() override { audio.reset(); }

  Heard Listen() const {
    Heard heard;
    for (platform::GameObject* root : engine->scene().roots())
      for (auto* source : root->GetComponentsInChildren<platform::AudioSource>(true)) {
        if (!source->isPlaying() || !source->clip) continue;
        const float volume = audio->OutputVolume(*source);
        if (source->clip->name() == "carve_dull") heard.dull += volume;
        if (source->clip->name() == "carve_bright") heard.bright += volume;
      }
    return heard;
  }
  // The loudest the carving was over `frames` frames while the finger moved by `step` pixels
  // each; the mix is that of the last frame.
  Heard Drag(glm::vec2 step, int frames, float* loudest = nullptr) {
    float top = 0;
    for (int i = 0; i < frames; ++i) {
      finger += step;
      script.MoveTo(0, finger);
      Frames(1);
      top = std::max(top, Listen().loudness());
    }
    if (loudest) *loudest = top;
    return Listen();
  }

  glm::vec2 ToScreen(glm::vec2 world) const {
    const glm::vec3 p = game.camera->WorldToScreenPoint({world, 0.0f});
    return {p.x, p.y};
  }
  // The blade's cutting edge, 2.4 above the chisel's origin.
  glm::vec2 Tip() const {
    return glm::vec2(game.turning->currentChisel()->transform().position()) + glm::vec2(0, 2.4f);
  }
  // How deep the blade is below the blank's untouched surface.
  float Depth() const { return Tip().y + game.lathe.wood->Height(); }

  // Grips the chisel and slides it in the air until it stands under `x`.
  void GripUnder(float x) {
    finger = ToScreen(Tip());
    script.Press(0, finger);
    Frames(1);
    const float target = ToScreen({x, 0}).x;
    while (std::abs(finger.x - target) > 0.5f) {
      finger.x += std::clamp(target - finger.x, -10.0f, 10.0f);
      script.MoveTo(0, finger);
      Frames(1);
      EXPECT_EQ(Listen().loudness(), 0) << "in the air at " << Tip().x;
    }
  }
  // Pushes the blade straight up until it is `depth` into the wood.
  Heard PlungeTo(float depth, float* loudest = nullptr) {
    float top = 0;
    while (Depth() < depth) {
      Drag({0, 1}, 1);
      top = std::max(top, Listen().loudness());
    }
    if (loudest) *loudest = top;
    return Listen();
  }

  std::optional<platform::AudioSystem> audio;
  glm::vec2 finger{0.0f};
};

TEST_F(CarveSoundTest, ACutSoundsByTheWoodItTakesAndTheAirIsSilent) {
  Start();
  GripUnder(-2.0f);
  float loudest = 0;
  Drag({0, 6}, 10, &loudest);  // up towards the wood, still below it
  ASSERT_LT(Depth(), 0);
  EXPECT_EQ(loudest, 0);

  // A light scrape along the surface: heard, and dull.
  PlungeTo(0.05f);
  const Heard scrape = Drag({1, 0}, 60);
  EXPECT_GT(scrape.loudness(), 0.1f);
  EXPECT_GT(scrape.dull, scrape.bright);

  // A sweep a whole unit deep takes twenty times the wood: louder, and brighter.
  PlungeTo(1.0f);
  const Heard sweep = Drag({1, 0}, 60);
  EXPECT_GT(sweep.loudness(), 2 * scrape.loudness());
  EXPECT_GT(sweep.bright / sweep.loudness(), 3 * scrape.bright / scrape.loudness());

  // The blade held still in the wood takes nothing: the sound dies away at once.
  Drag({0, 0}, 30);
  EXPECT_EQ(Listen().loudness(), 0);

  // Pulled back and out: the groove it leaves is no cut.
  Drag({0, -2}, 60, &loudest);
  EXPECT_EQ(loudest, 0);
  script.Release(0);
  Frames(2);

  // Undo gives the wood back: that is silent too.
  const auto* rect = game.turnUndo->gameObject().GetComponent<platform::RectTransform>();
  script.Press(1, rect->screenRect().center()).Release(1);
  float afterUndo = 0;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    afterUndo = std::max(afterUndo, Listen().loudness());
  }
  EXPECT_EQ(afterUndo, 0);
}

TEST_F(CarveSoundTest, TheEffectsSwitchSilencesTheCut) {
  engine->prefs().SetInt(spindle::ButtonSetting::kSfxKey, 0);
  Start();
  GripUnder(0.5f);
  float loudest = 0;
  PlungeTo(0.3f, &loudest);
  EXPECT_EQ(loudest, 0) << "effects off";

  game.settings.setting->ButtonPressSFX();  // on again, mid-cut
  EXPECT_GT(Drag({0, 1}, 10).loudness(), 0) << "effects on";

  game.settings.setting->ButtonPressSFX();
  Drag({0, 1}, 2, &loudest);
  EXPECT_EQ(Listen().loudness(), 0) << "effects off mid-cut";
}

}  // namespace
