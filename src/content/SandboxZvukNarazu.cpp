/*
 * Gives an object a knock sound by pairing an AudioSource with a ZvukCollider that is set to the
 * "Player" tag.
 */
#include "content/SandboxZvukNarazu.h"

#include "audio/ZvukCollider.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"

namespace tabletop::content {

// Synthesises a new clip on each call; one result can be passed to several PridejZvukNarazu calls.
eng::AudioClipPtr KlipNarazu() { return eng::SynthExplosion(0.18f, 23); }

void PridejZvukNarazu(eng::SceneObject& koren, const eng::AudioClipPtr& klip) {
  eng::AudioSource& source = koren.AddComponent<eng::AudioSource>();
  source.playOnAwake = false;
  ZvukCollider& zvuk = koren.AddComponent<ZvukCollider>();
  zvuk.zvuk = {klip};
  zvuk.audioSource = &source;
  zvuk.hlasitost = {0.5f, 0.8f};
  zvuk.prvniZvuk = 0.2f;  // the object settling where it was put is no knock
  zvuk.dalsiZvuk = 0.3f;
  zvuk.tagKolize = "Player";
}

}  // namespace tabletop::content
