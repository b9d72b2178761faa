#pragma once

#include <array>
#include <cstdint>

#include "platform/gl/gl_handle_pool.h"
#include "platform/render/render_backend.h"

namespace platform::gl {

// Render textures on the device (a colour texture, an optional depth buffer and one
// framebuffer per face) and the screen, which is the context's default framebuffer or, for
// off-screen runs, a framebuffer of our own sized to the frame.
class GlRenderTargets {
 public:
  explicit GlRenderTargets(bool offscreenScreen) : offscreenScreen_(offscreenScreen) {}
  ~GlRenderTargets();
  GlRenderTargets(const GlRenderTargets&) = delete;
  GlRenderTargets& operator=(const GlRenderTargets&) = delete;

  // Sizes the off-screen screen to the frame (nothing to do for a window's screen).
  void SizeScreen(int width, int height);
  // The framebuffer that draws into `target`: the screen's for the screen, or for a render
  // texture that does not exist on the device.
  uint32_t Framebuffer(const RenderTarget& target);
  // The colour texture of `texture` (0 when it does not exist on the device), and whether it
  // is a cube map.
  uint32_t ColorTexture(const RenderTexture& texture, bool* cube = nullptr);
  // The colour texture of a live handle; 0 (and an error in the log) for a stale one.
  uint32_t FindColorTexture(uint32_t handle);

  // Makes the device texture, cleared to transparent black; false (nothing made) when the
  // device cannot draw into it. Leaves the framebuffer binding to the caller.
  bool Create(RenderTexture& texture);
  // False when `texture` had nothing on the device.
  bool Release(RenderTexture& texture);
  // Releases every render texture; they are made anew when next used. The backend calls this
  // while it can still take the calls that releasing makes.
  void ReleaseAll();

  // What the backend knows of a texture's pixels: `target` was cleared to `color`, or drawn into.
  void Cleared(const RenderTarget& target, Color color);
  void Drawn(const RenderTarget& target);
  // True while the device texture of a flat `texture` holds nothing but transparent black: made
  // or cleared so, and not drawn into since.
  bool HoldsOnlyClear(const RenderTexture& texture);

 private:
  struct Slot {
    RenderTexture* owner = nullptr;  // reset on the owner when the backend goes first
    uint32_t texture = 0;
    uint32_t depth = 0;
    std::array<uint32_t, 6> fbo{};
    bool cube = false;
    bool onlyClear = false;
  };
  Slot* Find(const RenderTexture& texture);
  static void Delete(Slot& slot);

  bool offscreenScreen_;
  uint32_t screenFbo_ = 0, screenColor_ = 0, screenDepth_ = 0;
  int screenWidth_ = 0, screenHeight_ = 0;
  GlHandlePool<Slot> slots_{"render texture"};
};

}  // namespace platform::gl
