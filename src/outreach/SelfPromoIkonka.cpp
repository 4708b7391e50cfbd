/*
 * Opens the promoted game's web link and reports the click under the title taken from the icon's
 * text. Start separately adjusts the button's looks to the kind of controls.
 */
#include "outreach/SelfPromoIkonka.h"

#include "input/KonfigurujJoystickyNastaveni.h"
#include "outreach/AnalyticsManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace tabletop {

std::string SelfPromoIkonka::Nazev() const {
  const eng::Text* t = text.Get();
  if (t == nullptr) return "";
  const size_t od = t->text.find('>');
  // With "<b>Chess</b>" the first ">" is at 2 and "</" at 8, so 5 characters from 3 give "Chess".
  // Without a closing tag the rest of the text is taken; without any ">" the title is empty.
  if (od == std::string::npos) return "";
  const size_t po = t->text.find("</", od + 1);
  return t->text.substr(od + 1, po == std::string::npos ? std::string::npos : po - od - 1);
}

void SelfPromoIkonka::Start() {
  if (KonfigurujJoystickyNastaveni::MamTlacitkoveOvladani()) return;
  eng::Button* b = tlacitko.Get();
  if (b == nullptr) return;
  // The block is read, changed and set back whole, so its other colours keep their values.
  eng::ColorBlock barvy = b->Colors();
  barvy.highlightedColor = barvy.normalColor;
  barvy.selectedColor = barvy.normalColor;
  b->SetColors(barvy);
  eng::SpriteState sprity = b->GetSpriteState();
  sprity.highlightedSprite = nullptr;
  sprity.selectedSprite = nullptr;
  b->SetSpriteState(sprity);
  eng::AnimationTriggers spoustece = b->GetAnimationTriggers();
  spoustece.highlightedTrigger = "Normal";
  spoustece.selectedTrigger = "Normal";
  b->SetAnimationTriggers(spoustece);
}

void SelfPromoIkonka::OtevriWeb() {
  if (webAdresa.empty()) return;
  // A refused link returns here, so analytics counts only links that were opened.
  if (!GetWorld().Service<eng::UrlOpener>().Open(webAdresa)) {
    eng::Log::Warning("SelfPromo: Odkaz odmitnut " + webAdresa);
    return;
  }
  if (AnalyticsManager* a = AnalyticsManager::instance.Get()) a->Udalost("Selfpromo", "Kliknuto", Nazev());
  eng::Log::Info("SelfPromo: Oteviram " + webAdresa);
}

}  // namespace tabletop
