#include "platform/sdl/GlShader.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string_view>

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

// The context's #version line in front of the body; a source's own #version line is dropped, so a shader
// written for one dialect still builds on the other.
std::string ForContext(std::string_view source) {
  if (source.starts_with("#version")) source.remove_prefix(std::min(source.size(), source.find('\n') + 1));
  std::string header = GlShader::ContextIsEs() ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
  return header.append(source);
}

GLuint Compile(GLenum kind, const char* body) {
  std::string text = ForContext(body);
  const char* source = text.c_str();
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

bool GlShader::ContextIsEs() {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return version && std::strncmp(version, "OpenGL ES", 9) == 0;
}

}  // namespace engine::sdl
