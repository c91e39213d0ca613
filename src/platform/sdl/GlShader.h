// A linked GL program from vertex and fragment source, with uniform lookup. The same sources build for desktop
// GL 3.3 core and OpenGL ES 3.0: the program gets the #version line (and ES precision) of the current context.
#pragma once
#include <string>

#ifdef ZARN_GLES_ONLY
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#endif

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
  // True when the current context is OpenGL ES.
  static bool ContextIsEs();

 private:
  GLuint program = 0;
};

}  // namespace engine::sdl
