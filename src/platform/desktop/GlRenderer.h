#pragma once
// The desktop renderer: draws the loaded scenes from the main camera with OpenGL 3.3 (or ES 3.0)
// straight into the window, or, where the quality level's resolution scale makes it smaller, into
// an image of its own that is then stretched onto the window. Every scene shader grades its own
// colour through the main camera's colour-correction curves when it carries them enabled. Each
// pass tells the driver which buffers it need not load or keep (glInvalidateFramebuffer), as a
// phone's tile-based GPU wants.
//
// Drawing order (SceneQueue.h; what lies outside the view is left out): opaque meshes from near to
// far, lit by one directional light (the first enabled Light component, else a fixed sun; with
// shadows at the highest quality level when the light casts them); then see-through meshes from
// far to near, double-sided ones back faces first; then line tracers and particles, unlit. Without
// a main camera the image is the clear colour; the UI is drawn over it either way (endFrame hands
// over to the UI pass set with setUiPass).
//
// Needs a current GL context for its whole life; construction throws GlError when the shaders
// do not build.
#include <functional>
#include <memory>

#include "core/render/RenderSystem.h"
#include "platform/frontend/DrawCounts.h"
#include "platform/desktop/GlMeshCache.h"
#include "platform/desktop/GlTextureCache.h"
#include "platform/desktop/SceneQueue.h"

namespace zf {

class Camera;

class GlRenderer final : public RenderSystem {
 public:
  static constexpr Color kNoCameraColor{0.08f, 0.09f, 0.11f, 1};

  GlRenderer();
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // The window's drawable size, set by the front end before each frame.
  void setDrawableSize(int width, int height);
  // Run in endFrame, after the GUI pass: the front end draws the widget tree there.
  void setUiPass(std::function<void()> pass) { m_uiPass = std::move(pass); }

  bool draws() const override { return true; }
  void render() override;
  void endFrame() override;

  GlTextureCache& textures() { return m_textures; }
  GlMeshCache& meshes() { return m_meshes; }
  // What the last frame's scene passes drew (the UI is the front end's).
  const DrawCounts& counts() const { return m_counts; }
  // The size the last scene image had (resolution scale applied).
  int sceneWidth() const;
  int sceneHeight() const;

 public:
  // Instances of one mesh drawn in one call: the first item (its mesh and material), and where
  // its instances start in the frame's instance buffer and how many there are.
  struct Batch {
    const DrawItem* item;
    GLint first;
    GLsizei count;
  };

 private:
  struct Frame;
  // The passes of render(), in order; the UI pass runs in endFrame.
  Frame beginScene();  // clears the scene image, sets up the views, sorts what is to be drawn
  void shadowPass(const Frame& f);
  void setLitUniforms(const Frame& f);
  void drawBatch(const Batch& b);
  void opaquePass(const Frame& f);
  void skyPass(const Frame& f);
  void seeThroughPass(const Frame& f);
  void effectsPass(const Frame& f);
  void postPass(const Frame& f);
  void setGrading(const Camera& camera);  // the camera's colour curves, for every scene shader

  struct Gl;
  std::unique_ptr<Gl> m_gl;
  GlMeshCache m_meshes;
  GlTextureCache m_textures;
  std::function<void()> m_uiPass;
  int m_width = 1280, m_height = 720;
  DrawCounts m_counts;
  int m_sceneWidth = 0, m_sceneHeight = 0;
};

}  // namespace zf
