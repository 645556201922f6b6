{
  "shader": "Wisp/InterfaceFadeWipe",
  "about": "Interface images: a cover that sweeps up the screen with a soft, slanted edge; _Progress 0 shows nothing of the image, 1 all of it. The image's colour times _MainTex.",
  "queue": "transparent",
  "blend": "alpha",
  "depthWrite": false,
  "properties": [
    {"name": "_MainTex", "type": "texture", "default": "white"},
    {"name": "_Progress", "type": "float", "default": 0}
  ],
  "glsl": {
    "vertex": [
      "#version 300 es",
      "// The interface's vertices: position, texture coordinates and the image's colour.",
      "layout(location = 0) in vec3 aPosition;",
      "layout(location = 1) in vec2 aUv;",
      "layout(location = 2) in vec4 aColor;",
      "uniform mat4 uViewProjection;",
      "out vec2 vUv;",
      "out vec4 vColor;",
      "void main() {",
      "  vUv = aUv;",
      "  vColor = aColor;",
      "  gl_Position = uViewProjection * vec4(aPosition, 1.0);",
      "}"
    ],
    "fragment": [
      "#version 300 es",
      "precision mediump float;",
      "in vec2 vUv;",
      "in vec4 vColor;",
      "uniform sampler2D _MainTex;",
      "uniform float _Progress;",
      "out vec4 fragColor;",
      "void main() {",
      "  // Where the pixel lies along the sweep, 0 at the bottom-left corner and 1 at the top-right;",
      "  // the edge runs from below the image (0) to past its top (1), softened over a tenth.",
      "  float along = (vUv.y + 0.25 * vUv.x) / 1.25;",
      "  float edge = clamp(_Progress, 0.0, 1.0) * 1.1;",
      "  float covered = 1.0 - smoothstep(edge - 0.1, edge, along);",
      "  vec4 picture = texture(_MainTex, vUv) * vColor;",
      "  fragColor = vec4(picture.rgb, picture.a * covered);",
      "}"
    ]
  }
}
