/*
 * Keeps a local pose under a parent and derives world values by walking up the parent links at
 * each call, so nothing is cached and a moved ancestor shows at once in its descendants. The world
 * setters go the other way: they turn a world value into the parent's space and store it as local.
 * A root's local pose is its world pose. The parent pointer and the parent's child list describe
 * the same link, so code that changes one must change the other.
 */
#include "platform/scene/transform.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/game_object.h"

namespace platform {

glm::quat Transform::FromEulerAngles(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::ToEulerAngles(glm::quat rotation) {
  // With R = Ry·Rx·Rz: R·(0,0,1) = (cos x sin y, −sin x, cos x cos y), and the y components of
  // R·(1,0,0) and R·(0,1,0) are sin z cos x and cos z cos x.
  const glm::mat3 m = glm::mat3_cast(rotation);
  // Rounding can push the sine slightly past 1, where asin would give NaN.
  const float x = std::asin(std::clamp(-m[2][1], -1.0f, 1.0f));
  const float y = std::atan2(m[2][0], m[2][2]);
  const float z = std::atan2(m[0][1], m[1][1]);
  return glm::degrees(glm::vec3(x, y, z));
}

glm::mat4 Transform::localToWorldMatrix() const {
  // The rightmost factor acts first: unrotated, with scale 2 and position (5, 0, 0), the local
  // point (1, 0, 0) becomes (2, 0, 0), then (7, 0, 0).
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                    glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

glm::vec3 Transform::position() const {
  return parent_ ? glm::vec3(parent_->localToWorldMatrix() * glm::vec4(localPosition_, 1.0f))
                 : localPosition_;
}

glm::quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

glm::vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(glm::vec3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(glm::quat world) {
  localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::Rotate(glm::vec3 axis, float degrees) {
  // Multiplying on the right turns about the object's own axis; the axis must not be zero, as it
  // is normalized.
  localRotation_ = localRotation_ * glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  // The list is already one shorter here: of three siblings, index 5 becomes 2, the last place.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

void Transform::Detach() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // A cycle would make the walks up the parents endless.
  assert(!newParent || !newParent->IsChildOf(*this));
  // Read before Detach, while the old parent still counts.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();
  Detach();
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(this);
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    // World scale 6 under a parent of scale 2 is stored as 3.
    localScale_ = worldScale / parentScale;
  }
  owner_->RefreshActivity();
}

}  // namespace platform
