{
  "shader": "Wisp/Transparent",
  "about": "Transparent, alpha blended, no depth write: _Color times _MainTex, no light. _Flash (0 to 1) turns it toward bright white, more opaque.",
  "queue": "transparent",
  "blend": "alpha",
  "depthWrite": false,
  "properties": [
    {"name": "_Color", "type": "color", "default": [1, 1, 1, 1]},
    {"name": "_MainTex", "type": "texture", "default": "white"},
    {"name": "_Flash", "type": "float", "default": 0}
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
      "uniform float _Flash;",
      "uniform sampler2D _MainTex;",
      "out vec4 fragColor;",
      "void main() {",
      "  vec4 base = _Color * texture(_MainTex, v_uv);",
      "  fragColor = vec4(mix(base.rgb, vec3(1.0), _Flash * 0.85), min(1.0, base.a * (1.0 + 1.5 * _Flash)));",
      "}"
    ]
  }
}
