#pragma once
// The consent screen (build index 0, "consent"), the first scene of the game: the terms panel
// with its linked text and yes / no buttons, and a loading bar while it hands over to the game
// scene.

#include "platform/scene.h"

namespace mf {

inline constexpr int kConsentSceneIndex = 0;

void register_consent_scene();
void build_consent_scene(Scene& scene);

}  // namespace mf
