{
  "shader": "Wisp/Particle",
  "about": "Transparent: camera-facing particle billboards; the particle's colour times _MainTex (by default a soft round dot).",
  "queue": "transparent",
  "blend": "alpha",
  "depthWrite": false,
  "properties": [
    {"name": "_MainTex", "type": "texture", "default": "dot"}
  ],
  "glsl": {
    "vertex": [
      "#version 300 es",
      "// Sprites, lines and particles: the renderer gives each vertex its colour at location 3.",
      "layout(location = 0) in vec3 a_position;",
      "layout(location = 2) in vec2 a_uv;",
      "layout(location = 3) in vec4 a_color;",
      "uniform mat4 u_model;",
      "uniform mat4 u_view;",
      "uniform mat4 u_projection;",
      "out vec2 v_uv;",
      "out vec4 v_color;",
      "void main() {",
      "  v_uv = a_uv;",
      "  v_color = a_color;",
      "  gl_Position = u_projection * u_view * u_model * vec4(a_position, 1.0);",
      "}"
    ],
    "fragment": [
      "#version 300 es",
      "precision mediump float;",
      "in vec2 v_uv;",
      "in vec4 v_color;",
      "uniform sampler2D _MainTex;",
      "out vec4 fragColor;",
      "void main() {",
      "  fragColor = v_color * texture(_MainTex, v_uv);",
      "}"
    ]
  }
}
