/*
 * Chooses the build of a pass to draw with and uploads the values its uniforms need.
 * SetPassUniforms walks the pass's uniforms, tries each as an engine value first and otherwise
 * reads the material by the uniform's GL type, handing samplers to BindSampler. TextureFor decides
 * what a sampler reads for both BindSampler and ReadsOnlyClear, so PassFor judges by the same
 * lookup the draw uses. PassFor comes first, because the uniform locations set afterwards belong
 * to the pass it returns.
 */
#include "platform/gl/gl_uniforms.h"

#include "platform/gl/gl_api.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include "platform/gl/gl_programs.h"
#include "platform/gl/gl_render_targets.h"
#include "platform/gl/gl_textures.h"
#include "platform/render/material.h"
#include "platform/render/render_texture.h"

namespace platform::gl {
namespace {

// Appends the bytes of `value` to `record`, when there is one.
template <typename T>
void Note(std::vector<std::byte>* record, const T& value) {
  // The record is a plain run of bytes with no names or separators: a float adds 4 bytes, a 4x4
  // float matrix 64. Its layout follows the order of the pass's uniforms, so two records line up
  // only when they come from the same pass.
  if (!record) return;
  const auto* bytes = reinterpret_cast<const std::byte*>(&value);
  record->insert(record->end(), bytes, bytes + sizeof value);
}

// False for a uniform that is not an engine value.
bool SetEngineValue(const GlUniform& u, const glm::mat4& model, const glm::mat3& normalMatrix,
                    const DrawGlobals& globals, std::vector<std::byte>* record) {
  // Returning true stops the caller from looking the uniform up in the material, so an engine
  // value wins over a material property of the same name.
  switch (u.engine) {
    case EngineValue::Model:
      // GL_FALSE means no transposing: glm already stores matrices column by column, as OpenGL
      // reads them.
      glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(model));
      Note(record, model);
      return true;
    case EngineValue::View:
      glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(globals.view));
      Note(record, globals.view);
      return true;
    case EngineValue::Projection:
      glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(globals.projection));
      Note(record, globals.projection);
      return true;
    case EngineValue::NormalMatrix:
      glUniformMatrix3fv(u.location, 1, GL_FALSE, glm::value_ptr(normalMatrix));
      Note(record, normalMatrix);
      return true;
    case EngineValue::LightDir:
      glUniform3fv(u.location, 1, glm::value_ptr(globals.lightDirection));
      Note(record, globals.lightDirection);
      return true;
    case EngineValue::LightColor:
      glUniform4f(u.location, globals.lightColor.r, globals.lightColor.g, globals.lightColor.b,
                  globals.lightColor.a);
      Note(record, globals.lightColor);
      return true;
    case EngineValue::Ambient:
      glUniform4f(u.location, globals.ambientColor.r, globals.ambientColor.g,
                  globals.ambientColor.b, globals.ambientColor.a);
      Note(record, globals.ambientColor);
      return true;
    case EngineValue::CameraPos:
      glUniform3fv(u.location, 1, glm::value_ptr(globals.cameraPosition));
      Note(record, globals.cameraPosition);
      return true;
    case EngineValue::Time:
      glUniform1f(u.location, globals.time);
      Note(record, globals.time);
      return true;
    case EngineValue::None:
      break;
  }
  return false;
}

// What the sampler `u` reads of `material`: an image or a render texture (made on the device
// when it is not there yet); neither when it reads its default texture.
struct SamplerTexture {
  const Texture2D* image = nullptr;
  RenderTexture* target = nullptr;
};

SamplerTexture TextureFor(const GlUniform& u, const Material& material,
                          const GlSamplerSources& samplers) {
  // An empty result is not an error: BindSampler then keeps the uniform's default texture. That
  // covers an unset property, a texture of the wrong shape for the sampler, and a render texture
  // that cannot be used now.
  const MaterialTexture* t = material.GetTexture(u.property);
  if (!t) return {};
  const bool cubeSampler = u.type == GL_SAMPLER_CUBE;
  if (const auto* image = std::get_if<std::shared_ptr<Texture2D>>(t))
    return {cubeSampler ? nullptr : image->get(), nullptr};
  RenderTexture& texture = *std::get<std::shared_ptr<RenderTexture>>(*t);
  const bool cube = texture.dimension == RenderTexture::Dimension::Cube;
  // Create is tested last because it may do work on the device: a texture of the wrong shape, or
  // the one being drawn into, is turned away before that. Sampling the texture under the
  // framebuffer would be a feedback loop, whose result OpenGL leaves undefined.
  if (cube != cubeSampler || samplers.drawingInto == &texture || !texture.Create(samplers.device))
    return {};
  return {nullptr, &texture};
}

void BindSampler(const GlUniform& u, const Material& material, const GlSamplerSources& samplers) {
  // glBindTexture acts on the active unit, so the unit is selected first. For unit 2 the texture
  // is bound on GL_TEXTURE0 + 2, while the sampler uniform below takes the plain index 2.
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + u.unit));
  const SamplerTexture source = TextureFor(u, material, samplers);
  GLuint bound = u.defaultTexture;
  // The default stays bound unless a source replaces it; a render texture whose colour texture has
  // the name 0 also leaves it in place.
  if (source.image)
    bound = samplers.textures.Bind(*source.image);
  else if (source.target)
    if (GLuint name = samplers.targets.ColorTexture(*source.target)) bound = name;
  glBindTexture(u.type == GL_SAMPLER_CUBE ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, bound);
  glUniform1i(u.location, u.unit);
}

// True when the sampler `u` would read a texture of nothing but transparent black.
bool ReadsOnlyClear(const GlUniform& u, const Material& material,
                    const GlSamplerSources& samplers) {
  // An image counts as not clear without a look at its pixels. With no source at all, the answer
  // depends on whether the default is the shared clear texture.
  const SamplerTexture source = TextureFor(u, material, samplers);
  if (source.target) return samplers.targets.HoldsOnlyClear(*source.target);
  return !source.image && u.defaultTexture == samplers.textures.clear();
}

}  // namespace

const GlPass& PassFor(const GlPass& pass, const Material& material,
                      const GlSamplerSources& samplers) {
  // clearSampler is used as an index only when whenClear is set, so a pass with such a build must
  // also name a valid entry of its own uniforms. The result refers to an existing pass and is not
  // a copy.
  if (!pass.whenClear) return pass;
  const GlUniform& u = pass.uniforms[static_cast<size_t>(pass.clearSampler)];
  return ReadsOnlyClear(u, material, samplers) ? *pass.whenClear : pass;
}

void SetPassUniforms(const GlPass& pass, const glm::mat4& model, const Material& material,
                     const DrawGlobals& globals, const GlSamplerSources& samplers,
                     std::vector<std::byte>* record) {
  // The inverse transpose keeps normals perpendicular to surfaces under uneven scaling: a scale of
  // (2, 1, 1) gives (0.5, 1, 1) here. It is worked out once, before the loop, for whichever
  // uniforms need it.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  for (const GlUniform& u : pass.uniforms) {
    if (SetEngineValue(u, model, normalMatrix, globals, record)) continue;
    switch (u.type) {
      case GL_SAMPLER_2D:
      case GL_SAMPLER_CUBE:
        BindSampler(u, material, samplers);
        break;
      case GL_FLOAT_VEC4: {
        glm::vec4 v = u.defaultVector;
        // A colour is preferred to a vector of the same name, and the pass's default is used only
        // when the material has neither.
        if (material.HasColor(u.property)) {
          const Color c = material.GetColor(u.property);
          v = {c.r, c.g, c.b, c.a};
        } else if (material.HasVector(u.property)) {
          v = material.GetVector(u.property);
        }
        glUniform4fv(u.location, 1, glm::value_ptr(v));
        Note(record, v);
        break;
      }
      case GL_FLOAT_VEC3: {
        const glm::vec3 v(material.GetVector(u.property));
        glUniform3fv(u.location, 1, glm::value_ptr(v));
        Note(record, v);
        break;
      }
      case GL_FLOAT_VEC2: {
        const glm::vec2 v(material.GetVector(u.property));
        glUniform2fv(u.location, 1, glm::value_ptr(v));
        Note(record, v);
        break;
      }
      case GL_FLOAT: {
        const float v = material.GetFloat(u.property);
        glUniform1f(u.location, v);
        Note(record, v);
        break;
      }
      case GL_INT:
      case GL_BOOL: {
        // Whole numbers and flags are read from the material as floats and cut toward zero, so 2.9
        // uploads 2 and 0.5 gives false for a bool. The record gets the converted value, as
        // uploaded.
        const auto v = static_cast<GLint>(material.GetFloat(u.property));
        glUniform1i(u.location, v);
        Note(record, v);
        break;
      }
      case GL_FLOAT_MAT4: {
        const glm::mat4 v = material.GetMatrix(u.property);
        glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(v));
        Note(record, v);
        break;
      }
      // A uniform of another type is not touched: the program keeps the value it has, and nothing
      // is added to the record.
      default:
        break;
    }
  }
}

}  // namespace platform::gl
