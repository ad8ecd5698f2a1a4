/*
 * Folds the inputs of a UI-only frame into one 64-bit hash, or gives nothing when there are mesh
 * renderers, effects or live world texts. It takes in the target and screen sizes and the
 * background, then the layers and their elements in order. Anything new that changes how the UI
 * looks must be added here as well, or a frame that differs only in that would get the same
 * number.
 */
#include "platform/backends/gles/frame_signature.h"

#include <cstring>
#include <string_view>

#include "platform/rich_text.h"
#include "platform/screen.h"
#include "platform/text3d.h"

namespace mf::gles {

namespace {

// FNV-1a over everything the UI pass reads.
class Hash {
 public:
  void bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    // The multiplication wraps around at 64 bits, which is defined for unsigned values and part of
    // the hash.
    for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 0x100000001b3ull;
  }
  // Hashes the raw bytes of the value: a pointer counts as its address, not what it points to, and
  // a type with padding could hash differently for equal values.
  template <class T>
  void add(const T& v) {
    bytes(&v, sizeof v);
  }
  // The length goes in first, so "ab" then "c" does not feed the same bytes as "a" then "bc".
  void text(std::string_view s) {
    add(s.size());
    bytes(s.data(), s.size());
  }
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ull;
};

// A label's or a rich-text label's text and its looks.
template <class Text>
void add_text(Hash& h, const Text& t) {
  h.text(t.text);
  h.add(t.font_size);
  h.add(t.color);
  h.add(t.alignment);
  h.add(t.bold);
}

}  // namespace

std::optional<std::uint64_t> ui_only_frame_signature(const SceneContent& scene, const std::vector<UiLayer>& layers,
                                                     int target_width, int target_height) {
  if (!scene.renderers.empty() || !scene.effects.empty() || !Text3D::live().empty()) return std::nullopt;
  Hash h;
  h.add(target_width);
  h.add(target_height);
  h.add(Screen::width());
  h.add(Screen::height());
  h.add(scene.camera ? scene.camera->background : Vec4(0, 0, 0, 1));
  for (const UiLayer& layer : layers) {
    h.add(layer.canvas);
    // The count marks where a layer ends, so an element moving to the next layer changes the
    // input.
    h.add(layer.elements.size());
    for (const UiElement& e : layer.elements) {
      h.add(e.object);
      h.add(e.rect);
      h.add(e.scale);
      if (const Image* i = e.image) {
        h.add(i->color);
        h.text(i->sprite);
        h.add(i->fill_amount);
        h.add(i->fill_method);
        h.add(i->fill_origin);
        h.add(i->corner_radius);
      }
      if (const Label* l = e.label) add_text(h, *l);
      if (const RichTextLabel* r = e.rich_text) {
        add_text(h, *r);
        h.add(r->link_color);
      }
      if (const Selectable* s = e.selectable) {
        h.add(s->pressed());
        h.add(s->interactable);
      }
    }
  }
  return h.value();
}

}  // namespace mf::gles
