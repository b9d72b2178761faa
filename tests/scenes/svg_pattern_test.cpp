// SVG drawings of upright silhouettes as the game's target patterns: the outline read with its
// transforms, units and curves, laid on the lathe, and every kind of unusable file refused with
// a reason.
#include <cmath>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "scenes/svg_patterns.h"
#include "support/temp_dir.h"

namespace spindle {
namespace {

constexpr float kNear = 0.02f;  // world units: a fifth of a pixel of the silhouette

// Wraps the body in a root element that declares the xlink prefix as well, so that a body with
// xlink:href is well-formed XML and gets as far as the check of its references.
std::string Svg(const std::string& body, const std::string& attributes = "") {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" " +
         attributes + ">" + body + "</svg>";
}

// Turns a case's name into a file name without spaces: "cubic curves" gives cubic-curves.svg.
std::string FileName(std::string name) {
  for (char& ch : name)
    if (ch == ' ') ch = '-';
  return name + ".svg";
}

// Gives each test its own temporary folder and a default blank, on which the expected numbers
// rest: it runs from x = -5 to 5, and a drawing may be at most half as wide as it is high, which
// is a radius of 2.5.
class SvgPatternTest : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    const auto file = dir_.path() / name;
    // The unnamed stream is flushed and closed here, before the caller hands the returned path to
    // the loader.
    std::ofstream(file) << text;
    return file;
  }
  testing_support::TempDir dir_;
  BlankSize blank_;
};

// The radius the drawing should give at lathe position x (x = 5 is the drawing's top).
using Expected = std::function<float(float x)>;

// A drawing that must load. The radius function may be null, which leaves only the general checks
// of the profile, or return NaN at an x where the curve is not worked out.
struct GoodCase {
  const char* name;
  std::string svg;
  Expected radius;
};

// A cubic from the top (0, 0) down to (0, 80) bulging to the right, and its mirror back up:
// x(t) = 60 t (1 - t), y(t) = 80 t² (3 - 2t); scaled by 10 / 80.
float CubicBulge(float x) {
  // Lathe position back to drawing height: x = 5 gives y = 0, the top, and x = -5 gives y = 80,
  // the bottom.
  const double y = (5 - x) / 10 * 80;
  double lo = 0, hi = 1;
  // Finds t for this y by bisection, which works because y(t) only rises between 0 and 1. Sixty
  // halvings leave an error far below kNear.
  for (int i = 0; i < 60; ++i) {
    const double t = (lo + hi) / 2;
    (80 * t * t * (3 - 2 * t) < y ? lo : hi) = t;
  }
  // Dividing by 8 is the scale 10 / 80. At x = 0, y is 40 and t is 0.5, so the radius is 60 * 0.25
  // / 8 = 1.875. At both ends the curve meets the axis and the floor of 0.2 takes over.
  return static_cast<float>(std::max(60 * lo * (1 - lo) / 8, 0.2));
}

float EllipseRadius(float x) {  // rx 10, ry 40, scaled by 10 / 80
  // 1.25 is rx after scaling, 10 * 10 / 80. At x = 3 the root is 0.8 and the radius 1. The inner
  // max keeps a rounding error at the ends from putting a negative number under the root.
  return std::max(1.25f * std::sqrt(std::max(0.0f, 1 - (x / 5) * (x / 5))), kMinimumRadius);
}

// Three overlapping dots of radius 10 stacked at y 10, 27 and 44; scaled by 10 / 54.
float StackedDots(float x) {
  const float y = (5 - x) / 10 * 54;
  float widest = 0;
  // The silhouette is the union of the dots, so the widest one at this height counts, and a dot
  // that does not reach it adds 0. Midway between the first two centres, at y = 18.5, each is
  // sqrt(100 - 72.25), about 5.27, wide on one side, which scales to about 0.98.
  for (float cy : {10.0f, 27.0f, 44.0f})
    widest = std::max(widest, std::sqrt(std::max(0.0f, 100 - (y - cy) * (y - cy))));
  return std::max(widest * 10 / 54, kMinimumRadius);
}

TEST_F(SvgPatternTest, DrawingsBecomeTheRightHalfOfTheSilhouetteScaledToTheBlank) {
  // Most expected radii are 1.25: a shape 20 wide and 80 high is scaled by 10 / 80, and half its
  // width is 10. The transformed group reaches the same size by stretching 40 x 20 to 80 x 20 and
  // turning it upright. In the quadratic case only the straight middle, y 20 to 60, is checked: 12
  // * 10 / 80 = 1.5 for x within 2.5 of the centre.
  const GoodCase cases[] = {
      {"rectangle", Svg("<rect x='10' y='0' width='20' height='80'/>"),
       [](float) { return 1.25f; }},
      {"cubic curves", Svg("<path d='M0,0 C20,0 20,80 0,80 C-20,80 -20,0 0,0 Z'/>"), CubicBulge},
      {"relative quadratic and smooth curves",
       Svg("<path d='M0,0 Q12,0 12,20 T12,40 T12,60 Q12,80 0,80 q-12,0 -12,-20 t0,-20 t0,-20 "
           "q0,-20 12,-20 z'/>"),
       [](float x) { return std::fabs(x) <= 2.5f ? 1.5f : NAN; }},
      {"arcs", Svg("<path d='M0,-40 A10,40 0 0 1 0,40 A10,40 0 0 1 0,-40 Z'/>"), EllipseRadius},
      {"an ellipse element", Svg("<ellipse cx='3' cy='7' rx='10' ry='40'/>"), EllipseRadius},
      {"a transformed group",
       Svg("<g transform='translate(5,5) rotate(90)'><g transform='scale(2,1)'>"
           "<rect x='0' y='-10' width='40' height='20'/></g></g>"),
       [](float) { return 1.25f; }},
      {"lengths in other units",
       Svg("<rect x='1cm' y='0' width='20mm' height='3.149606in'/>",
           "width='10cm' height='20cm' viewBox='0 0 378 756'"),
       [](float) { return 1.25f; }},
      {"the element called pattern before an earlier shape",
       Svg("<rect x='0' y='0' width='80' height='80'/><circle cx='0' cy='0' r='1'/>"
           "<path id='pattern' d='M0,-40 A10,40 0 0 1 0,40 A10,40 0 0 1 0,-40 Z'/>"),
       EllipseRadius},
      {"attributes and links that draw nothing",
       Svg("<a href='https://example.com/vases'><rect x='10' y='0' width='20' height='80' "
           "style='fill:#000;line-height:1.25;isolation:isolate' aria-label='pin' "
           "data-name='pin' href='https://example.com/pin'/></a>"
           "<image width='4' height='4' href='data:image/png;base64,iVBORw0KGgo='/>"),
       [](float) { return 1.25f; }},
      {"overlapping dots, one element each",
       Svg("<circle cy='10' r='10'/><circle cy='27' r='10'/><circle cy='44' r='10'/>"),
       StackedDots},
      {"overlapping dots as sub-paths of one path, drawn either way round",
       Svg("<path d='M0,0 A10,10 0 0 1 0,20 A10,10 0 0 1 0,0 Z M0,17 A10,10 0 0 0 0,37 "
           "A10,10 0 0 0 0,17 Z M0,34 A10,10 0 0 1 0,54 A10,10 0 0 1 0,34 Z'/>"),
       StackedDots},
      {"arcs of radius 0 and of a vanishing radius, straight lines by the SVG rules",
       Svg("<path d='M10,0 L30,0 A0,10 0 0 1 30,40 A1e-200,5 0 0 1 30,80 L10,80 "
           "A10,10 0 0 1 10,80 Z'/>"),
       [](float) { return 1.25f; }},
      {"a rim with a hole cut out of it",
       Svg("<path fill-rule='evenodd' d='M10,0 H30 V80 H10 Z M15,5 H25 V75 H15 Z'/>"),
       [](float) { return 1.25f; }},
      {"shapes defined but never drawn left out",
       Svg("<defs><rect x='-500' width='1000' height='10'/></defs><clipPath id='c'>"
           "<rect width='900' height='9'/></clipPath><rect x='10' width='20' height='80'/>"),
       [](float) { return 1.25f; }},
      {"the group called pattern",
       Svg("<rect width='80' height='80'/><g id='pattern'><rect x='10' width='20' height='40'/>"
           "<rect x='10' y='40' width='20' height='40'/></g>"),
       [](float) { return 1.25f; }},
      // Ends that close on the axis, drawn by hand: the apex misses the middle of the box.
      {"an urn with a round lid",
       Svg("<path d='M20,16 A10,10 0 0 1 40,16 L40,20 C40,26 54.4,38 54.4,72 C54.4,102 42,120 "
           "40,140 H20 C18,120 6,102 6,72 C6,38 20,26 20,20 Z'/>"),
       nullptr},
      {"a bullet", Svg("<path d='M10,100 L10,40 C10,20 18,6 20.3,0 C22,6 30,20 30,40 L30,100 Z'/>"),
       nullptr},
      {"an egg on its point",
       Svg("<path d='M30,0 C48,0 54,30 54,50 C54,75 36,90 30.4,100 C24,90 6,75 6,50 C6,30 12,0 "
           "30,0 Z'/>"),
       nullptr},
  };
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const auto pattern = LoadSvgPattern(Write(FileName(c.name), c.svg), blank_, error);
    ASSERT_TRUE(pattern) << error;
    const auto& profile = pattern->profile;
    // 10 / 0.05 = 200 steps, hence 201 points. A wrong count stops the test before the ends are
    // read.
    ASSERT_EQ(profile.size(), 201u);  // every 0.05 along the blank, as the built-in patterns
    EXPECT_FLOAT_EQ(profile.front().x, -5);
    EXPECT_FLOAT_EQ(profile.back().x, 5);
    float widest = 0;
    for (const glm::vec2& p : profile) {
      widest = std::max(widest, p.y);
      EXPECT_GE(p.y, kMinimumRadius);
      // The null test has to come first, as calling an empty std::function throws.
      if (c.radius && !std::isnan(c.radius(p.x))) {
        EXPECT_NEAR(p.y, c.radius(p.x), kNear) << "at x " << p.x;
      }
    }
    // A flat profile at the minimum radius would pass the loop above when the case has no radius
    // function; this rules it out for the hand-drawn shapes.
    EXPECT_GT(widest, 0.5f);
    EXPECT_TRUE(pattern->upperHalf && pattern->lowerHalf);
  }
}

// A shape that differs from end to end shows a reversed lathe direction, which the symmetric
// drawings above cannot.
TEST_F(SvgPatternTest, TheDrawingsTopIsTheRightEndOfTheLathe) {
  // A cone, wide at the bottom of the drawing and pointed at its top.
  std::string error;
  const auto pattern =
      LoadSvgPattern(Write("cone.svg", Svg("<polygon points='0,0 20,80 -20,80'/>")), blank_, error);
  ASSERT_TRUE(pattern) << error;
  // The base is 40 wide and 80 high, exactly the widest the blank takes: 20 * 10 / 80 = 2.5. Point
  // 100 lies at x = 0, halfway up, where the cone is half as wide; the tip has no width and gets
  // the minimum radius.
  EXPECT_NEAR(pattern->profile.front().y, 2.5f, kNear);
  EXPECT_NEAR(pattern->profile[100].y, 1.25f, kNear);
  EXPECT_NEAR(pattern->profile.back().y, kMinimumRadius, kNear);
}

// Each refusal must name the file and the reason, on one line and without quoting the file at
// length, whatever the file holds.
TEST_F(SvgPatternTest, UnusableFilesAreRefusedWithTheirReason) {
  struct BadCase {
    const char* name;
    std::string text;
    const char* reason;
  };
  // The depths in the axis cases fit heights taken 0.5 % apart: a notch from 10.1 to 20 is first
  // met at 10.50 %, a side step at 49.9 at 50.00 %. The box's middle is the axis, x = 20 there,
  // and the shape no longer covers it. The dots of radius 8 are 20 apart, which leaves gaps of 4
  // and so three pieces.
  const BadCase cases[] = {
      {"not xml", "a vase, drawn in words", "is not an SVG file"},
      {"not svg", "<html><body/></html>", "root element is <html>"},
      {"a comment the parser quotes back", "<svg><!-- a\nb -- c -->\n<rect/></svg>",
       "Double hyphen within comment"},
      {"no closed path", Svg("<path d='M0,0 L10,0 L10,80'/><line x1='0' y1='0' x2='5' y2='5'/>"),
       "holds no closed path"},
      {"open pattern element",
       Svg("<rect width='9' height='80'/><polyline id='pattern' "
           "points='0,0 10,10 0,20'/>"),
       "id \"pattern\" (a <polyline>) is not a closed shape"},
      {"crosses its axis", Svg("<polygon points='0,0 40,0 40,10 10,10 10,70 40,70 40,80 0,80'/>"),
       "crosses its axis of symmetry"},
      {"lower half beside its axis",
       Svg("<polygon points='0,0 40,0 40,49.9 10,49.9 10,100 0,100'/>"),
       "crosses its axis of symmetry, 50.00 % of the way down"},
      {"a notch near the top",
       Svg("<polygon points='0,0 40,0 40,10.1 10,10.1 10,20 40,20 40,100 0,100'/>"),
       "crosses its axis of symmetry, 10.50 % of the way down"},
      {"a spike beside its axis at the top",
       Svg("<polygon points='30,0 32,0 32,20 40,20 40,100 0,100 0,20 30,20'/>"),
       "crosses its axis of symmetry, 0.00 % of the way down"},
      {"crosses itself", Svg("<polygon points='0,0 20,80 20,0 0,80'/>"), "crosses itself"},
      {"dots apart",
       Svg("<circle cy='10' r='8'/><path d='M-8,30 A8,8 0 0 1 8,30 A8,8 0 0 1 -8,30 Z "
           "M-8,50 A8,8 0 0 1 8,50 A8,8 0 0 1 -8,50 Z'/>"),
       "is 3 pieces that do not touch"},
      {"wider than the blank", Svg("<rect width='60' height='80'/>"), "wider than the blank"},
      {"a hair wider than the blank", Svg("<rect width='50.03' height='100'/>"),
       "its width is 0.5003 of its height, the blank's at most 0.5000"},
      {"outside image",
       Svg("<image href='http://example.com/wood.png'/><rect width='9' "
           "height='80'/>"),
       "refers to \"http://example.com/wood.png\" outside the file, which is never fetched"},
      {"outside use", Svg("<use xlink:href='other.svg#vase'/><rect width='9' height='80'/>"),
       "refers to \"other.svg#vase\" outside the file"},
      {"entity",
       "<!DOCTYPE svg [<!ENTITY e SYSTEM 'file:///etc/passwd'>]>" +
           Svg("<rect width='9' height='80'/>"),
       "declares XML entities"},
      {"bad path data", Svg("<path d='M0,0 L10,banana Z'/>"), "cannot be read"},
      {"long bad path data", Svg("<path d='M0,0 L10,banana" + std::string(4000, '0') + " Z'/>"),
       "\"d\": \"M0,0 L10,banana000"},
      {"long outside reference",
       Svg("<image href='http://example.com/" + std::string(8000, 'A') +
           "'/><rect width='9' "
           "height='80'/>"),
       "refers to \"http://example.com/AAAA"},
      {"a coordinate out of range", Svg("<path d='M45 0 h1e308 L55 300 L45 300 Z'/>"),
       "has a coordinate of 1e+308, beyond the 1e+06 a pattern may use"},
      {"an arc radius out of range",
       Svg("<path d='M45 0 L55 0 A1e300 1e300 0 0 1 55 300 L45 300 Z'/>"),
       "has an arc radius of 1e+300, beyond"},
      {"a transform carrying the drawing out of range",
       Svg("<g transform='scale(1e300)'><rect width='9' height='80'/></g>"),
       "has a coordinate of 9e+300, beyond"},
      {"too many points", Svg("<polygon points='" + [] {
                                std::string points;
                                // The bound is inclusive, so this makes 20001 points, one more
                                // than the limit. They zigzag between x = 0 and 1 while y climbs,
                                // so no two are the same.
                                for (int i = 0; i <= 20000; ++i)
                                  points += std::to_string(i % 2) + "," + std::to_string(i) + " ";
                                return points;
                              }() + "'/>"),
       "flattens to more than 20000 points"},
      {"too large", Svg("<!--" + std::string(1 << 20, ' ') + "--><rect width='9' height='80'/>"),
       "more than the 1048576"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = Write(FileName(c.name), c.text);
    std::string error;
    EXPECT_FALSE(LoadSvgPattern(file, blank_, error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // 160 characters are left for the message besides the path. The cases with 4000 zeros and 8000
    // letters would overrun this if the offending text were quoted whole.
    EXPECT_LT(error.size(), file.string().size() + 160) << "a refusal quotes the file at length";
    // The comment case has a line break inside the text that the parser quotes back, so the break
    // must not reach the message.
    EXPECT_EQ(error.find('\n'), std::string::npos) << "a refusal is one line: " << error;
  }
  std::string error;
  // A path that was never written: failing to open the file is reported through the same error
  // string as bad content.
  EXPECT_FALSE(LoadSvgPattern(dir_.path() / "missing.svg", blank_, error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

TEST_F(SvgPatternTest, AFolderGivesItsUsableDrawingsInNameOrder) {
  // Written out of name order, so that a list in order of creation would fail. Both rectangles fit
  // the blank, at 0.125 and 0.25 of their height.
  Write("b-tall.svg", Svg("<rect width='10' height='80'/>"));
  Write("a-wide.svg", Svg("<rect width='20' height='80'/>"));
  Write("c-broken.svg", "not a drawing");
  Write("notes.txt", "not a pattern either");
  const auto patterns = LoadSvgPatternFolder(dir_.path(), blank_);
  // The broken drawing and the text file are left out without spoiling the rest. The count is
  // asserted because the two entries are indexed next.
  ASSERT_EQ(patterns.size(), 2u);
  EXPECT_EQ(patterns[0].name, "a-wide");
  EXPECT_EQ(patterns[1].name, "b-tall");
  // A folder that does not exist gives an empty list, the same as one without usable drawings.
  EXPECT_TRUE(LoadSvgPatternFolder(dir_.path() / "none", blank_).empty());
}

}  // namespace
}  // namespace spindle
