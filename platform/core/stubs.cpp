// Placeholders for services that have not landed yet; each is replaced by its own backend.
#include "platform/rich_text.h"
#include "platform/ui.h"
namespace mf {
// Nothing here fills layers, so layout() returns an empty list. measure starts non-null because
// text_measure() dereferences it unchecked.
struct UiSystem::State {
  std::vector<UiLayer> layers;
  std::shared_ptr<const TextMeasure> measure = std::make_shared<MonospaceMeasure>();
};
UiSystem::UiSystem() : state_(std::make_unique<State>()) {}
UiSystem::~UiSystem() = default;
void UiSystem::process_input() {}
const std::vector<UiLayer>& UiSystem::layout() { return state_->layers; }
Selectable* UiSystem::hit_test(Vec2) { return nullptr; }
bool UiSystem::blocks_pointer(Vec2) { return false; }
std::optional<Vec2> UiSystem::clickable_centre(std::string_view, std::string* why) {
  if (why) *why = "no UI yet";
  return std::nullopt;
}
std::vector<std::string> UiSystem::visible_names() { return {}; }
const TextMeasure& UiSystem::text_measure() const { return *state_->measure; }
// m must not be null, and references from an earlier text_measure() may end with the old measure.
void UiSystem::set_text_measure(std::shared_ptr<const TextMeasure> m) { state_->measure = std::move(m); }
// Counts bytes, not characters: "abcd" at size 20 gives 0.55 * 20 * 4 = 44.
float MonospaceMeasure::width_of(std::string_view s, float size) const { return 0.55f * size * s.size(); }
}  // namespace mf
