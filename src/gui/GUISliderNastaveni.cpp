/*
 * Keeps a slider, its label and a stored float in step. Awake seeds the store, NactiGUI carries
 * the store to the slider, and Proved carries the slider back to the store. The flag provadej_
 * separates the two directions.
 */
#include "gui/GUISliderNastaveni.h"

#include <sstream>

#include "input/PlatformyManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace tabletop {

void GUISliderNastaveni::Awake() {
  eng::PrefStore& prefs = eng::Prefs(GetWorld());
  // A marker key of its own tells a first run from a saved value, so a stored 0 is not replaced by
  // the default.
  const std::string znacka = klic + "_defaultniNastaven";
  if (nastavDefault && prefs.GetInt(znacka) != 1) {
    const bool tv = defaultniHodnotaOverride.TV.aktivni && PlatformyManager::MamTV();
    prefs.SetFloat(klic, tv ? defaultniHodnotaOverride.TV.hodnota : defaultniHodnota);
    prefs.SetInt(znacka, 1);
    eng::Log::Info("GUISlider: Prvni spusteni, nastavuji defaultni hodnotu");
  }
}

void GUISliderNastaveni::OnEnable() { NactiGUI(); }

void GUISliderNastaveni::NactiGUI() {
  provadej_ = false;
  // A change event raised here ends at the flag test in Proved, which is why the label is written
  // separately below.
  if (eng::Slider* s = slider.Get()) s->SetValue(VratHodnotu());
  NastavText();
  provadej_ = true;
}

float GUISliderNastaveni::VratHodnotu() const { return eng::Prefs(GetWorld()).GetFloat(klic); }

void GUISliderNastaveni::NastavText() {
  eng::Text* t = text.Get();
  eng::Slider* s = slider.Get();
  if (t == nullptr || s == nullptr) return;
  // The cast drops the fraction: with a factor of 100, 0.5 gives "50%" and 0.999 gives "99%".
  t->text = std::to_string(static_cast<int>(s->Value() * textNasobic)) + textPostfix;
}

void GUISliderNastaveni::Proved() {
  if (!provadej_) return;
  eng::Slider* s = slider.Get();
  if (s == nullptr) return;
  NastavText();
  eng::Prefs(GetWorld()).SetFloat(klic, s->Value());
  std::ostringstream hodnota;
  hodnota << s->Value();
  eng::Log::Info("GUISlider ukladam: " + klic + " | " + hodnota.str());
}

}  // namespace tabletop
