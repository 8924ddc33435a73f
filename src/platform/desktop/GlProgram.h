#pragma once
// A linked GLSL program with its uniforms by name. Compile and link errors throw GlError with the
// driver's log. Needs a current GL context.
#include <epoxy/gl.h>

#include <map>
#include <stdexcept>
#include <string>

#include "core/math/Types.h"

namespace zf {

class GlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The first lines of every shader on the current context: GLSL 3.30 core on desktop GL, GLSL ES
// 3.00 on OpenGL ES 3.0, which the shaders' common language stays within.
const char* glslHeader();
const char* glslHeader(bool es);

class GlProgram {
 public:
  // `defines` (#define lines) go between the header and both sources.
  GlProgram(const char* name, const char* vertexSource, const char* fragmentSource,
            const char* defines = "");
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void use() const { glUseProgram(m_program); }
  GLuint id() const { return m_program; }

  // On the program in use; unknown names (optimised away) are ignored.
  void set(const char* name, int v);
  void set(const char* name, float v);
  void set(const char* name, Vec2 v);
  void set(const char* name, Vec3 v);
  void set(const char* name, Color v);
  void set(const char* name, const Mat4& v);
  void set(const char* name, const glm::mat3& v);

 private:
  GLint location(const char* name);

  GLuint m_program = 0;
  std::map<std::string, GLint, std::less<>> m_locations;
};

}  // namespace zf
