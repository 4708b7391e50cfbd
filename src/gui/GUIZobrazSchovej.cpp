/*
 * Decides by device, input and an optional evaluation count whether a set of conditions holds, and
 * applies one of two groups of object, widget and animator lists accordingly. The four lifecycle
 * hooks compare autoProvadeni with their own moment and hand over to Proved(), which scene code
 * may also call directly. Proved() first lets the stored count decide whether the conditions are
 * looked at, then asks Splneno(), which runs Test() on the condition groups. The only state kept
 * between evaluations is the count in the preference store.
 */
#include "gui/GUIZobrazSchovej.h"

#include <limits>

#include "ar/AR_System.h"
#include "input/KonfigurujJoystickyNastaveni.h"
#include "input/PlatformyManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Animator.h"
#include "platform/services/Device.h"
#include "platform/ui/Selectable.h"

namespace tabletop {

namespace {
using P = GUIZobrazSchovej::Podminky;

void Aktivuj(const std::vector<eng::Ref<eng::SceneObject>>& objekty, bool aktivni) {
  for (const auto& o : objekty)
    if (o) o->SetActive(aktivni);
}
void Interaktivuj(const std::vector<eng::Ref<eng::Selectable>>& prvky, bool interaktivni) {
  for (const auto& s : prvky)
    if (s) s->SetInteractable(interaktivni);
}
void Zapni(const std::vector<eng::Ref<eng::Animator>>& animatory, bool zapnout) {
  for (const auto& a : animatory)
    if (a) a->SetEnabled(zapnout);
}
}  // namespace

bool GUIZobrazSchovej::Test(eng::World& world, Podminky podminka) {
  const eng::DeviceProfile& zarizeni = world.Service<eng::Device>().Profile();
  // The three control-type cases check this before their static queries, so without the
  // configuration those queries are not made.
  const bool konfigurace = KonfigurujJoystickyNastaveni::instance.Get() != nullptr;
  switch (podminka) {
    case P::TlacitkoveOvladani: return konfigurace && KonfigurujJoystickyNastaveni::MamTlacitkoveOvladani();
    case P::DotykoveOvladani: return konfigurace && KonfigurujJoystickyNastaveni::MamDotykoveOvladani();
    case P::Gamepad: return konfigurace && KonfigurujJoystickyNastaveni::PouzivamGamepad();
    case P::Shield: return PlatformyManager::MamShield();
    case P::TV:
    case P::AndroidTV: return PlatformyManager::MamTV();
    case P::AR: return AR_System::MamAR();
    case P::Gyroscope: return zarizeni.gyroscope;
    case P::Desktop: return PlatformyManager::MamDesktop();
    case P::IDNet:
    case P::Kongregate:
    case P::SuperHry: {
      // TestPlatformy() is called on the manager object, unlike the static queries above, so a
      // missing manager has to be caught here.
      const PlatformyManager* platformy = PlatformyManager::instance.Get();
      if (platformy == nullptr) return false;
      const auto web = podminka == P::IDNet        ? PlatformyManager::WebPlatforma::IDNet
                       : podminka == P::Kongregate ? PlatformyManager::WebPlatforma::Kongregate
                                                   : PlatformyManager::WebPlatforma::SuperHry;
      return platformy->TestPlatformy(web);
    }
    case P::Mobil: return !PlatformyManager::MamTV() && zarizeni.type == eng::DeviceType::Handheld;
    case P::Android: return !PlatformyManager::MamTV();
    // The other platforms and headsets never hold here, nor does the editor in the shipped
    // program.
    default: return false;
  }
}

// Object "Hint" with first entries "A" and "B" gives "Hint_A_B". Renaming one of them, or putting
// another object first, changes the key, and counting starts again from 0.
std::string GUIZobrazSchovej::KlicPoctu() const {
  std::string klic = Owner().Name();
  if (!zobraz.empty() && zobraz.front()) klic += "_" + zobraz.front()->Name();
  if (!schovej.empty() && schovej.front()) klic += "_" + schovej.front()->Name();
  return klic;
}

// Counts first and compares afterwards: with pocetNacteni 5 and a stored 4, this evaluation stores
// 5 and returns true, so the fifth one is the first to pass.
bool GUIZobrazSchovej::Pocitej() {
  eng::PrefStore& prefs = eng::Prefs(GetWorld());
  const std::string klic = KlicPoctu();
  int pocet = prefs.GetInt(klic, 0);
  if (pocet < 0) {
    eng::Log::Warning("GUIZobrazSchovej: " + klic + " | zaporny pocet " + std::to_string(pocet) + ", beru 0");
    pocet = 0;
  }
  // Incrementing the largest int would be undefined behaviour; staying there keeps the threshold
  // reached.
  if (pocet < std::numeric_limits<int>::max()) ++pocet;
  prefs.SetInt(klic, pocet);
  return pocet >= pocetNacteni;
}

bool GUIZobrazSchovej::Splneno() const {
  if (podminky.empty()) return true;
  for (const PodminkyKombinace& skupina : podminky) {
    // Without this skip vse would stay true and an empty group would count as met.
    if (skupina.podminky.empty()) continue;
    bool vse = true;
    for (const PodminkyNegace& p : skupina.podminky) {
      // A condition fails when its result equals negace: false with negace off, or true with
      // negace on. One failure settles the AND group.
      if (Test(GetWorld(), p.podminka) == p.negace) {
        vse = false;
        break;
      }
    }
    if (vse) return true;
  }
  return false;
}

bool GUIZobrazSchovej::Proved() {
  // The short circuit keeps the store untouched when testujNacteni is off.
  const bool dosazeno = !testujNacteni || Pocitej();
  const bool splneno = dosazeno && Splneno();
  if (splneno) {
    // Activation runs before deactivation, so an object listed in both zobraz and schovej ends up
    // inactive.
    Aktivuj(zobraz, true);
    Aktivuj(schovej, false);
    Interaktivuj(interaktivuj, true);
    Interaktivuj(deinteraktivuj, false);
    Zapni(animatorAktivuj, true);
    Zapni(animatorDeaktivuj, false);
  } else {
    Aktivuj(zobrazNesplneno, true);
    Aktivuj(schovejNesplneno, false);
    Interaktivuj(interaktivujNesplneno, true);
    Interaktivuj(deinteraktivujNesplneno, false);
    Zapni(animatorAktivujNesplneno, true);
    Zapni(animatorDeaktivujNesplneno, false);
  }
  return splneno;
}

void GUIZobrazSchovej::Awake() {
  if (autoProvadeni == AutoProvadeni::PriVytvoreni) Proved();
}
void GUIZobrazSchovej::Start() {
  if (autoProvadeni == AutoProvadeni::PrvniSnimek) Proved();
}
// Runs again at each enabling, so with testujNacteni each of them raises the count.
void GUIZobrazSchovej::OnEnable() {
  if (autoProvadeni == AutoProvadeni::PriZapnuti) Proved();
}
void GUIZobrazSchovej::OnDisable() {
  if (autoProvadeni == AutoProvadeni::PriVypnuti) Proved();
}

}  // namespace tabletop
