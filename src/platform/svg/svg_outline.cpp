#include "platform/svg/svg_outline.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <set>
#include <stdexcept>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <boost/mpl/insert.hpp>
#include <boost/mpl/set.hpp>
#include <glm/common.hpp>
#include <glm/vector_relational.hpp>
#include <svgpp/policy/xml/libxml2.hpp>
#include <svgpp/svgpp.hpp>
#include <svgpp/utility/arc_endpoint_to_center.hpp>
#include <svgpp/utility/arc_to_bezier.hpp>

#include "platform/files/read_file.h"

namespace platform {
namespace {

// An affine map as SVG writes it: x' = a x + c y + e, y' = b x + d y + f.
using Matrix = std::array<double, 6>;
constexpr Matrix kIdentity{1, 0, 0, 1, 0, 0};

// The order matters. With m moving by 10 in x and n scaling by 2, the result is {2, 0, 0, 2, 10,
// 0}, which takes (1, 0) to (12, 0): scaled first, then moved.
Matrix Multiply(const Matrix& m, const Matrix& n) {  // m after n
  return {m[0] * n[0] + m[2] * n[1],        m[1] * n[0] + m[3] * n[1],
          m[0] * n[2] + m[2] * n[3],        m[1] * n[2] + m[3] * n[3],
          m[0] * n[4] + m[2] * n[5] + m[4], m[1] * n[4] + m[3] * n[5] + m[5]};
}

glm::dvec2 Apply(const Matrix& m, glm::dvec2 p) {
  return {m[0] * p.x + m[2] * p.y + m[4], m[1] * p.x + m[3] * p.y + m[5]};
}

// A piece of the file quoted in a message, cut short: a refusal names what it found, it does
// not repeat the drawing.
std::string Quote(const std::string& text) {
  constexpr size_t kLongest = 60;
  if (text.size() <= kLongest) return text;
  size_t cut = kLongest;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // UTF-8
  return text.substr(0, cut) + "…";
}

// A drawing the reader will not take, for the reason given; unlike a parse error it is no
// fault of the SVG, only of its use as a pattern.
struct Refusal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// Past this a value is a fault of the drawing, not a size: it would overflow the arithmetic
// that follows or flatten to more points than any silhouette needs.
void CheckCoordinate(double value, const char* what) {
  if (!(std::fabs(value) <= kSvgMaxCoordinate))
    throw Refusal("has " + std::string(what) + " of " + Number(value) + ", beyond the " +
                  Number(kSvgMaxCoordinate) + " a pattern may use");
}

void CheckPoint(glm::dvec2 p) {
  CheckCoordinate(p.x, "a coordinate");
  CheckCoordinate(p.y, "a coordinate");
}

// One piece of a sub-path, in the element's own coordinates: a line to `to`, or a cubic
// curve through the two controls to `to`.
struct Segment {
  bool cubic = false;
  // The controls c1 and c2 mean something only when `cubic` is set; a line leaves them at zero.
  glm::dvec2 c1{}, c2{}, to{};
};

using Ring = std::vector<glm::dvec2>;

// `start` is held apart from the segments, each of which stores only its end and begins where the
// one before it stopped. `closed` is set by an explicit close, not by ending at the start point.
struct SubPath {
  glm::dvec2 start{};
  std::vector<Segment> segments;
  bool closed = false;
};

// What the traversal knows of an element while it is open.
struct ElementFrame {
  std::string name;
  std::string id;
  Matrix parent = kIdentity;  // the accumulated transform of the element's parent
  Matrix own = kIdentity;     // its own transform attribute (or viewport)
  std::vector<SubPath> subPaths;
  bool inPattern = false;         // inside the element called "pattern"
  size_t patternRingsBefore = 0;  // how many rings the pattern had when the element opened
};

// Points every ring of the drawing has made so far; flattening stops at kSvgMaxPoints.
void AddPoint(glm::dvec2 p, size_t& made, std::vector<glm::dvec2>& out) {
  if (++made > kSvgMaxPoints)
    throw Refusal("flattens to more than " + std::to_string(kSvgMaxPoints) +
                  " points, more than a pattern may have");
  out.push_back(p);
}

void FlattenCubic(glm::dvec2 p0, glm::dvec2 p1, glm::dvec2 p2, glm::dvec2 p3, double tolerance,
                  int depth, size_t& made, std::vector<glm::dvec2>& out) {
  const glm::dvec2 chord = p3 - p0;
  const double length = std::hypot(chord.x, chord.y);
  auto distance = [&](glm::dvec2 p) {
    if (length < 1e-12) return std::hypot(p.x - p0.x, p.y - p0.y);
    return std::fabs(chord.x * (p.y - p0.y) - chord.y * (p.x - p0.x)) / length;
  };
  if (depth >= 16 || std::max(distance(p1), distance(p2)) <= tolerance) {
    AddPoint(p3, made, out);
    return;
  }
  const glm::dvec2 a = (p0 + p1) * 0.5, b = (p1 + p2) * 0.5, c = (p2 + p3) * 0.5;
  const glm::dvec2 ab = (a + b) * 0.5, bc = (b + c) * 0.5, mid = (ab + bc) * 0.5;
  FlattenCubic(p0, a, ab, mid, tolerance, depth + 1, made, out);
  FlattenCubic(mid, bc, c, p3, tolerance, depth + 1, made, out);
}

// The sub-path as a polygon in drawing coordinates (the closing point not repeated).
Ring Flatten(const SubPath& path, const Matrix& m, double relativeTolerance, size_t& made) {
  // An affine map takes a cubic curve to the cubic curve of the mapped controls, so the
  // controls are mapped first and the curve flattened in drawing units. A transform may carry
  // a point out of range, so the mapped points are checked too.
  glm::dvec2 lo = Apply(m, path.start), hi = lo;
  CheckPoint(lo);
  auto grow = [&](glm::dvec2 p) {
    CheckPoint(p);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  };
  for (const Segment& s : path.segments) {
    grow(Apply(m, s.to));
    if (s.cubic) grow(Apply(m, s.c1)), grow(Apply(m, s.c2));
  }
  const double tolerance = relativeTolerance * std::max({hi.x - lo.x, hi.y - lo.y, 1e-9});
  std::vector<glm::dvec2> points;
  AddPoint(Apply(m, path.start), made, points);
  for (const Segment& s : path.segments) {
    if (s.cubic)
      FlattenCubic(points.back(), Apply(m, s.c1), Apply(m, s.c2), Apply(m, s.to), tolerance, 0,
                   made, points);
    else
      AddPoint(Apply(m, s.to), made, points);
  }
  if (points.size() > 1 && glm::all(glm::lessThan(glm::abs(points.back() - points.front()),
                                                  glm::dvec2(tolerance * 1e-3))))
    points.pop_back();
  return points;
}

// Receives svgpp's events for the whole document: elements open and close around their
// attributes and path data, and every closed shape is kept in document order.
class Collector {
 public:
  explicit Collector(double tolerance) : tolerance_(tolerance) {
    // A base frame with identity transforms, so that the first element has a parent to read from
    // and the stack is not empty between elements.
    frames_.emplace_back().name = "svg";
  }

  std::vector<Ring> rings;         // every closed sub-path of the drawing, in document order
  std::vector<Ring> patternRings;  // those of the element called "pattern" and its children
  std::string patternNotClosed;    // the element called "pattern", when it has no closed shape

  template <class ElementTag>
  void on_enter_element(ElementTag) {
    ElementFrame frame;
    frame.name = ElementName(ElementTag());
    frame.parent = Multiply(frames_.back().parent, frames_.back().own);
    frame.inPattern = frames_.back().inPattern || frames_.back().id == "pattern";
    frame.patternRingsBefore = patternRings.size();
    frames_.push_back(std::move(frame));
  }

  void on_exit_element() {
    ElementFrame& frame = frames_.back();
    const Matrix m = Multiply(frame.parent, frame.own);
    const bool pattern = frame.inPattern || frame.id == "pattern";
    for (const SubPath& path : frame.subPaths) {
      if (!path.closed) continue;
      Ring ring = Flatten(path, m, tolerance_, pointsMade_);
      if (ring.size() < 3) continue;
      if (pattern) patternRings.push_back(ring);
      rings.push_back(std::move(ring));
    }
    if (frame.id == "pattern" && patternRings.size() == frame.patternRingsBefore &&
        patternNotClosed.empty())
      patternNotClosed = frame.name;
    frames_.pop_back();
  }

  void transform_matrix(const boost::array<double, 6>& m) {
    // Each new matrix goes on the inner side, so of several reported for one element the last acts
    // on the points first, as in an SVG transform list.
    frames_.back().own = Multiply(frames_.back().own, {m[0], m[1], m[2], m[3], m[4], m[5]});
  }

  template <class Range>
  void set(svgpp::tag::attribute::id, const Range& value) {
    frames_.back().id.assign(value.begin(), value.end());
  }

  void path_move_to(double x, double y, svgpp::tag::coordinate::absolute) {
    CheckPoint({x, y});
    frames_.back().subPaths.push_back({{x, y}, {}, false});
    current_ = {x, y};
  }
  void path_line_to(double x, double y, svgpp::tag::coordinate::absolute) {
    CheckPoint({x, y});
    Path().segments.push_back({false, {}, {}, {x, y}});
    current_ = {x, y};
  }
  void path_cubic_bezier_to(double x1, double y1, double x2, double y2, double x, double y,
                            svgpp::tag::coordinate::absolute) {
    CheckPoint({x1, y1}), CheckPoint({x2, y2}), CheckPoint({x, y});
    Path().segments.push_back({true, {x1, y1}, {x2, y2}, {x, y}});
    current_ = {x, y};
  }
  // Arcs as the SVG rules read them: no arc between equal ends, a straight line for a radius
  // of 0, and radii too small for the ends grown to fit; then quarter turns as cubic curves.
  void path_elliptical_arc_to(double rx, double ry, double rotation, bool largeArc, bool sweep,
                              double x, double y, svgpp::tag::coordinate::absolute) {
    CheckPoint({x, y});
    CheckCoordinate(rx, "an arc radius");
    CheckCoordinate(ry, "an arc radius");
    CheckCoordinate(rotation, "an arc rotation");
    if (current_ == glm::dvec2(x, y)) return;
    rx = std::fabs(rx), ry = std::fabs(ry);
    // An ellipse a radius of which is a vanishing share of the distance between the ends is
    // grown to a sliver along that line, and its square would leave the centre undefined.
    const bool straight = std::min(rx, ry) <= 1e-9 * std::hypot(x - current_.x, y - current_.y);
    double cx = 0, cy = 0, theta1 = 0, theta2 = 0;
    const double phi = std::fmod(rotation, 360) * boost::math::constants::degree<double>();
    if (!straight)
      svgpp::arc_endpoint_to_center(current_.x, current_.y, x, y, rx, ry, phi, largeArc, sweep,
                                    cx, cy, theta1, theta2);
    if (straight || !std::isfinite(cx + cy + theta1 + theta2 + rx + ry)) {
      path_line_to(x, y, svgpp::tag::coordinate::absolute());
      return;
    }
    constexpr double kTurn = boost::math::constants::two_pi<double>();
    if (sweep && theta2 < theta1) theta2 += kTurn;
    if (!sweep && theta2 > theta1) theta2 -= kTurn;
    using ArcToBezier = svgpp::arc_to_bezier<double>;
    const ArcToBezier arc(cx, cy, rx, ry, phi, ArcToBezier::circle_angle_tag(), theta1, theta2,
                          ArcToBezier::max_angle_tag(), boost::math::constants::half_pi<double>());
    for (ArcToBezier::iterator it(arc); !it.eof(); it.advance())
      path_cubic_bezier_to(it.p1x(), it.p1y(), it.p2x(), it.p2y(), it.p3x(), it.p3y(),
                           svgpp::tag::coordinate::absolute());
    current_ = {x, y};  // the curve's own end, rounded, is not where the next piece starts
  }
  void path_close_subpath() {
    SubPath& path = Path();
    path.closed = true;
    current_ = path.start;
  }
  void path_exit() {}

  // Nested viewports are mapped by transforms; nothing is drawn, so nothing to disable.
  void set_viewport(double, double, double, double) {}
  void set_viewbox_size(double, double) {}
  void disable_rendering() {}
  void get_reference_viewport_size(double& width, double& height) {
    width = 100;
    height = 100;
  }

 private:
  template <class Tag>
  static std::string ElementName(Tag) {
    using namespace svgpp::tag::element;
    if constexpr (std::is_same_v<Tag, path>) return "path";
    if constexpr (std::is_same_v<Tag, rect>) return "rect";
    if constexpr (std::is_same_v<Tag, circle>) return "circle";
    if constexpr (std::is_same_v<Tag, ellipse>) return "ellipse";
    if constexpr (std::is_same_v<Tag, polygon>) return "polygon";
    if constexpr (std::is_same_v<Tag, polyline>) return "polyline";
    if constexpr (std::is_same_v<Tag, line>) return "line";
    if constexpr (std::is_same_v<Tag, g>) return "g";
    if constexpr (std::is_same_v<Tag, a>) return "a";
    return "svg";
  }

  // A path that draws before its first move starts at the origin, as SVG renderers do.
  SubPath& Path() {
    if (frames_.back().subPaths.empty()) frames_.back().subPaths.push_back({current_, {}, false});
    return frames_.back().subPaths.back();
  }

  double tolerance_;
  size_t pointsMade_ = 0;
  std::vector<ElementFrame> frames_;
  glm::dvec2 current_{};
};

using ProcessedElements =
    boost::mpl::set<svgpp::tag::element::svg, svgpp::tag::element::g, svgpp::tag::element::a,
                    svgpp::tag::element::path, svgpp::tag::element::rect,
                    svgpp::tag::element::circle, svgpp::tag::element::ellipse,
                    svgpp::tag::element::polygon, svgpp::tag::element::polyline,
                    svgpp::tag::element::line>::type;
using ShapeAndTransform = boost::mpl::insert<svgpp::traits::shapes_attributes_by_element,
                                             svgpp::tag::attribute::transform>::type;
using WithViewport = boost::mpl::insert<
    boost::mpl::insert<
        boost::mpl::insert<
            boost::mpl::insert<ShapeAndTransform, svgpp::tag::attribute::viewBox>::type,
            svgpp::tag::attribute::preserveAspectRatio>::type,
        boost::mpl::pair<svgpp::tag::element::svg, svgpp::tag::attribute::width>>::type,
    boost::mpl::pair<svgpp::tag::element::svg, svgpp::tag::attribute::height>>::type;
using ProcessedAttributes = boost::mpl::insert<WithViewport, svgpp::tag::attribute::id>::type;

// Names the reader does not know (accessibility labels, an editor's data, text and compositing
// properties) draw no outline, so they are passed over rather than refused; a value that cannot
// be read is still an error.
struct ReadErrors : svgpp::policy::error::raise_exception<Collector> {
  template <class Attribute, class Name>
  static bool unknown_attribute(const Collector&, const Attribute&, const Name&,
                                BOOST_SCOPED_ENUM(svgpp::detail::namespace_id),
                                svgpp::tag::source::attribute) {
    return true;
  }
  template <class Attribute, class Name>
  static bool unknown_attribute(const Collector&, const Attribute&, const Name&,
                                svgpp::tag::source::css) {
    return true;
  }
  template <class AttributeTag, class Value>
  [[noreturn]] static bool parse_failed(const Collector&, AttributeTag, const Value& value) {
    throw svgpp::invalid_value_error<char>(
        svgpp::attribute_name<char>::get<AttributeTag>(),
        Quote(std::string(boost::begin(value), boost::end(value))));
  }
};

// Every command in absolute coordinates and every curve a cubic, but arcs left to the
// collector, which reads a degenerate one as the SVG rules do.
struct PathPolicy : svgpp::policy::path::minimal {
  static const bool arc_as_cubic_bezier = false;
};

using Traversal = svgpp::document_traversal<
    svgpp::error_policy<ReadErrors>, svgpp::processed_elements<ProcessedElements>,
    svgpp::processed_attributes<ProcessedAttributes>,
    svgpp::path_policy<PathPolicy>,
    svgpp::transform_events_policy<svgpp::policy::transform_events::forward_to_method<Collector>>,
    svgpp::viewport_policy<svgpp::policy::viewport::as_transform>>;

std::string NodeName(const xmlNode* node) {
  return reinterpret_cast<const char*>(node->name);
}

// Elements whose link is followed to draw them (an image, a reused shape, a paint server, a
// glyph, a script). A hyperlink, or a link on an element that has no use for one, loads
// nothing.
bool LoadsItsLink(const std::string& element) {
  static const std::set<std::string> kLoading{"altGlyph",
                                              "animate",
                                              "animateColor",
                                              "animateMotion",
                                              "animateTransform",
                                              "color-profile",
                                              "cursor",
                                              "discard",
                                              "feImage",
                                              "filter",
                                              "font-face-uri",
                                              "glyphRef",
                                              "image",
                                              "linearGradient",
                                              "mpath",
                                              "pattern",
                                              "radialGradient",
                                              "script",
                                              "set",
                                              "textPath",
                                              "tref",
                                              "use"};
  return kLoading.count(element) > 0;
}

// The first reference to something outside the file (a linked image, a shape of another
// file), or empty. A fragment ("#id") stays inside, and so does a "data:" address, whose
// content is written in the link itself.
std::string OutsideReference(const xmlNode* node) {
  for (; node; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) continue;
    const xmlAttr* attr = LoadsItsLink(NodeName(node)) ? node->properties : nullptr;
    for (; attr; attr = attr->next) {
      if (std::string(reinterpret_cast<const char*>(attr->name)) != "href") continue;
      xmlChar* raw = xmlNodeListGetString(node->doc, attr->children, 1);
      std::string value = raw ? reinterpret_cast<const char*>(raw) : "";
      xmlFree(raw);
      value.erase(0, value.find_first_not_of(" \t\r\n"));
      std::string scheme = value.substr(0, 5);
      for (char& ch : scheme) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      if (!value.empty() && value[0] != '#' && scheme != "data:") return value;
    }
    if (std::string found = OutsideReference(node->children); !found.empty()) return found;
  }
  return {};
}

// Ties the document to a unique_ptr, so each early return below, and an exception too, frees the
// tree.
struct DocDeleter {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

}  // namespace

std::optional<SvgOutline> ReadSvgOutline(const std::filesystem::path& file, double tolerance,
                                         std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    error = "is a folder, not an SVG file";
    return std::nullopt;
  }
  const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
  if (ec) {
    error = "cannot be read (" + ec.message() + ")";
    return std::nullopt;
  }
  if (bytes > kSvgMaxFileBytes) {
    error = "is " + std::to_string(bytes) + " bytes, more than the " +
            std::to_string(kSvgMaxFileBytes) + " a pattern may have";
    return std::nullopt;
  }
  const std::optional<std::string> text = ReadWholeFile(file);
  if (!text) {
    error = "cannot be read";
    return std::nullopt;
  }

  // No network, no external DTD, no entity substitution: the file is read as it stands.
  std::unique_ptr<xmlDoc, DocDeleter> doc(
      xmlReadMemory(text->data(), static_cast<int>(text->size()), nullptr, nullptr,
                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  if (!doc) {
    const xmlError* e = xmlGetLastError();
    std::string why = e && e->message ? e->message : "unreadable XML";
    why = Quote(why.substr(0, why.find('\n')));  // the parser quotes the file on later lines
    while (!why.empty() && std::isspace(static_cast<unsigned char>(why.back()))) why.pop_back();
    error = "is not an SVG file: line " + std::to_string(e ? e->line : 0) + ": " + why;
    return std::nullopt;
  }
  if (doc->intSubset && doc->intSubset->entities) {
    error = "declares XML entities, which patterns may not use";
    return std::nullopt;
  }
  xmlNode* root = xmlDocGetRootElement(doc.get());
  if (!root || NodeName(root) != "svg") {
    error = "is not an SVG file: its root element is <" + (root ? NodeName(root) : "") + ">";
    return std::nullopt;
  }
  if (const std::string outside = OutsideReference(root); !outside.empty()) {
    error = "refers to \"" + Quote(outside) + "\" outside the file, which is never fetched";
    return std::nullopt;
  }

  Collector collector(tolerance);
  try {
    Traversal::load_document(root, collector);
  } catch (const Refusal& e) {
    error = e.what();
    return std::nullopt;
  } catch (const std::exception& e) {
    error = std::string("has SVG that cannot be read: ") + e.what();
    return std::nullopt;
  }
  if (!collector.patternRings.empty()) return SvgOutline{std::move(collector.patternRings)};
  if (!collector.patternNotClosed.empty()) {
    error = "its element with id \"pattern\" (a <" + collector.patternNotClosed +
            ">) is not a closed shape";
    return std::nullopt;
  }
  if (collector.rings.empty()) {
    error = "holds no closed path or shape";
    return std::nullopt;
  }
  return SvgOutline{std::move(collector.rings)};
}

}  // namespace platform
