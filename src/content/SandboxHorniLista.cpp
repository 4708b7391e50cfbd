#include "content/SandboxHorniLista.h"

#include <string>

#include "content/SceneNames.h"
#include "content/SpolecneTexty.h"
#include "content/TlacitkaAuta.h"
#include "content/UiKit.h"
#include "game/Ovladani.h"
#include "gui/PanelManager.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace tabletop::content {
namespace {

//                      EN, SK, CZ, CN, SP, PT, JP, RU
const Texty kRidic{"Driver", "Vodič", "Řidič", "驾驶员", "Piloto", "Piloto", "運転席", "Водитель"};
const Texty kZadni{"Chase", "Zozadu", "Zezadu", "追尾", "Trasera", "Traseira", "後方", "Сзади"};
const Texty kAR{"AR", "AR", "AR", "AR", "RA", "RA", "AR", "AR"};
const Texty kReset{"Reset", "Reset", "Reset", "复位", "Reiniciar", "Reiniciar", "リセット", "Сброс"};
const Texty kNoveAuto{"New car", "Nové auto", "Nové auto", "新车", "Coche nuevo", "Carro novo", "新しい車", "Новая машина"};
const Texty kZnicAuto{"Destroy", "Zničiť", "Zničit", "摧毁", "Destruir", "Destruir", "壊す", "Взорвать"};

template <class F>
eng::Button& Tlacitko(eng::World& w, eng::SceneObject& parent, const char* name, const Texty& label, const Layout& layout,
                      ButtonStyl styl, F onClick) {
  eng::Button& b = MakeButton(w, parent, name, label, layout, styl);
  b.onClick.AddListener(onClick);
  return b;
}

}  // namespace

void PostavHorniListu(eng::World& w, eng::SceneObject& hlavni, eng::Ref<Ovladani> ov, eng::Ref<PanelManager> pm) {
  eng::SceneObject& horni = w.CreateObject("Horni", &hlavni);
  Place(horni, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-40, 300}});
  // Two rows across the whole top: the three views and the settings, then the car actions;
  // wide enough for the longest of the eight languages' words.
  const float kMezera = 16, kSirka = 1040;
  const eng::Vec2 kHorni{(kSirka - 3 * kMezera) / 4, 120}, kDolni{(kSirka - 2 * kMezera) / 3, 120};
  auto horniRada = [&](int i) -> Layout {
    return {{0, 1}, {0, 1}, {0, 1}, {static_cast<float>(i) * (kHorni.x + kMezera), 0}, kHorni};
  };
  auto dolniRada = [&](int i) -> Layout {
    return {{0, 1}, {0, 1}, {0, 1}, {static_cast<float>(i) * (kDolni.x + kMezera), -140}, kDolni};
  };
  eng::Button& ridic = Tlacitko(w, horni, "Ridic", kRidic, horniRada(0), ButtonStyl::Tlumeny, [ov] { if (ov) ov->PohledRidice(); });
  eng::Button& zadni = Tlacitko(w, horni, "Zadni", kZadni, horniRada(1), ButtonStyl::Tlumeny, [ov] { if (ov) ov->PohledZadni(); });
  Tlacitko(w, horni, "AR", kAR, horniRada(2), ButtonStyl::Tlumeny, [ov] { if (ov) ov->PohledAR(); });
  Tlacitko(w, horni, "Nastaveni", kNastaveni, horniRada(3), ButtonStyl::Vedlejsi,
           [pm] { if (pm) pm->ZobrazPanel(std::string(kNastaveniPanel)); });
  eng::Button& reset = Tlacitko(w, horni, "Reset", kReset, dolniRada(0), ButtonStyl::Vedlejsi, [ov] { if (ov) ov->ResetAuto(); });
  Tlacitko(w, horni, "NoveAuto", kNoveAuto, dolniRada(1), ButtonStyl::Hlavni, [ov] { if (ov) ov->NoveAuto(); });
  eng::Button& znic = Tlacitko(w, horni, "ZnicAuto", kZnicAuto, dolniRada(2), ButtonStyl::Nebezpeci, [ov] { if (ov) ov->ZnicAuto(); });
  // Dimmed while there is no car to act on.
  horni.AddComponent<TlacitkaAuta>().tlacitka = {eng::Ref<eng::Selectable>(ridic), eng::Ref<eng::Selectable>(zadni),
                                                  eng::Ref<eng::Selectable>(reset), eng::Ref<eng::Selectable>(znic)};
}

}  // namespace tabletop::content
