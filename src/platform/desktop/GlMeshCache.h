#pragma once
// Meshes on the GPU: each Mesh is uploaded once (interleaved position, normal, uv and an index
// buffer) and kept while the mesh lives. Entries are keyed by address; a mesh freed and another
// made at the same address is told apart by a weak pointer. Needs a current GL context.
#include <epoxy/gl.h>

#include <map>
#include <memory>

namespace zf {

struct Mesh;

struct GlMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei indexCount = 0;
};

class GlMeshCache {
 public:
  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  const GlMesh& get(const std::shared_ptr<const Mesh>& mesh);
  // Frees the entries of meshes that are gone.
  void collect();
  std::size_t size() const { return m_entries.size(); }

 private:
  struct Entry {
    std::weak_ptr<const Mesh> mesh;
    GlMesh gl;
  };
  static GlMesh upload(const Mesh& mesh);
  static void release(GlMesh& gl);

  std::map<const Mesh*, Entry> m_entries;
};

}  // namespace zf
