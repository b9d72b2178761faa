#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/core/object.h"

namespace platform {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent, and its place in the
// hierarchy. Axes: x right, y up, z forward (the way a camera looks).
class Transform : public Object {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  glm::vec3 localPosition() const { return localPosition_; }
  glm::quat localRotation() const { return localRotation_; }
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalPosition(glm::vec3 p) { localPosition_ = p; }
  void SetLocalRotation(glm::quat r) { localRotation_ = r; }
  void SetLocalScale(glm::vec3 s) { localScale_ = s; }
  // Euler angles in degrees, applied z, then x, then y; read back with x in -90 … 90.
  void SetLocalEulerAngles(glm::vec3 degrees) { localRotation_ = FromEulerAngles(degrees); }
  glm::vec3 localEulerAngles() const { return ToEulerAngles(localRotation_); }
  void SetEulerAngles(glm::vec3 degrees) { SetRotation(FromEulerAngles(degrees)); }
  glm::vec3 eulerAngles() const { return ToEulerAngles(rotation()); }
  static glm::quat FromEulerAngles(glm::vec3 degrees);
  static glm::vec3 ToEulerAngles(glm::quat rotation);

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  void SetPosition(glm::vec3 world);
  void SetRotation(glm::quat world);

  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  void Rotate(glm::vec3 axis, float degrees);  // about a local axis

  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too

  // Re-parents; with `worldPositionStays` the world pose is kept, otherwise the local one.
  // A null parent makes this a root. Activity of the hierarchy is refreshed.
  void SetParent(Transform* newParent, bool worldPositionStays = true);

 private:
  friend class Scene;
  void Detach();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1.0f};
};

}  // namespace platform
