#pragma once
// HudbaManager: the background music. One per run, on the persistent system object, playing on
// one audio source. Music comes in named collections of tracks; the manager plays random tracks
// of the current collection one after another, avoiding the previous track where it can. A
// collection of one track loops; otherwise a watcher counts real time to the track's length and
// then starts the next track once the source has stopped.
//
// The volume is the stored "hudbaHlasitost" times the current trigger's multiplier. A stored
// value is read clamped into [0, 1] (a non-finite one reads as defaultniHlasitost), so a
// hand-edited store never gives the source a wild volume. Nothing starts at a volume of 0.01
// or below.
//
// An unknown collection name and an empty collection (or no collections at all) are logged in
// red and play nothing.
//
// Stored preferences: "hudbaHlasitost" (float, 0..1), "hudbaNastavena" (int, 1 once the default
// volume was stored on the first launch).
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Instance.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace eng {
class AudioSource;
}

namespace tabletop {

class HudbaManager : public eng::Component {
 public:
  static constexpr const char* kKlicHlasitost = "hudbaHlasitost";
  static constexpr const char* kKlicNastavena = "hudbaNastavena";
  static constexpr const char* kZadnaKolekce = "null";

  struct KolekceSkladeb {
    std::string nazev;
    std::vector<eng::AudioClipPtr> seznamSkladeb;
  };

  std::vector<KolekceSkladeb> kolekceSkladeb;
  float defaultniHlasitost = 1;
  eng::Ref<eng::AudioSource> audioSource;

  static eng::Instance<HudbaManager> instance;

  // Applies the volume; when it is above 0.01 and nothing plays, starts a random track of the
  // collection named kolekce.
  void SpustHudbuNovou(const std::string& kolekce);
  // Starts a collection picked at random.
  void SpustHudbuNovou();
  // Stops the source, clears its clip, volume 0, no watcher, PosledniKolekce "null".
  void ZastavHudbu();

  float HlasitostNasobic() const { return hlasitostNasobic_; }
  void SetHlasitostNasobic(float nasobic) { hlasitostNasobic_ = nasobic; }
  const std::string& PosledniKolekce() const { return posledniKolekce_; }
  void SetPosledniKolekce(std::string kolekce) { posledniKolekce_ = std::move(kolekce); }

  // The stored volume, clamped into [0, 1]; a non-finite value reads as `vychozi`.
  static float UlozenaHlasitost(eng::World& world, float vychozi = 1);
  // The default volume of the live manager (1 without one).
  static float VychoziHlasitost();

  void Awake() override;

 private:
  eng::Routine PocitaniHudby();

  float hlasitostNasobic_ = 1;
  float delkaSkladby_ = 0;
  eng::RoutineHandle pocitaniHudby_;
  std::string posledniKolekce_ = kZadnaKolekce;
  int predchoziKolekce_ = -1;  // index into kolekceSkladeb of the previous pick
  int predchoziIndexSkladby_ = -1;
};

}  // namespace tabletop
