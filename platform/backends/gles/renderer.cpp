#include "platform/backends/gles/renderer.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>
#include <stb_image_write.h>

#include "platform/backends/gles/frame_signature.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/screen.h"

namespace mf::gles {

std::unique_ptr<Renderer> make_renderer(std::shared_ptr<Surface> surface) {
  auto renderer = std::make_unique<GlesRenderer>(std::move(surface));
  if (!renderer->ready()) return nullptr;
  return renderer;
}

GlesRenderer::GlesRenderer(std::shared_ptr<Surface> surface) : surface_(std::move(surface)) {
  surface_->make_current();
  // Linked programs are kept beside the saves, so a second start compiles none.
  if (Engine::exists() && !Engine::current().config().data_dir.empty())
    set_program_folder(Engine::current().config().data_dir / "programs");
  font_ = std::make_shared<FontAtlas>();
  ready_ = mesh_pass_.init() && shadow_pass_.init() && particle_pass_.init() && ui_pass_.init(font_, &pictures_);
  if (!ready_) Debug::error("the renderer cannot start: its shaders do not build on this GL");
  // Line wrapping must measure the font that draws the text.
  if (ready_ && font_->ok() && Engine::exists()) Engine::current().ui().set_text_measure(std::make_shared<FontMeasure>(font_));
}

GlesRenderer::~GlesRenderer() {
  // GL objects die with the passes below; their context has to be current for that.
  surface_->make_current();
}

FrameView GlesRenderer::make_view(const Camera& camera) const {
  FrameView v;
  v.width = target_.width();
  v.height = target_.height();
  v.view = camera.view_matrix();
  v.projection = camera.projection_matrix(static_cast<float>(v.width) / static_cast<float>(std::max(v.height, 1)));
  v.view_proj = v.projection * v.view;
  const Transform& t = camera.transform();
  v.camera_position = t.position();
  v.camera_right = t.right();
  v.camera_up = t.up();
  v.camera_forward = t.forward();
  return v;
}

Lighting GlesRenderer::make_lighting(const FrameView& view) const {
  const RenderSettings& s = render_settings();
  Lighting l;
  l.ambient = Vec3(s.ambient_light);
  Vec3 travel = s.sun_direction;
  Vec3 sun = Vec3(s.sun_color) * s.sun_intensity;
  std::vector<const Light*> points;
  for (const Light* light : scene_.lights) {
    if (light->type == Light::Type::Directional) {
      travel = light->transform().forward();
      sun = Vec3(light->color) * light->intensity;
    } else {
      points.push_back(light);
    }
  }
  l.sun_to_light = glm::length(travel) > 1e-6f ? -glm::normalize(travel) : Vec3(0, 1, 0);
  l.sun_color = sun;
  std::sort(points.begin(), points.end(), [&](const Light* a, const Light* b) {
    return glm::distance(a->transform().position(), view.camera_position) <
           glm::distance(b->transform().position(), view.camera_position);
  });
  l.point_count = static_cast<int>(std::min<std::size_t>(points.size(), 4));
  for (int i = 0; i < l.point_count; ++i) {
    const Light* p = points[static_cast<std::size_t>(i)];
    l.point_position[i] = Vec4(p->transform().position(), std::max(p->range, 0.01f));
    l.point_color[i] = Vec3(p->color) * p->intensity;
  }
  l.fog = Vec3(s.fog_start, s.fog_end, s.fog ? 1.0f : 0.0f);
  l.fog_color = Vec3(s.fog_color);
  return l;
}

void GlesRenderer::draw_world(const FrameView& view) {
  const RenderSettings& settings = render_settings();
  opaque_.clear();
  transparent_.clear();
  blobs_.clear();
  const Frustum frustum(view.view_proj);
  for (MeshRenderer* r : scene_.renderers) {
    if (!r->mesh) continue;
    const Mat4 model = r->transform().local_to_world();
    Vec3 lo, hi;
    r->world_bounds(model, lo, hi);
    Blob blob;
    if (blob_of(*r, lo, hi, settings, blob)) blobs_.push_back(blob);
    if (!frustum.may_see(lo, hi)) continue;
    const bool simple = r->simple_mesh && view.pixel_height(lo, hi) < r->simple_below;
    const std::shared_ptr<const Mesh>& mesh = simple ? r->simple_mesh : r->mesh;
    const GpuMesh* gpu = meshes_.get(mesh);
    if (!gpu) continue;
    add_draw_items(gpu, *mesh, r->materials, model, view, opaque_, transparent_);
  }
  mesh_pass_.draw(view, make_lighting(view), opaque_, transparent_);
  shadow_pass_.draw(view, blobs_);
  particles_.clear();
  for (ParticleEffect* e : scene_.effects) e->collect(particles_);
  particle_pass_.draw(view, particles_);
}

void GlesRenderer::draw_ui(const std::vector<UiLayer>& layers, const FrameView* view) {
  // The reference screen is fitted to the screen as the UI system laid it out, then to this
  // target (the same size in the window; the offscreen picture may be smaller).
  const float to_target = static_cast<float>(target_.width()) / std::max(Screen::width(), 1.0f);
  const Vec2 origin = Screen::reference_to_screen({0, 0}) * to_target;
  const float scale = Screen::ui_scale() * to_target;
  const Mat4 screen = glm::ortho(0.0f, static_cast<float>(target_.width()), static_cast<float>(target_.height()), 0.0f) *
                      glm::translate(Mat4(1.0f), Vec3(origin, 0.0f)) * glm::scale(Mat4(1.0f), Vec3(scale, scale, 1.0f));
  bool texts_drawn = false;
  for (const UiLayer& layer : layers) {
    if (!layer.canvas) continue;
    const bool world = layer.canvas->render_mode == RenderMode::WorldSpace;
    if (world) {
      if (view) ui_pass_.draw_layer(layer, view->view_proj * layer.canvas->canvas_to_world());
      continue;
    }
    // World texts float over the world's canvases and under the screen's.
    if (!texts_drawn && view) ui_pass_.draw_world_texts(*view);
    texts_drawn = true;
    ui_pass_.draw_layer(layer, screen);
  }
  if (!texts_drawn && view) ui_pass_.draw_world_texts(*view);
}

bool GlesRenderer::draw_frame(bool reuse_unchanged) {
  surface_->make_current();
  static const std::vector<UiLayer> no_layers;
  const std::vector<UiLayer>& layers = Engine::exists() ? Engine::current().ui().layout() : no_layers;
  gather_scene(scene_);
  const int width = std::max(surface_->pixel_width(), 1), height = std::max(surface_->pixel_height(), 1);
  // A still screen of UI (the consent screen, a panel) costs the software rasteriser as much as a
  // busy one: draw it once and keep it while it stays the same.
  std::optional<std::uint64_t> signature = ui_only_frame_signature(scene_, layers, width, height);
  if (reuse_unchanged && signature && signature == drawn_signature_ && target_.width() == width &&
      target_.height() == height)
    return false;
  drawn_signature_ = signature;
  pictures_.prepare(layers);
  target_.resize(width, height);
  target_.bind();
  const Vec4 clear = scene_.camera ? scene_.camera->background : Vec4(0, 0, 0, 1);
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glClearDepthf(1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  std::optional<FrameView> view;
  if (scene_.camera) {
    view = make_view(*scene_.camera);
    draw_world(*view);
  }
  glDisable(GL_CULL_FACE);
  draw_ui(layers, view ? &*view : nullptr);
  if (++frames_ % 600 == 0) meshes_.sweep();
  return true;
}

void GlesRenderer::render() {
  draw_frame(true);
  if (surface_->shown()) {
    target_.blit_to(0, surface_->pixel_width(), surface_->pixel_height());
    surface_->present();
  } else {
    // Nothing presents an invisible surface, and without a present the driver keeps every
    // frame's commands queued: memory would grow by each frame drawn.
    glFinish();
  }
  // After the first frame, so the first picture waits for nothing.
  if (++renders_ > 1) mesh_pass_.build_one_remembered();
}

namespace {

struct PngFile {
  std::FILE* file = nullptr;
  bool failed = false;
};

// Writes the PNG through stdio, checking every write and the final close: a full disk must not
// leave a truncated picture behind a reported success.
std::optional<std::string> write_png(const std::filesystem::path& file, int width, int height,
                                     const std::vector<unsigned char>& rgb) {
  PngFile out;
  out.file = std::fopen(file.c_str(), "wb");
  if (!out.file) return std::string(std::strerror(errno));
  auto write = [](void* context, void* data, int size) {
    auto* png = static_cast<PngFile*>(context);
    if (!png->failed && std::fwrite(data, 1, static_cast<std::size_t>(size), png->file) != static_cast<std::size_t>(size))
      png->failed = true;
  };
  int encoded = stbi_write_png_to_func(write, &out, width, height, 3, rgb.data(), width * 3);
  int saved_errno = 0;
  if (out.failed || std::fflush(out.file) != 0) {
    out.failed = true;
    saved_errno = errno;
  }
  if (std::fclose(out.file) != 0 && !out.failed) {
    out.failed = true;
    saved_errno = errno;
  }
  if (!encoded) return std::string("the picture could not be encoded");
  if (out.failed) {
    // A truncated picture goes; a device or pipe written to is not ours to remove.
    std::error_code ignored;
    if (std::filesystem::is_regular_file(file, ignored)) std::filesystem::remove(file, ignored);
    return std::string(saved_errno ? std::strerror(saved_errno) : "write failed");
  }
  return std::nullopt;
}

}  // namespace

bool GlesRenderer::screenshot(const std::filesystem::path& file, std::string* error) {
  surface_->make_current();
  if (target_.width() == 0) draw_frame();
  std::vector<unsigned char> rgba = target_.read_pixels();
  std::vector<unsigned char> rgb(rgba.size() / 4 * 3);
  for (std::size_t i = 0, j = 0; i < rgba.size(); i += 4, j += 3) {
    rgb[j] = rgba[i];
    rgb[j + 1] = rgba[i + 1];
    rgb[j + 2] = rgba[i + 2];
  }
  if (file.has_parent_path()) {
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
  }
  if (auto why = write_png(file, target_.width(), target_.height(), rgb)) {
    std::string message = "cannot write the screenshot " + file.string() + ": " + *why;
    if (error) *error = std::move(message);
    else Debug::error(message);
    return false;
  }
  return true;
}

}  // namespace mf::gles
