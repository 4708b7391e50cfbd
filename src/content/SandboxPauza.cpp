/*
 * Builds the pause panel with two cards that take turns, the pause card and the question about
 * leaving, and wires the buttons that move between them. Buttons that change panels go through the
 * PanelManager, while those that swap cards only toggle the two objects inside the open panel.
 * Game time is touched by neither: it follows the panel being enabled and disabled, through
 * PauzaCasu. PostavPauzu must run first, since ZeptejSeNaMenu works on the references it returns.
 */
#include "content/SandboxPauza.h"

#include <string>

#include "content/SandboxHorniLista.h"
#include "content/SceneNames.h"
#include "content/SpolecneTexty.h"
#include "flow/NactiScenu_V2.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace tabletop::content {

namespace {
//                   EN, SK, CZ, CN, SP, PT, JP, RU
const Texty kPauza{"Paused", "Pauza", "Pauza", "已暂停", "En pausa", "Pausado", "一時停止", "Пауза"};
const Texty kPokracovat{"Resume", "Pokračovať", "Pokračovat", "继续", "Continuar", "Continuar", "再開", "Продолжить"};
const Texty kOtazka{"Leave for the menu? The layout on the table is lost unless you saved it.",
                    "Odísť do menu? Rozloženie na stole sa stratí, ak si ho neuložil.",
                    "Odejít do menu? Rozložení na stole se ztratí, pokud jsi ho neuložil.",
                    "返回菜单？未保存的桌面布局将会丢失。",
                    "¿Volver al menú? La pista de la mesa se perderá si no la guardaste.",
                    "Voltar ao menu? A pista na mesa se perde se você não a salvou.",
                    "メニューに戻りますか？保存していないテーブルのレイアウトは失われます。",
                    "Выйти в меню? Трасса на столе пропадёт, если её не сохранить."};
const Texty kOdejit{"Leave", "Odísť", "Odejít", "离开", "Salir", "Sair", "戻る", "Выйти"};
const Texty kZustat{"Stay", "Zostať", "Zůstat", "留下", "Quedarse", "Ficar", "続ける", "Остаться"};
const Texty kPauzaTlacitko{"Pause", "Pauza", "Pauza", "暂停", "Pausa", "Pausa", "一時停止", "Пауза"};

}  // namespace

// PostavPauzu fills in both references only after adding this component, so an enable before that
// changes the time scale alone. Resetting the cards here means a question left open does not come
// back at the next pause.
void PauzaCasu::OnEnable() {
  GetWorld().GetTime().timeScale = 0;
  if (eng::SceneObject* k = karta.Get()) k->SetActive(true);
  if (eng::SceneObject* o = otazka.Get()) o->SetActive(false);
}
// Sets the scale to 1 whatever it was before the pause, so a slower or faster game speed would not
// survive it.
void PauzaCasu::OnDisable() { GetWorld().GetTime().timeScale = 1; }

SandboxPauza PostavPauzu(eng::World& w, eng::SceneObject& ui, eng::SceneObject& hlavni, PanelManager& panely) {
  SandboxPauza out;
  eng::Ref<PanelManager> pm(panely);
  eng::SceneObject& panel = MakePanel(w, ui, kPauzaPanel, eng::Color(0.05f, 0.06f, 0.09f, 0.72f));
  PauzaCasu& pauzaCasu = panel.AddComponent<PauzaCasu>();
  eng::SceneObject& karta = MakeCard(w, panel, "Karta", Layout::Centre({0, 80}, {760, 760}));
  eng::Ref<eng::SceneObject> kartaRef(karta);
  MakeLabel(w, karta, "Nadpis", kPauza, Layout::Top(50, {680, 110}), UiPismo::kNadpis);
  // Resume does not restart time itself; that happens in PauzaCasu::OnDisable once the pause panel
  // is disabled.
  eng::Button& pokracovat =
      MakeButton(w, karta, "Pokracovat", kPokracovat, Layout::Top(210, {560, 140}), ButtonStyl::Hlavni, [pm] {
        if (pm) pm->ZobrazPanel(std::string(kHlavniPanel));
      });
  MakeButton(w, karta, "Nastaveni", kNastaveni, Layout::Top(380, {560, 140}), ButtonStyl::Vedlejsi, [pm] {
    if (pm) pm->ZobrazPanel(std::string(kNastaveniPanel));
  });

  // The question before the layout is thrown away.
  eng::SceneObject& otazka = MakeCard(w, panel, "Otazka", Layout::Centre({0, 80}, {900, 620}));
  otazka.SetActive(false);
  eng::Ref<eng::SceneObject> otazkaRef(otazka);
  pauzaCasu.karta = kartaRef;
  pauzaCasu.otazka = otazkaRef;
  MakeButton(w, karta, "Menu", kMenu, Layout::Top(550, {560, 140}), ButtonStyl::Tlumeny, [kartaRef, otazkaRef] {
    if (otazkaRef) otazkaRef->SetActive(true);
    if (kartaRef) kartaRef->SetActive(false);
  });
  MakeLabel(w, otazka, "Text", kOtazka, Layout::Top(50, {820, 300}), UiPismo::kPopisek);
  auto& doMenu = w.CreateObject("DoMenu", &otazka).AddComponent<NactiScenu_V2>();
  doMenu.sceny.nactena = {kMenuScene};
  eng::Ref<NactiScenu_V2> doMenuRef(doMenu);
  // Both answers hang from the bottom centre, this one by its right corner and the other by its
  // left. With offsets of -15 and 15 and a width of 360 they span -375 to -15 and 15 to 375,
  // inside the card's 900.
  MakeButton(w, otazka, "Odejit", kOdejit, {{0.5f, 0}, {0.5f, 0}, {1, 0}, {-15, 60}, {360, 140}}, ButtonStyl::Nebezpeci,
             [doMenuRef] {
               if (doMenuRef) doMenuRef->Proved();
             });
  MakeButton(w, otazka, "Zustat", kZustat, {{0.5f, 0}, {0.5f, 0}, {0, 0}, {15, 60}, {360, 140}}, ButtonStyl::Hlavni,
             [kartaRef, otazkaRef] {
               if (otazkaRef) otazkaRef->SetActive(false);
               if (kartaRef) kartaRef->SetActive(true);
             });

  // The pause button in the top bar, beside the settings.
  eng::Button& pauza = IkonoveTlacitko(w, hlavni, "PauzaTlacitko", Ikona::Pauza, kPauzaTlacitko,
                                       MistoTlacitka(MistoVListe::Pauza), ButtonStyl::Tlumeny);
  // The listener shares the function object with the returned struct, so a function assigned
  // through predPauzou later still reaches this button; pointing predPauzou at a new object would
  // not. While the function is empty, the pause opens directly.
  pauza.onClick.AddListener([pm, pred = out.predPauzou] {
    if (*pred && (*pred)()) return;
    if (pm) pm->ZobrazPanel(std::string(kPauzaPanel));
  });

  out.panel.panel = eng::Ref<eng::SceneObject>(panel);
  out.panel.escapeButton = eng::Ref<eng::Button>(pokracovat);
  out.pauza = eng::Ref<eng::Button>(pauza);
  out.karta = kartaRef;
  out.otazka = otazkaRef;
  return out;
}

void ZeptejSeNaMenu(PanelManager& panely, const SandboxPauza& pauza) {
  // The panel has to be shown before the cards are switched: enabling it runs PauzaCasu::OnEnable,
  // which would close the question again.
  panely.ZobrazPanel(std::string(kPauzaPanel));
  if (eng::SceneObject* o = pauza.otazka.Get()) o->SetActive(true);
  if (eng::SceneObject* k = pauza.karta.Get()) k->SetActive(false);
}

}  // namespace tabletop::content
