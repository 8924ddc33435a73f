#pragma once
// The GLSL programs of the scene pass, in the language common to OpenGL 3.3 core and OpenGL ES
// 3.0 (GlProgram puts the #version line and the precisions in front; kShadowsDefine or
// kFlowDefine goes after them for the lit program's variants).
//   lit        meshes: one directional light (Lambert, wrapped on rim-lit materials) over a
//              sky/ground ambient, the material's colour times its texture (if any), its emission
//              added, its rim light, distance fog toward the horizon's colour; back faces of
//              double-sided materials lit from their own side; the rings and outside tints of
//              up to two ground circles. With SHADOWS defined: a soft shadow lookup (four taps
//              of the hardware-filtered map, two outside the penumbra). With FLOW defined: the
//              animated force field of materials with a flow (the zone's wall), unshadowed
//   sky        the gradient and the sun behind the scene
//   depth      meshes into the light's shadow map
//   billboard  particles and tracers: vertex colour times texture, emission added, unlit
// The fragment shaders of lit, sky and billboard begin with kGrade: each grades its own colour
// through the colour curves, so no pass of its own goes over the picture.
#include <string>

namespace zf::shaders {

// The main camera's colour curves (a 256-entry table per channel, texture unit 2) and
// saturation, applied while uCorrect is set.
inline constexpr const char* kGrade = R"(
uniform sampler2D uCurves;
uniform int uCorrect;
uniform float uSaturation;
vec3 graded(vec3 c) {
  if (uCorrect == 0) return c;
  // The entry nearest each channel, unfiltered: a displayed colour has no finer steps than the
  // table's, and a filtered lookup costs a software rasteriser several times a fetch.
  ivec3 at = ivec3(clamp(c, 0.0, 1.0) * 255.0 + 0.5);
  c = vec3(texelFetch(uCurves, ivec2(at.r, 0), 0).r, texelFetch(uCurves, ivec2(at.g, 0), 0).g,
           texelFetch(uCurves, ivec2(at.b, 0), 0).b);
  if (uSaturation != 1.0) {
    float grey = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = clamp(vec3(grey) + (c - vec3(grey)) * uSaturation, 0.0, 1.0);
  }
  return c;
}
)";

inline constexpr const char* kFlowDefine = "#define FLOW 1\n";
// The lit program that takes shadows. Without, it has no shadow code at all: a software
// rasteriser runs both sides of a branch on a uniform in part.
inline constexpr const char* kShadowsDefine = "#define SHADOWS 1\n";

// Meshes are drawn instanced: each instance brings its model matrix (locations 3 to 6, by
// column) and its normal matrix (7 to 9).
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec3 aNormalMatrix0;
layout(location = 8) in vec3 aNormalMatrix1;
layout(location = 9) in vec3 aNormalMatrix2;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
#ifdef SHADOWS
uniform mat4 uLightViewProjection;
out vec4 vLightPosition;
#endif
#ifdef FLOW
// Metres round a cylinder of diameter 1 as its model scales it (uv.x runs once round).
out float vArc;
#endif
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vNormal = mat3(aNormalMatrix0, aNormalMatrix1, aNormalMatrix2) * aNormal;
  vUv = aUv;
#ifdef FLOW
  vArc = aUv.x * 3.14159 * length(model[0].xyz);
#endif
#ifdef SHADOWS
  vLightPosition = uLightViewProjection * world;
#endif
  vWorld = world.xyz;
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kLitFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uRim;
uniform sampler2D uTexture;
uniform int uTextured;  // 0: the material has no texture, and none is sampled
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform float uFogDensity;
// Circles on the world (GroundCircle): centre x, z, radius, band width (radius 0: none), the
// band's colour and the tint outside, their alphas the strengths.
uniform vec4 uCircle[2];
uniform vec4 uRingColor[2];
uniform vec4 uOutsideTint[2];
#ifdef FLOW
in float vArc;
uniform float uFlow;
uniform float uTime;
#endif
out vec4 fragColor;

#ifdef SHADOWS
in vec4 vLightPosition;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;

// Four taps on a rotated square around the point, each a hardware-filtered comparison of four
// texels: a soft penumbra for the price of four lookups.
const vec2 kTaps[4] =
    vec2[4](vec2(0.6, 0.25), vec2(-0.25, 0.6), vec2(-0.6, -0.25), vec2(0.25, -0.6));

float lightVisible(vec3 n) {
  vec3 p = vLightPosition.xyz / vLightPosition.w * 0.5 + 0.5;
  if (p.z >= 1.0 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0) return 1.0;
  float bias = mix(0.004, 0.0008, clamp(dot(n, -uLightDirection), 0.0, 1.0));
  // Two opposite taps first: where both are wholly lit or wholly shadowed (nearly everywhere
  // but the penumbra) the other two would agree.
  float a = texture(uShadowMap, vec3(p.xy + kTaps[0] * uShadowTexel, p.z - bias)) +
            texture(uShadowMap, vec3(p.xy + kTaps[2] * uShadowTexel, p.z - bias));
  float lit = a * 0.5;
  if (a > 0.0 && a < 2.0)
    lit = (a + texture(uShadowMap, vec3(p.xy + kTaps[1] * uShadowTexel, p.z - bias)) +
           texture(uShadowMap, vec3(p.xy + kTaps[3] * uShadowTexel, p.z - bias))) *
          0.25;
  // Fade out toward the edge of the map rather than end in a line.
  vec2 edge = min(p.xy, 1.0 - p.xy);
  return mix(1.0, lit, clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0));
}
#endif

void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec4 albedo = uTextured != 0 ? uColor * texture(uTexture, vUv) : uColor;
  float facing = dot(n, -uLightDirection);
  // Rounded things (uRim > 0) take the light wrapped a little past their edge, as skin and cloth do.
  float diffuse = max((facing + uRim * 0.6) / (1.0 + uRim * 0.6), 0.0);
#ifdef SHADOWS
  if (diffuse > 0.0) diffuse *= lightVisible(n);
#endif
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec3 toEye = uEye - vWorld;
  float dist = length(toEye);
  vec3 c = albedo.rgb * (ambient + uLightColor * diffuse) + uEmission;
  // A soft light along the silhouette, from the sky behind.
  float rim = 1.0 - max(dot(n, toEye / max(dist, 1e-4)), 0.0);
  c += uRim * rim * rim * rim * (uSkyAmbient + uLightColor * 0.35);
  float alpha = albedo.a;
#ifdef FLOW
  // A force field: thick near the ground and gone by 40 m up, bright bands rising over thin
  // upright lines every few metres.
  float h = vWorld.y;
  float low = 1.0 - smoothstep(0.0, 8.0, h);
  float high = 1.0 - smoothstep(6.0, 40.0, h);
  float rise = pow(0.5 + 0.5 * sin(h * 0.6 - uTime * uFlow), 10.0);
  float lines = pow(abs(sin(vArc * 0.8)), 40.0);
  float glow = max(rise, lines * 0.35) * high;
  // Fainter far off, so the far side of the circle does not fence in the view.
  float far = mix(1.0, 0.35, smoothstep(30.0, 150.0, dist));
  alpha = clamp((alpha * (0.25 + low) + glow * 0.3) * high * far, 0.0, 0.9);
  c += uEmission * glow * 1.5;
#endif
  for (int i = 0; i < 2; ++i) {
    if (uCircle[i].z <= 0.0) continue;
    float d = length(vWorld.xz - uCircle[i].xy);
    // The band keeps to at least a pixel or so far away, fainter, rather than break up.
    float aa = fwidth(d);
    float halfWidth = max(uCircle[i].w * 0.5, aa);
    float band = 1.0 - smoothstep(halfWidth - aa, halfWidth + aa, abs(d - uCircle[i].z));
    band *= min(1.0, uCircle[i].w * 0.5 / halfWidth) * smoothstep(0.6, 0.9, n.y);
    c = mix(c, uRingColor[i].rgb, band * uRingColor[i].a);
    c = mix(c, uOutsideTint[i].rgb, smoothstep(-0.3, 0.3, d - uCircle[i].z) * uOutsideTint[i].a);
  }
  float fog = 1.0 - exp(-max(dist - 25.0, 0.0) * uFogDensity);
  fragColor = vec4(graded(mix(c, uFogColor, fog)), alpha);
}
)";

// The sky behind everything (drawn last among the opaque, only where nothing else is): a gradient
// from the horizon's haze to the camera's background colour overhead, the sun's disc and glow.
inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vFar;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vFar = far.xyz / far.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 vFar;
uniform vec3 uEye;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec4 uSkyTint;  // over it all, its alpha the strength (the camera outside the zone)
out vec4 fragColor;
void main() {
  vec3 d = normalize(vFar - uEye);
  float up = clamp(d.y, -1.0, 1.0);
  // The background colour itself from 45 degrees up.
  float t = clamp(up / 0.7, 0.0, 1.0);
  vec3 c = mix(uHorizon, uZenith, t * (2.0 - t));
  c = mix(c, uHorizon * 0.85, clamp(-up * 4.0, 0.0, 1.0));
  float sun = max(dot(d, -uLightDirection), 0.0);
  // Powers by squaring: a software rasteriser pays a logarithm and an exponential per pow().
  float s16 = sun * sun;
  s16 *= s16;
  s16 *= s16;
  s16 *= s16;
  float s32 = s16 * s16, s64 = s32 * s32, s128 = s64 * s64;
  float s1024 = s128 * s128;
  s1024 *= s1024;
  s1024 *= s1024;
  c += uLightColor * (s1024 * s128 * s32 * s16 * 4.0 + s64 * 0.35 + s16 * 0.1);
  fragColor = vec4(graded(mix(c, uSkyTint.rgb, uSkyTint.a)), 1.0);
}
)";

inline constexpr const char* kDepthVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
  gl_Position = uLightViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) *
                vec4(aPosition, 1.0);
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
  fragColor = vec4(graded(c.rgb + uEmission * c.a), c.a);
}
)";

// A fragment shader that grades its colour.
inline std::string graded(const char* fragment) {
  return std::string(kGrade) + fragment;
}

}  // namespace zf::shaders
