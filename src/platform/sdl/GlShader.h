// A linked GL program from vertex and fragment source, with uniform lookup.
#pragma once
#include <string>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

namespace engine::sdl {

class GlShader {
 public:
  // Throws std::runtime_error with the compiler's log when the sources do not build.
  GlShader(const char* vertexSource, const char* fragmentSource);
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  void Use() const { glUseProgram(program); }
  GLint Uniform(const char* name) const { return glGetUniformLocation(program, name); }

 private:
  GLuint program = 0;
};

}  // namespace engine::sdl
