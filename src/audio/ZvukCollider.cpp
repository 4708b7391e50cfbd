/*
 * Plays one-shots for collision starts that pass two flags. aktivni_ is false during a silence,
 * and the Aktivuj routine ends both the initial one and the later ones. jednouProvedeno_, once
 * set, is not cleared.
 */
#include "audio/ZvukCollider.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace tabletop {

void ZvukCollider::Start() {
  if (prvniZvuk > 0) {
    StartRoutine(Aktivuj(prvniZvuk));
  } else {
    aktivni_ = true;
  }
}

eng::Routine ZvukCollider::Aktivuj(float sekundy) {
  co_await eng::WaitSeconds{sekundy};
  aktivni_ = true;
}

void ZvukCollider::OnCollisionEnter(const eng::Collision& collision) {
  if (!aktivni_ || jednouProvedeno_) return;
  if (tagKolize != kVypnuto) {
    eng::SceneObject* other = collision.Object();
    // A rejected tag leaves before any state changes, so it neither uses up jednou nor starts a
    // silence.
    if (other == nullptr || other->Tag() != tagKolize) return;
  }
  if (jednou) jednouProvedeno_ = true;
  eng::AudioSource* source = audioSource.Get();
  if (source == nullptr) {
    eng::Log::Warning("ZvukCollider: " + Name() + " | no audioSource");
  } else if (!zvuk.empty()) {
    eng::Random& random = GetWorld().GetRandom();
    const eng::AudioClipPtr& clip = zvuk[static_cast<size_t>(random.Range(0, static_cast<int>(zvuk.size())))];
    source->PlayOneShot(clip, random.Range(hlasitost.x, hlasitost.y));
  }
  if (dalsiZvuk > 0) {
    // Cleared before the routine starts, so contacts return early and no second Aktivuj overlaps
    // this one.
    aktivni_ = false;
    StartRoutine(Aktivuj(dalsiZvuk));
  }
}

}  // namespace tabletop
