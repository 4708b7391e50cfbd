#pragma once
// NactiScenu: the first generation of the scene loader, the same behaviour in flatter
// settings. Its once-per-run key is computed once, before "<current>" is replaced, and kept in
// klicProvedeniJednou; its dictionary of used keys is its own, separate from NactiScenu_V2's.
#include <map>
#include <string>
#include <vector>

#include "flow/NactiScenu_V2.h"
#include "platform/core/Instance.h"

namespace tabletop {

class NactiScenu : public eng::Component {
 public:
  using Provadeni = MistoSpousteni;
  using AutoProvadeni = AutomatickeSpousteni;
  enum class AkceJednou { Vypnuto = 0, NactiScenu = 1 };
  struct NactiJednou {
    bool debug = false;
    bool aktivni = false;
    std::string scena = "Tutorial";
  };

  static constexpr const char* kAutomatickyKlic = "<automatic>";

  std::string popis;
  AutoProvadeni autoProvadeni = AutoProvadeni::Vypnuto;
  Provadeni provadeni = Provadeni::GameplayAEditor;
  bool provedPouzeJednou = false;
  std::string klicProvedeniJednou = kAutomatickyKlic;
  bool provedPouzeKdyzChybi = false;
  std::string hledanyObjekt = "SYSTEM";
  bool provedSeSpozdenim = false;
  float casSpozdeni = 0;
  eng::Ref<eng::SceneObject> panel;
  NactiJednou nactiJednou;
  bool nactiDalsiScenu = false;
  std::string posledniScena = "Menu";
  std::vector<std::string> scenaNactena{"InitMenu", "InitLevel", kSoucasnaScena};
  std::vector<std::string> scenaPridana;
  static eng::WorldValue<std::map<std::string, bool>> provedPouzeJednouProvedeno;
  bool debug = false;                           // not read
  AkceJednou akceJednou = AkceJednou::Vypnuto;  // legacy
  std::string nactenaScenaJednou = "Tutorial";  // legacy

  void Awake() override;
  void Start() override;

  void Proved();
  void Proved(const std::string& jmenoSceny);

 private:
  void Nacti();
  eng::Routine NactiPoSpozdeni();
};

// NactiScenuManager: runs a set of NactiScenu components together.
class NactiScenuManager : public eng::Component {
 public:
  NactiScenu::AutoProvadeni autoProvadeni = NactiScenu::AutoProvadeni::Vypnuto;
  NactiScenu::Provadeni provadeni = NactiScenu::Provadeni::GameplayAEditor;
  std::vector<eng::Ref<NactiScenu>> nactiScenu;

  void Awake() override;
  void Start() override;
  // If the place matches, Nacti().
  void Proved();
  // Proved() on every loader of nactiScenu, in order.
  void Nacti();
};

}  // namespace tabletop
