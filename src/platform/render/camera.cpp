/*
 * Maps points between world, viewport and screen space for a camera and passes its drawing to
 * RenderSystem. The mappings are worked out on each call from the transform, the lens fields and
 * the pixel size, which is the target texture's or else the screen's. Rendering a cube map borrows
 * the same camera, changing its rotation and lens for each face and putting them back afterwards.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine.h"
#include "platform/render/graphics.h"
#include "platform/render/render_registry.h"
#include "platform/render/render_system.h"
#include "platform/render/render_texture.h"

namespace platform {

float Camera::aspect() const {
  // RenderToCubemap sets this to 1 while it draws its square faces.
  if (aspectOverride_) return *aspectOverride_;
  const int h = pixelHeight();
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

int Camera::pixelWidth() const {
  if (targetTexture) return targetTexture->width();
  return engine().screen().width;
}

int Camera::pixelHeight() const {
  if (targetTexture) return targetTexture->height();
  return engine().screen().height;
}

glm::mat4 Camera::projectionMatrix() const {
  if (orthographic) {
    // orthographicSize is half the height of the view: size 5 at aspect 2 shows 20 by 10 units.
    const float h = orthographicSize, w = orthographicSize * aspect();
    return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::mat4 Camera::cameraToWorldMatrix() const {
  // The camera's pose without its scale, then z flipped: camera space looks down -z.
  const glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform().position()) *
                         glm::mat4_cast(transform().rotation());
  return pose * glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1));
}

glm::mat4 Camera::worldToCameraMatrix() const {
  return glm::inverse(cameraToWorldMatrix());
}

// screen.z is the distance ahead of the camera, not a depth-buffer value. With a 90 degree field
// of view and z = 10, halfHeight is 10, so the top edge of the screen lies 10 units above the
// centre.
glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  const float w = static_cast<float>(std::max(pixelWidth(), 1));
  const float h = static_cast<float>(std::max(pixelHeight(), 1));
  const float nx = screen.x / w * 2 - 1, ny = screen.y / h * 2 - 1;
  float halfHeight = orthographicSize;
  if (!orthographic) halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f) * screen.z;
  const glm::vec4 view(nx * halfHeight * aspect(), ny * halfHeight, -screen.z, 1);
  return glm::vec3(cameraToWorldMatrix() * view);
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
  const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1);
  const glm::vec4 clip = projectionMatrix() * view;
  const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, -view.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  const glm::vec3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
  const glm::vec3 nearPoint = ScreenToWorldPoint({screen, nearClipPlane});
  // A second point one unit deeper gives the direction for both projections: perspective rays
  // spread out, orthographic ones run parallel to the view.
  const glm::vec3 farPoint = ScreenToWorldPoint({screen, nearClipPlane + 1});
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

void Camera::Render() {
  RenderSystem::RenderCamera(*this);
}

bool Camera::RenderToCubemap(RenderTexture& cube, int faceMask) {
  // Both checks come before the camera is touched, so a failure leaves nothing to restore.
  if (cube.dimension != RenderTexture::Dimension::Cube || !engine().graphics().Create(cube)) return false;
  // Each face's forward and up, so that the picture lands the way cube-map lookups read it.
  static const glm::vec3 kFaces[6][2] = {{{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}},
                                         {{0, 1, 0}, {0, 0, -1}}, {{0, -1, 0}, {0, 0, 1}},
                                         {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}}};
  // The local rotation is saved, although the faces set the world one, so that the restore puts
  // back the exact value under any parent.
  const glm::quat saved = transform().localRotation();
  const float savedFov = fieldOfView;
  const auto savedAspect = aspectOverride_;
  const bool savedOrtho = orthographic;
  fieldOfView = 90;
  aspectOverride_ = 1.0f;
  orthographic = false;
  for (int face = 0; face < 6; ++face) {
    // Bit n selects face n: a mask of 5 draws faces 0 and 2, +x and +y.
    if (!(faceMask & (1 << face))) continue;
    transform().SetRotation(glm::quatLookAtLH(kFaces[face][0], kFaces[face][1]));
    RenderSystem::RenderCamera(*this, RenderTarget{&cube, face});
  }
  transform().SetLocalRotation(saved);
  fieldOfView = savedFov;
  aspectOverride_ = savedAspect;
  orthographic = savedOrtho;
  return true;
}

// The first listed camera marked as main wins, even one with a target texture. Failing that, it is
// the lowest depth among cameras without a target texture, the earlier one on a tie, or null if
// there is none.
Camera* Camera::main(const Scene& scene) {
  const auto& cameras = RenderListsOf(scene).cameras;
  for (Camera* c : cameras)
    if (c->isMainCamera) return c;
  Camera* best = nullptr;
  for (Camera* c : cameras)
    if (!c->targetTexture && (!best || c->depth < best->depth)) best = c;
  return best;
}

void Camera::OnEnable() {
  // main() searches this list, so a camera can be picked from here until OnDisable takes it out.
  AddUnique(RenderListsOf(gameObject().scene()).cameras, this);
}
void Camera::OnDisable() {
  RemoveItem(RenderListsOf(gameObject().scene()).cameras, this);
}

}  // namespace platform
