#pragma once
// The GLSL programs of the scene pass, in the language common to OpenGL 3.3 core and OpenGL ES
// 3.0 (GlProgram puts the #version line and the precisions in front).
//   lit        meshes: one directional light (Lambert) over a sky/ground ambient, the
//              material's colour times its texture, its emission added; back faces of
//              double-sided materials lit from their own side; optional shadow lookup (3 x 3 PCF)
//   depth      meshes into the light's shadow map
//   billboard  particles and tracers: vertex colour times texture, emission added, unlit
//   post       the scene image onto the window, through the colour-curve table when enabled
namespace zf::shaders {

inline constexpr const char* kLitVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLightPosition;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  vLightPosition = uLightViewProjection * world;
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kLitFragment = R"(in vec3 vNormal;
in vec2 vUv;
in vec4 vLightPosition;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
uniform float uShadowTexel;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
out vec4 fragColor;

float lightVisible(vec3 n) {
  vec3 p = vLightPosition.xyz / vLightPosition.w * 0.5 + 0.5;
  if (p.z >= 1.0 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0) return 1.0;
  float bias = mix(0.004, 0.0008, clamp(dot(n, -uLightDirection), 0.0, 1.0));
  float lit = 0.0;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
      lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z - bias));
  return lit / 9.0;
}

void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec4 albedo = uColor * texture(uTexture, vUv);
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  if (uShadows != 0 && diffuse > 0.0) diffuse *= lightVisible(n);
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  fragColor = vec4(albedo.rgb * (ambient + uLightColor * diffuse) + uEmission, albedo.a);
}
)";

inline constexpr const char* kDepthVertex = R"(layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() {
  gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kDepthFragment = R"(void main() {}
)";

inline constexpr const char* kBillboardVertex = R"(layout(location = 0) in vec3 aPosition;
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

inline constexpr const char* kBillboardFragment = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uEmission;
out vec4 fragColor;
void main() {
  vec4 c = vColor * texture(uTexture, vUv);
  fragColor = vec4(c.rgb + uEmission * c.a, c.a);
}
)";

// A triangle covering the screen, made from the vertex index: no buffers needed.
inline constexpr const char* kPostVertex = R"(out vec2 vUv;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kPostFragment = R"(in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uCurves;
uniform int uCorrect;
uniform float uSaturation;
out vec4 fragColor;
void main() {
  vec3 c = texture(uScene, vUv).rgb;
  if (uCorrect != 0) {
    // Texel centres of the 256-entry table.
    vec3 at = clamp(c, 0.0, 1.0) * (255.0 / 256.0) + 0.5 / 256.0;
    c = vec3(texture(uCurves, vec2(at.r, 0.5)).r, texture(uCurves, vec2(at.g, 0.5)).g,
             texture(uCurves, vec2(at.b, 0.5)).b);
    if (uSaturation != 1.0) {
      float grey = dot(c, vec3(0.2126, 0.7152, 0.0722));
      c = clamp(vec3(grey) + (c - vec3(grey)) * uSaturation, 0.0, 1.0);
    }
  }
  fragColor = vec4(c, 1.0);
}
)";

}  // namespace zf::shaders
