/*
 * Prepares the share texts and buttons on the first frame and, on a press, passes the finished
 * message to the system share service. Start overwrites the text fields with their translations,
 * so Zprava needs no localisation of its own.
 */
#include "outreach/SdileniManager.h"

#include "input/PlatformyManager.h"
#include "localisation/GUILokalizaceText.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/services/Share.h"

namespace tabletop {

void SdileniManager::Start() {
  eng::World& world = GetWorld();
  const bool schovej = PlatformyManager::MamTV() || (world.App().platform == "IPhonePlayer" && !iOSPodpora);
  if (schovej) {
    if (eng::SceneObject* o = tlacitko.Get()) o->SetActive(false);
    for (const auto& r : tlacitka)
      if (eng::SceneObject* o = r.Get()) o->SetActive(false);
  }
  // The current text goes in as the argument and the result replaces it; without a component the
  // text set in the scene stays.
  if (const GUILokalizaceText* l = lokalizace.predmet.Get()) text.predmet = l->VratLokalizaci(text.predmet);
  if (const GUILokalizaceText* l = lokalizace.titulek.Get()) text.titulek = l->VratLokalizaci(text.titulek);
  if (const GUILokalizaceText* l = lokalizace.zpravy.Get()) text.zpravy = l->VratLokalizaci(text.zpravy);
}

void SdileniManager::OnValidate() {
  // An empty tlacitko ends the check, so repeated runs do not add the same button twice.
  if (!tlacitko) return;
  tlacitka.push_back(tlacitko);
  tlacitko = {};
  eng::Log::Info("SDILENI MANAGER: CONVERTED");
}

std::string SdileniManager::Zprava() const { return pridejOdkaz ? text.zpravy + " " + odkazAndroid : text.zpravy; }

void SdileniManager::Proved() {
  // The actions run before the message is built, so they can still change its text.
  metody.Invoke();
  if (metoda) metoda();
  const std::string zprava = Zprava();
  eng::World& world = GetWorld();
  if (world.App().isEditor) {
    eng::Log::Info("<color=white>SdileniManager: " + zprava + "</color>");
    return;
  }
  world.Service<eng::Share>().ShareText(text.predmet, text.titulek, zprava);
}

}  // namespace tabletop
