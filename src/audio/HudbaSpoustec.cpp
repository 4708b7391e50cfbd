/*
 * Applies a scene's music choice to the shared HudbaManager, either stopping what plays or
 * choosing a collection and a volume multiplier. Start picks one of the two, and Proved can be
 * called later to switch music. The multiplier is set before any track starts, because the manager
 * uses it to compute the volume.
 */
#include "audio/HudbaSpoustec.h"

#include "audio/HudbaManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

namespace tabletop {

eng::WorldValue<float> HudbaSpoustec::predchoziHlasitostOverride{-1.0f};

void HudbaSpoustec::Start() {
  HudbaManager* manager = HudbaManager::instance.Get();
  if (zastavHudbu) {
    if (zastavovaniRychlost > 0) {
      StopRoutine(zastavovani_);
      zastavovani_ = StartRoutine(Zastavovani());
    } else if (manager != nullptr) {
      manager->ZastavHudbu();
    }
    // A stopping trigger ends here, so autoStart has no effect on it.
    return;
  }
  if (nactiPosledniKolekci && manager != nullptr && manager->PosledniKolekce() != HudbaManager::kZadnaKolekce)
    kolekce = manager->PosledniKolekce();
  if (autoStart) Proved();
}

void HudbaSpoustec::Proved(const std::string& kolekceOverride, float hlasitostNasobicOverride) {
  HudbaManager* manager = HudbaManager::instance.Get();
  if (manager == nullptr) return;
  const std::string vybrana = kolekceOverride.empty() ? kolekce : kolekceOverride;
  float nasobic = hlasitostNasobic;
  if (hlasitostNasobicOverride > 0) {
    nasobic = hlasitostNasobicOverride;
    // An explicit multiplier is remembered for later triggers that have
    // predchoziHlasitostNasobicOverride set. Such a trigger, called without its own, uses the
    // remembered value in place of hlasitostNasobic.
    predchoziHlasitostOverride = hlasitostNasobicOverride;
  } else if (predchoziHlasitostNasobicOverride && predchoziHlasitostOverride > 0) {
    nasobic = predchoziHlasitostOverride;
  }
  manager->SetHlasitostNasobic(nasobic);
  if (eng::AudioSource* source = manager->audioSource.Get())
    source->SetVolume(HudbaManager::UlozenaHlasitost(GetWorld(), manager->defaultniHlasitost) * nasobic);
  // The volume is already updated above, so music that goes on still follows this trigger.
  if (vybrana == manager->PosledniKolekce() && !opetovneSpusteni) return;
  // The manager will not replace a playing track, so the old one has to stop first.
  manager->ZastavHudbu();
  if (!vybrana.empty()) manager->SpustHudbuNovou(vybrana);
  else manager->SpustHudbuNovou();
}

// Lowers the volume a little each frame: from 0.8 at a speed of 0.4 it takes about 2 s. The
// manager and source are looked up again every frame, so the fade just ends if either goes away.
eng::Routine HudbaSpoustec::Zastavovani() {
  while (true) {
    HudbaManager* manager = HudbaManager::instance.Get();
    eng::AudioSource* source = manager ? manager->audioSource.Get() : nullptr;
    if (source == nullptr) co_return;
    const float hlasitost = source->Volume() - zastavovaniRychlost * GetWorld().GetTime().deltaTime;
    if (hlasitost <= 0) {
      source->SetVolume(0);
      manager->ZastavHudbu();
      co_return;
    }
    source->SetVolume(hlasitost);
    co_await eng::NextFrame{};
  }
}

}  // namespace tabletop
