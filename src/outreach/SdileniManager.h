#pragma once
// SdileniManager: the share button. Proved runs its actions, then hands the message (zpravy,
// followed by " " + the Android store link when pridejOdkaz) with its subject and title to the
// system share sheet (eng::Share); inside the editor it only logs. The share buttons are hidden
// on a television (and on iOS without iOSPodpora); the texts are replaced by their localised
// versions on the first frame when a localisation component is set.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"

namespace eng {
class SceneObject;
}

namespace tabletop {

class GUILokalizaceText;

class SdileniManager : public eng::Component {
 public:
  struct TextNastaveni {
    std::string predmet = "Try this game!";
    std::string titulek = "Try this game!";
    std::string zpravy = "Beat my record!";
  };
  struct Lokalizace {
    eng::Ref<GUILokalizaceText> predmet;
    eng::Ref<GUILokalizaceText> titulek;
    eng::Ref<GUILokalizaceText> zpravy;
  };
  using Metoda = std::function<void()>;

  bool iOSPodpora = true;
  TextNastaveni text;
  bool pridejOdkaz = true;
  std::string odkazAndroid;
  std::string odkazIos;  // carried; nothing reads it
  std::vector<eng::Ref<eng::SceneObject>> tlacitka;
  Lokalizace lokalizace;
  eng::EventList<> metody;
  eng::Ref<eng::SceneObject> tlacitko;  // an older single button; see OnValidate
  Metoda metoda;

  void Start() override;
  // The editor's settings check: a set tlacitko moves into tlacitka.
  void OnValidate();

  // The message as it is shared.
  std::string Zprava() const;
  void Proved();
};

}  // namespace tabletop
