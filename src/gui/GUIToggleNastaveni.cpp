/*
 * Keeps a toggle, its "off" graphic and a stored int in step. Awake seeds the store,
 * AktualizujStavTogglu carries the store to the control, and Proved carries the user's change
 * back. The other toggles reload from the store, so Proved has to write the value before it
 * refreshes them.
 */
#include "gui/GUIToggleNastaveni.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Toggle.h"

namespace tabletop {

void GUIToggleNastaveni::Awake() {
  eng::PrefStore& prefs = eng::Prefs(GetWorld());
  // The marker is needed because a stored 0 means off, not missing.
  const std::string znacka = klic + "_defaultniNastaven";
  if (nastavDefault && prefs.GetInt(znacka) != 1) {
    prefs.SetInt(klic, defaultniHodnota ? 1 : 0);
    prefs.SetInt(znacka, 1);
    eng::Log::Info("GUIToggle: Prvni spusteni, nastavuji defaultni hodnotu: " + Name() + " [" +
                   (defaultniHodnota ? "True" : "False") + "]");
  }
}

void GUIToggleNastaveni::OnEnable() { AktualizujStavTogglu(); }

bool GUIToggleNastaveni::VratToggleNastaveni() const { return eng::Prefs(GetWorld()).GetInt(klic) == 1; }

void GUIToggleNastaveni::AktualizujStavTogglu() {
  muzuToggle_ = false;
  const bool zapnuto = VratToggleNastaveni();
  if (eng::Toggle* t = toggle.Get()) t->SetIsOn(zapnuto);
  // Set here as well, because Proved returns early during a refresh and would not update the
  // graphic.
  if (eng::Graphic* g = deaktivniCheckmark.Get()) g->SetEnabled(!zapnuto);
  muzuToggle_ = true;
}

void GUIToggleNastaveni::NastavStav(bool stav) {
  eng::Prefs(GetWorld()).SetInt(klic, stav ? 1 : 0);
  // Refreshes this control only; the toggles in synchronizace are not told.
  AktualizujStavTogglu();
}

void GUIToggleNastaveni::Proved() {
  // The refresh of this toggle (and of the synchronised ones, which list this one back) sets
  // the control without reacting, so nothing here runs twice.
  if (!muzuToggle_) return;
  eng::Toggle* t = toggle.Get();
  if (t == nullptr) return;
  eng::PrefStore& prefs = eng::Prefs(GetWorld());
  if (t->IsOn()) {
    prefs.SetInt(klic, 1);
    eng::Log::Info("GUI: Zapinam toggle: " + klic);
    if (eng::Graphic* g = deaktivniCheckmark.Get()) g->SetEnabled(false);
  } else {
    prefs.SetInt(klic, 0);
    eng::Log::Info("GUI: Vypinam toggle: " + klic);
    if (eng::Graphic* g = deaktivniCheckmark.Get()) g->SetEnabled(true);
  }
  // The loop runs over a copy, so changes to the list during a refresh cannot upset it. A listed
  // toggle reads its own klic and follows this one only if the keys are equal.
  for (const auto& ref : std::vector<eng::Ref<GUIToggleNastaveni>>(synchronizace))
    if (GUIToggleNastaveni* s = ref.Get()) s->AktualizujStavTogglu();
}

}  // namespace tabletop
