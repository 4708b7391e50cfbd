/*
 * Runs two walks over one list of advert networks: the caching walk asks them in turn until one
 * has an advert, and the showing walk tries the entries not marked unavailable. Scene loads start
 * the first, calls to ZobrazReklamu the second, and they meet in reklamaPouzita_, which holds the
 * answers. InitReklama has to fill that list before either walk can reach a network. A load raises
 * the counter compared with kdyZobrazit only if a showing was requested beforehand. The exit
 * advert uses the showing walk without its tests, while a routine watches a deadline and quits the
 * application.
 */
#include "outreach/ReklamaManager.h"

#include <algorithm>

#include "ar/AR_System.h"
#include "input/PlatformyManager.h"
#include "outreach/VideoAds_moje.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/services/AdvertSdk.h"
#include "prefs/EncryptedPlayerPrefs.h"
#include "prefs/PlayerPrefsText.h"

namespace tabletop {

eng::Instance<ReklamaManager> ReklamaManager::instance;

namespace {
constexpr const char* kCache = "ReklamaManager: Cache | ";
constexpr const char* kZobrazeni = "ReklamaManager: Zobrazeni | ";
}  // namespace

const char* ReklamaManager::Nazev(ReklamaTyp typ) {
  switch (typ) {
    case ReklamaTyp::AdBuddiz: return "AdBuddiz";
    case ReklamaTyp::AppLovin: return "AppLovin";
    case ReklamaTyp::ColorTV: return "ColorTV";
    case ReklamaTyp::Chartboost: return "Chartboost";
    case ReklamaTyp::Immersv: return "Immersv";
    case ReklamaTyp::Ogury: return "Ogury";
    case ReklamaTyp::VideoAds: return "VideoAds";
    case ReklamaTyp::VirtualSky: return "VirtualSky";
  }
  return "?";
}

void ReklamaManager::Awake() {
  instance = this;
  if (Owner().Parent() == nullptr) GetWorld().Scenes().DontDestroyOnLoad(Owner());
}

void ReklamaManager::OnEnable() {
  // The Ref is resolved on each callback, so a load reported after the manager is gone is ignored.
  eng::Ref<ReklamaManager> self(this);
  nacteniId_ = GetWorld().Scenes().sceneLoaded.AddListener([self](eng::Scene& scene, eng::LoadSceneMode) {
    if (ReklamaManager* m = self.Get()) m->PoNacteniSceny(scene);
  });
}

void ReklamaManager::OnDisable() { GetWorld().Scenes().sceneLoaded.RemoveListener(nacteniId_); }

void ReklamaManager::Start() {
  InitReklama();
  if (Deaktivace()) reklamaPriVypnuti = false;
}

// Looked up afresh on each call and possibly null, so callers test the result before using it.
eng::AdvertSdk* ReklamaManager::Sdk() const { return GetWorld().FindService<eng::AdvertSdk>(); }

// ---- settings and tests ---------------------------------------------------------------------

bool ReklamaManager::JeDeaktivovana(eng::World& world) {
  // Only the value 1 switches adverts off; whatever else the read returns leaves them on.
  return EncryptedPlayerPrefs::GetInt(world, kKlicDeaktivace) == 1;
}

bool ReklamaManager::Deaktivace() const { return JeDeaktivovana(GetWorld()); }

void ReklamaManager::SetDeaktivace(bool deaktivovat) {
  const eng::PrefWriteStatus status = EncryptedPlayerPrefs::SetInt(GetWorld(), kKlicDeaktivace, deaktivovat ? 1 : 0);
  // A failed write is logged and nothing is thrown: reklamaPriVypnuti follows the request, while
  // Deaktivace keeps answering from the store.
  if (status != eng::PrefWriteStatus::Stored)
    eng::Log::Warning(std::string("ReklamaManager: Deaktivace neulozena | ") + PlayerPrefsText(status));
  reklamaPriVypnuti = !deaktivovat;
  eng::Log::Info(deaktivovat ? "ReklamaManager: Bude do priste deaktivovana"
                             : "ReklamaManager: Bude do priste aktivovana");
}

bool ReklamaManager::JazykDeaktivace() const {
  // An empty language list matches nothing, so adverts then stay on in all languages.
  return std::find(deaktivujPodleJazyka.begin(), deaktivujPodleJazyka.end(), GUILokalizaceManager::soucasnyJazyk) !=
         deaktivujPodleJazyka.end();
}

bool ReklamaManager::JeReklamaZobrazena() const {
  const eng::AdvertSdk* sdk = Sdk();
  const bool zobrazena = sdk != nullptr && sdk->IsShowing();
  // Logs on each call while an advert is up, because the question is meant for a button press and
  // not for polling every frame.
  if (zobrazena) eng::Log::Info("ReklamaManager: Je zobrazena reklama, tlacitko nefunguje");
  return zobrazena;
}

void ReklamaManager::InitReklama() {
  reklamaPouzita_.clear();
  // AR takes precedence over television, and the plain list serves the rest.
  const std::vector<ReklamaTyp>& seznam = AR_System::MamAR()          ? reklamaAR
                                          : PlatformyManager::MamTV() ? reklamaTV
                                                                      : reklama;
  // Entries start as Nedostupna, so the showing walk skips a network until the caching walk has
  // recorded a better answer for it.
  for (ReklamaTyp typ : seznam) reklamaPouzita_.push_back({typ, DostupnostReklamy::Nedostupna});
  reklamaPocetSpusteni_ = 0;
  // Both walks increment their index before using it, so -1 makes the first step land on entry 0.
  jakaReklamaCache_ = -1;
  jakaReklama_ = -1;
  eng::Log::Info("ReklamaManager: Init");
}

bool ReklamaManager::JeDoKdyZobrazit(int pocet) const {
  return std::find(kdyZobrazit.begin(), kdyZobrazit.end(), pocet) != kdyZobrazit.end();
}

// Checks the conditions that hold for a whole scene, and logs the first one that fails.
// PoNacteniSceny stores the result in testObecny_, which both walks read later without testing
// again.
bool ReklamaManager::TestObecny() {
  if (Deaktivace()) {
    eng::Log::Info("ReklamaManager: Deaktivovano");
    return false;
  }
  if (JazykDeaktivace()) {
    eng::Log::Info("ReklamaManager: Deaktivovano na zaklade jazyka");
    return false;
  }
  if (reklamaPouzita_.empty()) {
    eng::Log::Info("ReklamaManager: Zadna reklama neni nastavena");
    return false;
  }
  const eng::Scene* aktivni = GetWorld().Scenes().ActiveScene();
  const std::string scena = aktivni ? aktivni->Name() : std::string();
  // The same list serves both modes: when it is empty, Zahrnute refuses each scene and Vyloucene
  // lets each one through.
  const bool vSeznamu = std::find(sceny.begin(), sceny.end(), scena) != sceny.end();
  if (typVylouceni == TypVylouceni::Zahrnute && !vSeznamu) {
    eng::Log::Info("ReklamaManager: Scena neni zahrnuta | " + scena);
    return false;
  }
  if (typVylouceni == TypVylouceni::Vyloucene && vSeznamu) {
    eng::Log::Info("ReklamaManager: Vyloucena scena | " + scena);
    return false;
  }
  if (kdyZobrazit.empty()) {
    eng::Log::Info("ReklamaManager: Zadna reklama k zobrazeni (\"Kdy Zobrazit\" neni nastaveno)");
    return false;
  }
  // This runs before PoNacteniSceny raises the counter, so the pending increment is added here.
  // With a counter of 2, a requested showing and kdyZobrazit {1, 2}, dalsi is 3 and no entry
  // reaches it, so the adverts are used up; {1, 4} would pass.
  const int dalsi = reklamaPocetSpusteni_ + (zobrazReklamuVolano_ ? 1 : 0);
  if (std::none_of(kdyZobrazit.begin(), kdyZobrazit.end(), [dalsi](int k) { return k >= dalsi; })) {
    eng::Log::Info("ReklamaManager: Vsechny reklamy uz byly zobrazeny");
    return false;
  }
  return true;
}

// ---- scene loads ------------------------------------------------------------------------------

void ReklamaManager::PoNacteniSceny(eng::Scene&) {
  // During an exit advert a scene load must not reset the indexes or the shown flag under the
  // running walk.
  if (mamVypinaciReklamu_) return;
  testObecny_ = TestObecny();
  if (!testObecny_) return;
  reklamaBylaZobrazena_ = false;
  // Without pokracujDalsiReklamou each load starts again at the first network; with it, both walks
  // carry on after the last one tried.
  if (!pokracujDalsiReklamou) {
    jakaReklamaCache_ = -1;
    jakaReklama_ = -1;
  }
  // The counter follows requested showings, not loads: a scene that never asked for an advert does
  // not use up a step towards the next kdyZobrazit entry.
  if (zobrazReklamuVolano_) ++reklamaPocetSpusteni_;
  else eng::Log::Info("ReklamaManager: Zobrazeni nebylo volano, nezvedam pocet spusteni");
  std::string kdy;
  for (int k : kdyZobrazit) kdy += std::to_string(k) + ", ";
  eng::Log::Info("ReklamaManager: Spusteno | " + std::to_string(reklamaPocetSpusteni_) + " |  " + kdy);
  CachujReklamu();
  // Cleared only on loads that pass TestObecny, so a request made before a refused scene still
  // counts at the next accepted one.
  zobrazReklamuVolano_ = false;
}

// ---- the caching walk -------------------------------------------------------------------------

bool ReklamaManager::TestCache() const {
  // One available advert is enough, so nothing further is requested until it has been shown and
  // marked Nedostupna.
  for (const ReklamaNastaveni& r : reklamaPouzita_) {
    if (r.dostupnostReklamy == DostupnostReklamy::Dostupna) {
      eng::Log::Info(std::string(kCache) + "Jiz mam dostupnou: " + Nazev(r.typReklamy));
      return false;
    }
  }
  // The first counted run caches ahead even when it is not a showing run. With kdyZobrazit {3},
  // caching is allowed at 1 and 3 but not at 2, and TestZobrazeni lets the advert show only at 3.
  if (reklamaPocetSpusteni_ == 1 || JeDoKdyZobrazit(reklamaPocetSpusteni_)) return true;
  eng::Log::Info(std::string(kCache) + "Ted se cachovat nema");
  return false;
}

void ReklamaManager::CachujReklamu() {
  // Loops only to restart from the top of the list; the step to the next network comes from
  // NastavDostupnostReklamy calling back in. A network that answers at once therefore nests these
  // calls one level deeper.
  while (mamVypinaciReklamu_ || (testObecny_ && TestCache())) {
    ++jakaReklamaCache_;
    if (jakaReklamaCache_ >= static_cast<int>(reklamaPouzita_.size())) {
      jakaReklamaCache_ = -1;
      if (reklamaZobrazenaDriveCache_) {
        eng::Log::Info(std::string(kCache) + "Predchozi probehl uspesne, zkousim znova");
        // Cleared before the retry, so a shown advert earns one more round. Left set, a list in
        // which no network has an advert would be walked without end.
        reklamaZobrazenaDriveCache_ = false;
        continue;
      }
      eng::Log::Info(std::string(kCache) + "Neni dalsi sluzba pro cachovani");
      return;
    }
    // The network's answer comes through NastavDostupnostReklamy, which goes on with the walk.
    CachujSit(reklamaPouzita_[static_cast<size_t>(jakaReklamaCache_)].typReklamy);
    return;
  }
}

ReklamaManager::DostupnostReklamy ReklamaManager::SimulovanaOdpoved() {
  // Treats debug.dostupnost as a percentage: at 50 a draw of 0.3 gives 50 > 30 and an available
  // advert, a draw of 0.7 does not. At 0 the strict comparison can never succeed.
  return debug.dostupnost > GetWorld().GetRandom().Range(0.0f, 1.0f) * 100 ? DostupnostReklamy::Dostupna
                                                                           : DostupnostReklamy::Nedostupna;
}

// A branch has to lead to NastavDostupnostReklamy, directly or through a later answer, or the walk
// stays at this network. Outside the editor only VideoAds is really asked; the others that answer
// report Nedostupna at once.
void ReklamaManager::CachujSit(ReklamaTyp typ) {
  const bool editor = GetWorld().App().isEditor;
  switch (typ) {
    case ReklamaTyp::Immersv:
      // Not integrated: no answer, so the walk stops here.
      eng::Log::Info(std::string(kCache) + "IMMERSV neni nastaveno pro reklamu!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
      return;
    case ReklamaTyp::VideoAds:
      eng::Log::Info(std::string(kCache) + Nazev(typ));
      if (editor) {
        NastavDostupnostReklamy(typ, SimulovanaOdpoved());
      } else if (VideoAds_moje* video = VideoAds_moje::instance.Get()) {
        video->CacheReklamy();
      } else {
        eng::Log::Warning("ReklamaManager: VideoAds_moje nenalezen");
        NastavDostupnostReklamy(typ, DostupnostReklamy::Nedostupna);
      }
      return;
    case ReklamaTyp::AppLovin:
    case ReklamaTyp::Chartboost:
      eng::Log::Info(std::string(kCache) + Nazev(typ));
      NastavDostupnostReklamy(typ, editor ? SimulovanaOdpoved() : DostupnostReklamy::Nedostupna);
      return;
    case ReklamaTyp::AdBuddiz:
    case ReklamaTyp::ColorTV:
    case ReklamaTyp::Ogury:
    case ReklamaTyp::VirtualSky:
      eng::Log::Info(std::string(kCache) + (typ == ReklamaTyp::VirtualSky ? "Virtual Sky" : Nazev(typ)));
      // Nezjisteno lets the caching walk go on like a refusal, yet the showing walk still tries
      // the entry, so these networks can be exercised in the editor.
      NastavDostupnostReklamy(typ, editor ? DostupnostReklamy::Nezjisteno : DostupnostReklamy::Nedostupna);
      return;
  }
}

void ReklamaManager::NastavDostupnostReklamy(ReklamaTyp typ, DostupnostReklamy dostupnost) {
  // Matches by type, so a network listed twice shares one availability.
  for (ReklamaNastaveni& r : reklamaPouzita_)
    if (r.typReklamy == typ) r.dostupnostReklamy = dostupnost;
  const std::string nazev = Nazev(typ);
  switch (dostupnost) {
    case DostupnostReklamy::Nezjisteno:
      eng::Log::Info("ReklamaManager Cache | " + nazev + " | Nezjistena");
      CachujReklamu();
      return;
    case DostupnostReklamy::Nedostupna:
      eng::Log::Info(std::string(kCache) + nazev + " | Nedostupna");
      CachujReklamu();
      return;
    // Ends the walk with the index left on this network; unless a load resets it, the next walk
    // begins at the one after it.
    case DostupnostReklamy::Dostupna: eng::Log::Info(std::string(kCache) + nazev + " | Dostupna"); return;
  }
}

// ---- the showing walk -------------------------------------------------------------------------

bool ReklamaManager::TestZobrazeni() const {
  if (const eng::AdvertSdk* sdk = Sdk(); sdk != nullptr && sdk->IsShowing()) {
    eng::Log::Info(std::string(kZobrazeni) + "Jina reklama je zobrazena");
    return false;
  }
  // Holds for one scene: ReklamaZobrazena sets the flag and the next load that passes TestObecny
  // clears it.
  if (reklamaBylaZobrazena_) {
    eng::Log::Info(std::string(kZobrazeni) + "Jiz byla zobrazena");
    return false;
  }
  if (!JeDoKdyZobrazit(reklamaPocetSpusteni_)) {
    eng::Log::Info(std::string(kZobrazeni) + "Ted se zobrazit nema");
    return false;
  }
  return true;
}

void ReklamaManager::ZobrazReklamu() {
  for (;;) {
    // Set before the tests, so a request that shows nothing still lets the next accepted load
    // raise the counter.
    zobrazReklamuVolano_ = true;
    // An exit advert passes whatever the scene, the counter or an earlier showing would say.
    if (!mamVypinaciReklamu_ && (!testObecny_ || !TestZobrazeni())) return;
    ++jakaReklama_;
    if (jakaReklama_ >= static_cast<int>(reklamaPouzita_.size())) {
      jakaReklama_ = -1;
      if (reklamaZobrazenaDrive_) {
        eng::Log::Info(std::string(kZobrazeni) + "Predchozi byla zobrazena, zkousim znova");
        // As in the caching walk, clearing the flag first limits the restart to one extra round.
        // With two entries the index runs 0, 1, then 2 reaches the size and it returns to -1.
        reklamaZobrazenaDrive_ = false;
        continue;
      }
      eng::Log::Info(std::string(kZobrazeni) + "Jsem na konci");
      // With no network left nothing else would report back, so an exit advert turns into the quit
      // itself.
      if (mamVypinaciReklamu_) VypniPoReklame("ReklamaManager: Jsem na konci | Vypinam hru");
      return;
    }
    const ReklamaNastaveni& r = reklamaPouzita_[static_cast<size_t>(jakaReklama_)];
    // Only Nedostupna is skipped; Nezjisteno still gets its attempt.
    if (r.dostupnostReklamy == DostupnostReklamy::Nedostupna) {
      eng::Log::Info(std::string(kZobrazeni) + Nazev(r.typReklamy) + " | Nedostupna");
      continue;
    }
    if (!ZobrazSit(r.typReklamy)) return;
  }
}

// Returns true when the walk should move on to the next network, and false when it ends here,
// whether or not an advert appeared.
bool ReklamaManager::ZobrazSit(ReklamaTyp typ) {
  const bool editor = GetWorld().App().isEditor;
  switch (typ) {
    case ReklamaTyp::Immersv:
      eng::Log::Info(std::string(kZobrazeni) + "Immersv - NENI HOTOVO");
      // The walk stops here; an exit advert must still end in a quit.
      if (mamVypinaciReklamu_) VypniPoReklame("ReklamaManager: Immersv | Vypinam hru");
      return false;
    case ReklamaTyp::VideoAds:
      eng::Log::Info(std::string(kZobrazeni) + Nazev(typ));
      if (editor) {
        // The editor shows no advert and goes straight to the bookkeeping of a finished one.
        ReklamaZobrazena(typ);
      } else if (VideoAds_moje* video = VideoAds_moje::instance.Get()) {
        video->ZobrazReklamu();
      } else {
        eng::Log::Warning("ReklamaManager: VideoAds_moje nenalezen");
        if (mamVypinaciReklamu_) VypniPoReklame("ReklamaManager: Bez VideoAds | Vypinam hru");
      }
      return false;
    case ReklamaTyp::VirtualSky:
      eng::Log::Info(std::string(kZobrazeni) + "VirtualSky");
      ReklamaZobrazena(typ);
      return false;
    case ReklamaTyp::AdBuddiz:
    case ReklamaTyp::AppLovin:
    case ReklamaTyp::ColorTV:
    case ReklamaTyp::Chartboost:
    case ReklamaTyp::Ogury:
      eng::Log::Info(std::string(kZobrazeni) + (typ == ReklamaTyp::AppLovin ? "Applovin" : Nazev(typ)));
      if (!editor) return true;
      ReklamaZobrazena(typ);
      return false;
  }
  return false;
}

void ReklamaManager::ZobrazReklamu(float spozdeni) { StartRoutine(ZobrazPozdeji(spozdeni)); }

eng::Routine ReklamaManager::ZobrazPozdeji(float spozdeni) {
  // The request is registered only after the wait, so a scene load that happens during the delay
  // does not count it.
  co_await eng::WaitSeconds{spozdeni};
  ZobrazReklamu();
}

void ReklamaManager::ReklamaZobrazena(ReklamaTyp typ) {
  // The shown advert is spent; marking it Nedostupna lets TestCache ask for a new one.
  for (ReklamaNastaveni& r : reklamaPouzita_)
    if (r.typReklamy == typ) r.dostupnostReklamy = DostupnostReklamy::Nedostupna;
  reklamaBylaZobrazena_ = true;
  if (pokracujDalsiReklamou) {
    // Each walk gets its own flag because they reach the end of the list at different times, and
    // each clears only its own.
    reklamaZobrazenaDriveCache_ = true;
    reklamaZobrazenaDrive_ = true;
  }
}

// ---- the exit advert --------------------------------------------------------------------------

void ReklamaManager::ZobrazVypinaciReklamu() {
  // Set before the showing starts, since it switches off the tests in both walks and turns their
  // dead ends into a quit.
  mamVypinaciReklamu_ = true;
  // The deadline has to exist before the routine reads it. Unscaled time keeps it running while
  // the game is paused by a zero time scale.
  hlidaniKonec_ = GetWorld().GetTime().unscaledTime + vypinaciCekani;
  // A repeated call replaces the earlier watcher, leaving one routine on the new deadline.
  hlidani_.Stop();
  hlidani_ = StartRoutine(HlidejVypinaciReklamu());
  ZobrazReklamu();
}

eng::Routine ReklamaManager::HlidejVypinaciReklamu() {
  for (;;) {
    // Waiting first lets ZobrazReklamu run before the first check, so an advert it starts can
    // already move the deadline.
    co_await eng::NextFrame{};
    // Once an advert shows, its end plus the margin is the limit (kept after it has gone).
    const eng::AdvertSdk* sdk = Sdk();
    if (sdk != nullptr && sdk->Showing())
      hlidaniKonec_ = sdk->Showing()->startedAt + sdk->Showing()->lengthSeconds + vypinaciRezerva;
    // Say the call came at 100 with vypinaciCekani 10: the limit is 110. An advert that starts at
    // 104, lasts 30 and has a vypinaciRezerva of 5 moves it to 139.
    if (GetWorld().GetTime().unscaledTime >= hlidaniKonec_) {
      VypniPoReklame("ReklamaManager: Vypinaci reklama neskoncila | Vypinam hru");
      co_return;
    }
  }
}

void ReklamaManager::VypniPoReklame(const std::string& proc) {
  // The end of the walk and the watcher can both arrive here; the first caller's reason is logged
  // and Quit is called once.
  if (vypinam_) return;
  vypinam_ = true;
  eng::Log::Info(proc);
  GetWorld().App().Quit();
}

}  // namespace tabletop
