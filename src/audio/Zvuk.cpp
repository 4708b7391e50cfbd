/*
 * Plays a random clip either at once or through a delayed routine. Awake, OnEnable and Start each
 * test autoProvadeni for a different value, so a given setting lets at most one of them call
 * Proved. Both paths end in PrehrejZvuk, which does the choosing.
 */
#include "audio/Zvuk.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace tabletop {

void Zvuk::Awake() {
  if (autoProvadeni == AutoProvadeni::PriVytvoreni) Proved();
}

void Zvuk::OnEnable() {
  if (autoProvadeni == AutoProvadeni::PriZapnuti) Proved();
}

void Zvuk::Start() {
  if (autoProvadeni == AutoProvadeni::PrvniSnimek) Proved();
}

void Zvuk::Proved() {
  if (zpozdeni > 0.01f) {
    StartRoutine(ZpozdenePrehrani(zpozdeni));
    return;
  }
  PrehrejZvuk();
}

void Zvuk::ProvedStop() {
  eng::AudioSource* source = audioSource.Get();
  if (source == nullptr) return;
  source->Stop();
  source->clip.reset();
}

eng::Routine Zvuk::ZpozdenePrehrani(float sekundy) {
  co_await eng::WaitRealtime{sekundy};
  // The source and the clip list are read only now, so changes made to them during the wait take
  // effect.
  PrehrejZvuk();
}

void Zvuk::PrehrejZvuk() {
  eng::AudioSource* source = audioSource.Get();
  if (source == nullptr) {
    eng::Log::Warning("Zvuk: " + Name() + " | no audioSource");
    return;
  }
  if (zvuk.empty()) {
    // Unlike ProvedStop, this leaves the source's clip in place.
    source->Stop();
    return;
  }
  eng::Random& random = GetWorld().GetRandom();
  const eng::AudioClipPtr& clip = zvuk[static_cast<size_t>(random.Range(0, static_cast<int>(zvuk.size())))];
  if (typZvuku == TypZvuku::Jednorazove) {
    source->PlayOneShot(clip, random.Range(hlasitostOneShot.x, hlasitostOneShot.y));
  } else {
    source->clip = clip;
    source->Play();
  }
}

}  // namespace tabletop
