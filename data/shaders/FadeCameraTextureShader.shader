{
  "shader": "FadeCameraTextureShader",
  "about": "Full-screen fade through a mask texture: _MaskValue 1 shows the picture, 0 only _MaskColor.",
  "properties": [
    {"name": "_MainTex", "type": "texture", "default": "white"},
    {"name": "_MaskTex", "type": "texture", "default": "white"},
    {"name": "_MaskColor", "type": "color", "default": [0, 0, 0, 1]},
    {"name": "_MaskValue", "type": "float", "default": 1}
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
      "uniform sampler2D _MaskTex;",
      "uniform vec4 _MaskColor;",
      "uniform float _MaskValue;",
      "out vec4 fragColor;",
      "void main() {",
      "  // A pixel shows the picture once the value has passed its mask's red level: at 1 every",
      "  // pixel does, at 0 none does, and in between the dark parts of the mask open first. The",
      "  // value is stretched a little past both ends so that the edge can be soft and the ends exact.",
      "  vec4 picture = texture(_MainTex, vUv);",
      "  float mask = texture(_MaskTex, vUv).r;",
      "  float value = _MaskValue * 1.04 - 0.02;",
      "  float shown = smoothstep(mask - 0.02, mask + 0.02, value);",
      "  fragColor = mix(_MaskColor, picture, shown);",
      "}"
    ]
  }
}
