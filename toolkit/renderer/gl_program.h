#pragma once

// Private to the renderer's .cpp files, like gles_renderer.h: it includes GL.
#include <GLES3/gl3.h>

#include <cstddef>
#include <expected>
#include <string_view>

#include "toolkit/renderer/renderer_error.h"

namespace toolkit::gl {

// A linked program, deleted with the object (the context must be current).
class Program {
 public:
  static std::expected<Program, RendererError> build(const char* vertex, const char* fragment);
  Program() = default;
  Program(Program&& other) noexcept : id_(other.id_) { other.id_ = 0; }
  Program& operator=(Program&& other) noexcept;
  ~Program();

  GLuint id() const { return id_; }
  GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  explicit Program(GLuint id) : id_(id) {}
  GLuint id_ = 0;
};

// Logs OpenGL errors raised since the last check, naming `where`, and counts them;
// debug builds only (0 otherwise: asking stalls the driver).
std::size_t check_errors(std::string_view where);

}  // namespace toolkit::gl
