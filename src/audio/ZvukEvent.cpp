/*
 * Plays a clip group by name through an index map. Awake fills the map from zvuky, ProvedZvukEvent
 * finds the group there, and Prehraj picks the clip and volume. Names not in the map are ignored
 * without a warning.
 */
#include "audio/ZvukEvent.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

namespace tabletop {

void ZvukEvent::Awake() {
  zvukIndexy_.clear();
  for (size_t i = 0; i < zvuky.size(); ++i) zvukIndexy_.emplace(zvuky[i].jmeno, i);  // first name wins
}

void ZvukEvent::ProvedZvukEvent(const std::string& name) {
  if (zvuky.empty() || zvukIndexy_.empty()) return;
  auto it = zvukIndexy_.find(name);
  // The map holds positions from Awake; the bound check covers a zvuky that has since become
  // shorter.
  if (it == zvukIndexy_.end() || it->second >= zvuky.size()) return;
  Prehraj(zvuky[it->second]);
}

void ZvukEvent::Prehraj(const Zvuky& skupina) {
  if (skupina.zvuk.empty()) return;
  if (GetWorld().GetTime().timeScale == 0 && !unscaledTime) return;
  eng::AudioSource* source = skupina.audioSourceOverride.Get();
  if (source == nullptr) return;
  eng::Random& random = GetWorld().GetRandom();
  const eng::AudioClipPtr& clip =
      skupina.zvuk[static_cast<size_t>(random.Range(0, static_cast<int>(skupina.zvuk.size())))];
  source->PlayOneShot(clip, random.Range(skupina.hlasitost.x, skupina.hlasitost.y));
}

}  // namespace tabletop
