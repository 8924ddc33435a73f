/*
 * Builds a shader program from two sources and sets its uniforms through a cache of locations. The
 * constructor compiles both stages, links them and throws with the driver's log on failure, first
 * deleting the GL objects it had made. Each setter goes through the same lookup and then writes to
 * whichever program is in use, so use() must come first.
 */
#include "platform/desktop/GlProgram.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace zf {

const char* glslHeader(bool es) {
  // ES has no default float precision in fragment shaders, nor any for shadow samplers.
  return es ? "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n"
            : "#version 330 core\n";
}

// Asks the current context which GL it is, so one must be current.
const char* glslHeader() {
  return glslHeader(!epoxy_is_desktop_gl());
}

namespace {
std::string infoLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
          : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one byte, zeroed, so an empty log still reads as a terminated empty string.
  std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
  program ? glGetProgramInfoLog(object, length, nullptr, text.data())
          : glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

GLuint compile(const char* name, GLenum stage, const char* defines, const char* source) {
  const GLuint s = glCreateShader(stage);
  // GLSL wants #version before anything else, and the defines must precede the source that tests
  // them.
  const char* parts[] = {glslHeader(), defines, source};
  glShaderSource(s, 3, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    const std::string log = infoLog(s, false);
    glDeleteShader(s);
    throw GlError(std::string("shader ") + name +
                  (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + ": " + log);
  }
  return s;
}
}  // namespace

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource,
                     const char* defines) {
  const GLuint vs = compile(name, GL_VERTEX_SHADER, defines, vertexSource);
  GLuint fs = 0;
  try {
    fs = compile(name, GL_FRAGMENT_SHADER, defines, fragmentSource);
  } catch (...) {
    // A constructor that throws gets no destructor call, so the vertex shader is deleted here.
    glDeleteShader(vs);
    throw;
  }
  m_program = glCreateProgram();
  glAttachShader(m_program, vs);
  glAttachShader(m_program, fs);
  glLinkProgram(m_program);
  // Attached shaders are only marked for deletion; they go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
  if (!ok) {
    const std::string log = infoLog(m_program, true);
    glDeleteProgram(m_program);
    throw GlError(std::string("shader ") + name + " (link): " + log);
  }
}

GlProgram::~GlProgram() {
  glDeleteProgram(m_program);
}

GLint GlProgram::location(const char* name) {
  auto it = m_locations.find(name);
  // A name the program lacks is cached as -1, which glUniform calls ignore, so the driver is asked
  // once per name.
  if (it == m_locations.end())
    it = m_locations.emplace(name, glGetUniformLocation(m_program, name)).first;
  return it->second;
}

void GlProgram::set(const char* name, int v) {
  glUniform1i(location(name), v);
}
void GlProgram::set(const char* name, float v) {
  glUniform1f(location(name), v);
}
void GlProgram::set(const char* name, Vec2 v) {
  glUniform2f(location(name), v.x, v.y);
}
void GlProgram::set(const char* name, Vec3 v) {
  glUniform3f(location(name), v.x, v.y, v.z);
}
void GlProgram::set(const char* name, Color v) {
  glUniform4f(location(name), v.r, v.g, v.b, v.a);
}
void GlProgram::set(const char* name, const Mat4& v) {
  glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(v));
}
void GlProgram::set(const char* name, const glm::mat3& v) {
  glUniformMatrix3fv(location(name), 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace zf
