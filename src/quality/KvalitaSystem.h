#pragma once
// KvalitaSystem: the one owner of the graphics quality level (0 = lowest .. PocetStupnuGrafiky),
// on the persistent system object of "Init". It picks the level on the first launch from the
// device's processor, cores and memory against the hardware tiers of the scene, drops to the
// lowest level when earlier launches never got through start-up (safe quality), decides whether
// the frame-rate benchmark must run, and owns the resolution steps and the manual antialiasing.
//
// Order within a run: creation (level from "grafika", safe-quality test) -> its own first frame
// (resolution step, manual antialiasing default) and, in the same frame, the system manager's
// first frame calls Init() (platform tier list, first-launch detection, first application of the
// level through the scene's KvalitaManager) -> the first-scene loader asks
// TestProvadeniBenchmarku() and runs ProvedBenchmark() or loads its next scene.
//
// The level is stored as assigned, without a range check. Every reader that indexes a table
// with it goes through PlatnyStupen(), which clamps it into [0, min(PocetStupnuGrafiky, last
// entry of the table)], so a hand-edited or negative "grafika" never indexes outside a table.
//
// Resolution steps act on the render-pipeline assets when renderPipeline is not empty (render
// scale 1.0 / 0.8 / 0.7 / 0.6 / 0.5 for steps 0 .. -4; the first asset is the one the renderer
// draws with) and otherwise set fixed screen sizes. The game configures one asset, so a step
// never turns a portrait screen into a landscape size.
//
// Stored preferences (ints): "grafika", "prvniSpusteni_grafika", "benchmarkProveden",
// "bezpecnaKvalita_pocetSpusteni", "bezpecnaKvalita_prosla", "grafikaRozliseni",
// "grafika_manualniAA", "grafika_manualniAA_defaultNastaveno".
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Instance.h"
#include "platform/core/Ref.h"

namespace eng {
struct RenderPipelineAsset;
}

namespace tabletop {

class KvalitaSystem : public eng::Component {
 public:
  static constexpr const char* kKlicGrafika = "grafika";
  static constexpr const char* kKlicPrvniSpusteni = "prvniSpusteni_grafika";
  static constexpr const char* kKlicBenchmarkProveden = "benchmarkProveden";
  static constexpr const char* kKlicPocetSpusteni = "bezpecnaKvalita_pocetSpusteni";
  static constexpr const char* kKlicProsla = "bezpecnaKvalita_prosla";
  static constexpr const char* kKlicRozliseni = "grafikaRozliseni";
  static constexpr const char* kKlicManualniAA = "grafika_manualniAA";
  static constexpr const char* kKlicManualniAADefault = "grafika_manualniAA_defaultNastaveno";

  enum class PozadavkyCpu { MHZ_1000 = 0, MHZ_1400 = 1, MHZ_2000 = 2, MHZ_2400 = 3 };
  enum class PozadavkyJadra { _1 = 0, _2 = 1, _4 = 2, _8 = 3 };
  enum class PozadavkyRam { MB_900 = 0, MB_1400 = 1, MB_2000 = 2, MB_2400 = 3 };

  // Tier bounds per device family; only shield, androidTV and appleTV take part in the choice.
  struct RozsahKvality {
    int desktop = 0;
    int shield = 0;
    int androidTV = 0;
    int appleTV = 0;
  };
  struct BezpeznaKvalita {
    bool aktivni = false;
    int pocetNezdaru = 1;  // recorded launches without a completed start-up that lower the quality
  };
  struct Benchmark {
    bool aktivni = false;
    std::string scena = "Benchmark";
  };
  // One hardware tier.
  struct DefaultniGrafika {
    std::string popis;
    bool nedetekuj = false;  // never chosen by detection; does not stop the scan either
    PozadavkyCpu pozadavkyCPU = PozadavkyCpu::MHZ_1000;
    PozadavkyJadra pozadavkyCPUJadra = PozadavkyJadra::_1;
    PozadavkyRam pozadavkyRAM = PozadavkyRam::MB_900;
    int mobilniGrafika = 0;  // the level set when this tier is detected
  };
  struct AntialiasingNastaveni {
    enum class Antialiasing { x0 = 0, x2 = 1, x4 = 2, x8 = 3 };
    bool aktivni = false;                     // the player chooses antialiasing by hand
    Antialiasing ostatni = Antialiasing::x0;  // the default manual choice
  };

  RozsahKvality minimum;
  RozsahKvality maximum;
  bool presetQualitySettings = true;
  AntialiasingNastaveni antialiasing;
  BezpeznaKvalita bezpecnaKvalita;
  Benchmark benchmark;
  // Tiers from least to most demanding; the Apple and desktop lists replace it on those
  // platforms when not empty.
  std::vector<DefaultniGrafika> defaultniGrafika;
  std::vector<DefaultniGrafika> defaultniGrafikaApple;
  std::vector<DefaultniGrafika> defaultniGrafikaDesktop;
  std::vector<std::shared_ptr<eng::RenderPipelineAsset>> renderPipeline;

  static eng::Instance<KvalitaSystem> instance;
  // presetQualitySettings as Init() found it (read by KvalitaManager).
  static eng::WorldValue<bool> _presetQualitySettings;
  // Init() has completed in this run.
  static eng::WorldValue<bool> _init;

  void Awake() override;
  void Start() override;

  int StupenGrafiky() const { return grafika_; }
  // Sets the level and stores it under "grafika" at once (no range check).
  void SetStupenGrafiky(int stupen);
  int PocetStupnuGrafiky() const { return pocetStupnuGrafiky_; }
  void SetPocetStupnuGrafiky(int pocet) { pocetStupnuGrafiky_ = pocet; }

  void Init();
  bool TestProvadeniBenchmarku();
  void ProvedBenchmark();
  void BezpecnaKvalitaProsla();
  // Step -4 .. 0; other values change nothing but still log the resolution.
  void NastavRozliseni(int stupen);
  void NastavManualniAA();
  void NastavRenderScale(float hodnota);
  void NastavPipelineAA(int hodnota);

  // The level clamped into [0, min(PocetStupnuGrafiky, pocetZaznamu - 1)] for indexing a table
  // of pocetZaznamu entries (0 for an empty table). Without a quality system the bound is the
  // table alone.
  static int PlatnyStupen(int stupen, int pocetZaznamu);
  // The render scale of a resolution step (1 for anything outside -4 .. 0).
  static float RenderScaleKroku(int stupen);
  // Manual antialiasing choice (0 .. 3, clamped) -> samples 1 / 2 / 4 / 8.
  static int VzorkyManualniAA(int volba);

  static bool ZjisteniHardwaru(PozadavkyCpu cpu, int cpuMhz, PozadavkyJadra jadra, int jadraPocet, PozadavkyRam ram,
                               int ramMB, bool webGL = false);
  // Tier clamp: minimum == maximum -> minimum; below minimum -> minimum; above maximum ->
  // maximum - 1 (one below, not the maximum); otherwise the value.
  static int ClampDosazenyStupen(int dosazenyStupen, int minimum, int maximum);

 private:
  void TestBezpecneKvality();
  void PrvniSpusteni();

  int pocetStupnuGrafiky_ = 5;
  int grafika_ = 0;
  int rozliseniPuvodniW_ = 0, rozliseniPuvodniH_ = 0;
};

}  // namespace tabletop
