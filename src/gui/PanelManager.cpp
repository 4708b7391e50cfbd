/*
 * Carries out panel switches for a scene and the side effects tied to them. The public show
 * requests cancel pending delayed shows where needed and end in ProvedZobrazeniPanelu(), directly
 * or through the waiting routine. That step moves soucasny_ and minuly_, indices into panely which
 * the Back action, the selection and the sounds then rely on. Update() polls Back and repeats a
 * first-panel show that an advert held up. Awake() must have run before other code can reach the
 * manager through instance.
 */
#include "gui/PanelManager.h"

#include "gui/DialogOkno.h"
#include "gui/SubPanel.h"
#include "input/KonfigurujJoystickyNastaveni.h"
#include "input/KurzorManager.h"
#include "input/PlatformyManager.h"
#include "input/UIProVstup.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"

namespace tabletop {

eng::Instance<PanelManager> PanelManager::instance;

std::string PanelManager::Panely::JmenoPanelu() const {
  eng::SceneObject* o = panel.Get();
  return o != nullptr ? o->Name() : std::string();
}

void PanelManager::Awake() {
  instance = this;
  // The control type (input/, below this folder) restores the highlight through this hook.
  UIProVstup::obnovHighlightPanelu = [] {
    // The lambda captures nothing and looks the manager up at call time, so it holds no pointer to
    // this particular object.
    PanelManager* pm = PanelManager::instance.Get();
    if (pm != nullptr && pm->SoucasnyPanel() != nullptr) {
      pm->HighlightTlacitka(*pm->SoucasnyPanel(), false);
      eng::Log::Info("KJoy: Zobrazuji spravny HL");
    }
  };
}

// Passing false leaves a panel that was already shown before the first frame in place.
void PanelManager::Start() { ZobrazPrvniPanel(false); }

void PanelManager::Update() {
  eng::Input& input = GetWorld().Service<eng::Input>();
  // Escape and the gamepad button are merged into one flag, so pressing both in the same frame
  // triggers a single Back.
  bool zpet = input.HasKeyboard() && input.EscapePressed();
  if (const eng::Gamepad* g = input.CurrentGamepad())
    if (g->ButtonPressed(eng::GamepadButton::East)) zpet = true;
  if (zpet) ZobrazEscapePanel();

  // A first-panel show that an advert swallowed is repeated once the advert has gone, unless
  // some other panel was shown meanwhile.
  if (odlozeny_.ceka) {
    ReklamaProPanely* reklama = GetWorld().FindObjectOfType<ReklamaProPanely>();
    if (reklama == nullptr || !reklama->JeReklamaZobrazena()) {
      // Cleared before the checks below, so the wait also ends when the stored panel no longer
      // resolves or the first panel has been shown already.
      odlozeny_.ceka = false;
      if (eng::SceneObject* p = odlozeny_.panel.Get())
        if (!prvniPanelZobrazen_.value_or(false)) ProvedZobrazeniPanelu(p, odlozeny_.zvuk, odlozeny_.highlightExit);
    }
  }
}

// ---- show requests -----------------------------------------------------------------------

void PanelManager::ZobrazPanel(eng::SceneObject* jakyPanel) {
  // A delayed show still waiting would otherwise replace this panel later. It is cancelled even
  // for a null jakyPanel, which is rejected only in ProvedZobrazeniPanelu().
  StopAllRoutines();
  ProvedZobrazeniPanelu(jakyPanel, true, false);
}

void PanelManager::ZobrazPanel(eng::SceneObject* jakyPanel, float zaJakDlouhoZobrazit) {
  StopAllRoutines();
  // The routine keeps a Ref instead of the raw pointer and resolves it only after the wait.
  StartRoutine(ProvedZobrazeniPaneluCekej(eng::Ref<eng::SceneObject>(jakyPanel), zaJakDlouhoZobrazit, false));
}

void PanelManager::ZobrazPanel(const std::string& jakyPanel) {
  // An unknown name yields nullptr, so the lookup logs its error and the show step then logs its
  // own and changes nothing.
  eng::SceneObject* p = NajdiPanelPodleJmena(jakyPanel);
  ZobrazPanel(p);
}

void PanelManager::ZobrazPanel(const std::string& jakyPanel, float zaJakDlouhoZobrazit) {
  eng::SceneObject* p = NajdiPanelPodleJmena(jakyPanel);
  ZobrazPanel(p, zaJakDlouhoZobrazit);
}

void PanelManager::ZobrazPanelExit(eng::SceneObject* jakyPanel) {
  StopAllRoutines();
  // The last argument selects the exit highlight: the selection target comes from the entry of the
  // panel being left, not from the one being shown.
  ProvedZobrazeniPanelu(jakyPanel, true, true);
}

void PanelManager::ZobrazPanelExit(eng::SceneObject* jakyPanel, float zaJakDlouhoZobrazit) {
  StopAllRoutines();
  StartRoutine(ProvedZobrazeniPaneluCekej(eng::Ref<eng::SceneObject>(jakyPanel), zaJakDlouhoZobrazit, true));
}

void PanelManager::ZobrazSubPanel(eng::SceneObject* jakyPanel, eng::SceneObject* subPanel) {
  StopAllRoutines();
  ProvedZobrazeniPanelu(jakyPanel, true, false);
  // The show step only logs a null panel and returns, so the pointer needs its own check here. The
  // sub-panel is chosen after the switch, once the panel's own callbacks have run.
  if (jakyPanel != nullptr)
    if (SubPanel* s = jakyPanel->GetComponent<SubPanel>()) s->Proved(subPanel);
}

void PanelManager::ZobrazSubPanel(eng::SceneObject* jakyPanel, const std::string& subPanel) {
  StopAllRoutines();
  ProvedZobrazeniPanelu(jakyPanel, true, false);
  if (jakyPanel != nullptr)
    if (SubPanel* s = jakyPanel->GetComponent<SubPanel>()) s->Proved(subPanel);
}

void PanelManager::ZobrazMinulyPanel(bool highlightExit) {
  Panely* minuly = MinulyPanel();
  // Returning before StopAllRoutines() leaves a pending delayed show alive when there is nothing
  // to go back to.
  if (minuly == nullptr) {
    eng::Log::Error("<color=red>PanelManager: Zadny minuly panel nebyl nastaven!</color>");
    return;
  }
  StopAllRoutines();
  // Showing the previous panel swaps the two indices: current 2 and previous 1 become current 1
  // and previous 2. Calling this twice therefore returns to the starting panel; there is no deeper
  // history.
  ProvedZobrazeniPanelu(minuly->panel.Get(), true, highlightExit);
}

void PanelManager::ZobrazEscapePanel() {
  // An open dialog window handles Back itself.
  if (GetWorld().FindObjectOfType<DialogOkno>() != nullptr) return;
  Panely* soucasny = SoucasnyPanel();
  if (soucasny == nullptr || !soucasny->muzuEscape) return;
  // Both may be set; both run. Copies: the actions may change the panel list.
  eng::Ref<eng::Button> tlacitko = soucasny->escapeButton;
  eng::Ref<eng::Component> metody = soucasny->escapeMetody;
  if (eng::Button* b = tlacitko.Get()) b->onClick.Invoke();
  // The cast gives nullptr both for an empty reference and for a component that does not implement
  // MetodaProPanely, so either is skipped quietly.
  if (auto* m = dynamic_cast<MetodaProPanely*>(metody.Get())) m->Proved();
}

// With vynut the first panel is shown even over a current one; without it, only while no entry is
// current. No navigation sound is requested either way.
void PanelManager::ZobrazPrvniPanel(bool vynut) {
  eng::SceneObject* prvni = prvniPanel.Get();
  if (prvni == nullptr) return;
  if (SoucasnyPanel() == nullptr || vynut) ProvedZobrazeniPanelu(prvni, false, false);
}

// Because soucasny_ is kept, ZobrazPrvniPanel(false) does nothing after this call; bringing the
// first panel back that way needs vynut.
void PanelManager::SchovejPanely() {
  for (Panely& p : panely)
    if (eng::SceneObject* o = p.panel.Get()) o->SetActive(false);
}

eng::Routine PanelManager::ProvedZobrazeniPaneluCekej(eng::Ref<eng::SceneObject> jakyPanel, float zaJakDlouhoZobrazit,
                                                      bool highlightExit) {
  if (zaJakDlouhoZobrazit < 0.1f) co_await eng::EndOfFrame{};
  else co_await eng::WaitRealtime{zaJakDlouhoZobrazit};
  // Calls the inner step directly, because the public requests begin with StopAllRoutines(), which
  // would stop this very routine.
  ProvedZobrazeniPanelu(jakyPanel.Get(), true, highlightExit);
}

// ---- the show step -----------------------------------------------------------------------

void PanelManager::ProvedZobrazeniPanelu(eng::SceneObject* jakyPanel, bool zvuk, bool highlightExit) {
  if (jakyPanel == nullptr) {
    eng::Log::Error("<color=red>PanelManager: Zadny panel nebyl prepnut</color>");
    return;
  }
  eng::World& world = GetWorld();
  ReklamaProPanely* reklama = world.FindObjectOfType<ReklamaProPanely>();
  eng::SceneObject* prvni = prvniPanel.Get();
  // Compared by name, not by identity, and worked out up front so that the end of the method need
  // not touch either object after callbacks have run.
  const bool jePrvni = prvni != nullptr && jakyPanel->Name() == prvni->Name();
  if (reklama != nullptr && reklama->JeReklamaZobrazena()) {
    // Dropped, not queued - except the first panel: whoever waits for it being up would wait
    // for ever, so it is repeated when the advert has gone.
    if (jePrvni && !prvniPanelZobrazen_.value_or(false))
      odlozeny_ = {eng::Ref<eng::SceneObject>(jakyPanel), zvuk, highlightExit, true};
    return;
  }
  // Reaching this point means a show goes ahead, which cancels a waiting first-panel show;
  // Update() would otherwise put it over the newer panel.
  odlozeny_.ceka = false;

  const eng::Ref<eng::SceneObject> cil(jakyPanel);
  // The loop goes on after the match, since the entries behind it still have to be deactivated.
  // Entries before the target are switched off ahead of its activation, those after it once its
  // settings and callbacks are done.
  for (size_t i = 0; i < panely.size(); ++i) {
    if (panely[i].panel.Get() != cil.Get()) {
      if (eng::SceneObject* o = panely[i].panel.Get()) o->SetActive(false);
      continue;
    }
    // The order matters: with soucasny_ 0 and i 2, minuly_ becomes 0 and soucasny_ 2. Both must be
    // set before the selection and sound steps, which read them. Showing the current panel again
    // makes both indices equal.
    minuly_ = soucasny_;
    soucasny_ = static_cast<int>(i);
    jakyPanel->SetActive(true);
    Panely& p = panely[i];

    if (p.reklamaZobrazeni.aktivni)
      if (ReklamaProPanely* r = world.FindObjectOfType<ReklamaProPanely>()) {
        if (p.reklamaZobrazeni.cas > 0) r->ZobrazReklamu(p.reklamaZobrazeni.cas);
        else r->ZobrazReklamu();
      }

    using Banner = Panely::Reklama::BannerNastaveni;
    if (p.reklamaZobrazeni.banner != Banner::Vypnuto)
      if (BannerProPanely* b = world.FindObjectOfType<BannerProPanely>()) {
        if (p.reklamaZobrazeni.banner == Banner::Schovej) {
          b->SchovejBanner();
        } else if (p.reklamaZobrazeni.banner == Banner::Zobraz) {
          int pozice = static_cast<int>(p.reklamaZobrazeni.bannerPozice);
          // The number comes from scene data and may lie outside the enum; 9, for example, falls
          // back to 0, TOP_LEFT.
          if (pozice < 0 || pozice > 6) pozice = 0;
          // The position is set before showing, so that the banner is not requested at its former
          // place.
          b->NastavPoziciBanneru(pozice);
          b->ZobrazBanner();
        }
      }

    if (p.pauza == Panely::Pauza::Aktivace) {
      // The callback runs before the time scale changes, so it still sees the value from before
      // the switch. Pauza::Vypnuto leaves the time scale as it is.
      if (!metodaPauzaAktivace.Prazdna()) metodaPauzaAktivace();
      world.GetTime().timeScale = 0;
    } else if (p.pauza == Panely::Pauza::Deaktivace) {
      if (!metodaPauzaDeaktivace.Prazdna()) metodaPauzaDeaktivace();
      world.GetTime().timeScale = 1;
    }

    if (!p.GUIVyber.vyber) {
      // Clearing the selection keeps a button of the panel just left from staying selected.
      if (eng::EventSystem* es = eng::EventSystem::Current(world)) es->SetSelectedGameObject(nullptr);
      PrehrejZvukPanelu(zvuk, audio.highlight, p.zvuk.vyber);
    } else if (highlightExit) {
      // minuly_ already points to the panel just left. Without one, neither the selection nor a
      // sound is touched.
      if (Panely* minuly = MinulyPanel()) {
        HighlightTlacitka(*minuly, true);
        PrehrejZvukPanelu(zvuk, audio.highlightExit, p.zvuk.vyberExit);
      }
    } else {
      HighlightTlacitka(p, false);
      PrehrejZvukPanelu(zvuk, audio.highlight, p.zvuk.vyber);
    }

    // The pointer state is changed only outside VR and only with a KurzorManager present;
    // otherwise schovejKurzor has no effect.
    if (!PlatformyManager::MamVR())
      if (KurzorManager* kurzor = KurzorManager::instance.Get()) {
        eng::Cursor& c = world.Service<eng::Cursor>();
        if (p.schovejKurzor) {
          kurzor->SetAktivace(false);
          c.lockState = eng::CursorLockMode::Locked;
          c.visible = false;
        } else {
          kurzor->SetAktivace(true);
          c.lockState = eng::CursorLockMode::None;
          c.visible = true;
        }
      }

    // Turns off both lists of the other entries, their schovej objects included. It must come
    // before this panel's own lists, so that an object shared with another entry is switched on
    // again below.
    if (p.zobrazSchovej.ostatniSchovej) {
      for (size_t j = 0; j < panely.size(); ++j) {
        if (j == i) continue;
        for (auto& o : panely[j].zobrazSchovej.zobraz)
          if (o) o->SetActive(false);
        for (auto& o : panely[j].zobrazSchovej.schovej)
          if (o) o->SetActive(false);
      }
    }
    // Showing comes before hiding, so an object in both lists ends inactive.
    for (auto& o : panely[i].zobrazSchovej.zobraz)
      if (o) o->SetActive(true);
    for (auto& o : panely[i].zobrazSchovej.schovej)
      if (o) o->SetActive(false);

    // Only listeners wired in the scene make the list fire; copies, as the callbacks may
    // change the panel list.
    if (panely[i].metody.SceneListenerCount() > 0) {
      eng::EventList<> metody = panely[i].metody;
      metody.Invoke();
    }
    // The listeners just invoked may have shortened the list, so the index is checked again before
    // use.
    if (i < panely.size() && !panely[i].metodaZobrazPanel.Prazdna()) {
      MetodaZobrazPanel m = panely[i].metodaZobrazPanel;
      m();
    }
  }

  // Set only after the callbacks, which therefore still see the first panel as not shown during
  // its first show.
  if (jePrvni) prvniPanelZobrazen_ = true;
}

void PanelManager::PrehrejZvukPanelu(bool zvuk, const eng::AudioClipPtr& global, const eng::AudioClipPtr& local) {
  if (!zvuk) return;
  // The current entry is already the new panel, so its deaktivace flag silences the sound of
  // switching to it, exit sound included.
  if (Panely* soucasny = SoucasnyPanel())
    if (soucasny->zvuk.deaktivace) return;
  eng::AudioSource* zdroj = audio.source.Get();
  // The panel's own clip takes precedence over the shared one.
  const eng::AudioClipPtr& klip = local ? local : global;
  if (zdroj == nullptr || !klip) return;
  zdroj->PlayOneShot(klip);
}

// ---- selection ---------------------------------------------------------------------------

bool PanelManager::NahradniTlacitko(const eng::SceneObject* tlacitko) {
  // An unset button does not ask for a replacement; HighlightTlacitka() then passes nullptr on and
  // the selection is cleared.
  if (tlacitko == nullptr) return false;
  if (!tlacitko->ActiveSelf() || !tlacitko->ActiveInHierarchy()) return true;
  const eng::Selectable* s = tlacitko->GetComponent<eng::Selectable>();
  // An object without a Selectable is accepted as it is; only a non-interactable one needs the
  // replacement.
  return s != nullptr && !s->Interactable();
}

void PanelManager::Vyber(eng::SceneObject* objekt) {
  if (eng::EventSystem* es = eng::EventSystem::Current(GetWorld())) es->SetSelectedGameObject(objekt);
}

void PanelManager::HighlightTlacitka(const Panely& panel, bool exitHighlight) {
  if (eng::EventSystem::Current(GetWorld()) == nullptr || !panel.GUIVyber.vyber) return;
  const Panely::VyberGUI& v = panel.GUIVyber;
  if (exitHighlight) {
    if (!NahradniTlacitko(v.vyberExit.Get())) Vyber(v.vyberExit.Get());
    else if (v.vyberExitNahradni) Vyber(v.vyberExitNahradni.Get());
    else
      eng::Log::Error("<color=red>Nahradni Exit tlacitko nebylo nastaveno, ale je volano! </color>" +
                      panel.JmenoPanelu());
  } else {
    // The configured button comes first, then the replacement if it is hidden or not interactable.
    // The replacement is selected without the same test. A missing one is logged here only under
    // button control, whereas the exit branch logs it regardless.
    if (!NahradniTlacitko(v.vyber.Get())) Vyber(v.vyber.Get());
    else if (v.vyberNahradni) Vyber(v.vyberNahradni.Get());
    else if (KonfigurujJoystickyNastaveni::MamTlacitkoveOvladani())
      eng::Log::Error("<color=red>Nahradni tlacitko nebylo nastaveno, ale je volano! </color>" + panel.JmenoPanelu());
  }
}

// ---- lookups and settings ----------------------------------------------------------------

eng::SceneObject* PanelManager::NajdiPanelPodleJmena(const std::string& jmenoPanelu) {
  if (jmenoPanelu.empty()) eng::Log::Error("<color=red>PanelManager: Nebylo zadano jmeno panelu</color>");
  // Entries are searched in list order, so the first one wins if two panels share a name.
  for (Panely& p : panely)
    if (eng::SceneObject* o = p.panel.Get())
      if (o->Name() == jmenoPanelu) return o;
  eng::Log::Error("<color=red>PanelManager: Panel " + jmenoPanelu + " nebyl nalezen</color>");
  return nullptr;
}

void PanelManager::NastavEscapePanel(const std::string& jmenoPanelu, bool stav) {
  if (jmenoPanelu.empty())
    eng::Log::Error("<color=red>PanelManager: Nebylo zadano jmeno panelu zruseni escape</color>");
  bool nalezen = false;
  // There is no early return: each entry with this name gets the new state.
  for (Panely& p : panely)
    if (p.panel && p.JmenoPanelu() == jmenoPanelu) {
      p.muzuEscape = stav;
      nalezen = true;
    }
  if (!nalezen)
    eng::Log::Error("<color=red>PanelManager: Panel zruseni escape " + jmenoPanelu + " nebyl nalezen</color>");
}

void PanelManager::NastavMetoduPriZobrazeni(const MetodaZobrazPanel& metoda, bool pridejMetodu) {
  // Goes through the overload for a single object, so an entry whose panel is unset logs an error
  // and the rest are still handled.
  for (size_t i = 0; i < panely.size(); ++i) NastavMetoduPriZobrazeni(panely[i].panel.Get(), metoda, pridejMetodu);
}

void PanelManager::NastavMetoduPriZobrazeni(eng::SceneObject* panel, const MetodaZobrazPanel& metoda,
                                            bool pridejMetodu) {
  for (Panely& p : panely) {
    // Without the null test, a null argument would match an entry whose panel is unset. Only the
    // first matching entry is changed.
    if (panel == nullptr || p.panel.Get() != panel) continue;
    // Adding keeps the callbacks already there and runs the new ones after them; otherwise the
    // whole list is replaced.
    if (pridejMetodu) p.metodaZobrazPanel.Pridej(metoda);
    else p.metodaZobrazPanel = metoda;
    return;
  }
  eng::Log::Error("<color=red>PanelManager: Panel " + (panel != nullptr ? panel->Name() : std::string()) +
                  " nebyl nalezen. Metoda neprirazena</color>");
}

void PanelManager::NastavMetoduPriZobrazeni(const std::string& jmenoPanelu, const MetodaZobrazPanel& metoda,
                                            bool pridejMetodu) {
  for (Panely& p : panely) {
    // The check of p.panel keeps an empty name from matching an entry without a panel, whose
    // JmenoPanelu() is empty too.
    if (!p.panel || p.JmenoPanelu() != jmenoPanelu) continue;
    if (pridejMetodu) p.metodaZobrazPanel.Pridej(metoda);
    else p.metodaZobrazPanel = metoda;
    return;
  }
  eng::Log::Error("<color=red>PanelManager: Panel " + jmenoPanelu + " nebyl nalezen. Metoda neprirazena</color>");
}

// Answers true only if the first panel has been shown and both reminders are known to be off. An
// unknown state counts as a no: rate false with donate unset gives false, and so does a scene
// without a reminder manager.
bool PanelManager::MuzuZobrazitPanel() const {
  if (!prvniPanelZobrazen_.value_or(false)) return false;
  const OtravnyProPanely* otravny = GetWorld().FindObjectOfType<OtravnyProPanely>();
  if (otravny == nullptr) return false;
  const std::optional<bool> rate = otravny->ZobrazujiOtravnyRate();
  const std::optional<bool> donate = otravny->ZobrazujiOtravnyDonate();
  return rate.has_value() && !*rate && donate.has_value() && !*donate;
}

}  // namespace tabletop
