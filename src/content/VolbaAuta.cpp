/*
 * Builds the panel where the player picks one of two cars and keeps the pick as a string
 * preference. PostavVolbuAuta sets up the default, then lets PostavRadek build a card per car, and
 * last ties the cards together. A click first writes the car's name through the card's
 * NastavPlayerPrefs, then runs both cards' PorovnejPlayerPrefs, which read the preference back and
 * swap button and mark. The stored name is the shared state, so it must be the same in the
 * default, the writer and the comparer.
 */
#include "content/VolbaAuta.h"

#include <memory>
#include <vector>

#include "content/Reklamy.h"
#include "content/SpolecneTexty.h"
#include "game/Ovladani.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "prefs/DefaultPlayerPrefs.h"
#include "prefs/NastavPlayerPrefs.h"
#include "prefs/PorovnejPlayerPrefs.h"

namespace tabletop::content {

namespace {

//                      EN, SK, CZ, CN, SP, PT, JP, RU
const Texty kTvojeAuto{"Your car", "Tvoje auto", "Tvoje auto", "你的车",
                       "Tu coche", "Seu carro",  "あなたの車", "Твоя машина"};
const Texty kZavodni{"Racer", "Pretekár", "Závoďák", "赛车", "Bólido", "Bólido", "レーサー", "Гонщик"};
const Texty kZavodniPopis{"Quick, turns wide",  "Rýchle, zatáča široko",    "Rychlé, zatáčí široce",
                          "速度快，转弯半径大", "Rápido, gira abierto",     "Rápido, faz curvas abertas",
                          "速いが小回りは苦手", "Быстрая, широкие повороты"};
const Texty kBugina{"Buggy", "Bugina", "Bugina", "越野车", "Buggy", "Buggy", "バギー", "Багги"};
const Texty kBuginaPopis{"Slower, turns tight", "Pomalšia, zatáča ostro",    "Pomalejší, zatáčí ostře",
                         "速度较慢，转弯灵活",  "Más lento, gira cerrado",   "Mais lento, faz curvas fechadas",
                         "遅いが小回りが利く",  "Медленнее, крутые повороты"};
const Texty kVybrat{"Choose", "Vybrať", "Vybrat", "选择", "Elegir", "Escolher", "選ぶ", "Выбрать"};
const Texty kVybrano{"Chosen", "Vybrané", "Vybráno", "已选择", "Elegido", "Escolhido", "選択中", "Выбрано"};

const eng::Color kBarvaZavodni{0.85f, 0.12f, 0.1f, 1};
const eng::Color kBarvaBuginy{0.20f, 0.72f, 0.38f, 1};

// One card's input. jmeno doubles as the value stored in the preference, so it must be the car's
// entry name; the two texts are references and must outlive the struct, as the constants above do.
struct Radek {
  const char* jmeno;
  const Texty& nazev;
  const Texty& popis;
  eng::Color barva;
};

struct RadekParts {
  PorovnejPlayerPrefs* znacka = nullptr;
  eng::Button* vybrat = nullptr;
};

// One car's card: preview, name, what it is like, and Choose / Chosen.
RadekParts PostavRadek(eng::World& world, eng::SceneObject& panel, const Radek& r, float top) {
  eng::SceneObject& karta = MakeCard(world, panel, std::string("Karta ") + r.jmeno, Layout::Top(top, {980, 500}));
  MaleAuto(world, karta, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {40, 20}, {340, 180}}, r.barva);
  // The text starts at 420, 40 past the preview's right edge (40 + 340 = 380). The anchors span
  // the card, so the width of -460 is relative to it: 980 - 460 = 520, which leaves 40 on the
  // right.
  MakeLabel(world, karta, "Nazev", r.nazev, {{0, 1}, {1, 1}, {0, 1}, {420, -60}, {-460, 110}}, UiPismo::kNadpis,
            UiBarvy::Text(), eng::TextAnchor::MiddleLeft);
  MakeLabel(world, karta, "Popis", r.popis, {{0, 1}, {1, 1}, {0, 1}, {420, -180}, {-460, 120}}, UiPismo::kPopisek,
            UiBarvy::TextTlumeny(), eng::TextAnchor::UpperLeft);
  // One rectangle for both the Choose button and the Chosen mark: they lie on top of each other,
  // and znacka shows one at a time.
  const Layout dole{{1, 0}, {1, 0}, {1, 0}, {-40, 50}, {420, 140}};
  eng::Button& vybrat = MakeButton(world, karta, std::string("Vybrat ") + r.jmeno, kVybrat, dole, ButtonStyl::Hlavni);
  eng::SceneObject& vybrano = MakeImage(world, karta, "Vybrano", UiBarvy::Zvyrazneni(), dole).Owner();
  MakeLabel(world, vybrano, "Text", kVybrano, Layout::Fill(), UiPismo::kTlacitko, UiBarvy::TextTmavy());

  NastavPlayerPrefs& nastav = karta.AddComponent<NastavPlayerPrefs>();
  nastav.popis = std::string("Car: ") + r.jmeno;
  nastav.ukladaneHodnoty = {{Ovladani::KlicAuto, NastavPlayerPrefs::UkladaneHodnoty::Typ::String, r.jmeno}};
  vybrat.onClick.Bind(&nastav, [](NastavPlayerPrefs& n) { OznamNeulozeno(n.Proved()); });

  PorovnejPlayerPrefs& znacka = karta.AddComponent<PorovnejPlayerPrefs>();
  znacka.autoProvadeni = PorovnejPlayerPrefs::AutoProvadeni::PriZapnuti;
  znacka.klic = Ovladani::KlicAuto;
  znacka.stringHodnota = r.jmeno;
  // Both outcomes need their own lists: when the other car is chosen, the unmet pair is what hides
  // this mark and brings the button back.
  znacka.zobraz = {eng::Ref<eng::SceneObject>(vybrano)};
  znacka.schovej = {eng::Ref<eng::SceneObject>(vybrat.Owner())};
  znacka.zobrazNesplneno = {eng::Ref<eng::SceneObject>(vybrat.Owner())};
  znacka.schovejNesplneno = {eng::Ref<eng::SceneObject>(vybrano)};
  return {&znacka, &vybrat};
}

}  // namespace

// Starts from AutoLadeni's own defaults, so a field not set here keeps its default value. The name
// is the stored value for this car, and the colour is the one on its card.
AutoLadeni LadeniBuginy() {
  AutoLadeni l;
  l.jmeno = kAutoBugina;
  l.barva = kBarvaBuginy;
  l.hmotnost = 0.8f;
  l.vykon = 0.0145f;
  l.uhelZataceni = 45;
  l.prilnavostBoku = 1.3f;
  return l;
}

eng::SceneObject& MaleAuto(eng::World& world, eng::SceneObject& parent, const Layout& layout, eng::Color barva) {
  eng::SceneObject& auto_ = world.CreateObject("Auto", &parent);
  Place(auto_, layout);
  // Each part anchored in proportion to the car's rectangle (drawn at 230 x 120 on the menu road).
  MakeImage(world, auto_, "Kabina", {0.99f, 0.80f, 0.45f, 1},
            {{0.17f, 0.53f}, {0.69f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  MakeImage(world, auto_, "Okno", {0.55f, 0.78f, 0.98f, 1},
            {{0.42f, 0.62f}, {0.67f, 0.92f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  MakeImage(world, auto_, "Karoserie", barva, {{0, 0.2f}, {1, 0.67f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  MakeImage(world, auto_, "Svetlo", {1.0f, 0.97f, 0.80f, 1},
            {{0.92f, 0.42f}, {1, 0.57f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  for (float x : {0.23f, 0.77f}) {
    // A wheel is 0.22 of the width and 0.42 of the height: at 230 x 120 that is 50.6 by 50.4,
    // nearly square. The card's 340 x 180 gives 74.8 by 75.6; a rectangle of quite different
    // proportions would stretch the wheels.
    eng::Image& kolo = MakeImage(world, auto_, "Kolo", {0.08f, 0.08f, 0.10f, 1},
                                 {{x - 0.11f, 0}, {x + 0.11f, 0.42f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    MakeImage(world, kolo.Owner(), "Disk", {0.75f, 0.78f, 0.85f, 1},
              {{0.3f, 0.3f}, {0.7f, 0.7f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  }
  return auto_;
}

VolbaAuta PostavVolbuAuta(eng::World& world, eng::SceneObject& gui) {
  // The default choice, once per version (on an active root: it runs on creation).
  DefaultPlayerPrefs& vychozi = world.CreateObject("Vychozi Auto").AddComponent<DefaultPlayerPrefs>();
  vychozi.popis = "Default car";
  DefaultPlayerPrefs::PPNastaveni pp;
  pp.klic = Ovladani::KlicAuto;
  pp.verze = kVerzeVolbyAuta;
  pp.typ = DefaultPlayerPrefs::PPNastaveni::Typ::String;
  pp.stringHodnota = kAutoZavodni;
  vychozi.playerPrefs = {pp};

  VolbaAuta v;
  eng::SceneObject& panel = MakePanel(world, gui, kAutoPanel);
  v.panel = &panel;
  MakeImage(world, panel, "Zahlavi", UiBarvy::Karta(), Layout::Row(0, 260));
  MakeLabel(world, panel, "Nadpis", kTvojeAuto, Layout::Top(90, {1000, 130}), UiPismo::kNadpis);
  const RadekParts zavodni = PostavRadek(world, panel, {kAutoZavodni, kZavodni, kZavodniPopis, kBarvaZavodni}, 340);
  // The first card covers 340 to 840, so this one starts 60 below it.
  const RadekParts bugina = PostavRadek(world, panel, {kAutoBugina, kBugina, kBuginaPopis, kBarvaBuginy}, 900);
  // After either choice both marks are evaluated again.
  PorovnejPlayerPrefs& obe = panel.AddComponent<PorovnejPlayerPrefs>();
  obe.ostatni = {eng::Ref<PorovnejPlayerPrefs>(zavodni.znacka), eng::Ref<PorovnejPlayerPrefs>(bugina.znacka)};
  // PostavRadek has already bound the writing listener to each button, and this one is bound after
  // it: a comparison made before the write would still mark the old car. Both cards are compared
  // because a choice changes both.
  for (const RadekParts& r : {zavodni, bugina})
    r.vybrat->onClick.Bind(&obe, [](PorovnejPlayerPrefs& p) { p.ProvedOstatni(); });
  // No listener is bound here; the returned pointer leaves that to the caller.
  v.zpet = &MakeButton(world, panel, "Zpet", kZpet, Layout::Bottom(110, {760, 150}), ButtonStyl::Vedlejsi);
  return v;
}

}  // namespace tabletop::content
