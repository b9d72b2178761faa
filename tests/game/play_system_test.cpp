/*
 * Plays levels through PlaySystem in a small built scene, from turning through colour and decal
 * painting to the results. The tests step the driver, let simulated time pass, and then compare
 * the state's type, the messages heard on the bus and the text of the progress file. The recorders
 * must be registered before Start, because the first level start already sends messages that the
 * tests expect.
 */
#include "game/play_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include <glm/gtc/quaternion.hpp>
#include <iterator>
#include <string>
#include <vector>

#include "game/gui_event_dispatcher.h"
#include "game/play_states.h"
#include "support/driver_scene.h"
#include "support/engine_test.h"

namespace {

using spindle::ColorPaintingState;
using spindle::DecalPaintingState;
using spindle::EvaluatingState;
using spindle::GUIEventDispatcher;
using spindle::GUIEventID;
using spindle::GUIEventParam;
using spindle::TurningState;

// What the bus said, as "Name" or "Name=value", in order.
std::vector<std::string>& Heard() {
  // Static because the recorders are free functions without a fixture to write to. It outlives
  // each test, so the fixture's constructor has to clear it.
  static std::vector<std::string> heard;
  return heard;
}
// A callback receives the parameter but not the identifier, so the identifier is a template
// argument and each event gets a function of its own.
template <GUIEventID Id>
void Record(GUIEventParam param) {
  // Indexed by the enum's value: the names must stay in the order of GUIEventID, and a new
  // identifier needs its name here before it is recorded.
  static constexpr const char* kNames[] = {
      "StartLevel",        "EnterTurning",       "ExitTurning",       "EnterColorPainting",
      "ExitColorPainting", "EnterDecalPainting", "ExitDecalPainting", "StartEvaluating",
      "LetTryAgain",       "CanRestartOrGoNext", "UpdateMoney"};
  std::string line = kNames[static_cast<int>(Id)];
  if (auto* i = std::get_if<int32_t>(&param)) line += "=" + std::to_string(*i);
  // Cut to four characters, so 0.6f, written as "0.600000", is heard as "0.60".
  if (auto* f = std::get_if<float>(&param)) line += "=" + std::to_string(*f).substr(0, 4);
  Heard().push_back(line);
}

class PlaySystemTest : public testing_support::EngineTest {
 protected:
  PlaySystemTest() {
    // The progress file lies beside the data folder: keep both inside the test's folder.
    engine.reset();
    platform::EngineSettings settings;
    // The file name is joined to this path without a separator, which is why ProgressFile reads
    // "saveplayer_data.txt" next to the folder and not a file within it.
    settings.dataPath = dataDir.path() / "save";
    engine = std::make_unique<platform::Engine>(settings);
    Heard().clear();
    // The bus is looked up by engine, so the recorders go on only after the new engine has
    // replaced the base fixture's.
    GUIEventDispatcher& bus = GUIEventDispatcher::Instance(*engine);
    bus.RegisterEvent(GUIEventID::StartLevel, &Record<GUIEventID::StartLevel>);
    bus.RegisterEvent(GUIEventID::EnterTurning, &Record<GUIEventID::EnterTurning>);
    bus.RegisterEvent(GUIEventID::ExitTurning, &Record<GUIEventID::ExitTurning>);
    bus.RegisterEvent(GUIEventID::EnterColorPainting, &Record<GUIEventID::EnterColorPainting>);
    bus.RegisterEvent(GUIEventID::ExitColorPainting, &Record<GUIEventID::ExitColorPainting>);
    bus.RegisterEvent(GUIEventID::EnterDecalPainting, &Record<GUIEventID::EnterDecalPainting>);
    bus.RegisterEvent(GUIEventID::ExitDecalPainting, &Record<GUIEventID::ExitDecalPainting>);
    bus.RegisterEvent(GUIEventID::StartEvaluating, &Record<GUIEventID::StartEvaluating>);
    bus.RegisterEvent(GUIEventID::LetTryAgain, &Record<GUIEventID::LetTryAgain>);
    bus.RegisterEvent(GUIEventID::CanRestartOrGoNext, &Record<GUIEventID::CanRestartOrGoNext>);
    bus.RegisterEvent(GUIEventID::UpdateMoney, &Record<GUIEventID::UpdateMoney>);
  }

  std::string ProgressFile() const {
    // A file that cannot be opened also reads as "", so an empty result does not tell an empty
    // file from an absent one.
    std::ifstream in(dataDir.path().string() + "/saveplayer_data.txt");
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Builds the scene and runs its first frame, in which the first level starts.
  void Start(std::vector<float> patternRadii = {0.5f, 0.5f}) {
    s = testing_support::BuildDriverScene(scene(), std::move(patternRadii));
    Frames(1);
  }
  template <class State>
  State* StateAs() const {
    // Null when the driver is in a state of another type, which the tests use to check the phase.
    return dynamic_cast<State*>(s.driver->GetState());
  }
  // From Turning to the results, waiting out both transitions.
  void PlayToTheResults() {
    s.driver->CreateOrChangeToNextState();
    // EnterColorPainting is sent only once the piece has arrived, within this wait; stepping on
    // sooner would lose that message.
    Seconds(1.5);
    s.driver->CreateOrChangeToNextState();
    // Decal painting is left at once; it needs no wait of its own.
    s.driver->CreateOrChangeToNextState();
    Seconds(2.2);
  }

  testing_support::DriverScene s;
};

TEST_F(PlaySystemTest, APassedLevelIsToldOnTheBusPaidAndSaved) {
  Start();
  ASSERT_NE(StateAs<TurningState>(), nullptr);
  EXPECT_EQ(ProgressFile(), "");  // made empty at the first level start
  PlayToTheResults();
  ASSERT_NE(StateAs<EvaluatingState>(), nullptr);
  EXPECT_TRUE(StateAs<EvaluatingState>()->PlayerPassed());
  // The accuracy of 0.60 pays 500 * 0.60 = 300, and the money is told before the verdict.
  EXPECT_EQ(Heard(),
            (std::vector<std::string>{
                "StartLevel", "UpdateMoney=0", "EnterTurning", "ExitTurning", "EnterColorPainting",
                "ExitColorPainting", "EnterDecalPainting", "ExitDecalPainting",
                "StartEvaluating=0.60", "UpdateMoney=300", "CanRestartOrGoNext"}));
  // The index moves on to 2 while the results are still showing, not when the next level starts.
  EXPECT_EQ(ProgressFile(), R"({"levelIndex":2,"moneyScore":300})");

  Heard().clear();
  s.driver->CreateOrChangeToNextState();  // the next level
  ASSERT_NE(StateAs<TurningState>(), nullptr);
  // Level indices count from 1, so level 2 plays patterns[1].
  EXPECT_EQ(spindle::PatternShape::Current(*engine).get(), s.patterns[1]);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"StartLevel", "UpdateMoney=300", "EnterTurning"}));
}

TEST_F(PlaySystemTest, ThePassMarkIsStrictlyAboveAFifthAndPaysFiveHundredTimesTheAccuracy) {
  struct Case {
    float accuracy;
    bool passes;
    int32_t money;
    const char* told;
  };
  for (const Case& c :
       {Case{0.2f, false, 0, "LetTryAgain"}, Case{0.21f, true, 105, "CanRestartOrGoNext"},
        Case{1.0f, true, 500, "CanRestartOrGoNext"}, Case{-0.5f, false, 0, "LetTryAgain"}}) {
    SCOPED_TRACE(c.accuracy);
    // The scene is built for the first case and shared by the rest.
    if (!s.driver) Start();
    // With the file emptied at the end of the previous round, loading puts the money back to 0.
    // Otherwise the 500 of the third case would come on top of the 105 of the second.
    s.levels->Load(true);
    Heard().clear();
    // Built directly, apart from the driver's own state, so that Judge can be given an exact
    // accuracy.
    EvaluatingState state(s.driver);
    state.Judge(c.accuracy);
    EXPECT_EQ(state.PlayerPassed(), c.passes);
    EXPECT_EQ(s.levels->playerData().moneyScore, c.money);
    EXPECT_EQ(Heard().back(), c.told);
    // A failed case must write nothing, so the file stays empty.
    EXPECT_EQ(ProgressFile(),
              c.passes ? R"({"levelIndex":2,"moneyScore":)" + std::to_string(c.money) + "}" : "");
    // Opening with trunc empties the file, and the temporary stream closes it at the end of the
    // statement.
    std::ofstream(dataDir.path().string() + "/saveplayer_data.txt", std::ios::trunc);  // next
  }
}

TEST_F(PlaySystemTest, ResetStartsTheStageOverWithoutLeavingIt) {
  Start();
  const std::vector<glm::vec2> blank = s.wood->Points();
  // The cut only has to change the outline, so that the reset has something to undo.
  s.wood->Clip(spindle::IntPolygon{
      {-200000, -700000}, {200000, -700000}, {200000, -300000}, {-200000, -300000}});
  ASSERT_NE(s.wood->Points(), blank);
  s.driver->ResetState();
  EXPECT_EQ(s.wood->Points(), blank);  // Turning: a fresh blank
  ASSERT_NE(StateAs<TurningState>(), nullptr);

  s.driver->CreateOrChangeToNextState();
  Seconds(1.5);
  Heard().clear();
  s.driver->ResetState();  // Colour painting: the paint is wiped, the phase stays
  ASSERT_NE(StateAs<ColorPaintingState>(), nullptr);
  s.driver->CreateOrChangeToNextState();
  // The step to the decals sent messages of its own; after this clear, anything heard comes from
  // the reset.
  Heard().clear();
  s.driver->ResetState();  // Decal painting: nothing
  ASSERT_NE(StateAs<DecalPaintingState>(), nullptr);
  EXPECT_TRUE(Heard().empty());
}

TEST_F(PlaySystemTest, ResetOnThePassedResultsReplaysTheLevelAndKeepsTheMoney) {
  Start();
  PlayToTheResults();
  Heard().clear();
  s.driver->ResetState();
  ASSERT_NE(StateAs<TurningState>(), nullptr);
  // Passing had already saved index 2, so the reset has to write 1 back while the 300 stay.
  EXPECT_EQ(ProgressFile(), R"({"levelIndex":1,"moneyScore":300})");
  EXPECT_EQ(spindle::PatternShape::Current(*engine).get(), s.patterns[0]);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"StartLevel", "UpdateMoney=300", "EnterTurning"}));
}

// The results lay the pattern over the spinning piece; the next level shows it flat beside the
// silhouette again, not edge-on.
TEST_F(PlaySystemTest, TheNextLevelSetsThePatternSquareToTheSilhouetteAgain) {
  Start();
  PlayToTheResults();
  const platform::Transform& pattern = s.driver->patternProjGo_2->transform();
  const platform::Transform& silhouette = s.driver->targetProjGo->transform();
  // |q · r| is 1 for the same rotation.
  ASSERT_LT(std::abs(glm::dot(pattern.rotation(), silhouette.rotation())), 0.999f);
  s.driver->CreateOrChangeToNextState();
  // The absolute value is needed because q and -q are the same rotation. The references read the
  // transforms as they are now, after the level change.
  EXPECT_NEAR(std::abs(glm::dot(pattern.rotation(), silhouette.rotation())), 1.0f, 1e-5f);
}

TEST_F(PlaySystemTest, AFailedLevelIsPlayedAgain) {
  Start({30, 0.5f});  // far off the blank: a negative accuracy
  PlayToTheResults();
  ASSERT_FALSE(StateAs<EvaluatingState>()->PlayerPassed());
  EXPECT_EQ(Heard().back(), "LetTryAgain");
  // The same call that leads on after a pass starts the same level over after a failure.
  s.driver->CreateOrChangeToNextState();
  EXPECT_EQ(spindle::PatternShape::Current(*engine).get(), s.patterns[0]);
  EXPECT_EQ(s.levels->playerData().levelIndex, 1);
  EXPECT_EQ(ProgressFile(), "");
}

TEST_F(PlaySystemTest, LeavingThePaintBeforeThePieceArrivesStopsItsArrival) {
  Start();
  s.driver->CreateOrChangeToNextState();
  Seconds(0.5);
  s.driver->CreateOrChangeToNextState();  // straight on to the decals
  // Long enough for the arrival to have ended had it kept running, so a stray EnterColorPainting
  // would be recorded by now.
  Seconds(2);
  EXPECT_EQ(std::count(Heard().begin(), Heard().end(), "EnterColorPainting"), 0);
  ASSERT_NE(StateAs<DecalPaintingState>(), nullptr);
  EXPECT_TRUE(s.painter->enabled());
}

TEST_F(PlaySystemTest, ASecondDriverDestroysItsOwnObject) {
  Start();
  platform::GameObject* second = scene().CreateObject("Second");
  second->AddComponent<spindle::PlaySystem>();
  // The Ref turns false once the object is freed, whereas the raw pointer could not be tested
  // after the frame.
  platform::Ref<platform::GameObject> secondRef(second);
  Frames(1);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(spindle::PlaySystem::Instance(*engine), s.driver);
  EXPECT_NE(StateAs<TurningState>(), nullptr);
}

TEST_F(PlaySystemTest, ReplaceChiselKeepsTheOneFromTheSameTemplate) {
  Start();
  platform::GameObject* square = scene().CreateTemplate("chisel_sqr");
  platform::GameObject* round = scene().CreateTemplate("chisel_rnd");
  TurningState* turning = StateAs<TurningState>();
  turning->ReplaceChisel(*square);
  platform::Ref<platform::GameObject> first(turning->chisel());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->transform().position(), s.chiselSpawn->transform().position());
  // Moved off the spawn point, so a chisel made anew there would show by its position.
  first->transform().SetPosition({0.7f, -1.2f, 0});

  turning->ReplaceChisel(*square);
  EXPECT_EQ(turning->chisel(), first.get());
  EXPECT_EQ(first->transform().position(), glm::vec3(0.7f, -1.2f, 0));

  // Another template does replace the chisel: the old one is destroyed and the new one takes over
  // its position, not the spawn point.
  turning->ReplaceChisel(*round);
  Frames(1);
  EXPECT_FALSE(first);
  ASSERT_NE(turning->chisel(), nullptr);
  EXPECT_EQ(turning->chisel()->name, "chisel_rnd");
  EXPECT_EQ(turning->chisel()->transform().position(), glm::vec3(0.7f, -1.2f, 0));
}

TEST_F(PlaySystemTest, ALevelBeyondTheListPlaysTheFirstPatternAndLeavesTheFileAlone) {
  std::filesystem::create_directories(dataDir.path());
  // Written before Start, since the progress is read by the time its first frame is over.
  std::ofstream(dataDir.path().string() + "/saveplayer_data.txt")
      << R"({"levelIndex":4,"moneyScore":1234567})";
  // Three patterns, so the saved index 4 is one past the end.
  Start({0.5f, 0.5f, 0.5f});
  EXPECT_EQ(spindle::PatternShape::Current(*engine).get(), s.patterns[0]);
  EXPECT_EQ(s.levels->playerData().moneyScore, 1234567);
  EXPECT_EQ(ProgressFile(), R"({"levelIndex":4,"moneyScore":1234567})");
  // A shorter record replaces the old one whole.
  PlayToTheResults();
  // The level was played as the first, so the next index is 2 and not 5; the money is 1234567 +
  // 300 = 1234867.
  EXPECT_EQ(ProgressFile(), R"({"levelIndex":2,"moneyScore":1234867})");
}

TEST_F(PlaySystemTest, ADamagedProgressFileStartsFromTheFirstLevel) {
  // The record breaks off inside its second key. Index 2 would be valid for the two patterns of
  // Start, so using the readable half would show as patterns[1].
  std::ofstream(dataDir.path().string() + "/saveplayer_data.txt") << R"({"levelIndex":2,"mon)";
  Start();
  EXPECT_EQ(s.levels->playerData().levelIndex, 1);
  EXPECT_EQ(spindle::PatternShape::Current(*engine).get(), s.patterns[0]);
}

}  // namespace
