#include "turning/lathe_mesh_writer.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <optional>

#include <glm/geometric.hpp>

#include "turning/chord.h"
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

// Adds `by` to the entries of `v` at or past `from`: the rings or points after a change.
void Renumber(std::vector<uint32_t>& v, size_t from, long by) {
  if (by == 0) return;
  // Without a branch, so that the compiler can do it a vector at a time: unsigned sums wrap,
  // which adds a negative `by` just the same.
  const auto step = static_cast<uint32_t>(by);
  for (uint32_t& x : v) x += x >= from ? step : 0u;
}

// Gives the `inserted` new entries at `at` of `place` (rings' slots or points' blocks) the
// places the old ones left, `spare`, and then new places past the `used` ones; `owner` maps
// places back to entries. Each spare place left over takes the last place's entry by
// `move(last, hole)`, highest first so that no such last place is itself left over. Returns
// the places now in use.
template <typename Move>
size_t Reassign(std::vector<uint32_t>& place, std::vector<uint32_t>& owner,
                std::vector<uint32_t>& spare, size_t at, size_t inserted, size_t used, Move move) {
  for (size_t k = 0; k < inserted; ++k) {
    const auto p = static_cast<uint32_t>(k < spare.size() ? spare[k] : used++);
    place[at + k] = p;
    if (p >= owner.size()) owner.resize(p + 1);
    owner[p] = static_cast<uint32_t>(at + k);
  }
  if (spare.size() > inserted) {
    std::sort(spare.begin() + static_cast<long>(inserted), spare.end(), std::greater<uint32_t>());
    for (size_t k = inserted; k < spare.size(); ++k) {
      const auto last = static_cast<uint32_t>(--used);
      if (spare[k] != last) move(last, spare[k]);
    }
  }
  owner.resize(used);
  return used;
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
  Build(mesh, profile, ProfileBounds::Of(profile));
}

void LatheMeshWriter::Build(Mesh& mesh, const std::vector<glm::vec2>& profile,
                            const ProfileBounds& bounds) {
  rings_.clear();
  const int count = static_cast<int>(profile.size());
  if (count < 2) {
    mesh.Clear();
    return;
  }
  AppendRings(profile, 0, count, rings_);
  slots_.resize(rings_.size());
  for (size_t j = 0; j < slots_.size(); ++j) slots_[j] = static_cast<uint32_t>(j);
  ringInSlot_ = slots_;
  blocks_.resize(static_cast<size_t>(count));
  pointInBlock_.resize(static_cast<size_t>(count - 1));
  blocks_[0] = 0;  // none
  for (int p = 1; p < count; ++p) {
    blocks_[static_cast<size_t>(p)] = static_cast<uint32_t>(p - 1);
    pointInBlock_[static_cast<size_t>(p - 1)] = static_cast<uint32_t>(p);
  }
  mesh.mutableColors().clear();
  mesh.mutableLodIndices().clear();  // they name rings of the old layout
  Resize(mesh, VertexCount(rings_.size(), c_));
  WriteRings(mesh, profile, 0, static_cast<int>(rings_.size()));
  WriteCaps(mesh, profile);
  Fit(mesh.mutableIndices(), static_cast<size_t>(6 * count * c_));
  for (int p = 1; p < count; ++p) WriteBlock(mesh, p);
  WriteCapIndices(mesh);
  WriteBounds(mesh, bounds);
  mesh.MarkChanged();
}

void LatheMeshWriter::Update(Mesh& mesh, const std::vector<glm::vec2>& profile,
                             SpanChange change) {
  Update(mesh, profile, change, ProfileBounds::Of(profile));
}

void LatheMeshWriter::Update(Mesh& mesh, const std::vector<glm::vec2>& profile, SpanChange change,
                             const ProfileBounds& bounds) {
  const int count = static_cast<int>(profile.size());
  const int oldCount = rings_.empty() ? 0 : rings_.back().edgeIndex + 1;
  if (count >= 2 && count == oldCount && change.empty()) return;
  // The first point sets every ring's u, and a profile too short for rings has no mesh to
  // keep; a change that does not fit the profile gets a fresh build too.
  const auto n = static_cast<size_t>(count), oldN = static_cast<size_t>(oldCount);
  if (change.first == 0 || count < 2 || oldCount < 2 || change.oldEnd() > oldN ||
      change.newEnd() > n || oldN - change.removed + change.inserted != n) {
    Build(mesh, profile, bounds);
    return;
  }

  // A ring depends on its point and both neighbours.
  const int first = static_cast<int>(change.first) - 1;
  const int oldEnd = std::min(static_cast<int>(change.oldEnd()) + 1, oldCount);
  const int newEnd = std::min(static_cast<int>(change.newEnd()) + 1, count);
  const size_t ringFirst = RingOf(first), oldRingEnd = RingOf(oldEnd);
  scratch_.clear();
  AppendRings(profile, first, newEnd, scratch_);
  const size_t oldRings = rings_.size();
  const size_t removedRings = oldRingEnd - ringFirst, insertedRings = scratch_.size();
  const size_t ringEnd = ringFirst + insertedRings;
  const bool sameLayout =
      count == oldCount && insertedRings == removedRings &&
      std::equal(scratch_.begin(), scratch_.end(), rings_.begin() + static_cast<long>(ringFirst),
                 [](const LatheRing& a, const LatheRing& b) { return a.skip == b.skip; });
  const size_t side = SideVertices(1, c_);
  size_t slotLo = SIZE_MAX, slotHi = 0;  // the slots written
  auto wrote = [&](size_t slot) {
    slotLo = std::min(slotLo, slot);
    slotHi = std::max(slotHi, slot + 1);
  };

  if (sameLayout) {
    std::copy(scratch_.begin(), scratch_.end(), rings_.begin() + static_cast<long>(ringFirst));
    WriteRings(mesh, profile, static_cast<int>(ringFirst), static_cast<int>(ringEnd));
    for (size_t j = ringFirst; j < ringEnd; ++j) wrote(slots_[j]);
    size_t vertexEnd = slotHi * side;
    // The caps copy the end rings.
    if (ringFirst == 0 || ringEnd == rings_.size()) {
      WriteCaps(mesh, profile);
      vertexEnd = mesh.vertices().size();
    }
    WriteBounds(mesh, bounds);
    mesh.MarkChanged({slotLo * side, vertexEnd}, {});
    return;
  }

  // The rings: the span's old slots serve its new rings, more come at the end, and the ones
  // left over take the last slots' rings (highest first, so that none of those is left over).
  const long ringShift = static_cast<long>(insertedRings) - static_cast<long>(removedRings);
  spare_.assign(slots_.begin() + static_cast<long>(ringFirst),
                slots_.begin() + static_cast<long>(oldRingEnd));
  const SpanChange ringSpan{ringFirst, removedRings, insertedRings};
  ringSpan.Resize(rings_);
  std::copy(scratch_.begin(), scratch_.end(), rings_.begin() + static_cast<long>(ringFirst));
  for (size_t j = ringEnd; j < rings_.size(); ++j) rings_[j].edgeIndex += count - oldCount;
  ringSpan.Resize(slots_);
  Renumber(ringInSlot_, oldRingEnd, ringShift);
  size_t slotCount = oldRings;
  Resize(mesh, VertexCount(std::max(oldRings, rings_.size()), c_));
  moved_.clear();
  slotCount = Reassign(slots_, ringInSlot_, spare_, ringFirst, insertedRings, slotCount,
                       [&](uint32_t last, uint32_t hole) {
                         MoveSlot(mesh, last, hole);
                         wrote(hole);
                       });
  Resize(mesh, VertexCount(slotCount, c_));
  WriteRings(mesh, profile, static_cast<int>(ringFirst), static_cast<int>(ringEnd));
  for (size_t j = ringFirst; j < ringEnd; ++j) wrote(slots_[j]);
  WriteCaps(mesh, profile);

  // The blocks of triangles: those joining a rewritten ring to the one before, the same way.
  const int blockFirst = std::max(first, 1);
  const int oldBlockEnd = std::min(oldEnd + 1, oldCount), newBlockEnd = std::min(newEnd + 1, count);
  const auto removedBlocks = static_cast<size_t>(oldBlockEnd - blockFirst);
  const auto insertedBlocks = static_cast<size_t>(newBlockEnd - blockFirst);
  const auto bf = static_cast<size_t>(blockFirst);
  const size_t block = static_cast<size_t>(6 * c_);
  size_t blockLo = SIZE_MAX, blockHi = 0;
  auto wroteBlock = [&](size_t b) {
    blockLo = std::min(blockLo, b);
    blockHi = std::max(blockHi, b + 1);
  };
  spare_.assign(blocks_.begin() + blockFirst, blocks_.begin() + oldBlockEnd);
  SpanChange{bf, removedBlocks, insertedBlocks}.Resize(blocks_);
  Renumber(pointInBlock_, static_cast<size_t>(oldBlockEnd), count - oldCount);
  size_t blockCount = oldN - 1;
  Fit(mesh.mutableIndices(), block * (std::max(oldN, n) - 1) + block);
  blockCount = Reassign(blocks_, pointInBlock_, spare_, bf, insertedBlocks, blockCount,
                        [&](uint32_t last, uint32_t hole) {
                          MoveBlock(mesh, last, hole);
                          wroteBlock(hole);
                        });
  // The new blocks, and those on both sides of the rings that moved to another slot.
  auto rewrite = [&](int p) {
    WriteBlock(mesh, p);
    wroteBlock(blocks_[static_cast<size_t>(p)]);
  };
  for (int p = blockFirst; p < newBlockEnd; ++p) rewrite(p);
  spare_.clear();
  for (uint32_t r : moved_) {
    const int p = rings_[r].edgeIndex;
    if (rings_[r].skip == 0 && p >= 1) spare_.push_back(static_cast<uint32_t>(p));  // its first
    if (r + 1 < rings_.size() && rings_[r + 1].edgeIndex == p + 1)
      spare_.push_back(static_cast<uint32_t>(p + 1));  // its point's last ring
  }
  // Rings that moved lie side by side: each block once.
  std::sort(spare_.begin(), spare_.end());
  spare_.erase(std::unique(spare_.begin(), spare_.end()), spare_.end());
  for (uint32_t p : spare_)
    if (static_cast<int>(p) < blockFirst || static_cast<int>(p) >= newBlockEnd)
      rewrite(static_cast<int>(p));
  mesh.mutableIndices().resize(block * n);
  WriteCapIndices(mesh);
  mesh.mutableLodIndices().clear();  // they name rings of the old layout
  WriteBounds(mesh, bounds);
  mesh.MarkChanged({std::min(slotLo, slotCount) * side, mesh.vertices().size()},
                   {std::min(blockLo, blockCount) * block, mesh.indices().size()});
}

size_t LatheMeshWriter::RingOf(int point) const {
  return static_cast<size_t>(
      std::lower_bound(rings_.begin(), rings_.end(), point,
                       [](const LatheRing& r, int p) { return r.edgeIndex < p; }) -
      rings_.begin());
}

void LatheMeshWriter::MoveSlot(Mesh& mesh, uint32_t last, uint32_t hole) {
  const size_t side = SideVertices(1, c_), from = last * side, to = hole * side;
  auto move = [&](auto& v) {
    std::copy_n(v.begin() + static_cast<long>(from), side, v.begin() + static_cast<long>(to));
  };
  move(mesh.mutableVertices());
  move(mesh.mutableUV());
  move(mesh.mutableUV2());
  move(mesh.mutableNormals());
  const uint32_t ring = ringInSlot_[last];
  slots_[ring] = hole;
  ringInSlot_[hole] = ring;
  moved_.push_back(ring);
}

void LatheMeshWriter::MoveBlock(Mesh& mesh, uint32_t last, uint32_t hole) {
  const size_t block = static_cast<size_t>(6 * c_);
  std::vector<uint32_t>& indices = mesh.mutableIndices();
  std::copy_n(indices.begin() + static_cast<long>(last * block), block,
              indices.begin() + static_cast<long>(hole * block));
  const uint32_t point = pointInBlock_[last];
  blocks_[point] = hole;
  pointInBlock_[hole] = point;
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
    const size_t base = RingBase(j);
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
  cap(c0, RingBase(0), e.front().x - basePos_.x, 0.1f, -1.0f);
  cap(c0 + static_cast<size_t>(c_) + 2, RingBase(static_cast<int>(rings_.size()) - 1),
      e.back().x - basePos_.x, 0.9f, 1.0f);
}

void LatheMeshWriter::WriteBlock(Mesh& mesh, int p) const {
  const int j = static_cast<int>(RingOf(p));
  const auto c = static_cast<uint32_t>(c_);
  uint32_t* t = mesh.mutableIndices().data() + size_t{6} * c * blocks_[static_cast<size_t>(p)];
  const uint32_t v0 = RingBase(j), w0 = RingBase(j - 1);
  for (uint32_t k = 0; k < c; ++k, t += 6) {
    const uint32_t v = v0 + k, w = w0 + k;
    t[0] = v, t[1] = v + 1, t[2] = w;
    t[3] = w, t[4] = v + 1, t[5] = w + 1;
  }
}

void LatheMeshWriter::WriteCapIndices(Mesh& mesh) const {
  const int c = c_;
  std::vector<uint32_t>& indices = mesh.mutableIndices();
  uint32_t* t = indices.data() + indices.size() - static_cast<size_t>(6 * c);
  auto triangle = [&t](int a, int b, int d) {
    *t++ = static_cast<uint32_t>(a);
    *t++ = static_cast<uint32_t>(b);
    *t++ = static_cast<uint32_t>(d);
  };
  const int c0 = static_cast<int>(SideVertices(rings_.size(), c));
  const int c1 = c0 + c + 2;
  for (int k = 0; k < c; ++k) triangle(c0, c0 + 1 + k, c0 + 2 + k);
  for (int k = 0; k < c; ++k) triangle(c1, c1 + 2 + k, c1 + 1 + k);
}

glm::vec2 LatheMeshWriter::UnitNormal(int ring) const {
  const glm::vec2 n = rings_[static_cast<size_t>(ring)].baseNormal;
  const float length = glm::length(n);
  return length > 0 ? n / length : glm::vec2(0.0f);
}

bool LatheMeshWriter::OneBand(const std::vector<glm::vec2>& e, int a, int b, float tolerance,
                              float normalError) const {
  auto point = [&](int j) { return e[static_cast<size_t>(rings_[static_cast<size_t>(j)].edgeIndex)]; };
  const std::optional<Chord> chord = Chord::Between(point(a), point(b));
  if (!chord) return false;
  const glm::vec2 na = UnitNormal(a), nb = UnitNormal(b);
  for (int m = a + 1; m < b; ++m) {
    const std::optional<float> t = chord->Place(point(m), tolerance);
    if (!t) return false;
    // The shader normalises the interpolated normal.
    const glm::vec2 between = na + (nb - na) * *t;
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
      const uint32_t v = RingBase(b) + static_cast<uint32_t>(k);
      const uint32_t w = RingBase(a) + static_cast<uint32_t>(k);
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
void LatheMeshWriter::WriteBounds(Mesh& mesh, const ProfileBounds& bounds) const {
  float xLo = bounds.lo.x, xHi = bounds.hi.x, rLo = bounds.lo.y, rHi = bounds.hi.y;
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
