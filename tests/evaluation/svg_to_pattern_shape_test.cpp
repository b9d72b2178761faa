/*
 * Loads an SVG drawing into the points of a shape on the same object, and reads the result right
 * after activation, with no frame run in between.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "evaluation/pattern_shape.h"
#include "evaluation/svg_to_pattern_shape.h"
#include "platform/scene/scene.h"
#include "support/engine_test.h"

namespace spindle {
namespace {

class SvgToPatternShapeTest : public testing_support::EngineTest {};

TEST_F(SvgToPatternShapeTest, FillsItsPatternShapeFromTheDrawingWhenFirstActive) {
  const auto file = dataDir.path() / "pin.svg";
  std::ofstream(file) << "<svg xmlns='http://www.w3.org/2000/svg'><rect width='20' height='80'/>"
                         "</svg>";
  auto make = [&](const std::string& svg) {
    platform::GameObject* object = scene().CreateObject("Pattern");
    // Held inactive until the points and the file name are set, since activation is what triggers
    // the reading.
    object->SetActive(false);
    auto* shape = object->AddComponent<PatternShape>();
    shape->points = {{-5, 1}, {5, 1}};
    object->AddComponent<SVGToPatternShape>()->svgFile = svg;
    object->SetActive(true);
    return shape;
  };
  const PatternShape* read = make(file.string());
  ASSERT_EQ(read->points.size(), 201u);
  // Index 100 is the middle of the 201 points. The 80 height spans the 10 units of length, so the
  // half width of 10 becomes 10 * 10 / 80 = 1.25.
  EXPECT_NEAR(read->points[100].y, 1.25f, 1e-3f);
  // A drawing that cannot be used leaves the scene's points.
  const PatternShape* kept = make((dataDir.path() / "missing.svg").string());
  EXPECT_EQ(kept->points.size(), 2u);
}

}  // namespace
}  // namespace spindle
