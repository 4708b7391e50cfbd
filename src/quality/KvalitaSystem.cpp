/*
 * Keeps the graphics level in memory and in the preferences together, and applies resolution and
 * antialiasing. Awake() loads the level and may lower it after failed launches, Start() applies
 * the stored resolution step and antialiasing, and Init() picks the tier list, detects a level on
 * the first launch and has KvalitaManager apply it. Both resolution and antialiasing take one of
 * two routes: the pipeline assets when renderPipeline has entries, otherwise the screen or the
 * global quality settings.
 */
#include "quality/KvalitaSystem.h"

#include <algorithm>

#include "gui/DialogManager.h"
#include "input/PlatformyManager.h"
#include "localisation/GUILokalizaceManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"
#include "platform/services/Device.h"
#include "quality/KvalitaManager.h"

namespace tabletop {

eng::Instance<KvalitaSystem> KvalitaSystem::instance;
eng::WorldValue<bool> KvalitaSystem::_presetQualitySettings{false};
eng::WorldValue<bool> KvalitaSystem::_init{false};

namespace {

bool JeApple(const std::string& p) { return p == "IPhonePlayer" || p == "tvOS"; }
// WebGL counts as desktop here. A platform matched by neither test, such as Android, keeps the
// general tier list.
bool JeDesktop(const std::string& p) {
  return p == "WindowsPlayer" || p == "LinuxPlayer" || p == "OSXPlayer" || p == "WebGLPlayer" || p == "WSAPlayerARM" ||
         p == "WSAPlayerX64" || p == "WSAPlayerX86";
}

std::string TextRozliseni(const eng::Screen& s) {
  eng::Resolution r = s.CurrentResolution();
  return std::to_string(r.width) + " x " + std::to_string(r.height) + " @ " + std::to_string(r.refreshRate) + "Hz";
}

}  // namespace

void KvalitaSystem::Awake() {
  instance = this;
  _init = false;
  eng::World& world = GetWorld();
  if (Owner().Parent() == nullptr) world.Scenes().DontDestroyOnLoad(Owner());
  // The renderer draws with the first asset: resolution and antialiasing act on it.
  if (!renderPipeline.empty() && renderPipeline.front())
    eng::QualitySettings::Of(world).renderPipeline = renderPipeline.front();
  SetStupenGrafiky(eng::Prefs(world).GetInt(kKlicGrafika));
  // The highest level is the last tier index: six tiers give 5, and an empty list gives -1, which
  // is why readers raise the bound to 0 before clamping.
  pocetStupnuGrafiky_ = static_cast<int>(defaultniGrafika.size()) - 1;
  // Has to follow the load above, since it may replace the loaded level with 0.
  TestBezpecneKvality();
}

void KvalitaSystem::Start() {
  eng::World& world = GetWorld();
  const eng::Screen& screen = world.Service<eng::Screen>();
  // Recorded before any step is applied, because step 0 without pipeline assets returns to exactly
  // this size.
  rozliseniPuvodniW_ = screen.width;
  rozliseniPuvodniH_ = screen.height;
  eng::PrefStore& prefs = eng::Prefs(world);
  if (int krok = prefs.GetInt(kKlicRozliseni); krok < 0) NastavRozliseni(krok);
  if (antialiasing.aktivni) {
    // The separate marker makes the default a one-time write. Without it, a player's later choice
    // of 0 could not be told from a value never set, and would be overwritten at each start.
    if (prefs.GetInt(kKlicManualniAADefault) != 1) {
      prefs.SetInt(kKlicManualniAADefault, 1);
      prefs.SetInt(kKlicManualniAA, static_cast<int>(antialiasing.ostatni));
    }
    NastavManualniAA();
  }
}

void KvalitaSystem::SetStupenGrafiky(int stupen) {
  grafika_ = stupen;
  eng::Prefs(GetWorld()).SetInt(kKlicGrafika, stupen);
}

// Counts launches until kKlicProsla exists; only the key's presence matters, not its value. With
// pocetNezdaru 1, the first launch finds 0 and stores 1. If BezpecnaKvalitaProsla() was not called
// by then, the second finds 1 and lowers the quality. Lowering sets the key too, so it happens
// once.
void KvalitaSystem::TestBezpecneKvality() {
  eng::PrefStore& prefs = eng::Prefs(GetWorld());
  if (!bezpecnaKvalita.aktivni || prefs.HasKey(kKlicProsla)) return;
  const int pocet = prefs.GetInt(kKlicPocetSpusteni);
  if (pocet >= bezpecnaKvalita.pocetNezdaru) {
    if (DialogManager* dialogy = GetWorld().FindObjectOfType<DialogManager>()) {
      std::string text = "QUALITY HAS BEEN DECREASED DUE TO SOME ISSUES";
      if (GUILokalizaceManager* l = GUILokalizaceManager::instance.Get()) text = l->LokalizaceBezpecnaKvalitaSnizeno();
      dialogy->ZobrazDialog(text, 4, 300, false, {}, true, nullptr, false);
    }
    SetStupenGrafiky(0);
    prefs.SetInt(kKlicManualniAA, 0);
    prefs.SetInt(kKlicProsla, 1);
    eng::Log::Info("KvalitaSystem: Nastal nejaky problem, snizuji kvalitu na minimum");
  }
  prefs.SetInt(kKlicPocetSpusteni, pocet + 1);
}

void KvalitaSystem::Init() {
  const std::string& platforma = GetWorld().App().platform;
  if (JeApple(platforma) && !defaultniGrafikaApple.empty()) defaultniGrafika = defaultniGrafikaApple;
  if (JeDesktop(platforma) && !defaultniGrafikaDesktop.empty()) defaultniGrafika = defaultniGrafikaDesktop;
  // Must come after the list is chosen, because detection scans defaultniGrafika, and before
  // NastavGrafiku(), so that the detected level is the one applied.
  PrvniSpusteni();
  _presetQualitySettings = presetQualitySettings;
  if (KvalitaManager* manager = GetWorld().FindObjectOfType<KvalitaManager>()) manager->NastavGrafiku();
  _init = true;
}

void KvalitaSystem::PrvniSpusteni() {
  eng::World& world = GetWorld();
  eng::PrefStore& prefs = eng::Prefs(world);
  if (prefs.GetInt(kKlicPrvniSpusteni) == 1) return;
  const eng::DeviceProfile& d = world.Service<eng::Device>().Profile();
  eng::Log::Info("KvalitaSystem CPU: " + std::to_string(d.processorFrequencyMHz));
  eng::Log::Info("KvalitaSystem CPU Jadra: " + std::to_string(d.processorCount));
  eng::Log::Info("KvalitaSystem RAM: " + std::to_string(d.systemMemoryMB));
  const bool webGL = world.App().platform == "WebGLPlayer";
  int tier = 0;
  // Stops at the first tier the device does not meet, so a later tier is not reached even if it
  // would fit: meeting tiers 0, 1 and 3 but not 2 gives 1. A nedetekuj tier that is met is passed
  // over without being chosen, but its requirements still have to hold for the scan to go on.
  for (size_t i = 0; i < defaultniGrafika.size(); ++i) {
    const DefaultniGrafika& t = defaultniGrafika[i];
    if (!ZjisteniHardwaru(t.pozadavkyCPU, d.processorFrequencyMHz, t.pozadavkyCPUJadra, d.processorCount,
                          t.pozadavkyRAM, d.systemMemoryMB, webGL))
      break;
    if (!t.nedetekuj) tier = static_cast<int>(i);
  }
  if (PlatformyManager::MamShield()) {
    tier = ClampDosazenyStupen(tier, minimum.shield, maximum.shield);
  } else if (PlatformyManager::MamTV()) {
    if (world.App().platform == "tvOS") tier = ClampDosazenyStupen(tier, minimum.appleTV, maximum.appleTV);
    else if (world.App().platform == "Android") tier = ClampDosazenyStupen(tier, minimum.androidTV, maximum.androidTV);
  }
  // A clamp bound outside the list must not index past it.
  const bool platny = tier >= 0 && tier < static_cast<int>(defaultniGrafika.size());
  // The tier is only an index into the list; the level comes from that entry's mobilniGrafika and
  // can differ from it. The log line below reports the tier.
  SetStupenGrafiky(platny ? defaultniGrafika[static_cast<size_t>(tier)].mobilniGrafika : 0);
  eng::Log::Info("KvalitaSystem: Nastavuji defaultni grafiku, stupen: " + std::to_string(tier));
  prefs.SetInt(kKlicPrvniSpusteni, 1);
}

// All three checks must hold, with two exemptions: a processor frequency of 0 passes, and WebGL
// skips the memory check. MHZ_1400 with 1800 MHz passes because 1800 >= 1400, while an enum value
// outside the tables fails.
bool KvalitaSystem::ZjisteniHardwaru(PozadavkyCpu cpu, int cpuMhz, PozadavkyJadra jadra, int jadraPocet,
                                     PozadavkyRam ram, int ramMB, bool webGL) {
  static constexpr int kMhz[] = {1000, 1400, 2000, 2400};
  static constexpr int kJadra[] = {1, 2, 4, 8};
  static constexpr int kRam[] = {900, 1400, 2000, 2400};
  auto splnuje = [](auto pozadavek, const int(&tabulka)[4], int hodnota) {
    const int i = static_cast<int>(pozadavek);
    return i >= 0 && i < 4 && hodnota >= tabulka[i];
  };
  const bool procesor = cpuMhz == 0 || splnuje(cpu, kMhz, cpuMhz);
  const bool pamet = webGL || splnuje(ram, kRam, ramMB);
  return procesor && splnuje(jadra, kJadra, jadraPocet) && pamet;
}

int KvalitaSystem::ClampDosazenyStupen(int dosazenyStupen, int minimum, int maximum) {
  // Equal bounds fix the tier whatever was detected, so the default 0 and 0 gives tier 0. With
  // bounds 1 and 4, a tier of 0 becomes 1, 4 stays 4 and 6 becomes 3.
  if (minimum == maximum) return minimum;
  if (dosazenyStupen < minimum) return minimum;
  if (dosazenyStupen > maximum) return maximum - 1;
  return dosazenyStupen;
}

bool KvalitaSystem::TestProvadeniBenchmarku() {
  return benchmark.aktivni && eng::Prefs(GetWorld()).GetInt(kKlicBenchmarkProveden) != 1 &&
         !PlatformyManager::MamShield() && !PlatformyManager::MamTV();
}

void KvalitaSystem::ProvedBenchmark() {
  // Marked as done before the scene loads, so a benchmark that is cut short does not start again
  // at the next launch.
  eng::Prefs(GetWorld()).SetInt(kKlicBenchmarkProveden, 1);
  GetWorld().Scenes().LoadScene(benchmark.scena);
}

void KvalitaSystem::BezpecnaKvalitaProsla() { eng::Prefs(GetWorld()).SetInt(kKlicProsla, 1); }

float KvalitaSystem::RenderScaleKroku(int stupen) {
  switch (stupen) {
    case -1: return 0.8f;
    case -2: return 0.7f;
    case -3: return 0.6f;
    case -4: return 0.5f;
    default: return 1.0f;
  }
}

void KvalitaSystem::NastavRozliseni(int stupen) {
  eng::Screen& screen = GetWorld().Service<eng::Screen>();
  static constexpr const char* kLog[] = {"KS: 100%", "KS: 80%", "KS: 70%", "KS: 60%", "KS: 50%"};
  static constexpr int kSirka[] = {0, 1920, 1280, 1024, 800};
  static constexpr int kVyska[] = {0, 1080, 720, 576, 450};
  // The range check protects the table lookups, which use the negated step: -2 reads entry 2, so
  // 1280 by 720 without assets or scale 0.7 with them. Entry 0 of the size tables is not read, as
  // step 0 restores the recorded size.
  if (stupen <= 0 && stupen >= -4) {
    const int i = -stupen;
    if (!renderPipeline.empty()) {
      NastavRenderScale(RenderScaleKroku(stupen));
    } else if (i == 0) {
      screen.SetResolution(rozliseniPuvodniW_, rozliseniPuvodniH_, true);
    } else {
      screen.SetResolution(kSirka[i], kVyska[i], true);
    }
    eng::Log::Info(kLog[i]);
  }
  eng::Log::Info("KvalitaSystem: Rozliseni [ " + TextRozliseni(screen) + " ]");
}

int KvalitaSystem::VzorkyManualniAA(int volba) {
  if (volba <= 0) return 1;
  if (volba == 1) return 2;
  if (volba == 2) return 4;
  return 8;
}

void KvalitaSystem::NastavManualniAA() {
  const int vzorky = VzorkyManualniAA(eng::Prefs(GetWorld()).GetInt(kKlicManualniAA));
  // The assets take the sample count as it is, with 1 for no antialiasing, while the global
  // setting is given 0 in that case.
  if (!renderPipeline.empty()) NastavPipelineAA(vzorky);
  else eng::QualitySettings::Of(GetWorld()).SetAntiAliasing(vzorky == 1 ? 0 : vzorky);
}

void KvalitaSystem::NastavRenderScale(float hodnota) {
  // Every asset gets the value, not just the first one that Awake() hands to the renderer; empty
  // entries are skipped.
  for (auto& asset : renderPipeline)
    if (asset) asset->renderScale = hodnota;
}

void KvalitaSystem::NastavPipelineAA(int hodnota) {
  for (auto& asset : renderPipeline)
    if (asset) asset->msaaSampleCount = hodnota;
}

// Level 5 with a table of 4 entries and a highest level of 5 gives min(3, 5) = 3. An empty table
// also yields 0, so callers must check for entries before indexing.
int KvalitaSystem::PlatnyStupen(int stupen, int pocetZaznamu) {
  int horni = pocetZaznamu - 1;
  if (KvalitaSystem* ks = instance.Get()) horni = std::min(horni, ks->PocetStupnuGrafiky());
  return std::clamp(stupen, 0, std::max(0, horni));
}

}  // namespace tabletop
