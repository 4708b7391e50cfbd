#pragma once
// The knock a placed object makes when the car runs into it: an AudioSource and a ZvukCollider
// on the template's root (the root carries its collider, so the car's contacts reach it).
#include "platform/audio/AudioClip.h"
#include "platform/core/World.h"

namespace tabletop::content {

// One short procedural knock, shared by every template that sounds.
eng::AudioClipPtr KlipNarazu();

// Makes `koren` knock on the car's ("Player") contacts, at most one knock per 0.3 s.
void PridejZvukNarazu(eng::SceneObject& koren, const eng::AudioClipPtr& klip);

}  // namespace tabletop::content
