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

// False for a uniform that is not an engine value.
bool SetEngineValue(const GlUniform& u, const glm::mat4& model, const glm::mat3& normalMatrix,
                    const DrawGlobals& globals) {
  switch (u.engine) {
    case EngineValue::Model:
      glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(model));
      return true;
    case EngineValue::View:
      glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(globals.view));
      return true;
    case EngineValue::Projection:
      glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(globals.projection));
      return true;
    case EngineValue::NormalMatrix:
      glUniformMatrix3fv(u.location, 1, GL_FALSE, glm::value_ptr(normalMatrix));
      return true;
    case EngineValue::LightDir:
      glUniform3fv(u.location, 1, glm::value_ptr(globals.lightDirection));
      return true;
    case EngineValue::LightColor:
      glUniform4f(u.location, globals.lightColor.r, globals.lightColor.g, globals.lightColor.b,
                  globals.lightColor.a);
      return true;
    case EngineValue::Ambient:
      glUniform4f(u.location, globals.ambientColor.r, globals.ambientColor.g,
                  globals.ambientColor.b, globals.ambientColor.a);
      return true;
    case EngineValue::CameraPos:
      glUniform3fv(u.location, 1, glm::value_ptr(globals.cameraPosition));
      return true;
    case EngineValue::Time:
      glUniform1f(u.location, globals.time);
      return true;
    case EngineValue::None:
      break;
  }
  return false;
}

void BindSampler(const GlUniform& u, const Material& material, const GlSamplerSources& samplers) {
  const GLenum kind = u.type == GL_SAMPLER_CUBE ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + u.unit));
  GLuint bound = u.defaultTexture;
  if (const MaterialTexture* t = material.GetTexture(u.property)) {
    if (const auto* image = std::get_if<std::shared_ptr<Texture2D>>(t)) {
      if (kind == GL_TEXTURE_2D) bound = samplers.textures.Bind(**image);
    } else if (const auto* rt = std::get_if<std::shared_ptr<RenderTexture>>(t)) {
      RenderTexture& texture = **rt;
      const bool cube = texture.dimension == RenderTexture::Dimension::Cube;
      if (cube == (kind == GL_TEXTURE_CUBE_MAP) && samplers.drawingInto != &texture &&
          texture.Create(samplers.device))
        if (GLuint name = samplers.targets.ColorTexture(texture)) bound = name;
    }
  }
  glBindTexture(kind, bound);
  glUniform1i(u.location, u.unit);
}

}  // namespace

void SetPassUniforms(const GlPass& pass, const glm::mat4& model, const Material& material,
                     const DrawGlobals& globals, const GlSamplerSources& samplers) {
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  for (const GlUniform& u : pass.uniforms) {
    if (SetEngineValue(u, model, normalMatrix, globals)) continue;
    switch (u.type) {
      case GL_SAMPLER_2D:
      case GL_SAMPLER_CUBE:
        BindSampler(u, material, samplers);
        break;
      case GL_FLOAT_VEC4: {
        glm::vec4 v = u.defaultVector;
        if (material.HasColor(u.property)) {
          const Color c = material.GetColor(u.property);
          v = {c.r, c.g, c.b, c.a};
        } else if (material.HasVector(u.property)) {
          v = material.GetVector(u.property);
        }
        glUniform4fv(u.location, 1, glm::value_ptr(v));
        break;
      }
      case GL_FLOAT_VEC3:
        glUniform3fv(u.location, 1, glm::value_ptr(glm::vec3(material.GetVector(u.property))));
        break;
      case GL_FLOAT_VEC2:
        glUniform2fv(u.location, 1, glm::value_ptr(glm::vec2(material.GetVector(u.property))));
        break;
      case GL_FLOAT:
        glUniform1f(u.location, material.GetFloat(u.property));
        break;
      case GL_INT:
      case GL_BOOL:
        glUniform1i(u.location, static_cast<GLint>(material.GetFloat(u.property)));
        break;
      case GL_FLOAT_MAT4:
        glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(material.GetMatrix(u.property)));
        break;
      default:
        break;
    }
  }
}

}  // namespace platform::gl
