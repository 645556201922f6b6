{
  "shader": "FadeCameraShader",
  "about": "Full-screen fade to a flat colour: _opacity 1 shows the picture, 0 only _Color.",
  "properties": [
    {"name": "_MainTex", "type": "texture", "default": "white"},
    {"name": "_Color", "type": "color", "default": [0, 0, 0, 1]},
    {"name": "_opacity", "type": "float", "default": 1}
  ],
  "glsl": {
    "note": "GLSL ES 3.00, passes a reference validator but not yet run on a device; the GL ES 3 renderer owns the vertex layout (location 0: the clip-space corner of the full-screen quad) and may revise this source.",
    "vertex": [
      "#version 300 es",
      "// A full-screen pass: the backend draws two triangles covering clip space.",
      "layout(location = 0) in vec2 aPosition;",
      "out vec2 vUv;",
      "void main() {",
      "  vUv = aPosition * 0.5 + 0.5;",
      "  gl_Position = vec4(aPosition, 0.0, 1.0);",
      "}"
    ],
    "fragment": [
      "#version 300 es",
      "precision mediump float;",
      "in vec2 vUv;",
      "uniform sampler2D _MainTex;",
      "uniform vec4 _Color;",
      "uniform float _opacity;",
      "out vec4 fragColor;",
      "void main() {",
      "  // 0 shows only the colour, 1 the unchanged picture, a straight blend between.",
      "  vec4 picture = texture(_MainTex, vUv);",
      "  fragColor = mix(_Color, picture, clamp(_opacity, 0.0, 1.0));",
      "}"
    ]
  }
}
