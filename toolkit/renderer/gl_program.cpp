#include "toolkit/renderer/gl_program.h"

#include <string>
#include <utility>

#include "kernel/log.h"

namespace toolkit::gl {
namespace {

constexpr std::string_view TARGET = "renderer";

std::expected<GLuint, RendererError> compile(GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  char log[2048] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  glDeleteShader(shader);
  return std::unexpected(
      RendererError{std::string("the graphics driver cannot compile the renderer's shaders (") +
                    log + "); update Mesa or the GPU's OpenGL ES driver"});
}

}  // namespace

std::expected<Program, RendererError> Program::build(const char* vertex, const char* fragment) {
  auto vs = compile(GL_VERTEX_SHADER, vertex);
  if (!vs) return std::unexpected(vs.error());
  auto fs = compile(GL_FRAGMENT_SHADER, fragment);
  if (!fs) {
    glDeleteShader(*vs);
    return std::unexpected(fs.error());
  }
  GLuint id = glCreateProgram();
  glAttachShader(id, *vs);
  glAttachShader(id, *fs);
  glLinkProgram(id);
  glDeleteShader(*vs);
  glDeleteShader(*fs);
  GLint ok = 0;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(id, sizeof log, nullptr, log);
    glDeleteProgram(id);
    return std::unexpected(
        RendererError{std::string("the graphics driver cannot link the renderer's shaders (") +
                      log + "); update Mesa or the GPU's OpenGL ES driver"});
  }
  return Program(id);
}

Program& Program::operator=(Program&& other) noexcept {
  std::swap(id_, other.id_);
  return *this;
}

Program::~Program() {
  if (id_) glDeleteProgram(id_);
}

std::size_t check_errors([[maybe_unused]] std::string_view where) {
  std::size_t count = 0;
#ifndef NDEBUG
  for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
    kestrov_kernel::log::error(TARGET, "OpenGL error {:#x} in {}", error, where);
    ++count;
  }
#endif
  return count;
}

}  // namespace toolkit::gl
