#include "platform/gl/uv_space_shader.h"

namespace platform::gl {
namespace {

// The mesh lands on its texture layout; "_UVRegion" (x, y, width, height in texture units) is
// the part of the layout the viewport covers, so that a stamp draws only where the brush can
// reach.
// Clip-space positions are interpolated across the unwrapped triangle and divided per texel:
// the surface is affine in texture space within a triangle, so this is the exact projection of
// each texel's surface point, where dividing per vertex would bend a brush across long
// triangles.
const char* const kVertex = R"(#version 330 core
precision highp float;
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 _PMatrix;
uniform mat4 _MVMatrix;
uniform vec4 _UVRegion;
out vec4 v_clip;
out vec3 v_viewPos;
out vec3 v_viewNormal;
void main() {
  vec4 view = _MVMatrix * vec4(a_position, 1.0);
  v_viewPos = view.xyz;
  v_viewNormal = mat3(_MVMatrix) * a_normal;
  v_clip = _PMatrix * view;
  gl_Position = vec4((a_uv - _UVRegion.xy) / _UVRegion.zw * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kFragment = R"(#version 330 core
precision highp float;
in vec4 v_clip;
in vec3 v_viewPos;
in vec3 v_viewNormal;
uniform sampler2D _MainTex;
uniform sampler2D _BrushTex;
uniform mat4 _PMatrix;
uniform vec4 _BrushUVRect;
uniform vec4 _BrushUVClamp;
uniform vec4 _BrushColor;
out vec4 fragColor;
void main() {
  vec4 paint = texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0);
  fragColor = paint;
  if (v_clip.w <= 0.0) return;  // behind the camera
  // Toward the eye: along +z of camera space for an orthographic camera, back to the origin
  // for a perspective one.
  vec3 toEye = _PMatrix[3][3] > 0.5 ? vec3(0.0, 0.0, 1.0) : -v_viewPos;
  if (dot(v_viewNormal, toEye) <= 0.0) return;  // the far side of the piece
  vec2 screen = v_clip.xy / v_clip.w * 0.5 + 0.5;
  if (any(lessThan(screen, _BrushUVClamp.xy)) || any(greaterThan(screen, _BrushUVClamp.zw)))
    return;
  vec4 brush = texture(_BrushTex, (screen - _BrushUVRect.xy) / _BrushUVRect.zw) * _BrushColor;
  // The brush over the paint, both with straight alpha.
  float alpha = brush.a + paint.a * (1.0 - brush.a);
  vec3 rgb = alpha > 0.0 ? (brush.rgb * brush.a + paint.rgb * paint.a * (1.0 - brush.a)) / alpha
                         : vec3(0.0);
  fragColor = vec4(rgb, alpha);
}
)";

}  // namespace

ShaderSource UvSpacePaintShader() {
  ShaderPassSource pass;
  pass.vertex = kVertex;
  pass.fragment = kFragment;
  pass.blend = Blend::Opaque;  // the pass blends itself: it writes the paint it read
  pass.depthTest = false;
  pass.depthWrite = false;
  pass.cull = Cull::Off;  // unwrapped triangles face either way in texture space
  pass.drawnByRenderers = false;
  pass.textureDefaults["_MainTex"] = "clear";
  return {"Spindle/UVSpacePaint", {pass}};
}

}  // namespace platform::gl
