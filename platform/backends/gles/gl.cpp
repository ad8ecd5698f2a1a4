/*
 * Turns a pair of shader sources into a linked program, reusing a binary from disk where it can.
 * set_program_folder has to run first, with a context current, because it records whether the
 * driver offers binaries and the driver hash that file names are derived from. build_program then
 * looks for a file named after that hash and both sources; on a miss it compiles, links and writes
 * the file for a later start. The folder settings and the tallies are shared by the whole process.
 */
#include "platform/backends/gles/gl.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/log.h"

namespace mf::gles {
namespace {

// Returns the shader without asking whether it compiled; build_program looks at the link status
// and comes back to the shaders only when that is bad.
GLuint compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

// Says why a shader did not compile; false if it did. Asked only once its program failed to link:
// each question waits for the driver, and in a browser that is a round trip to another process.
bool report_compile_error(std::string_view label, GLenum kind, GLuint shader) {
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return false;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // One zeroed byte more than the driver asks for, so log.data() is a terminated string even when
  // the length is 0.
  std::vector<char> log(static_cast<std::size_t>(length) + 1);
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  Debug::error(std::string(label) + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
               " shader does not compile: " + log.data());
  return true;
}

// Where linked programs are kept, and what the driver said about keeping them, asked once when
// the folder is set (the renderer does that with its context current).
struct KeptPrograms {
  std::filesystem::path folder;
  bool offered = false;         // the driver hands out program binaries
  std::uint64_t driver = 0;     // a hash of its vendor, renderer and version
};

KeptPrograms& kept_programs() {
  static KeptPrograms kept;
  return kept;
}

ProgramCounts counts;

bool binaries_offered() {
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  return formats > 0;
}

// The running hash goes in and comes out, so calls can be chained over several texts and their
// order counts.
std::uint64_t fnv1a(std::uint64_t h, std::string_view text) {
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return (h ^ 0xffu) * 1099511628211ull;  // a separator, so "ab"+"c" and "a"+"bc" differ
}

// glGetString gives null when it fails, and a std::string must not be built from null.
std::string gl_text(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  return text ? text : "";
}

std::uint64_t driver_hash() {
  std::uint64_t h = 1469598103934665603ull;
  for (GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION}) h = fnv1a(h, gl_text(name));
  return h;
}

// Starts from the driver's hash and folds in the vertex source, then the fragment source. The name
// is 16 hex digits, zero padded, plus ".bin": 20 characters and the terminator, which fit the 32
// bytes.
std::filesystem::path program_file(const char* vertex_source, const char* fragment_source) {
  const std::uint64_t h = fnv1a(fnv1a(kept_programs().driver, vertex_source), fragment_source);
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(h));
  return kept_programs().folder / name;
}

// A kept file is these four bytes, the binary's format and its length as 32-bit values in the
// machine's own byte order, then the binary. load_program and keep_program must agree on this
// layout.
constexpr char kMagic[4] = {'M', 'F', 'P', 'B'};

// A program from its kept binary; 0 when there is none or the driver refuses it.
GLuint load_program(const std::filesystem::path& file) {
  if (!is_kept_file(file)) return 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) return 0;
  char magic[4];
  std::uint32_t format = 0, length = 0;
  in.read(magic, sizeof magic);
  in.read(reinterpret_cast<char*>(&format), sizeof format);
  in.read(reinterpret_cast<char*>(&length), sizeof length);
  // A file shorter than the header has already failed the stream here. The length is checked
  // before it is used to allocate, so a damaged header cannot ask for more than 64 MiB.
  if (!in || std::memcmp(magic, kMagic, sizeof magic) != 0 || length == 0 || length > (64u << 20)) return 0;
  std::vector<char> binary(length);
  if (!in.read(binary.data(), static_cast<std::streamsize>(length))) return 0;
  GLuint program = glCreateProgram();
  glProgramBinary(program, format, binary.data(), static_cast<GLsizei>(length));
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  // A refused binary can leave a GL error behind. It is drained here, or keep_program would later
  // take it for its own and not keep the fresh program.
  while (glGetError() != GL_NO_ERROR) {
  }
  if (ok) return program;
  glDeleteProgram(program);
  return 0;
}

// Keeps the linked program's binary; a file is written whole or not at all.
void keep_program(GLuint program, const std::filesystem::path& file) {
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0) return;
  std::vector<char> binary(static_cast<std::size_t>(length));
  GLenum format = 0;
  GLsizei written = 0;
  glGetProgramBinary(program, length, &written, &format, binary.data());
  // glGetError also reports an error left by an earlier call; the program is then simply not kept
  // and still works for this run.
  if (glGetError() != GL_NO_ERROR || written <= 0) return;
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  // The temporary file lies beside the final one, so the rename stays within one file system and
  // load_program never looks at a half-written name.
  std::filesystem::path part = file;
  part += ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    const auto format32 = static_cast<std::uint32_t>(format), length32 = static_cast<std::uint32_t>(written);
    out.write(kMagic, sizeof kMagic);
    out.write(reinterpret_cast<const char*>(&format32), sizeof format32);
    out.write(reinterpret_cast<const char*>(&length32), sizeof length32);
    out.write(binary.data(), written);
    if (!out) {
      // Closed before it is removed, since some systems do not delete an open file.
      out.close();
      std::filesystem::remove(part, error);
      return;
    }
  }
  // The rename takes the place of an existing file, which is how a binary the driver refused gets
  // replaced.
  std::filesystem::rename(part, file, error);
  if (error) std::filesystem::remove(part, error);
}

}  // namespace

void set_program_folder(std::filesystem::path folder) {
  KeptPrograms& kept = kept_programs();
  kept.folder = std::move(folder);
  // An empty folder turns keeping off and makes no GL call, so that case needs no context.
  if (kept.folder.empty()) return;
  kept.offered = binaries_offered();
  kept.driver = driver_hash();
}
const std::filesystem::path& program_folder() { return kept_programs().folder; }

ProgramCounts program_counts() { return counts; }

GLuint build_program(std::string_view label, const char* vertex_source, const char* fragment_source) {
  // Stays empty when programs are not kept, and so doubles as the switch for the retrievable hint
  // and for keep_program below.
  std::filesystem::path kept;
  if (!kept_programs().folder.empty() && kept_programs().offered) {
    kept = program_file(vertex_source, fragment_source);
    if (GLuint program = load_program(kept)) {
      ++counts.loaded;
      return program;
    }
  }
  GLuint vs = compile(GL_VERTEX_SHADER, vertex_source);
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragment_source);
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  // The hint only counts for a link that follows it, so it has to come before glLinkProgram.
  if (!kept.empty()) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  glLinkProgram(program);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    const bool vertex_failed = report_compile_error(label, GL_VERTEX_SHADER, vs);
    const bool fragment_failed = report_compile_error(label, GL_FRAGMENT_SHADER, fs);
    // Both shaders compiled, so the fault lies between them and only the program's own log can
    // tell what it is.
    if (!vertex_failed && !fragment_failed) {
      GLint length = 0;
      glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
      std::vector<char> log(static_cast<std::size_t>(length) + 1);
      glGetProgramInfoLog(program, length, nullptr, log.data());
      Debug::error(std::string(label) + " program does not link: " + log.data());
    }
  }
  // Deleting an attached shader only marks it; GL frees it once the program goes, so this is right
  // for a good link and a failed one alike.
  glDeleteShader(vs);
  glDeleteShader(fs);
  if (!ok) {
    glDeleteProgram(program);
    return 0;
  }
  ++counts.compiled;
  if (!kept.empty()) keep_program(program, kept);
  return program;
}

}  // namespace mf::gles
