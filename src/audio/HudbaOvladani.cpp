/*
 * Turns slider, button and toggle input into a stored volume and then applies it to the music.
 * Each handler writes the preference first, because both the percentage text and the music manager
 * read the volume back from the store. OnEnable goes the other way and sets the controls from the
 * stored value without letting that count as player input.
 */
#include "audio/HudbaOvladani.h"

#include <algorithm>
#include <cmath>

#include "audio/HudbaManager.h"
#include "audio/HudbaSpoustec.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace tabletop {

void HudbaOvladani::OnEnable() {
  const float hlasitost = HudbaManager::UlozenaHlasitost(GetWorld(), HudbaManager::VychoziHlasitost());
  if (sliderNastaveni) {
    // Set without notifying, so showing the stored value does not run ProvedSlider.
    if (eng::Slider* s = hudbaSlider.Get()) s->SetValueWithoutNotify(hlasitost);
    NastavHlasitostText();
  }
  if (tlacitkoveNastaveni) NastavHlasitostText();
  if (toggleNastaveni) {
    // Setting the toggle may call ProvedToggle, and the flag makes it return at once. Without it,
    // a stored 0.7, which shows as off, could be overwritten with 0 just by opening the settings.
    toggleMuzuNastavit_ = false;
    const bool zapnuto = hlasitost >= 0.99f;
    if (eng::Toggle* t = hudbaToggle.Get()) t->SetIsOn(toggleInvertne ? !zapnuto : zapnuto);
    toggleMuzuNastavit_ = true;
  }
}

void HudbaOvladani::ProvedSlider() {
  eng::Slider* s = hudbaSlider.Get();
  if (s == nullptr) return;
  const float hlasitost = std::clamp(s->Value(), 0.0f, 1.0f);
  eng::Prefs(GetWorld()).SetFloat(HudbaManager::kKlicHlasitost, hlasitost);
  Pouzij(hlasitost);
  NastavHlasitostText();
}

void HudbaOvladani::ProvedTlacitkoNahoru() { ZmenTlacitkem(tlacitkoveNastaveniZmena); }
void HudbaOvladani::ProvedTlacitkoDolu() { ZmenTlacitkem(-tlacitkoveNastaveniZmena); }

void HudbaOvladani::ZmenTlacitkem(float zmena) {
  const float stara = HudbaManager::UlozenaHlasitost(GetWorld(), HudbaManager::VychoziHlasitost());
  // Near the ends a step is cut short: 0.95 plus 0.1 stores 1, and 0.05 minus 0.1 stores 0, which
  // stops the music.
  const float hlasitost = std::clamp(stara + zmena, 0.0f, 1.0f);
  eng::Prefs(GetWorld()).SetFloat(HudbaManager::kKlicHlasitost, hlasitost);
  NastavHlasitostText();
  Pouzij(hlasitost);
}

void HudbaOvladani::ProvedToggle() {
  if (!toggleMuzuNastavit_) return;
  eng::Toggle* t = hudbaToggle.Get();
  if (t == nullptr) return;
  // Equal values mean silence in both modes: off with toggleInvertne false, or on with it true.
  // Otherwise the manager's default volume is stored, not the volume set before muting.
  const float hlasitost = (t->IsOn() == toggleInvertne) ? 0.0f : HudbaManager::VychoziHlasitost();
  eng::Prefs(GetWorld()).SetFloat(HudbaManager::kKlicHlasitost, hlasitost);
  Pouzij(hlasitost);
  NastavHlasitostText();
}

// Starting is also right while music plays, since the manager then only adjusts the source's
// volume.
void HudbaOvladani::Pouzij(float hlasitost) {
  HudbaManager* manager = HudbaManager::instance.Get();
  if (manager == nullptr) return;
  if (hlasitost > 0) SpustHudbu();
  else manager->ZastavHudbu();
}

// Relies on Pouzij having checked that a manager exists, as it uses the pointer without a test.
void HudbaOvladani::SpustHudbu() {
  HudbaManager* manager = HudbaManager::instance.Get();
  HudbaSpoustec* spoustec = hudbaSpoustec.Get();
  if (spoustec != nullptr && !spoustec->kolekce.empty()) manager->SpustHudbuNovou(spoustec->kolekce);
  else manager->SpustHudbuNovou();
}

void HudbaOvladani::NastavHlasitostText() {
  eng::Text* text = textHlasitost.Get();
  if (text == nullptr) return;
  const float hlasitost = HudbaManager::UlozenaHlasitost(GetWorld(), HudbaManager::VychoziHlasitost());
  // Truncated toward zero as the setting shows whole steps; the small margin keeps a stored
  // 0.7 (0.69999...) from reading "69%".
  const int hodnota = static_cast<int>(std::trunc(hlasitost * static_cast<float>(textHlasitostNasobic) + 1e-3f));
  text->text = std::to_string(hodnota) + textHlasitostPostfix;
}

}  // namespace tabletop
