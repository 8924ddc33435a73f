/*
 * Keeps one set of GL buffers per Mesh, built by upload() when get() first meets it. A mesh's
 * death frees nothing by itself: its buffers go when collect() runs, when get() finds a new mesh
 * at the same address, or with the cache, whose destructor needs the GL context too.
 */
#include "platform/desktop/GlMeshCache.h"

#include <vector>

#include "core/render/Mesh.h"

namespace zf {

GlMeshCache::~GlMeshCache() {
  for (auto& [key, e] : m_entries)
    release(e.gl);
}

const GlMesh& GlMeshCache::get(const std::shared_ptr<const Mesh>& mesh) {
  auto it = m_entries.find(mesh.get());
  // The address now belongs to a new mesh, and the old buffers would draw the wrong shape.
  if (it != m_entries.end() && it->second.mesh.expired()) {
    release(it->second.gl);
    m_entries.erase(it);
    it = m_entries.end();
  }
  if (it == m_entries.end()) it = m_entries.emplace(mesh.get(), Entry{mesh, upload(*mesh)}).first;
  // The reference is good until the entry is erased, so it should not be kept across collect().
  return it->second.gl;
}

void GlMeshCache::collect() {
  for (auto it = m_entries.begin(); it != m_entries.end();) {
    if (it->second.mesh.expired()) {
      release(it->second.gl);
      it = m_entries.erase(it);
    } else {
      ++it;
    }
  }
}

GlMesh GlMeshCache::upload(const Mesh& mesh) {
  const std::size_t n = mesh.positions.size();
  std::vector<float> data;
  data.reserve(n * 8);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3 p = mesh.positions[i];
    // A mesh may have fewer normals or uvs than positions; the gaps get an upward normal and uv
    // (0, 0).
    const Vec3 nm = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0);
    const Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0, 0);
    data.insert(data.end(), {p.x, p.y, p.z, nm.x, nm.y, nm.z, uv.x, uv.y});
  }
  GlMesh gl;
  glGenVertexArrays(1, &gl.vao);
  glBindVertexArray(gl.vao);
  glGenBuffers(1, &gl.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &gl.ebo);
  // The bound vertex array records this binding, so the index buffer must stay bound until the
  // array is unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  // Eight floats make 32 bytes a vertex: position at 0, normal at 12, uv at 24.
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(6 * sizeof(float)));
  glBindVertexArray(0);
  gl.indexCount = static_cast<GLsizei>(mesh.indices.size());
  return gl;
}

void GlMeshCache::release(GlMesh& gl) {
  glDeleteBuffers(1, &gl.vbo);
  glDeleteBuffers(1, &gl.ebo);
  glDeleteVertexArrays(1, &gl.vao);
  gl = {};
}

}  // namespace zf
