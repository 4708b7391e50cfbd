#pragma once
// ReklamaManager: decides when a full-screen (interstitial) advert is shown, and serves the
// exit advert.
//
// It counts scene loads (a load counts only when a show was requested in the scene before it)
// and shows at most one advert per scene, only at the counts of kdyZobrazit, never in the
// excluded scenes (default "Init"), for excluded system languages, or while adverts are
// switched off in the protected store ("reklamaManagerInterDeaktivace" = 1). It keeps a
// priority list of networks for the kind of device (AR list when AR is on, else the TV list
// on a television, else the phone list), prepares one ahead of time (the caching walk) and,
// when asked to show, walks the list from where it stopped (the showing walk). Only VideoAds
// is integrated (through VideoAds_moje); the other networks answer unavailable on a device,
// and Immersv stops both walks.
//
// The exit advert (VypnutiManager): the quit request sets MamVypinaciReklamu and caches; a
// confirmed quit calls ZobrazVypinaciReklamu, which shows with every test bypassed. It always
// ends in a quit: at the end of the walk, at any other stop of the walk, when the video
// network fails or completes, and at the latest when a real-time watchdog runs out (the
// advert's length plus vypinaciRezerva once it has shown, else vypinaciCekani).
//
// Survives scene loads when its object has no parent (it lives on "SYSTEM").
#include <string>
#include <vector>

#include "ar/AR_Menu.h"
#include "gui/PanelManager.h"
#include "localisation/GUILokalizaceManager.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Instance.h"
#include "platform/core/Ref.h"

namespace eng {
class AdvertSdk;
class Scene;
enum class LoadSceneMode;
}  // namespace eng

namespace tabletop {

class ReklamaManager : public eng::Component, public ReklamaProPanely, public ReklamaProAR {
 public:
  enum class ReklamaTyp {
    AdBuddiz = 0,
    AppLovin = 100,
    ColorTV = 150,
    Chartboost = 200,
    Immersv = 300,
    Ogury = 400,
    VideoAds = 500,
    VirtualSky = 600,
  };
  enum class TypVylouceni { Vyloucene = 0, Zahrnute = 1 };

  struct ReklamaNastaveni {
    enum class DostupnostReklamy { Nezjisteno = 0, Nedostupna = 1, Dostupna = 2 };
    ReklamaTyp typReklamy = ReklamaTyp::VideoAds;
    DostupnostReklamy dostupnostReklamy = DostupnostReklamy::Nezjisteno;
  };
  using DostupnostReklamy = ReklamaNastaveni::DostupnostReklamy;

  // Editor simulation (the shipped program is never inside the editor).
  struct DebugNastaveni {
    float dostupnost = 50;         // chance in percent that a simulated network load succeeds
    bool jazykDeaktivace = false;  // carried; nothing reads it
  };

  static constexpr const char* kKlicDeaktivace = "reklamaManagerInterDeaktivace";

  DebugNastaveni debug;
  std::vector<SystemLanguage> deaktivujPodleJazyka;
  TypVylouceni typVylouceni = TypVylouceni::Vyloucene;
  std::vector<std::string> sceny{"Init"};
  std::vector<int> kdyZobrazit{3, 9};
  bool pokracujDalsiReklamou = true;
  bool reklamaPriVypnuti = true;
  std::vector<ReklamaTyp> reklama;
  std::vector<ReklamaTyp> reklamaTV;
  std::vector<ReklamaTyp> reklamaVR;  // carried; not used for the working list
  std::vector<ReklamaTyp> reklamaAR;
  // The exit advert's watchdog, in real seconds: how long to wait for the advert to start,
  // and how long past its length to wait for its end.
  float vypinaciCekani = 10;
  float vypinaciRezerva = 5;

  static eng::Instance<ReklamaManager> instance;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // Shows an advert now if one is due.
  void ZobrazReklamu() override;
  // The same after spozdeni seconds of game time.
  void ZobrazReklamu(float spozdeni) override;
  void CachujReklamu();
  // Rebuilds the working list for the kind of device; resets the count and the cursors.
  void InitReklama() override;
  // The SDK is showing an advert now (logged when true).
  bool JeReklamaZobrazena() const override;
  bool JazykDeaktivace() const;
  bool MamNastavenouReklamu() const { return !reklamaPouzita_.empty(); }

  // The stored switch-off. Writing it also sets reklamaPriVypnuti to its opposite.
  bool Deaktivace() const;
  void SetDeaktivace(bool deaktivovat);
  // The stored switch-off as any component reads it (no manager needed).
  static bool JeDeaktivovana(eng::World& world);

  // Reports from a network.
  void NastavDostupnostReklamy(ReklamaTyp reklama, DostupnostReklamy dostupnost);
  void ReklamaZobrazena(ReklamaTyp reklamaTyp);

  bool MamVypinaciReklamu() const { return mamVypinaciReklamu_; }
  void SetMamVypinaciReklamu(bool v) { mamVypinaciReklamu_ = v; }
  // The confirmed quit: runs the showing walk with every test bypassed and guarantees the quit.
  void ZobrazVypinaciReklamu();
  // Ends the exit advert: logs why and quits the application (once).
  void VypniPoReklame(const std::string& proc);

  // For tests and the scene's developer view.
  int PocetSpusteni() const { return reklamaPocetSpusteni_; }
  const std::vector<ReklamaNastaveni>& PouzitaReklama() const { return reklamaPouzita_; }

  static const char* Nazev(ReklamaTyp typ);

 private:
  void PoNacteniSceny(eng::Scene& scene);
  bool TestObecny();
  bool TestCache() const;
  bool TestZobrazeni() const;
  bool JeDoKdyZobrazit(int pocet) const;
  void CachujSit(ReklamaTyp typ);
  // Acts for the network at the showing cursor; true when the walk goes on with the next one.
  bool ZobrazSit(ReklamaTyp typ);
  DostupnostReklamy SimulovanaOdpoved();
  eng::AdvertSdk* Sdk() const;
  eng::Routine ZobrazPozdeji(float spozdeni);
  eng::Routine HlidejVypinaciReklamu();

  bool testObecny_ = false;
  bool reklamaBylaZobrazena_ = false;
  bool reklamaZobrazenaDriveCache_ = false;
  bool reklamaZobrazenaDrive_ = false;
  int jakaReklamaCache_ = -1;
  int jakaReklama_ = -1;
  bool zobrazReklamuVolano_ = true;
  int reklamaPocetSpusteni_ = 0;
  bool mamVypinaciReklamu_ = false;
  bool vypinam_ = false;
  double hlidaniKonec_ = 0;  // real time at which the watchdog quits
  std::vector<ReklamaNastaveni> reklamaPouzita_;
  eng::EventList<eng::Scene&, eng::LoadSceneMode>::ListenerId nacteniId_ = 0;
  eng::RoutineHandle hlidani_;
};

}  // namespace tabletop
