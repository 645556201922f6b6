{
  "shader": "Wisp/Lit",
  "about": "Opaque: _Color times _MainTex, lit by the one directional light plus ambient. Meshes without a shader draw with it.",
  "queue": "opaque",
  "properties": [
    {"name": "_Color", "type": "color", "default": [1, 1, 1, 1]},
    {"name": "_MainTex", "type": "texture", "default": "white"}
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
      "// The inverse transpose of u_model's rotation and scale, so that scaled meshes keep their shading.",
      "uniform mat3 u_normalMatrix;",
      "out vec3 v_normal;",
      "out vec2 v_uv;",
      "void main() {",
      "  v_normal = u_normalMatrix * a_normal;",
      "  v_uv = a_uv;",
      "  gl_Position = u_projection * u_view * u_model * vec4(a_position, 1.0);",
      "}"
    ],
    "fragment": [
      "#version 300 es",
      "precision mediump float;",
      "in vec3 v_normal;",
      "in vec2 v_uv;",
      "uniform vec4 _Color;",
      "uniform sampler2D _MainTex;",
      "uniform vec3 u_lightDirection;",
      "uniform vec3 u_lightColor;",
      "uniform vec3 u_ambientColor;",
      "out vec4 fragColor;",
      "void main() {",
      "  vec4 albedo = _Color * texture(_MainTex, v_uv);",
      "  float lambert = max(dot(normalize(v_normal), normalize(u_lightDirection)), 0.0);",
      "  fragColor = vec4(albedo.rgb * (u_ambientColor + u_lightColor * lambert), albedo.a);",
      "}"
    ]
  }
}
