#pragma once

#include <cstddef>
#include <glm/mat4x4.hpp>
#include <vector>

#include "platform/render/render_backend.h"

namespace platform {
class Material;
}

namespace platform::gl {

struct GlPass;
class GlTextures;
class GlRenderTargets;

// Where a pass's samplers find their textures; `drawingInto` is never sampled.
struct GlSamplerSources {
  RenderBackend& device;
  GlTextures& textures;
  GlRenderTargets& targets;
  const RenderTexture* drawingInto;
};

// The pass to draw `pass` with: its build for a clear sampler while the material's texture there
// holds nothing but transparent black, else `pass` itself.
const GlPass& PassFor(const GlPass& pass, const Material& material,
                      const GlSamplerSources& samplers);

// Sets every uniform of `pass` (its program in use): the engine's values from `model` and
// `globals`, the rest from the material's properties or their defaults. The values other than
// samplers are appended to `record` when given.
void SetPassUniforms(const GlPass& pass, const glm::mat4& model, const Material& material,
                     const DrawGlobals& globals, const GlSamplerSources& samplers,
                     std::vector<std::byte>* record = nullptr);

}  // namespace platform::gl
