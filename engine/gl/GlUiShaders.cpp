/*
 * Holds the GLSL text for drawing the interface: one vertex stage shared by an image and a text
 * fragment stage.
 */
#include "engine/gl/GlUiShaders.h"

namespace engine {

const char* const GlUiShaders::kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const GlUiShaders::kImageFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// With uEdge 0.5 and a width of 0.05, coverage is 0 up to a distance of 0.45, 0.5 at 0.5 and 1
// from 0.55. The floor of 1/255 on the width keeps smoothstep's two edges apart where the field is
// flat.
const char* const GlUiShaders::kTextFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uEdge;
out vec4 fragColor;
void main() {
  float distance = texture(uTexture, vUv).r;
  // How much the field changes across one screen pixel: the edge is smoothed over that.
  float width = max(fwidth(distance) * 0.7, 1.0 / 255.0);
  float coverage = smoothstep(uEdge - width, uEdge + width, distance);
  fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

}  // namespace engine
