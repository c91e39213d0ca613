#include "platform/sdl/GlShader.h"

#include <stdexcept>

namespace engine::sdl {
namespace {

// Throws with the driver's log, deleting the object, when its compile or link status is not set.
template <class GetStatus, class GetLog, class Delete>
void Check(GLuint id, GLenum status, GetStatus getStatus, GetLog getLog, Delete destroy, const char* what) {
  GLint ok = 0;
  getStatus(id, status, &ok);
  if (ok) return;
  char log[2048] = {};
  getLog(id, sizeof log, nullptr, log);
  destroy(id);
  throw std::runtime_error(std::string("shader does not ") + what + ": " + log);
}

GLuint Compile(GLenum kind, const char* source) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  Check(s, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, glDeleteShader, "compile");
  return s;
}

}  // namespace

GlShader::GlShader(const char* vertexSource, const char* fragmentSource) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = 0;
  try {
    fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  Check(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, glDeleteProgram, "link");
}

GlShader::~GlShader() { glDeleteProgram(program); }

}  // namespace engine::sdl
