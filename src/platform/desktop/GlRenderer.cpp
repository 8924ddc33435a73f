/*
 * Draws a frame of the world in passes that share one Frame and the GL objects in Gl. beginScene
 * picks the target, clears it, works out the camera and light views, and uploads the instances of
 * all mesh passes into one buffer. The shadow map comes next, since the lit shaders sample it;
 * then opaque meshes, which fill the depth buffer, the sky behind them, see-through meshes, and
 * lines and particles. postPass brings a scaled scene image to the window and resets GL state. The
 * passes lean on state left by earlier ones, so their order matters.
 */
#include "platform/desktop/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <map>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "core/engine/Engine.h"
#include "core/math/Math.h"
#include "core/object/World.h"
#include "core/render/Camera.h"
#include "core/render/ColorCorrectionCurves.h"
#include "core/render/GroundCircle.h"
#include "core/render/Light.h"
#include "core/render/LineRenderer.h"
#include "core/render/MeshRenderer.h"
#include "core/render/ParticleSystem.h"
#include "platform/desktop/Billboards.h"
#include "platform/desktop/ColorCurveTable.h"
#include "platform/desktop/GlProgram.h"
#include "platform/desktop/QualityProfile.h"
#include "platform/desktop/SceneQueue.h"
#include "platform/desktop/SceneShaders.h"

namespace zf {

namespace {
// A sun high behind the right shoulder of a camera looking along +Z.
const Vec3 kDefaultLight = math::euler(50, -30, 0) * vec3::forward;
const Vec3 kLightColor{1.0f, 0.96f, 0.9f};
const Vec3 kSkyAmbient{0.42f, 0.45f, 0.52f};
const Vec3 kGroundAmbient{0.24f, 0.22f, 0.2f};
// The shadow map covers a square this many units across around the point this far in front of
// the camera: where the player stands in a third-person view.
constexpr float kShadowExtent = 70;
constexpr float kShadowAhead = 15;
// The light's eye stands half of this from the centre, so the box reaches 150 units toward the
// light and 150 beyond.
constexpr float kShadowDepth = 300;
// The haze at the horizon, toward which the sky fades from the camera's background colour
// overhead and distant things fade in the fog (per metre past the first 25).
const Vec3 kHaze{0.86f, 0.88f, 0.9f};
constexpr float kHorizonHaze = 0.55f;
constexpr float kFogDensity = 0.0045f;

Vec3 rgb(Color c) {
  return {c.r, c.g, c.b};
}
Color times(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The texture units: the material's texture, the shadow map, the colour-curve table.
constexpr int kTextureUnit = 0, kShadowUnit = 1, kCurvesUnit = 2;

// Tells a tile-based GPU that the listed buffers of the bound framebuffer need not be kept
// (nor, at the start of a pass, loaded). Where the context has no glInvalidateFramebuffer
// (desktop GL before 4.3), nothing.
void invalidate(std::initializer_list<GLenum> attachments) {
  // Worked out once, at the first call, and kept; a context must be current by then.
  static const bool can = !epoxy_is_desktop_gl() || epoxy_gl_version() >= 43 ||
                          epoxy_has_gl_extension("GL_ARB_invalidate_subdata");
  if (can)
    glInvalidateFramebuffer(GL_FRAMEBUFFER, static_cast<GLsizei>(attachments.size()),
                            attachments.begin());
}
}  // namespace

// The GL objects that outlive a frame. The programs are compiled as members, so a context must be
// current on construction, and a shader that fails to build throws out of the renderer's
// constructor. It must still be current on destruction.
struct GlRenderer::Gl {
  GlProgram litPlain{"lit", shaders::kLitVertex, shaders::graded(shaders::kLitFragment).c_str()};
  GlProgram litShadowed{"lit (shadowed)", shaders::kLitVertex,
                        shaders::graded(shaders::kLitFragment).c_str(), shaders::kShadowsDefine};
  GlProgram litFlow{"lit (flow)", shaders::kLitVertex,
                    shaders::graded(shaders::kLitFragment).c_str(), shaders::kFlowDefine};
  GlProgram depth{"depth", shaders::kDepthVertex, shaders::kDepthFragment};
  GlProgram billboard{"billboard", shaders::kBillboardVertex,
                      shaders::graded(shaders::kBillboardFragment).c_str()};
  GlProgram sky{"sky", shaders::kSkyVertex, shaders::graded(shaders::kSkyFragment).c_str()};

  // These stay 0 while the scene is drawn straight into the window.
  GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
  int sceneW = 0, sceneH = 0;
  GLuint shadowFbo = 0, shadowMap = 0;
  int shadowSize = 0;
  GLuint curves = 0;
  GLuint billboardVao = 0, billboardVbo = 0;
  GLuint instanceVbo = 0;  // this frame's instances of every pass
  GLuint emptyVao = 0;
  // Scratch space for one billboard draw at a time; emptied after each, it keeps its capacity from
  // frame to frame.
  std::vector<BillboardVertex> vertices;

  Gl() {
    glGenVertexArrays(1, &emptyVao);
    glGenVertexArrays(1, &billboardVao);
    glBindVertexArray(billboardVao);
    glGenBuffers(1, &instanceVbo);
    glGenBuffers(1, &billboardVbo);
    // glVertexAttribPointer records the buffer bound at that moment in the vertex array, so this
    // binding must come before the pointers. effectsPass then only refills the same buffer.
    glBindBuffer(GL_ARRAY_BUFFER, billboardVbo);
    const GLsizei stride = sizeof(BillboardVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BillboardVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BillboardVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BillboardVertex, color)));
    glBindVertexArray(0);
    glGenTextures(1, &curves);
    glBindTexture(GL_TEXTURE_2D, curves);
    setLinearClamp();
  }

  ~Gl() {
    freeScene();
    freeShadow();
    glDeleteTextures(1, &curves);
    glDeleteBuffers(1, &billboardVbo);
    glDeleteBuffers(1, &instanceVbo);
    glDeleteVertexArrays(1, &billboardVao);
    glDeleteVertexArrays(1, &emptyVao);
  }

  // Deleting name 0 does nothing in GL, so this may run when there is no scene image, as it does
  // in each full-resolution frame.
  void freeScene() {
    glDeleteFramebuffers(1, &sceneFbo);
    glDeleteTextures(1, &sceneColor);
    glDeleteRenderbuffers(1, &sceneDepth);
    sceneFbo = sceneColor = sceneDepth = 0;
    sceneW = sceneH = 0;
  }

  void freeShadow() {
    glDeleteFramebuffers(1, &shadowFbo);
    glDeleteTextures(1, &shadowMap);
    shadowFbo = shadowMap = 0;
    shadowSize = 0;
  }

  // Called in each scaled frame, but builds anew only when the size changed. The size is stored
  // last, after the completeness check. Leaves the new framebuffer bound.
  void ensureScene(int w, int h) {
    if (w == sceneW && h == sceneH && sceneFbo) return;
    freeScene();
    glGenTextures(1, &sceneColor);
    glBindTexture(GL_TEXTURE_2D, sceneColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    setLinearClamp();
    glGenRenderbuffers(1, &sceneDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glGenFramebuffers(1, &sceneFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              sceneDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      throw GlError("the scene image cannot be drawn into (framebuffer incomplete)");
    sceneW = w;
    sceneH = h;
  }

  void ensureShadow(int size) {
    if (size == shadowSize && shadowFbo) return;
    freeShadow();
    glGenTextures(1, &shadowMap);
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    setLinearClamp();
    // With comparison on, a sample gives the outcome of testing a reference depth against the map
    // instead of the depth itself, which is what a sampler2DShadow needs. LEQUAL counts a point as
    // lit when it is no farther from the light than the stored depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap, 0);
    const GLenum none = GL_NONE;
    // The framebuffer has depth only, so drawing to and reading from colour are turned off; some
    // GL versions call it incomplete otherwise.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      throw GlError("the shadow map cannot be drawn into (framebuffer incomplete)");
    shadowSize = size;
  }

  // The lit program for a frame with or without shadows.
  GlProgram& lit(bool shadows) { return shadows ? litShadowed : litPlain; }

  static Vec3 lightDirection(const Light* sun) { return sun ? sun->direction() : kDefaultLight; }
  // The sun's alpha is dropped and its intensity folded into the colour, so the result may exceed
  // 1. A world without a sun gets the fixed colour.
  static Vec3 lightColor(const Light* sun) {
    return sun ? rgb(sun->color) * sun->intensity : kLightColor;
  }
  // The default light used when there is no sun casts shadows too.
  static bool lightCastsShadows(const Light* sun) { return !sun || sun->shadows; }
};

GlRenderer::GlRenderer() : m_gl(std::make_unique<Gl>()) {}

GlRenderer::~GlRenderer() = default;

void GlRenderer::setDrawableSize(int width, int height) {
  // At least 1, so a window reported as 0 by 0 still gives valid image sizes.
  m_width = std::max(width, 1);
  m_height = std::max(height, 1);
}

int GlRenderer::sceneWidth() const {
  return m_sceneWidth;
}
int GlRenderer::sceneHeight() const {
  return m_sceneHeight;
}

namespace {

// What an instance of a mesh brings to the vertex shader: its model matrix and its normal
// matrix, by column.
struct Instance {
  // drawBatch reads this layout by offset: 16 and 9 floats, 100 bytes an instance. A change here
  // needs the attribute pointers there changed too.
  float model[16];
  float normal[9];
};

Instance instanceOf(const DrawItem& item) {
  Instance i;
  std::memcpy(i.model, glm::value_ptr(item.model), sizeof i.model);
  // The inverse transpose keeps normals at right angles to surfaces under uneven scale: a model
  // stretched by 2 along x scales its normals by 0.5 there.
  const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
  std::memcpy(i.normal, glm::value_ptr(normal), sizeof i.normal);
  return i;
}

// Puts the items' instances in `out` in batches of one mesh (and, with `byMaterial`, one
// material), each batch where its first item stood, so the near-to-far order holds batch by
// batch.
std::vector<GlRenderer::Batch> batches(const std::vector<DrawItem>& items, bool byMaterial,
                                       std::vector<Instance>& out) {
  // Groups are numbered in the order their keys first appear; the map only finds a group's number.
  // Meshes A, B, A with an empty `out` give a batch for A with first 0 and count 2, then one for B
  // with first 2 and count 1.
  std::vector<GlRenderer::Batch> result;
  std::map<std::pair<const Mesh*, const Material*>, std::size_t> index;
  std::vector<std::vector<const DrawItem*>> members;
  for (const DrawItem& item : items) {
    // Without byMaterial the key's material is null, so items of one mesh merge whatever they are
    // painted with.
    const auto key = std::make_pair(item.mesh.get(), byMaterial ? item.material : nullptr);
    auto [it, added] = index.try_emplace(key, members.size());
    if (added) members.emplace_back();
    // Pointers into `items` end up in the batches, so the list must neither change nor go away
    // while they are used.
    members[it->second].push_back(&item);
  }
  for (const auto& group : members) {
    result.push_back(
        {group.front(), static_cast<GLint>(out.size()), static_cast<GLsizei>(group.size())});
    for (const DrawItem* item : group)
      out.push_back(instanceOf(*item));
  }
  return result;
}

// One item after the other, in their order (see-through ones blend in it).
std::vector<GlRenderer::Batch> oneByOne(const std::vector<DrawItem>& items,
                                        std::vector<Instance>& out) {
  std::vector<GlRenderer::Batch> result;
  for (const DrawItem& item : items) {
    // The size before the push is the index this item's instance is about to get.
    result.push_back({&item, static_cast<GLint>(out.size()), 1});
    out.push_back(instanceOf(item));
  }
  return result;
}

// Writes to the program in use, so `p` must be that one. Leaves texture unit 0 active.
void setMaterial(GlProgram& p, GlTextureCache& textures, const Material& m) {
  p.set("uColor", m.color);
  p.set("uEmission", rgb(m.emission));
  p.set("uRim", m.rim);
  p.set("uTextured", m.texture ? 1 : 0);
  glActiveTexture(GL_TEXTURE0);
  // An untextured material binds white, so the previous material's texture does not stay on the
  // unit.
  glBindTexture(GL_TEXTURE_2D, m.texture ? textures.get(m.texture) : textures.white());
}

}  // namespace

// What every pass of a frame shares: the image's size, the camera's and the light's views, and
// what is to be drawn.
struct GlRenderer::Frame {
  int width = 0, height = 0;
  // The framebuffer drawn into: the window's, or the scene image where it is drawn smaller.
  GLuint target = 0;
  Camera* camera = nullptr;
  Color clear;
  Vec3 eye{0};
  Mat4 viewProjection{1};
  Vec3 lightDir{0};
  Vec3 lightColor{0};
  bool shadows = false;
  Mat4 lightViewProjection{1};
  int shadowMapSize = 0;
  Vec3 zenith{0}, horizon{0};
  std::vector<GroundCircle*> circles;
  Color skyTint{0, 0, 0, 0};  // the first circle's outside tint while the eye is outside it
  SceneQueue queue;
  // The queue's, instanced; their items point into `queue`, so a Frame is moved, never copied.
  std::vector<Batch> casters, opaque, transparent;

  // Moving a vector hands over its storage, so the batches' pointers into the queue stay good; a
  // copy's would still point into the source.
  Frame() = default;
  Frame(Frame&&) = default;
  Frame(const Frame&) = delete;
};

// Without a world nothing is drawn and the counts stay at zero. Without a camera the target is
// still cleared and postPass still runs, so the window shows the plain clear colour.
void GlRenderer::render() {
  m_counts = {};
  if (!world()) return;
  const Frame f = beginScene();
  if (f.camera) {
    if (f.shadows) shadowPass(f);
    opaquePass(f);
    skyPass(f);
    seeThroughPass(f);
    effectsPass(f);
  }
  postPass(f);
}

// Gathers what the passes need and leaves the target bound and cleared. With no camera it returns
// early: the matrices, queue and batches then keep their defaults, and render() skips the passes
// that would read them.
GlRenderer::Frame GlRenderer::beginScene() {
  const World& world = *this->world();
  Gl& g = *m_gl;
  const Rendering& rendering = world.engine().render();
  const QualityProfile quality =
      qualityProfile(rendering.qualityLevel(), static_cast<int>(rendering.qualityLevels().size()));
  Frame f;
  // Rounded to the nearest pixel: a width of 1281 at a scale of 0.75 is 960.75 and becomes 961.
  f.width = std::max(1, static_cast<int>(std::lround(m_width * quality.resolutionScale)));
  f.height = std::max(1, static_cast<int>(std::lround(m_height * quality.resolutionScale)));
  // Compares the rounded sizes, not the scale, so a scale that changes no pixel also draws
  // straight into the window. The scene image is then freed rather than kept idle.
  if (f.width == m_width && f.height == m_height) {
    g.freeScene();
  } else {
    g.ensureScene(f.width, f.height);
    f.target = g.sceneFbo;
  }
  m_sceneWidth = f.width;
  m_sceneHeight = f.height;
  m_meshes.collect();
  m_textures.collect();

  f.camera = Camera::main(world);
  f.clear = f.camera ? f.camera->backgroundColor : kNoCameraColor;
  glBindFramebuffer(GL_FRAMEBUFFER, f.target);
  // Nothing of the last frame is loaded: every pixel is cleared.
  invalidate({GL_COLOR_ATTACHMENT0, GL_DEPTH_STENCIL_ATTACHMENT});
  glViewport(0, 0, f.width, f.height);
  // glClear obeys the scissor box and the depth mask, so both are reset first; otherwise part of
  // the image or the old depths could survive.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(f.clear.r, f.clear.g, f.clear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!f.camera) return f;

  const Camera& cam = *f.camera;
  const Light* sun = Light::sun(world);
  f.eye = cam.transform().position();
  f.viewProjection = cam.projectionMatrix() * cam.worldToCameraMatrix();
  f.lightDir = glm::normalize(g.lightDirection(sun));
  f.lightColor = g.lightColor(sun);
  f.shadows = quality.shadows && g.lightCastsShadows(sun);
  // The light's view for shadows: an orthographic box around the ground ahead of the camera.
  if (f.shadows) {
    // The box is centred ahead of the camera, not on it, so less of the map is spent on ground
    // behind the view.
    const Vec3 centre = f.eye + cam.transform().forward() * kShadowAhead;
    // A view matrix cannot be built when the up vector runs along the view direction, so a light
    // within about 8 degrees of vertical takes Z as up.
    const Vec3 up = std::abs(f.lightDir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const Mat4 view = glm::lookAtRH(centre - f.lightDir * (kShadowDepth * 0.5f), centre, up);
    const float e = kShadowExtent * 0.5f;
    // Half the extent is 35, so the box spans -35 to 35 across and 0 to 300 in depth, with the
    // centre at 150. The NO form gives depths from -1 to 1, GL's clip range.
    f.lightViewProjection = glm::orthoRH_NO(-e, e, -e, e, 0.0f, kShadowDepth) * view;
    f.shadowMapSize = quality.shadowMapSize;
  }
  f.zenith = rgb(f.clear);
  // Moves 0.55 of the way to the haze: a background red of 0.2 becomes 0.2 + 0.66 * 0.55, about
  // 0.56. The fog uses this colour too, so distant things fade into the sky's horizon.
  f.horizon = f.zenith + (kHaze - f.zenith) * kHorizonHaze;
  f.circles = GroundCircle::allEnabled(world);
  // Looks at two circles at most, as many as the lit shaders have slots for. Distance is measured
  // on the ground, ignoring height. The first tint with a non-zero alpha wins, since after it the
  // alpha test fails.
  for (std::size_t i = 0; i < std::min<std::size_t>(2, f.circles.size()); ++i) {
    const GroundCircle& c = *f.circles[i];
    const Vec3 at = c.centre();
    if (glm::length(Vec2(f.eye.x - at.x, f.eye.z - at.z)) > c.radius() && f.skyTint.a == 0)
      f.skyTint = c.outsideTint;
  }
  // The height in pixels of one unit at distance 1: an image 720 high with a 90 degree field of
  // view gives 360, so a unit at distance 10 covers about 36.
  const float pixelsPerUnit =
      0.5f * static_cast<float>(f.height) / std::tan(0.5f * cam.fieldOfView * math::kDeg2Rad);
  f.queue = buildSceneQueue(MeshRenderer::allEnabled(world), f.eye, f.viewProjection,
                            f.shadows ? &f.lightViewProjection : nullptr, pixelsPerUnit);
  // The three lists are appended to one array and each batch's first index counts from its start,
  // so a single upload serves the shadow, opaque and see-through passes.
  std::vector<Instance> instances;
  // The depth program takes no material, so casters are grouped by mesh alone, in fewer draws.
  f.casters = batches(f.queue.casters, false, instances);
  f.opaque = batches(f.queue.opaque, true, instances);
  f.transparent = oneByOne(f.queue.transparent, instances);
  glBindBuffer(GL_ARRAY_BUFFER, g.instanceVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
               instances.data(), GL_STREAM_DRAW);
  setGrading(cam);
  return f;
}

// Sets the camera's colour correction for the frame. The table is left bound on its own unit,
// while the later passes bind textures on units 0 and 1.
void GlRenderer::setGrading(const Camera& camera) {
  Gl& g = *m_gl;
  const auto* cc = camera.object().getComponent<ColorCorrectionCurves>();
  const bool correct = cc && cc->isActiveAndEnabled();
  glActiveTexture(GL_TEXTURE0 + kCurvesUnit);
  glBindTexture(GL_TEXTURE_2D, g.curves);
  if (correct) {
    const CurveTable table = curveTable(*cc);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kCurveTableSize, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 table.data());
  }
  // Uniforms belong to a program, so each one that writes colour gets the grading. With no active
  // correction the flag is 0 and the saturation 1; the table is not refilled.
  for (GlProgram* p : {&g.litPlain, &g.litShadowed, &g.litFlow, &g.sky, &g.billboard}) {
    p->use();
    p->set("uCurves", kCurvesUnit);
    p->set("uCorrect", correct ? 1 : 0);
    p->set("uSaturation", correct ? cc->saturation : 1.0f);
  }
  glActiveTexture(GL_TEXTURE0);
}

// Draws the casters' depths from the light into the shadow map, then rebinds the frame's own
// target and viewport for the passes that follow.
void GlRenderer::shadowPass(const Frame& f) {
  Gl& g = *m_gl;
  // Must come before setLitUniforms, which reads the map's name and size from Gl.
  g.ensureShadow(f.shadowMapSize);
  glBindFramebuffer(GL_FRAMEBUFFER, g.shadowFbo);
  invalidate({GL_DEPTH_ATTACHMENT});
  glViewport(0, 0, g.shadowSize, g.shadowSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Both sides are drawn, so an open or one-sided mesh casts a shadow whichever way it faces the
  // light.
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths away from the light, more on slanted surfaces, so lit faces do not
  // shade themselves through rounding.
  glPolygonOffset(2.0f, 4.0f);
  g.depth.use();
  g.depth.set("uLightViewProjection", f.lightViewProjection);
  for (const Batch& b : f.casters)
    drawBatch(b);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, f.target);
  glViewport(0, 0, f.width, f.height);
}

// Draws one batch with instancing. GL 3.3 and ES 3.0 have no base instance parameter, so the
// attribute pointers are moved to the batch's first instance instead: first 3 starts at byte 300.
// The pointers live in the mesh's vertex array, which several batches may share, so they are set
// again for each draw.
void GlRenderer::drawBatch(const Batch& b) {
  const GlMesh& gl = m_meshes.get(b.item->mesh);
  glBindVertexArray(gl.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m_gl->instanceVbo);
  const std::size_t base = static_cast<std::size_t>(b.first) * sizeof(Instance);
  const auto at = [base](std::size_t offset) {
    return reinterpret_cast<const void*>(base + offset);
  };
  // An attribute holds at most four floats, so the matrix goes column by column into locations 3
  // to 6, column 2 starting 32 bytes in. The normal matrix follows in 7 to 9.
  for (GLuint c = 0; c < 4; ++c) {
    glEnableVertexAttribArray(3 + c);
    glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          at(offsetof(Instance, model) + c * 4 * sizeof(float)));
    // Divisor 1 steps the attribute once per instance rather than once per vertex.
    glVertexAttribDivisor(3 + c, 1);
  }
  for (GLuint c = 0; c < 3; ++c) {
    glEnableVertexAttribArray(7 + c);
    glVertexAttribPointer(7 + c, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          at(offsetof(Instance, normal) + c * 3 * sizeof(float)));
    glVertexAttribDivisor(7 + c, 1);
  }
  glDrawElementsInstanced(GL_TRIANGLES, gl.indexCount, GL_UNSIGNED_INT, nullptr, b.count);
  // Triangles over all instances: 36 indices drawn 5 times count as 60.
  m_counts.add(static_cast<long long>(gl.indexCount / 3) * b.count);
}

// Fills all three lit programs in one go, because seeThroughPass switches between them and relies
// on the values set here. It must run after shadowPass, or the shadow map's size may still be 0 in
// the texel division.
void GlRenderer::setLitUniforms(const Frame& f) {
  Gl& g = *m_gl;
  for (GlProgram* p : {&g.litFlow, &g.litPlain, &g.litShadowed}) {
    p->use();
    p->set("uViewProjection", f.viewProjection);
    p->set("uLightViewProjection", f.lightViewProjection);
    p->set("uLightDirection", f.lightDir);
    p->set("uLightColor", f.lightColor);
    p->set("uSkyAmbient", kSkyAmbient);
    p->set("uGroundAmbient", kGroundAmbient);
    p->set("uEye", f.eye);
    p->set("uFogColor", f.horizon);
    p->set("uFogDensity", kFogDensity);
    p->set("uTexture", kTextureUnit);
    p->set("uShadowMap", kShadowUnit);
    p->set("uShadowTexel", f.shadows ? 1.0f / static_cast<float>(g.shadowSize) : 0.0f);
    p->set("uTime", world()->clock().time());
    static const char* const kCircle[] = {"uCircle[0]", "uCircle[1]"};
    static const char* const kRing[] = {"uRingColor[0]", "uRingColor[1]"};
    static const char* const kTint[] = {"uOutsideTint[0]", "uOutsideTint[1]"};
    for (std::size_t i = 0; i < 2; ++i) {
      const GroundCircle* c = i < f.circles.size() ? f.circles[i] : nullptr;
      const Vec3 at = c ? c->centre() : Vec3(0);
      // Four plain numbers travel as a Color to fill a vec4: the centre's x and z, the radius and
      // the ring's width. An unused slot is sent as zeros, so a circle from an earlier frame does
      // not linger.
      p->set(kCircle[i], Color{at.x, at.z, c ? c->radius() : 0.0f, c ? c->ringWidth : 0.0f});
      p->set(kRing[i], c ? c->ringColor : Color{0, 0, 0, 0});
      p->set(kTint[i], c ? c->outsideTint : Color{0, 0, 0, 0});
    }
  }
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, f.shadows ? g.shadowMap : 0);
  glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::opaquePass(const Frame& f) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // The engine's space is left-handed: a triangle facing the camera is clockwise on screen.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  // Leaves another program in use, hence the use() below before any material is set.
  setLitUniforms(f);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  GlProgram& lit = m_gl->lit(f.shadows);
  lit.use();
  for (const Batch& b : f.opaque) {
    // Batches here are grouped by material as well, so the first item's stands for all.
    if (b.item->material->doubleSided) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
    }
    setMaterial(lit, m_textures, *b.item->material);
    drawBatch(b);
  }
}

void GlRenderer::skyPass(const Frame& f) {
  // The sky where nothing opaque was drawn: at the far plane, passing the depth test only there.
  Gl& g = *m_gl;
  glDisable(GL_CULL_FACE);
  // The cleared depth is 1, the same as the far plane's; LESS would reject the sky everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  g.sky.use();
  g.sky.set("uInverseViewProjection", glm::inverse(f.viewProjection));
  g.sky.set("uEye", f.eye);
  g.sky.set("uZenith", f.zenith);
  g.sky.set("uHorizon", f.horizon);
  g.sky.set("uLightDirection", f.lightDir);
  g.sky.set("uLightColor", f.lightColor);
  g.sky.set("uSkyTint", f.skyTint);
  // The three vertices come from no buffer, but a core profile still needs some vertex array bound
  // to draw.
  glBindVertexArray(g.emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  m_counts.add(1);
  glDepthFunc(GL_LESS);
}

// Depth is tested but not written, so opaque things hide these while they do not hide one another.
// The blending and depth mask set here stay on for effectsPass.
void GlRenderer::seeThroughPass(const Frame& f) {
  Gl& g = *m_gl;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glEnable(GL_CULL_FACE);
  for (const Batch& b : f.transparent) {
    const Material& m = *b.item->material;
    // A material with flow uses litFlow even in a frame with shadows; that program is built
    // without the shadows define.
    GlProgram& p = m.flow > 0 ? g.litFlow : g.lit(f.shadows);
    p.use();
    if (&p == &g.litFlow) p.set("uFlow", m.flow);
    setMaterial(p, m_textures, m);
    if (m.doubleSided) {
      // The far side first, so a see-through cylinder seen from outside blends in order.
      glCullFace(GL_FRONT);
      drawBatch(b);
    }
    // Set for each batch, since a double-sided one before it may have culled the front. Such a
    // batch is drawn and counted twice.
    glCullFace(GL_BACK);
    drawBatch(b);
  }
}

void GlRenderer::effectsPass(const Frame& f) {
  // Tracers and particles: unlit, blended, seen from both sides.
  const World& world = *this->world();
  Gl& g = *m_gl;
  glDisable(GL_CULL_FACE);
  g.billboard.use();
  g.billboard.set("uViewProjection", f.viewProjection);
  g.billboard.set("uTexture", 0);
  glBindVertexArray(g.billboardVao);
  glBindBuffer(GL_ARRAY_BUFFER, g.billboardVbo);
  // Draws the gathered vertices with one texture and emission, then empties the list for the next
  // line or system. It uploads to the bound array buffer, so billboardVbo must stay bound
  // throughout the pass.
  auto flush = [&](GLuint texture, Color emission) {
    if (g.vertices.empty()) return;
    g.billboard.set("uEmission", rgb(emission));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(g.vertices.size() * sizeof(BillboardVertex)),
                 g.vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(g.vertices.size()));
    m_counts.add(static_cast<long long>(g.vertices.size() / 3));
    g.vertices.clear();
  };
  for (const LineRenderer* line : LineRenderer::allEnabled(world)) {
    // The material is optional: without one the line keeps its own colour, takes the white texture
    // and emits nothing.
    const Material* m = line->material.get();
    appendLineStrip(line->worldPositions(), line->width,
                    m ? times(line->color, m->color) : line->color, f.eye, g.vertices);
    flush(m && m->texture ? m_textures.get(m->texture) : m_textures.white(),
          m ? m->emission : Color{0, 0, 0, 1});
  }
  // Particle quads are spanned by the camera's own right and up, so they face the view.
  const Vec3 right = f.camera->transform().right(), up = f.camera->transform().up();
  for (const ParticleSystem* ps : ParticleSystem::allEnabled(world)) {
    const Material* m = ps->material.get();
    appendParticleQuads(ps->particles(), m ? m->color : Color{}, right, up, g.vertices);
    flush(m && m->texture ? m_textures.get(m->texture) : m_textures.white(),
          m ? m->emission : Color{0, 0, 0, 1});
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlRenderer::postPass(const Frame& f) {
  Gl& g = *m_gl;
  // Non-zero only when the scene went to its own image. The copy stretches it to the window, say
  // 960 by 540 to 1280 by 720.
  if (f.target) {
    // The smaller scene image onto the window, filtered; then neither of its buffers is kept.
    invalidate({GL_DEPTH_STENCIL_ATTACHMENT});
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.sceneFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, f.width, f.height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, g.sceneFbo);
    // Only after the copy, which still reads this colour.
    invalidate({GL_COLOR_ATTACHMENT0});
  }
  // The UI goes over the picture without depth: the window's depth is not kept.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  invalidate({GL_DEPTH, GL_STENCIL});
  glViewport(0, 0, m_width, m_height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  // Back to GL's default winding, which opaquePass had turned round.
  glFrontFace(GL_CCW);
}

void GlRenderer::endFrame() {
  // An unset UI pass is skipped.
  if (m_uiPass) m_uiPass();
}

}  // namespace zf
