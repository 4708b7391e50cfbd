/*
 * Switches AR mode and occlusion from the settings menu and keeps both choices in the preferences.
 * Start and OnEnable bring the icon, the occlusion manager and the toggle in line with the stored
 * state. A user action then changes the manager and the stored key, and finally sets the toggle
 * from that key again. Changing the AR mode reloads the active scene.
 */
#include "ar/AR_Menu.h"

#include "ar/AR_Nastaveni.h"
#include "ar/AR_System.h"
#include "ar/UIProAR.h"
#include "platform/ar/ArOcclusionManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Toggle.h"

namespace tabletop {

eng::Instance<AR_Menu> AR_Menu::instance;

void AR_Menu::Awake() { instance = this; }

void AR_Menu::OnEnable() { AktualizujStavTogglu(); }

void AR_Menu::Start() {
  if (ARAktivni) ARAktivni->SetActive(AR_System::_ar);
  if (eng::ArOcclusionManager* om = OcclusionManager())
    om->SetEnabled(eng::Prefs(GetWorld()).GetInt(AR_Nastaveni::AROcclusionKey, 0) == 1);
}

eng::ArOcclusionManager* AR_Menu::OcclusionManager() const {
  AR_Nastaveni* n = AR_Nastaveni::instance.Get();
  return n != nullptr ? n->AROcclusionManagerKomponenta() : nullptr;
}

// Any answer other than Supported, from any one of the three queries, counts as no.
bool AR_Menu::PodporujeDepthAPI(const eng::ArOcclusionManager* m) {
  if (m == nullptr) return false;
  return m->HumanSegmentationStencilImageSupported() == eng::CapabilitySupport::Supported &&
         m->HumanSegmentationDepthImageSupported() == eng::CapabilitySupport::Supported &&
         m->EnvironmentDepthImageSupported() == eng::CapabilitySupport::Supported;
}

// muzuToggle_ is down while the toggle is set, because SetIsOn may run the value-changed action;
// ProvedOcclusionManagerToggle then returns at once instead of treating it as a user's choice.
void AR_Menu::AktualizujStavTogglu() {
  muzuToggle_ = false;
  if (eng::Toggle* t = occlusion.toggle.Get())
    t->SetIsOn(eng::Prefs(GetWorld()).GetInt(AR_Nastaveni::AROcclusionKey, 0) == 1);
  muzuToggle_ = true;
}

void AR_Menu::ProvedOcclusionManagerToggle() {
  if (!muzuToggle_) return;
  eng::PrefStore& prefs = eng::Prefs(GetWorld());
  // The toggle's new state; without a toggle the action flips the stored choice.
  bool zapnout = occlusion.toggle ? occlusion.toggle->IsOn() : prefs.GetInt(AR_Nastaveni::AROcclusionKey, 0) != 1;
  eng::ArOcclusionManager* om = OcclusionManager();
  if (zapnout) {
    // Switched on before its capabilities are queried; the refusal branch switches it off again.
    if (om != nullptr) om->SetEnabled(true);
    if (PodporujeDepthAPI(om)) {
      prefs.SetInt(AR_Nastaveni::AROcclusionKey, 1);
      eng::Log::Info("AR Menu: Zapinam Occlusion");
    } else {
      if (om != nullptr) om->SetEnabled(false);
      // With the key gone, reads fall back to the default 0, so occlusion counts as off at the
      // next start.
      prefs.DeleteKey(AR_Nastaveni::AROcclusionKey);
      UIProAR::Zprava(kNepodporovano, 8.0f);
    }
  } else {
    if (om != nullptr) om->SetEnabled(false);
    prefs.SetInt(AR_Nastaveni::AROcclusionKey, 0);
    eng::Log::Info("AR Menu: Vypinam Occlusion");
  }
  // After a refusal the toggle still shows on; this sets it back to the stored state.
  AktualizujStavTogglu();
}

void AR_Menu::NastavAR(bool zapnout) {
  // The flag must change before the reload, since Start reads it to show or hide the icon. Asking
  // for the mode already in force reloads as well.
  AR_System::_ar = zapnout;
  eng::Prefs(GetWorld()).SetInt(AR_System::kKlicARSystem, zapnout ? 1 : 0);
  if (eng::Scene* s = GetWorld().Scenes().ActiveScene()) GetWorld().Scenes().LoadScene(s->Name());
  // The advert networks depend on the AR mode: the manager rebuilds its working list.
  if (ReklamaProAR* reklama = GetWorld().FindObjectOfType<ReklamaProAR>()) reklama->InitReklama();
  eng::Log::Info(zapnout ? "AR Menu: Zapinam AR" : "AR Menu: Vypinam AR");
}

void AR_Menu::ProvedARZapnuti() { NastavAR(true); }
void AR_Menu::ProvedARVypnuti() { NastavAR(false); }
void AR_Menu::ProvedARPrepnuti() { NastavAR(!AR_System::_ar); }

}  // namespace tabletop
