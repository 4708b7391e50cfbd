/*
 * Picks a random track from a named collection, plays it on the one audio source and keeps music
 * going by starting a watcher routine for collections with several tracks. The watcher waits out
 * the track and calls SpustHudbuNovou again with the remembered collection, which starts the next
 * watcher. Volume comes from the preference store at each start call, so a new setting has to be
 * stored before the call. Changing collection while music plays needs ZastavHudbu first.
 */
#include "audio/HudbaManager.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"

namespace tabletop {

eng::Instance<HudbaManager> HudbaManager::instance;

void HudbaManager::Awake() {
  eng::World& world = GetWorld();
  if (Owner().Parent() == nullptr) world.Scenes().DontDestroyOnLoad(Owner());
  instance = eng::Ref<HudbaManager>(this);
  eng::PrefStore& prefs = eng::Prefs(world);
  // The default is stored only on the first launch, so a volume the player chose later, even 0,
  // survives a restart.
  if (prefs.GetInt(kKlicNastavena) != 1) {
    prefs.SetFloat(kKlicHlasitost, defaultniHlasitost);
    prefs.SetInt(kKlicNastavena, 1);
  }
}

float HudbaManager::UlozenaHlasitost(eng::World& world, float vychozi) {
  const float v = eng::Prefs(world).GetFloat(kKlicHlasitost, vychozi);
  // NaN would pass through clamp unchanged, so non-finite values are caught first. A stored 3
  // simply reads as 1.
  if (!std::isfinite(v)) return std::clamp(vychozi, 0.0f, 1.0f);
  return std::clamp(v, 0.0f, 1.0f);
}

float HudbaManager::VychoziHlasitost() {
  HudbaManager* m = instance.Get();
  return m ? m->defaultniHlasitost : 1.0f;
}

void HudbaManager::SpustHudbuNovou(const std::string& kolekce) {
  eng::AudioSource* source = audioSource.Get();
  if (source == nullptr) {
    eng::Log::Warning("HM: no audioSource");
    return;
  }
  // Also the road by which a volume change reaches the music that plays.
  source->SetVolume(UlozenaHlasitost(GetWorld(), defaultniHlasitost) * hlasitostNasobic_);
  // While music plays, the call changes only the volume: a different kolekce is neither started
  // nor remembered.
  if (source->Volume() <= 0.01f || source->IsPlaying()) return;
  if (!kolekce.empty()) posledniKolekce_ = kolekce;

  int nalezena = -1;  // with duplicate names the last one wins
  for (size_t i = 0; i < kolekceSkladeb.size(); ++i)
    if (kolekceSkladeb[i].nazev == kolekce) nalezena = static_cast<int>(i);
  if (nalezena < 0) {
    eng::Log::Error("<color=red>HM: Kolekce " + kolekce + " nebyla nalezena !!!</color>");
    return;
  }
  const KolekceSkladeb& k = kolekceSkladeb[static_cast<size_t>(nalezena)];
  const int pocet = static_cast<int>(k.seznamSkladeb.size());
  if (pocet == 0) {
    eng::Log::Error("<color=red>HM: Kolekce " + kolekce + " nema zadnou skladbu !!!</color>");
    return;
  }
  eng::Random& random = GetWorld().GetRandom();
  int index = random.Range(0, pocet);
  // Redraws only when the same collection is picked again, and at most ten times, so the loop
  // always ends. With two tracks a repeat remains possible, at about 1 in 2048.
  if (pocet > 1 && nalezena == predchoziKolekce_)
    for (int pokus = 0; pokus < 10 && index == predchoziIndexSkladby_; ++pokus) index = random.Range(0, pocet);
  predchoziKolekce_ = nalezena;
  predchoziIndexSkladby_ = index;

  const eng::AudioClipPtr& klip = k.seznamSkladeb[static_cast<size_t>(index)];
  if (klip == nullptr) {
    eng::Log::Error("<color=red>HM: Kolekce " + kolekce + " ma prazdnou skladbu !!!</color>");
    return;
  }
  source->clip = klip;
  source->Play();
  source->SetLoop(pocet == 1);
  // A watcher left over from the previous track would otherwise start another one on its own
  // schedule.
  StopRoutine(pocitaniHudby_);
  if (pocet > 1) {
    delkaSkladby_ = klip->Length();
    pocitaniHudby_ = StartRoutine(PocitaniHudby());
  }
  eng::Log::Info("HM: Spoustim novou hudbu");
}

void HudbaManager::SpustHudbuNovou() {
  eng::Log::Info("HM: Kolekce nebyla definovana, spoustim nahodnou");
  if (kolekceSkladeb.empty()) {
    eng::Log::Error("<color=red>HM: Zadna kolekce neni definovana !!!</color>");
    return;
  }
  const int i = GetWorld().GetRandom().Range(0, static_cast<int>(kolekceSkladeb.size()));
  SpustHudbuNovou(kolekceSkladeb[static_cast<size_t>(i)].nazev);
}

void HudbaManager::ZastavHudbu() {
  if (eng::AudioSource* source = audioSource.Get()) {
    source->Stop();
    source->clip.reset();
    source->SetVolume(0);
  }
  StopRoutine(pocitaniHudby_);
  // Forgetting the name lets a trigger for the same collection start it again instead of taking it
  // as already playing.
  posledniKolekce_ = kZadnaKolekce;
  eng::Log::Info("HM: Zastavuji hudbu");
}

// Counts unscaled time past the track's length, then checks at each frame's end until the source
// has stopped, so the tail is not cut off. It ends after asking for the next track, because that
// call starts a fresh watcher.
eng::Routine HudbaManager::PocitaniHudby() {
  float cas = 0;
  while (cas <= delkaSkladby_) {
    co_await eng::NextFrame{};
    cas += GetWorld().GetTime().unscaledDeltaTime;
  }
  while (true) {
    co_await eng::EndOfFrame{};
    eng::AudioSource* source = audioSource.Get();
    if (source == nullptr) co_return;
    if (!source->IsPlaying()) {
      SpustHudbuNovou(posledniKolekce_);
      co_return;
    }
  }
}

}  // namespace tabletop
