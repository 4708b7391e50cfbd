#pragma once
// KvalitaSystemBenchmark: the component of the "Benchmark" scene. It measures the frame rate at
// the highest quality level, then one level lower and so on, until a level reaches
// nastaveni.minimalniFPS (an equal average passes); that level stays stored and the first-scene
// loader continues to its next scene. Level 0 is taken without being measured.
//
// Per level: log "Benchmark testuji [n]", the level's name in testovanaUroven, the level applied
// (and stored) through the scene's KvalitaManager, every quality object and material of the
// scene run again, 1 s of real time to settle, ten samples 0.3 s of real time apart, and a
// result line appended to FPSLog. The frame rate is smoothed every frame on unscaled time
// (factor 0.1); the frame time is kept above 0.1 ms, so a zero frame time reads as a finite
// 10000 fps instead of infinity.
//
// Opened without the first scene's systems (no NactiScenuInit or KvalitaSystem) it logs
// "<color=red>Chybi mi komponenty z Initu</color>" and skips. ProvedSkip() (the scene's skip
// button) stops the measurement, keeps the level under test and continues.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class Text;
}

namespace tabletop {

class KvalitaManager;
class KvalitaObjekt;
class KvalitaObjekt_V2;
class KvalitaMaterial;

class KvalitaSystemBenchmark : public eng::Component {
 public:
  static constexpr float kNejkratsiSnimek = 1e-4f;  // seconds

  struct DebugNastaveni {
    std::string initScena = "Init";  // not read
    bool snizujDoKonce = false;      // not read
  };
  struct Nastaveni {
    int minimalniFPS = 20;
    int minimalniFPSDesktop = 30;  // not read on this platform
  };
  struct Komponenty {
    eng::Ref<KvalitaManager> kvalitaManager;  // the scene's manager when empty
    eng::Ref<eng::Text> testovanaUroven;
    eng::Ref<eng::Text> FPSLog;
  };

  std::string popis;
  DebugNastaveni debug;
  Nastaveni nastaveni;
  Komponenty komponenty;
  std::vector<eng::Ref<KvalitaObjekt>> kObjekty;
  std::vector<eng::Ref<KvalitaObjekt_V2>> kObjekty_V2;
  std::vector<eng::Ref<KvalitaMaterial>> mObjekty;
  std::vector<int> frameRateSeznam;
  float deltaTime = 0;
  float fps = 0;

  void Start() override;
  void Update() override;
  void ProvedSkip();
  // The average of the samples (truncated); logs "FPS Benchmark: " + average.
  int SpocitejPrumerFPS();

 private:
  eng::Routine Benchmark();
  eng::Routine NastavFramerateSeznam();
  void NastavGrafiku(int stupen);
  void NastavKvalitaObjekty();
  void NastavFPSLog(int vyslednaGrafika);
  std::string Popis(int stupen) const;
  void Pokracuj();
};

}  // namespace tabletop
