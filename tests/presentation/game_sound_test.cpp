#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/ui/rect_transform.h"
#include "presentation/button_effect.h"
#include "support/case_name.h"
#include "support/game_test.h"

namespace {

using spindle::ButtonSetting;

// The game scene with sound on the headless backend (sources keep the engine's clock), played
// through taps as a player would.
class GameSoundTest : public testing_support::GameTest {
 protected:
  void Start(spindle::GameSceneOptions options = {}) {
    audio.emplace(*engine, platform::AudioSystem::Backend::Headless);
    StartGame(options);
  }
  ~GameSoundTest() override { audio.reset(); }

  // A new run on the same data, after this one quit as the player closing the game would.
  void Restart(spindle::GameSceneOptions options = {}) {
    audio.reset();
    Relaunch();
    Start(options);
  }

  void Tap(platform::Button* button) {
    const glm::vec2 at =
        button->gameObject().GetComponent<platform::RectTransform>()->screenRect().center();
    script.Press(0, at).Release(0);
    Frames(2);
  }
  // Pops the toggles out and waits until they are fully there.
  void OpenSettings() {
    Tap(game.settings.button);
    Seconds(0.6);
  }

  // The clips the pool plays now, by name, and whether each is heard.
  std::vector<std::string> Playing(bool audible = true) {
    std::vector<std::string> names;
    for (const auto& source : game.audio->audioSourcePool)
      if (source && source->isPlaying() && (audio->OutputVolume(*source) > 0) == audible)
        names.push_back(source->clip->name());
    return names;
  }
  ButtonSetting& settings() { return *game.settings.setting; }
  std::optional<int> Stored(const char* key) {
    if (!engine->prefs().HasKey(key)) return std::nullopt;
    return engine->prefs().GetInt(key);
  }
  static bool Shown(const platform::Ref<platform::RectTransform>& icon) {
    return icon->gameObject().activeSelf();
  }

  std::optional<platform::AudioSystem> audio;
};

TEST_F(GameSoundTest, MusicLoopsFromTheStartAndTheFirstRunHasBothSwitchesOn) {
  Start();
  EXPECT_TRUE(Shown(settings().button_SFX_Enabled));
  EXPECT_FALSE(Shown(settings().button_SFX_Disabled));
  EXPECT_TRUE(Shown(settings().button_BGM_Enabled));
  EXPECT_FALSE(Shown(settings().button_BGM_Disabled));
  EXPECT_TRUE(game.audio->IsSoundEnabled());
  EXPECT_TRUE(game.audio->IsMusicEnabled());
  platform::AudioSource& music = *game.audio->musicSource;
  Seconds(music.clip->length() + 1);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_GT(audio->OutputVolume(music), 0.0f);
  EXPECT_FALSE(Stored(ButtonSetting::kSfxKey));  // nothing stored until the player chooses
}

TEST_F(GameSoundTest, EveryTapOnAButtonClicks) {
  Start();
  Frames(30);
  Tap(game.settings.button);
  EXPECT_EQ(Playing(), std::vector<std::string>{"click"});
  Tap(game.turnDone);  // it hides its own panel, and still clicks
  EXPECT_EQ(Playing(), (std::vector<std::string>{"click", "click"}));
}

TEST_F(GameSoundTest, WidgetWithoutAnEffectIdStaysSilent) {
  Start();
  game.turnDone->gameObject().GetComponent<spindle::ButtonEffect>()->sfxId = spindle::SFXId::None;
  Frames(30);
  Tap(game.turnDone);
  EXPECT_TRUE(Playing().empty());
  EXPECT_EQ(spindle::GamePlayController::state(*engine),
            spindle::GamePlayController::State::Sponge);
}

// The results: a carved piece `extra` (twice its area) away from its pattern, evaluated.
class ResultSoundTest : public GameSoundTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ResultSoundTest, ResultsPlayWinOnAPassAndFailOtherwise) {
  const bool pass = GetParam();
  Start();
  const auto outline = [](float depth) {
    return std::vector<glm::vec2>{{0, 0}, {0, -depth}, {10, -depth}, {10, 0}};
  };
  for (spindle::PatternContructor* p : game.patterns) p->edgeCollider2D->SetPoints(outline(1));
  for (int i = 0; i < 3; ++i) game.flow->NextState();  // to the Paint stage's decals
  game.lathe.wood->edgeCollider2D->SetPoints(outline(pass ? 1 : 4));
  game.flow->NextState();
  std::vector<std::string> heard;
  for (int frame = 0; frame < 5 * 60 && heard.empty(); ++frame) {
    Frames(1);
    heard = Playing();
  }
  EXPECT_EQ(heard, std::vector<std::string>{pass ? "win" : "fail"});
}

INSTANTIATE_TEST_SUITE_P(Results, ResultSoundTest, ::testing::Values(true, false),
                         [](const auto& c) { return c.param ? "Pass" : "Fail"; });

// One stored value of a switch, as an earlier run (or a damaged store) left it.
struct StoredSwitch {
  std::string name;
  const char* key;
  std::optional<int> stored;
  bool on;  // how the next run reads it
};

class StoredSwitchTest : public GameSoundTest,
                         public ::testing::WithParamInterface<StoredSwitch> {};

TEST_P(StoredSwitchTest, NextRunShowsAndAppliesItAndAPressStoresTheOpposite) {
  const StoredSwitch& c = GetParam();
  if (c.stored) engine->prefs().SetInt(c.key, *c.stored);
  Start();
  const bool sfx = std::string(c.key) == ButtonSetting::kSfxKey;
  const auto& on = sfx ? settings().button_SFX_Enabled : settings().button_BGM_Enabled;
  const auto& off = sfx ? settings().button_SFX_Disabled : settings().button_BGM_Disabled;
  EXPECT_EQ(Shown(on), c.on);
  EXPECT_EQ(Shown(off), !c.on);
  EXPECT_EQ(sfx ? game.audio->IsSoundEnabled() : game.audio->IsMusicEnabled(), c.on);
  if (!sfx) {
    Frames(1);
    EXPECT_EQ(audio->OutputVolume(*game.audio->musicSource) > 0, c.on);
  }

  OpenSettings();
  Tap(sfx ? game.settings.sfxToggle : game.settings.bgmToggle);
  EXPECT_EQ(Stored(c.key), c.on ? 0 : 1);
  EXPECT_EQ(Shown(on), !c.on);
  EXPECT_EQ(sfx ? game.audio->IsSoundEnabled() : game.audio->IsMusicEnabled(), !c.on);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, StoredSwitchTest,
    ::testing::Values(StoredSwitch{"EffectsAbsent", ButtonSetting::kSfxKey, std::nullopt, true},
                      StoredSwitch{"EffectsOn", ButtonSetting::kSfxKey, 1, true},
                      StoredSwitch{"EffectsOff", ButtonSetting::kSfxKey, 0, false},
                      StoredSwitch{"EffectsTwoIsOff", ButtonSetting::kSfxKey, 2, false},
                      StoredSwitch{"MusicOff", ButtonSetting::kBgmKey, 0, false},
                      StoredSwitch{"MusicTwoIsOff", ButtonSetting::kBgmKey, 2, false}),
    testing_support::CaseName());

TEST_F(GameSoundTest, SwitchesAreRememberedAfterARestart) {
  Start();
  OpenSettings();
  Tap(game.settings.sfxToggle);
  Tap(game.settings.bgmToggle);
  // Effects went off with the first tap, before its own click: both clicks are muted.
  EXPECT_EQ(Playing(false), (std::vector<std::string>{"click", "click"}));
  Restart();
  EXPECT_FALSE(settings().isSFXEnabled);
  EXPECT_FALSE(settings().isBGMEnabled);
  EXPECT_FALSE(game.audio->IsSoundEnabled());
  EXPECT_FALSE(game.audio->IsMusicEnabled());
  Frames(1);
  EXPECT_EQ(audio->OutputVolume(*game.audio->musicSource), 0.0f);

  OpenSettings();
  Tap(game.settings.sfxToggle);  // on again, and its own click is heard
  EXPECT_EQ(Playing(), std::vector<std::string>{"click"});
  Restart();
  EXPECT_TRUE(game.audio->IsSoundEnabled());
}

TEST_F(GameSoundTest, MuteSilencesThisRunOnlyAndLeavesTheStoredSwitches) {
  engine->prefs().SetInt(ButtonSetting::kBgmKey, 1);
  Start({.mute = true});
  EXPECT_FALSE(game.audio->IsSoundEnabled());
  EXPECT_FALSE(game.audio->IsMusicEnabled());
  EXPECT_TRUE(Shown(settings().button_SFX_Disabled));
  EXPECT_TRUE(Shown(settings().button_BGM_Disabled));
  EXPECT_EQ(audio->OutputVolume(*game.audio->musicSource), 0.0f);  // silent from its start
  Tap(game.settings.button);
  EXPECT_TRUE(Playing().empty());
  Restart();
  EXPECT_FALSE(Stored(ButtonSetting::kSfxKey));
  EXPECT_EQ(Stored(ButtonSetting::kBgmKey), 1);
  EXPECT_TRUE(game.audio->IsMusicEnabled());
}

TEST_F(GameSoundTest, SettingsButtonIgnoresPressesWhileTheTogglesMove) {
  Start();
  platform::GameObject& sfx = *settings().sfxObject;
  platform::GameObject& bgm = *settings().bgmObject;
  EXPECT_FALSE(sfx.activeSelf());
  EXPECT_EQ(sfx.transform().localScale(), glm::vec3(0.0f));

  Tap(game.settings.button);
  EXPECT_FALSE(settings().isClosed);
  Seconds(0.3);
  Tap(game.settings.button);  // during the 0.55 s pop-out: ignored
  EXPECT_FALSE(settings().isClosed);
  EXPECT_FALSE(settings().isAnimationDone);
  Seconds(0.3);
  EXPECT_TRUE(settings().isAnimationDone);
  EXPECT_FLOAT_EQ(sfx.transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(bgm.transform().localScale().y, 1.0f);

  Tap(game.settings.button);  // folds away, music first
  EXPECT_TRUE(settings().isClosed);
  Seconds(0.1);
  EXPECT_LT(bgm.transform().localScale().x, sfx.transform().localScale().x);
  Tap(game.settings.button);  // during the 0.35 s fold: ignored
  Seconds(0.3);
  EXPECT_TRUE(settings().isAnimationDone);
  EXPECT_TRUE(settings().isClosed);
  EXPECT_FALSE(sfx.activeSelf());
  EXPECT_FALSE(bgm.activeSelf());
}

}  // namespace
