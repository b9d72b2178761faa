#include "turning/lathe_mesh_writer.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <limits>

#include <glm/geometric.hpp>

#include "turning/math_extension.h"
#include "turning/sin_cos_table.h"

namespace spindle {
namespace {

using platform::Mesh;

// Resizes keeping capacity to spare: a piece gains points cut by cut, and each reallocation
// would fault in the whole array anew. Only elements past the old size are initialised.
template <typename T>
void Fit(std::vector<T>& v, size_t n) {
  if (n > v.capacity()) v.reserve(n + n / 2);
  v.resize(n);
}

// Moves the `count` elements at `from` to `to` and leaves the array `size` long.
template <typename T>
void Shift(std::vector<T>& v, size_t from, size_t to, size_t count, size_t size) {
  if (size > v.size()) Fit(v, size);
  std::memmove(v.data() + to, v.data() + from, count * sizeof(T));
  v.resize(size);
}

size_t SideVertices(size_t rings, int c) { return rings * static_cast<size_t>(c + 1); }
size_t VertexCount(size_t rings, int c) { return SideVertices(rings, c) + 2 * c + 4; }

}  // namespace

LatheMeshWriter::LatheMeshWriter(glm::vec2 basePos, float width, float height, int segments)
    : basePos_(basePos), width_(width), height_(height), c_(segments) {
  assert(SinCosTable::Count() > segments);
  sinLo_ = sinHi_ = SinCosTable::GetSinValue(0);
  cosLo_ = cosHi_ = SinCosTable::GetCosValue(0);
  for (int k = 1; k <= c_; ++k) {
    sinLo_ = std::min(sinLo_, SinCosTable::GetSinValue(k));
    sinHi_ = std::max(sinHi_, SinCosTable::GetSinValue(k));
    cosLo_ = std::min(cosLo_, SinCosTable::GetCosValue(k));
    cosHi_ = std::max(cosHi_, SinCosTable::GetCosValue(k));
  }
}

// One ring per profile point, two at a corner of about a right angle or sharper between long
// segments, so that the corner gets a crease rather than a smeared normal.
void LatheMeshWriter::AppendRings(const std::vector<glm::vec2>& e, int first, int end,
                                  std::vector<LatheRing>& out) {
  const int count = static_cast<int>(e.size());
  for (int i = first; i < end; ++i) {
    const auto at = static_cast<size_t>(i);
    if (i == 0) {
      out.push_back({MathExtension::CrossWithNormalization(e[1] - e[0]), 0, 0});
    } else if (i == count - 1) {
      out.push_back({MathExtension::CrossWithNormalization(e[at] - e[at - 1]), i, 0});
    } else {
      const glm::vec2 d1 = e[at] - e[at - 1];
      const glm::vec2 d2 = e[at + 1] - e[at];
      const float s = glm::length(d1) + glm::length(d2);
      const float turn = s * glm::dot(d1, d2);  // formed in single precision
      if (s > 0.5f && static_cast<double>(turn) < 0.005) {
        out.push_back({MathExtension::Cross(d1), i, 0});
        out.push_back({MathExtension::Cross(d2), i, 1});
      } else {
        out.push_back({MathExtension::Cross(d1 + d2), i, 0});
      }
    }
  }
}

void LatheMeshWriter::Resize(Mesh& mesh, size_t vertices) const {
  Fit(mesh.mutableVertices(), vertices);
  Fit(mesh.mutableUV(), vertices);
  Fit(mesh.mutableUV2(), vertices);
  Fit(mesh.mutableNormals(), vertices);
}

void LatheMeshWriter::Build(Mesh& mesh, const std::vector<glm::vec2>& profile) {
  rings_.clear();
  const int count = static_cast<int>(profile.size());
  if (count < 2) {
    mesh.Clear();
    return;
  }
  AppendRings(profile, 0, count, rings_);
  mesh.mutableColors().clear();
  mesh.mutableLodIndices().clear();  // they name rings of the old layout
  Resize(mesh, VertexCount(rings_.size(), c_));
  WriteRings(mesh, profile, 0, static_cast<int>(rings_.size()));
  WriteCaps(mesh, profile);
  Fit(mesh.mutableIndices(), static_cast<size_t>(6 * count * c_));
  WriteIndices(mesh, count, 0);
  WriteBounds(mesh, profile);
  mesh.MarkChanged();
}

void LatheMeshWriter::Update(Mesh& mesh, const std::vector<glm::vec2>& profile,
                             ProfileChange change) {
  const int count = static_cast<int>(profile.size());
  const int oldCount = rings_.empty() ? 0 : rings_.back().edgeIndex + 1;
  // The first point sets every ring's u, and a profile too short for rings has no mesh to keep.
  if (change.first == 0 || count < 2 || oldCount < 2) {
    Build(mesh, profile);
    return;
  }
  if (change.empty()) return;
  assert(change.newEnd - change.oldEnd == count - oldCount);

  // A ring depends on its point and both neighbours.
  const int first = change.first - 1;
  const int oldEnd = std::min(change.oldEnd + 1, oldCount);
  const int newEnd = std::min(change.newEnd + 1, count);
  auto ringOf = [this](int point) {
    return static_cast<size_t>(
        std::lower_bound(rings_.begin(), rings_.end(), point,
                         [](const LatheRing& r, int p) { return r.edgeIndex < p; }) -
        rings_.begin());
  };
  const size_t ringFirst = ringOf(first), oldRingEnd = ringOf(oldEnd);
  scratch_.clear();
  AppendRings(profile, first, newEnd, scratch_);
  const size_t oldRings = rings_.size();
  const size_t ringEnd = ringFirst + scratch_.size();
  const bool sameLayout =
      count == oldCount && scratch_.size() == oldRingEnd - ringFirst &&
      std::equal(scratch_.begin(), scratch_.end(), rings_.begin() + static_cast<long>(ringFirst),
                 [](const LatheRing& a, const LatheRing& b) { return a.skip == b.skip; });

  const size_t tail = oldRings - oldRingEnd;
  if (ringEnd != oldRingEnd) {
    Shift(rings_, oldRingEnd, ringEnd, tail, ringEnd + tail);
    // The rings after the change keep their vertices, further along.
    const size_t side = SideVertices(1, c_);
    const size_t size = VertexCount(rings_.size(), c_);
    const size_t from = oldRingEnd * side, to = ringEnd * side, moved = tail * side;
    Shift(mesh.mutableVertices(), from, to, moved, size);
    Shift(mesh.mutableUV(), from, to, moved, size);
    Shift(mesh.mutableUV2(), from, to, moved, size);
    Shift(mesh.mutableNormals(), from, to, moved, size);
  }
  std::copy(scratch_.begin(), scratch_.end(), rings_.begin() + static_cast<long>(ringFirst));
  if (count != oldCount)
    for (size_t j = ringEnd; j < rings_.size(); ++j) rings_[j].edgeIndex += count - oldCount;
  WriteRings(mesh, profile, static_cast<int>(ringFirst), static_cast<int>(ringEnd));

  // The caps copy the end rings and follow the side.
  const bool caps = ringFirst == 0 || ringEnd == rings_.size() || rings_.size() != oldRings;
  if (caps) WriteCaps(mesh, profile);
  Mesh::Range indices;
  if (!sameLayout) {
    mesh.mutableLodIndices().clear();  // they name rings of the old layout
    Fit(mesh.mutableIndices(), static_cast<size_t>(6 * count * c_));
    indices = {WriteIndices(mesh, count, static_cast<int>(ringFirst)), mesh.indices().size()};
  }
  WriteBounds(mesh, profile);
  const size_t vertexEnd = caps ? mesh.vertices().size() : SideVertices(ringEnd, c_);
  mesh.MarkChanged({SideVertices(ringFirst, c_), vertexEnd}, indices);
}

void LatheMeshWriter::WriteRings(Mesh& mesh, const std::vector<glm::vec2>& e, int first,
                                 int end) const {
  glm::vec3* positions = mesh.mutableVertices().data();
  glm::vec2* uv = mesh.mutableUV().data();
  glm::vec2* uv2 = mesh.mutableUV2().data();
  glm::vec3* normals = mesh.mutableNormals().data();
  const float cf = static_cast<float>(c_);
  for (int j = first; j < end; ++j) {
    const LatheRing& ring = rings_[static_cast<size_t>(j)];
    const glm::vec2 point = e[static_cast<size_t>(ring.edgeIndex)];
    const float x = point.x - basePos_.x;
    const float r = point.y - basePos_.y;
    const float u = (point.x - e[0].x) / width_ * 0.8f + 0.1f;
    const float radius = r / height_;
    // The ring rotation turns (nx, ny, 0) into (nx, ny·sin, ny·cos): the same for every vertex
    // of the ring up to the angle, so the length to normalise by is the ring's own.
    const float length = glm::length(ring.baseNormal);
    const glm::vec2 n = length > 0 ? ring.baseNormal / length : glm::vec2(0.0f);
    const size_t base = SideVertices(static_cast<size_t>(j), c_);
    for (int k = 0; k <= c_; ++k) {
      const size_t v = base + static_cast<size_t>(k);
      const float sin = SinCosTable::GetSinValue(k), cos = SinCosTable::GetCosValue(k);
      positions[v] = {x, r * sin, r * cos};
      uv[v] = {u, static_cast<float>(k) / cf * 0.8f};
      uv2[v] = {0.0f, radius};
      normals[v] = {n.x, n.y * sin, n.y * cos};
    }
  }
}

// The caps: discs of texture around (0.1, 0.9) and (0.9, 0.9), facing out along the axis.
void LatheMeshWriter::WriteCaps(Mesh& mesh, const std::vector<glm::vec2>& e) const {
  glm::vec3* positions = mesh.mutableVertices().data();
  glm::vec2* uv = mesh.mutableUV().data();
  glm::vec2* uv2 = mesh.mutableUV2().data();
  glm::vec3* normals = mesh.mutableNormals().data();
  auto cap = [&](size_t centre, size_t firstSide, float endX, float centreU, float normalX) {
    positions[centre] = {endX, 0.0f, 0.0f};
    uv[centre] = {centreU, 0.9f};
    uv2[centre] = glm::vec2(0.0f);
    normals[centre] = {normalX, 0.0f, 0.0f};
    for (int k = 0; k <= c_; ++k) {
      const size_t v = centre + 1 + static_cast<size_t>(k);
      positions[v] = positions[firstSide + static_cast<size_t>(k)];
      normals[v] = {normalX, 0.0f, 0.0f};
      uv[v] = {centreU + 0.09f * SinCosTable::GetCosValue(k),
               0.9f + 0.09f * SinCosTable::GetSinValue(k)};
      uv2[v] = glm::vec2(0.0f);
    }
  };
  const size_t c0 = SideVertices(rings_.size(), c_);
  cap(c0, 0, e.front().x - basePos_.x, 0.1f, -1.0f);
  cap(c0 + static_cast<size_t>(c_) + 2, SideVertices(rings_.size() - 1, c_),
      e.back().x - basePos_.x, 0.9f, 1.0f);
}

size_t LatheMeshWriter::WriteIndices(Mesh& mesh, int profileCount, int first) const {
  // Before ring j lie the triangles of every joined ring: one per point before its own, less
  // ring 0, plus its point's first ring when j is the second ring of a crease.
  const int c = c_;
  const LatheRing& start = rings_[static_cast<size_t>(first)];
  const int joinedBefore = first == 0 ? 0 : start.edgeIndex - 1 + start.skip;
  const size_t from = static_cast<size_t>(6 * c * joinedBefore);
  uint32_t* t = mesh.mutableIndices().data() + from;
  auto triangle = [&t](int a, int b, int d) {
    *t++ = static_cast<uint32_t>(a);
    *t++ = static_cast<uint32_t>(b);
    *t++ = static_cast<uint32_t>(d);
  };
  const int p = static_cast<int>(rings_.size());
  for (int j = std::max(first, 1); j < p; ++j) {
    if (rings_[static_cast<size_t>(j)].skip != 0) continue;
    for (int k = 0; k < c; ++k) {
      const int v = j * (c + 1) + k;
      triangle(v, v + 1, v - c - 1);
      triangle(v - c - 1, v + 1, v - c);
    }
  }
  const int c0 = p * (c + 1);
  const int c1 = c0 + c + 2;
  for (int k = 0; k < c; ++k) triangle(c0, c0 + 1 + k, c0 + 2 + k);
  for (int k = 0; k < c; ++k) triangle(c1, c1 + 2 + k, c1 + 1 + k);
  assert(t == mesh.mutableIndices().data() + 6 * profileCount * c);
  (void)profileCount;
  return from;
}

glm::vec2 LatheMeshWriter::UnitNormal(int ring) const {
  const glm::vec2 n = rings_[static_cast<size_t>(ring)].baseNormal;
  const float length = glm::length(n);
  return length > 0 ? n / length : glm::vec2(0.0f);
}

bool LatheMeshWriter::OneBand(const std::vector<glm::vec2>& e, int a, int b, float tolerance,
                              float normalError) const {
  auto point = [&](int j) { return e[static_cast<size_t>(rings_[static_cast<size_t>(j)].edgeIndex)]; };
  const glm::vec2 from = point(a), chord = point(b) - from;
  const float length2 = glm::dot(chord, chord);
  if (length2 <= 0) return false;
  const glm::vec2 na = UnitNormal(a), nb = UnitNormal(b);
  for (int m = a + 1; m < b; ++m) {
    const glm::vec2 d = point(m) - from;
    const float t = glm::dot(d, chord) / length2;
    if (t < 0 || t > 1) return false;
    const float off = chord.x * d.y - chord.y * d.x;  // the distance times the chord's length
    if (off * off > tolerance * tolerance * length2) return false;
    // The shader normalises the interpolated normal.
    const glm::vec2 between = na + (nb - na) * t;
    const float betweenLength = glm::length(between);
    if (betweenLength <= 0 || glm::dot(between, UnitNormal(m)) < normalError * betweenLength)
      return false;
  }
  return true;
}

void LatheMeshWriter::WriteLod(Mesh& mesh, const std::vector<glm::vec2>& e, float tolerance,
                               float normalError) const {
  constexpr int kLongestBand = 32;  // rings; bounds the work of the checks
  std::vector<uint32_t>& out = mesh.mutableLodIndices();
  out.clear();
  const int p = static_cast<int>(rings_.size());
  const int c = c_;
  auto skip = [&](int j) { return j < p && rings_[static_cast<size_t>(j)].skip != 0; };
  auto band = [&](int a, int b) {
    for (int k = 0; k < c; ++k) {
      const auto v = static_cast<uint32_t>(b * (c + 1) + k);
      const auto w = static_cast<uint32_t>(a * (c + 1) + k);
      out.insert(out.end(), {v, v + 1, w, w, v + 1, w + 1});
    }
  };
  for (int a = 0; a + 1 < p;) {
    if (skip(a + 1)) {  // a crease: its two rings are not joined
      ++a;
      continue;
    }
    int b = a + 1;
    // Inside a band only rings that are neither half of a crease.
    while (b + 1 < p && b + 1 - a <= kLongestBand && !skip(b + 1) &&
           OneBand(e, a, b + 1, tolerance, normalError))
      ++b;
    band(a, b);
    a = b;
  }
  if (p > 0) {
    // The caps: the last 6·c indices of the whole set.
    const std::vector<uint32_t>& all = mesh.indices();
    out.insert(out.end(), all.end() - 6 * c, all.end());
  }
  mesh.MarkLodChanged();
}

// Every side vertex is (x, r·sin, r·cos) of a profile point and a table entry, and rounding is
// monotonic, so the extremes are products of the extremes: the box equals a scan's, exactly.
void LatheMeshWriter::WriteBounds(Mesh& mesh, const std::vector<glm::vec2>& e) const {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  float xLo = kInf, xHi = -kInf, rLo = kInf, rHi = -kInf;
  for (const glm::vec2& p : e) {
    xLo = std::min(xLo, p.x);
    xHi = std::max(xHi, p.x);
    rLo = std::min(rLo, p.y);
    rHi = std::max(rHi, p.y);
  }
  xLo -= basePos_.x, xHi -= basePos_.x, rLo -= basePos_.y, rHi -= basePos_.y;
  auto span = [&](float lo, float hi, float& outLo, float& outHi) {
    const float products[4] = {rLo * lo, rLo * hi, rHi * lo, rHi * hi};
    outLo = std::min(0.0f, *std::min_element(products, products + 4));  // the caps' centres
    outHi = std::max(0.0f, *std::max_element(products, products + 4));
  };
  glm::vec3 lo{xLo, 0, 0}, hi{xHi, 0, 0};
  span(sinLo_, sinHi_, lo.y, hi.y);
  span(cosLo_, cosHi_, lo.z, hi.z);
  mesh.SetBounds(lo, hi);
}

}  // namespace spindle
