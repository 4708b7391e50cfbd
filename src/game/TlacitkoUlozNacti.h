#pragma once
// TlacitkoUlozNacti: one save slot's button. Each time it is enabled it waits for
// EngineUlozNacti and shows the slot's stored display name (as plain text), or a grey
// "< EMPTY >"; its actions save the slot under the name typed in EngineUlozNacti.saveJmeno
// and load it.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace eng {
class Text;
}

namespace tabletop {

// A scene wires: nazevSavu (the slot's key) and text (the label).
class TlacitkoUlozNacti : public eng::Component {
 public:
  static constexpr const char* kPrazdny = "<color=grey>< EMPTY ></color>";

  std::string nazevSavu = "Save_1";
  eng::Ref<eng::Text> text;

  // Saves the slot under the typed name (without '#'); an empty name shows a message.
  void Uloz();
  void Nacti();

  void OnEnable() override;

 private:
  eng::Routine ObnovPopisek();
};

}  // namespace tabletop
