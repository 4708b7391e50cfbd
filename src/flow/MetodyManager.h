#pragma once
// MetodyManager: a reusable unit that runs a list of actions (metoda), with an optional delay
// in real time and an optional limit on the number of runs. Panels use it as their Back
// action. Requests during a pending delayed run are dropped, not queued.
#include <string>

#include "gui/PanelManager.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"

namespace tabletop {

class MetodyManager : public eng::Component, public MetodaProPanely {
 public:
  enum class AutoProvadeni { Vypnuto = 0, PriVytvoreni = 1, PrvniSnimek = 2, PriZapnuti = 3, PriVypnuti = 4 };
  struct PocetProvedeniNastaveni {
    bool aktivni = false;
    int maximalni = 1;
    int KolikratProvedeno() const { return pocet; }
    int pocet = 0;  // runs so far; lives as long as the component
  };
  struct CekaniNastaveni {
    bool aktivni = false;
    float cas = 0;  // real-time seconds
    bool CekamNaProvedeni() const { return ceka; }
    bool ceka = false;
  };

  std::string popis;
  AutoProvadeni autoProvadeni = AutoProvadeni::Vypnuto;
  PocetProvedeniNastaveni pocetProvedeni;
  CekaniNastaveni cekani;
  eng::EventList<> metoda;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // Requests a run.
  void Proved() override;

 private:
  void Spust();
  eng::Routine PoCekani();
};

}  // namespace tabletop
