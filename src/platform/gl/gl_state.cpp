/*
 * Puts the GL context into the state that a shader pass, the user interface or a clear needs.
 * ClearTarget leaves depth writes on when it clears depth, so a pass's state is applied after the
 * clear, not before.
 */
#include "platform/gl/gl_state.h"

#include "platform/gl/gl_api.h"

namespace platform::gl {

void ApplyPassState(const ShaderPassSource& state, bool flippedWinding) {
  switch (state.blend) {
    case Blend::Opaque:
      glDisable(GL_BLEND);
      break;
    case Blend::Alpha:
      glEnable(GL_BLEND);
      // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 *
      // 0.5 = 0.75, where GL_SRC_ALPHA would give 0.5.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case Blend::Additive:
      glEnable(GL_BLEND);
      // Adds colour scaled by its alpha and keeps the target's alpha as it was.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      break;
    case Blend::Premultiplied:
      glEnable(GL_BLEND);
      glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
  }
  if (state.depthTest) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  } else {
    // With the test off GL writes no depth either, whatever depthWrite says.
    glDisable(GL_DEPTH_TEST);
  }
  glDepthMask(state.depthWrite ? GL_TRUE : GL_FALSE);
  if (state.cull == Cull::Off) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(state.cull == Cull::Back ? GL_BACK : GL_FRONT);
  }
  // The engine's front faces wind clockwise on screen.
  glFrontFace(flippedWinding ? GL_CCW : GL_CW);
  glDisable(GL_SCISSOR_TEST);
}

void ApplyUiState() {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void ClearTarget(bool color, bool depth, Color value) {
  GLbitfield mask = 0;
  if (color) {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(value.r, value.g, value.b, value.a);
    mask |= GL_COLOR_BUFFER_BIT;
  }
  if (depth) {
    glDepthMask(GL_TRUE);
#ifdef __EMSCRIPTEN__
    glClearDepthf(1.0f);  // ES has only the float form
#else
    glClearDepth(1.0);
#endif
    mask |= GL_DEPTH_BUFFER_BIT;
  }
  glDisable(GL_SCISSOR_TEST);
  if (mask) glClear(mask);
}

}  // namespace platform::gl
