#pragma once
// OtravnyManager: the reminders. At most once per run, and each reminder at most once per
// installation, it shows the rate panel or the donate panel once its scene has been loaded
// ratePocet / donatePocet times (stored "otravnyManager_pocetNacteni").
//
// The decision (ProvedOtravnyManager) waits until the panel manager has shown its first panel,
// then tests the reminders of typPanelu in order; a reminder's decision goes from unset to true
// (its panel is being shown) to false (decided). The panel manager lets other panels through
// only once both decisions are false (OtravnyProPanely). Rate is never shown on a television
// or after "later" in this run; donate never while adverts are switched off. "Later" on the
// rate panel (ProvedRatePozdeji) re-arms rate for a later run.
#include <optional>
#include <string>
#include <vector>

#include "gui/PanelManager.h"
#include "platform/core/Component.h"
#include "platform/core/Instance.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"

namespace tabletop {

class OtravnyManager : public eng::Component, public OtravnyProPanely {
 public:
  enum class TypTestu { PocetSplnenychLevelu = 0, PocetNacteni = 1 };
  enum class TypPanelu { Rate = 0, Donate = 1 };
  struct DebugNastaveni {
    struct PocetNacteni {
      bool aktivni = false;
      eng::Color barva{1, 1, 1, 1};
    };
    bool rate = false;
    bool donate = false;
    PocetNacteni pocetNacteni;  // not read
  };

  static constexpr const char* kKlicPocetNacteni = "otravnyManager_pocetNacteni";
  static constexpr const char* kKlicRate = "rate_zobrazen";
  static constexpr const char* kKlicDonate = "donate_zobrazen";

  DebugNastaveni debug;
  bool aktivni = true;
  bool autoProvadeni = true;
  TypTestu typTestu = TypTestu::PocetSplnenychLevelu;
  std::vector<TypPanelu> typPanelu;
  int ratePocet = 3;
  int donatePocet = 5;
  eng::Ref<PanelManager> panelManager;
  eng::Ref<eng::SceneObject> ratePanel;
  eng::Ref<eng::SceneObject> donatePanel;

  static eng::WorldValue<bool> ratePozdeji;
  // A reminder was shown in this run. Run-wide, not per manager: every load of the scene makes
  // a new manager, and "at most one per run" must hold across them.
  static eng::WorldValue<bool> necoZobrazeno;
  static eng::Instance<OtravnyManager> instance;

  std::optional<bool> ZobrazujiOtravnyRate() const override { return zobrazujiOtravnyRate_; }
  std::optional<bool> ZobrazujiOtravnyDonate() const override { return zobrazujiOtravnyDonate_; }
  void SetZobrazujiOtravnyRate(std::optional<bool> v) { zobrazujiOtravnyRate_ = v; }
  void SetZobrazujiOtravnyDonate(std::optional<bool> v) { zobrazujiOtravnyDonate_ = v; }
  int PocetNacteni() const { return pocetNacteni_; }

  void Awake() override;
  void Start() override;

  void ProvedOtravnyManager();
  void ProvedRatePozdeji();

 private:
  eng::Routine Rozhodni();
  void TestRate();
  void TestDonate();
  bool TestZobrazeni(bool debugZobraz, const std::string& klic, int pocet);

  std::optional<bool> zobrazujiOtravnyRate_;
  std::optional<bool> zobrazujiOtravnyDonate_;
  int pocetNacteni_ = 0;
};

}  // namespace tabletop
