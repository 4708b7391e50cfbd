#pragma once
// NastavPlayerPrefs: writes or deletes the listed values in the plain or the protected
// preference store when invoked (Proved, bound to a button or a scene event), or by itself at
// the moment chosen by autoProvadeni.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/prefs/PrefStore.h"

namespace tabletop {

class NastavPlayerPrefs : public eng::Component {
 public:
  enum class AutoProvadeni { Vypnuto = 0, PriVytvoreni = 1, PrvniSnimek = 2 };
  struct UkladaneHodnoty {
    // Numbered as stored in scenes; String, Float, Int are not in DefaultPlayerPrefs' order.
    enum class Typ {
      String = 0,
      Float = 1,
      Int = 2,
      Delete = 3,
      EncryptedString = 4,
      EncryptedFloat = 5,
      EncryptedInt = 6,
      EncryptedDelete = 7,
    };
    std::string klic = "PlayerPrefs klic";
    Typ typ = Typ::String;
    std::string stringHodnota;
    int intHodnota = 0;
    float floatHodnota = 0;
  };

  std::string popis;
  AutoProvadeni autoProvadeni = AutoProvadeni::Vypnuto;
  std::vector<UkladaneHodnoty> ukladaneHodnoty;

  void Awake() override;
  void Start() override;

  // Writes every entry; returns the worst outcome of them (Stored when there is none). Each
  // write that does not reach permanent storage is logged.
  eng::PrefWriteStatus Proved();
};

}  // namespace tabletop
