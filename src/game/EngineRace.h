#pragma once
// EngineRace: a race gate with a trigger volume. The car's body (a collider tagged
// "PlayerTelo") leaving the volume starts a lap (with a beep); a body destroyed, deactivated
// or disabled inside the volume has not left it and starts none. Entering the volume ends
// the lap at once: a lap longer than one second that beats the best time becomes the record
// (a red flash of the text for one second, 100 particles, applause). The text shows the
// record and the current time in seconds with two decimals ("RECORD 12.34 s"), the record as
// "--" before the first. The best time starts at 9999 and lasts for the scene.
//
// A scene wires: a trigger collider on the gate's object, text, beep, aplause, castice and
// the two label translations (lokalizace.rekord / soucasny; "RECORD" / "CURRENT" without).
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"

namespace eng {
class ParticleSystem;
class Text;
}  // namespace eng

namespace tabletop {

class GUILokalizaceText;
class Zvuk;

class EngineRace : public eng::Component {
 public:
  struct Lokalizace {
    eng::Ref<GUILokalizaceText> rekord;
    eng::Ref<GUILokalizaceText> soucasny;
  };

  static constexpr const char* kTeloTag = "PlayerTelo";
  static constexpr float kNejkratsiKolo = 1.0f;  // seconds; shorter laps never count
  static constexpr int kCastic = 100;
  static constexpr float kBezRekordu = 9999;  // the best time before any record

  eng::Ref<eng::Text> text;
  eng::Ref<Zvuk> beep;
  eng::Ref<Zvuk> aplause;
  eng::Ref<eng::ParticleSystem> castice;
  Lokalizace lokalizace;

  EngineRace() = default;
  // Settings only: a copy starts idle with the best time 9999.
  EngineRace(const EngineRace& other);

  float Cas() const { return cas_; }
  float NejlepsiCas() const { return nejlepsiCas_; }
  std::optional<bool> Aktivni() const { return aktivni_; }
  const std::string& RekordText() const { return rekordText_; }
  const std::string& SoucasnyText() const { return soucasnyText_; }

  void Start() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

 private:
  void UkonciKolo();
  void ObnovText();
  eng::Routine Blikni();

  float cas_ = 0;
  float nejlepsiCas_ = kBezRekordu;
  std::optional<bool> aktivni_;
  std::string rekordText_ = "RECORD";
  std::string soucasnyText_ = "CURRENT";
  eng::RoutineHandle blik_;
  std::optional<eng::Color> puvodniBarva_;
};

}  // namespace tabletop
