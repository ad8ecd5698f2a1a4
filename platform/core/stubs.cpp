// Placeholders for services that have not landed yet; each is replaced by its own backend.
#include "platform/animation.h"
#include "platform/tween.h"
#include "platform/ui.h"
namespace mf {
AnimationSystem::AnimationSystem() = default;
AnimationSystem::~AnimationSystem() = default;
void AnimationSystem::update(float) {}
TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;
void TweenSystem::update(float) {}
UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;
void UiSystem::process_input() {}
}  // namespace mf
