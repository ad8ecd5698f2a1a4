#pragma once
// OpenGL ES 3.0 and the small helpers every pass of the renderer uses.

#include <GLES3/gl3.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace mf::gles {

// A linked program; 0 (and a logged error naming `label`) if compiling or linking failed.
// With a program folder set and a driver that offers program binaries, a program linked once is
// kept there and loaded on later starts instead of being compiled again.
GLuint build_program(std::string_view label, const char* vertex_source, const char* fragment_source);

// Where build_program keeps linked programs ("" = nowhere, the default). One file per program,
// named by a hash of the sources and of the driver's vendor, renderer and version, so a new
// driver or shader misses and compiles afresh. A file the driver refuses (damaged, another
// driver build) is compiled again and replaced.
void set_program_folder(std::filesystem::path folder);
const std::filesystem::path& program_folder();
// True for a regular file: a folder or a device where a kept file should be is no kept file, and
// is left alone (reading one is an error that a stream hides only while exceptions are off).
inline bool is_kept_file(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::is_regular_file(file, error);
}

// Programs this process built from their sources and loaded from kept binaries.
struct ProgramCounts {
  int compiled = 0;
  int loaded = 0;
};
ProgramCounts program_counts();

// Owns one GL object name and deletes it with the right call.
template <void (*Delete)(GLsizei, const GLuint*)>
class GlName {
 public:
  GlName() = default;
  explicit GlName(GLuint name) : name_(name) {}
  ~GlName() { reset(); }
  GlName(GlName&& o) noexcept : name_(o.name_) { o.name_ = 0; }
  GlName& operator=(GlName&& o) noexcept {
    if (this != &o) {
      reset();
      name_ = o.name_;
      o.name_ = 0;
    }
    return *this;
  }
  GlName(const GlName&) = delete;
  GlName& operator=(const GlName&) = delete;
  void reset() {
    if (name_) Delete(1, &name_);
    name_ = 0;
  }
  GLuint get() const { return name_; }
  explicit operator bool() const { return name_ != 0; }

 private:
  GLuint name_ = 0;
};

inline void delete_buffers(GLsizei n, const GLuint* names) { glDeleteBuffers(n, names); }
inline void delete_vertex_arrays(GLsizei n, const GLuint* names) { glDeleteVertexArrays(n, names); }
inline void delete_textures(GLsizei n, const GLuint* names) { glDeleteTextures(n, names); }
inline void delete_framebuffers(GLsizei n, const GLuint* names) { glDeleteFramebuffers(n, names); }
inline void delete_renderbuffers(GLsizei n, const GLuint* names) { glDeleteRenderbuffers(n, names); }

using Buffer = GlName<delete_buffers>;
using VertexArray = GlName<delete_vertex_arrays>;
using Texture = GlName<delete_textures>;
using Framebuffer = GlName<delete_framebuffers>;
using Renderbuffer = GlName<delete_renderbuffers>;

inline Buffer make_buffer() {
  GLuint n = 0;
  glGenBuffers(1, &n);
  return Buffer(n);
}
inline VertexArray make_vertex_array() {
  GLuint n = 0;
  glGenVertexArrays(1, &n);
  return VertexArray(n);
}
inline Texture make_texture() {
  GLuint n = 0;
  glGenTextures(1, &n);
  return Texture(n);
}

class Program {
 public:
  Program() = default;
  explicit Program(GLuint name) : name_(name) {}
  ~Program() {
    if (name_) glDeleteProgram(name_);
  }
  Program(Program&& o) noexcept : name_(o.name_) { o.name_ = 0; }
  Program& operator=(Program&& o) noexcept {
    if (this != &o) {
      if (name_) glDeleteProgram(name_);
      name_ = o.name_;
      o.name_ = 0;
    }
    return *this;
  }
  GLuint get() const { return name_; }
  GLint uniform(const char* name) const { return glGetUniformLocation(name_, name); }
  explicit operator bool() const { return name_ != 0; }

 private:
  GLuint name_ = 0;
};

}  // namespace mf::gles
