{
  "shader": "Wisp/BlobShadow",
  "about": "Transparent: a soft round shadow on a unit quad; alpha falls from _Color.a at the uv centre to 0 at radius 0.5.",
  "queue": "transparent",
  "blend": "alpha",
  "depthWrite": false,
  "properties": [
    {"name": "_Color", "type": "color", "default": [0, 0, 0, 0.5]}
  ],
  "glsl": {
    "vertex": [
      "#version 300 es",
      "layout(location = 0) in vec3 a_position;",
      "layout(location = 1) in vec3 a_normal;",
      "layout(location = 2) in vec2 a_uv;",
      "uniform mat4 u_model;",
      "uniform mat4 u_view;",
      "uniform mat4 u_projection;",
      "out vec2 v_uv;",
      "void main() {",
      "  v_uv = a_uv;",
      "  gl_Position = u_projection * u_view * u_model * vec4(a_position, 1.0);",
      "}"
    ],
    "fragment": [
      "#version 300 es",
      "precision mediump float;",
      "in vec2 v_uv;",
      "uniform vec4 _Color;",
      "out vec4 fragColor;",
      "void main() {",
      "  float radius = distance(v_uv, vec2(0.5));",
      "  fragColor = vec4(_Color.rgb, _Color.a * (1.0 - smoothstep(0.0, 0.5, radius)));",
      "}"
    ]
  }
}
