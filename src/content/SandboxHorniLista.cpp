/*
 * Lays out the sandbox's top bar on a grid worked out from a few constants, builds its buttons and
 * keeps their look in step with the game. MistoTlacitka gives each button's place;
 * PostavHorniListu builds from it and HorniListaNaSirku shifts the same places for a phone held
 * sideways, so both arrangements follow one grid. Taps go out to Ovladani or PanelManager and set
 * no look themselves. StavHorniListy instead reads the cameras and the buttons' states in Update
 * and repaints on a change, so a view switched from elsewhere shows too.
 */
#include "content/SandboxHorniLista.h"

#include <string>

#include "content/SceneNames.h"
#include "content/SpolecneTexty.h"
#include "content/TlacitkaAuta.h"
#include "game/Ovladani.h"
#include "gui/PanelManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tabletop::content {
namespace {

// Short words: each stands under its icon in a button 170 units wide.
//                      EN, SK, CZ, CN, SP, PT, JP, RU
const Texty kRidic{"Driver", "Vodič", "Řidič", "驾驶员", "Piloto", "Piloto", "運転席", "Водитель"};
const Texty kZadni{"Chase", "Zozadu", "Zezadu", "追尾", "Trasera", "Traseira", "後方", "Сзади"};
const Texty kAR{"AR", "AR", "AR", "AR", "RA", "RA", "AR", "AR"};
const Texty kReset{"Reset", "Reset", "Reset", "复位", "Reiniciar", "Reiniciar", "リセット", "Сброс"};
const Texty kNoveAuto{"New car", "Nové", "Nové", "新车", "Nuevo", "Novo", "新しい車", "Новая"};
const Texty kZnicAuto{"Destroy", "Zničiť", "Zničit", "摧毁", "Destruir", "Destruir", "壊す", "Взорвать"};

// The grid: buttons of 170 x 150 in groups on a dark ground, 20 units from the panel's sides,
// two rows of groups.
constexpr eng::Vec2 kTlacitko{170, 150};
constexpr float kBok = 20, kNahore = 30, kMezera = 6, kOdsazeni = 8, kMeziRadky = 14;
constexpr float kKrok = kTlacitko.x + kMezera;
constexpr float kVyskaSkupiny = kTlacitko.y + 2 * kOdsazeni;
// 30 + 2 * 166 + 14 = 376. The bar's lower edge must match kSpodekListy, so changing a size here
// without it stops the build. The exact float comparison holds because the values are whole
// numbers.
static_assert(kNahore + 2 * kVyskaSkupiny + kMeziRadky == kSpodekListy);

// Negative because positions are measured upwards from the panel's top edge: row 0 starts at -30
// and row 1 at -(30 + 166 + 14) = -210.
float HorniOkraj(int radek) { return -(kNahore + static_cast<float>(radek) * (kVyskaSkupiny + kMeziRadky)); }

// Button `i` of a group of `n` in row `radek`, the group at the left or the right edge.
Layout VeSkupine(int radek, int i, int n, bool vpravo) {
  const float y = HorniOkraj(radek) - kOdsazeni;
  if (!vpravo) return {{0, 1}, {0, 1}, {0, 1}, {kBok + kOdsazeni + static_cast<float>(i) * kKrok, y}, kTlacitko};
  // Buttons count from the left here too, so the last one is nearest the edge: in a group of two,
  // button 0 has its right side at -(20 + 8 + 176) = -204 and button 1 at -28.
  return {{1, 1}, {1, 1}, {1, 1}, {-(kBok + kOdsazeni + static_cast<float>(n - 1 - i) * kKrok), y}, kTlacitko};
}

Layout Skupina(int radek, int n, bool vpravo) {
  // The last button has no gap after it, hence the minus: three buttons take 16 + 3 * 176 - 6 =
  // 538 units, two take 362.
  const eng::Vec2 velikost{2 * kOdsazeni + static_cast<float>(n) * kKrok - kMezera, kVyskaSkupiny};
  if (!vpravo) return {{0, 1}, {0, 1}, {0, 1}, {kBok, HorniOkraj(radek)}, velikost};
  return {{1, 1}, {1, 1}, {1, 1}, {-kBok, HorniOkraj(radek)}, velikost};
}

// With the phone held sideways the lower row's groups join the upper row: the car group
// after the views, the objects group before settings.
constexpr float kPosunVlevo = 3 * kKrok - kMezera + 2 * kOdsazeni + kBok;
// Each shift is the width of the group already in the upper row plus one more kBok as the space
// between. On the left 538 + 20 = 558 moves the car group from 20 to 578, while the views end at
// 558; on the right it is -(362 + 20) = -382. The button counts 3 and 2 are written into these
// sums, so they must follow the groups.
constexpr float kPosunVpravo = -(2 * kKrok - kMezera + 2 * kOdsazeni + kBok);

template <class F>
eng::Button& Tlacitko(eng::World& w, eng::SceneObject& parent, const char* name, Ikona ikona, const Texty& label,
                      MistoVListe misto, ButtonStyl styl, F onClick) {
  eng::Button& b = IkonoveTlacitko(w, parent, name, ikona, label, MistoTlacitka(misto), styl);
  b.onClick.AddListener(onClick);
  return b;
}

// The button's part made by the kit (its face "Plocha", "Ikona", "Text").
template <class T>
eng::Ref<T> Dite(eng::Button& b, const char* jmeno) {
  // Looked up by name, so renaming a part where the button is built must be followed here. A part
  // not found gives an empty Ref, which Update skips.
  eng::Transform* t = b.GetTransform().Find(jmeno);
  return eng::Ref<T>(t != nullptr ? t->Owner().GetComponent<T>() : nullptr);
}

StavHorniListy::Pohled Pohled(eng::World& w, eng::Button& b) {
  StavHorniListy::Pohled p;
  p.plocha = Dite<eng::Image>(b, "Plocha");
  p.ikona = Dite<eng::RawImage>(b, "Ikona");
  p.text = Dite<eng::Text>(b, "Text");
  eng::Image& znacka =
      MakeImage(w, b.Owner(), "Aktivni", UiBarvy::Text(), {{0, 0}, {1, 0}, {0.5f, 0}, {0, -8}, {-24, 6}});
  // Hidden at first; Update switches it on when its view becomes the current one.
  znacka.Owner().SetActive(false);
  p.znacka = eng::Ref<eng::Image>(znacka);
  return p;
}

StavHorniListy::Popisy Popisy(eng::Button& b) {
  StavHorniListy::Popisy p;
  p.tlacitko = eng::Ref<eng::Selectable>(b);
  p.ikona = Dite<eng::RawImage>(b, "Ikona");
  p.text = Dite<eng::Text>(b, "Text");
  return p;
}

}  // namespace

// The group sizes given here (3, 2, 3, 2) must match those of the grounds in PostavHorniListu, or
// buttons and grounds drift apart. Objekty and Ulozit have places in the grid although
// PostavHorniListu does not create them.
Layout MistoTlacitka(MistoVListe m) {
  switch (m) {
    case MistoVListe::Ridic: return VeSkupine(0, 0, 3, false);
    case MistoVListe::Zadni: return VeSkupine(0, 1, 3, false);
    case MistoVListe::AR: return VeSkupine(0, 2, 3, false);
    case MistoVListe::Nastaveni: return VeSkupine(0, 0, 2, true);
    case MistoVListe::Pauza: return VeSkupine(0, 1, 2, true);
    case MistoVListe::Reset: return VeSkupine(1, 0, 3, false);
    case MistoVListe::NoveAuto: return VeSkupine(1, 1, 3, false);
    case MistoVListe::ZnicAuto: return VeSkupine(1, 2, 3, false);
    case MistoVListe::Objekty: return VeSkupine(1, 0, 2, true);
    case MistoVListe::Ulozit: return VeSkupine(1, 1, 2, true);
  }
  // Reached just for a value outside the cases above, and gives the same spot as Ridic. With no
  // default in the switch, a compiler can warn about an enumerator that was not given a place.
  return VeSkupine(0, 0, 1, false);
}

eng::Button& IkonoveTlacitko(eng::World& w, eng::SceneObject& parent, const std::string& name, Ikona ikona,
                             const Texty& label, const Layout& layout, ButtonStyl styl) {
  eng::Button& b = MakeButton(w, parent, name, label, layout, styl);
  const eng::Color barva = styl == ButtonStyl::Hlavni ? UiBarvy::TextTmavy() : UiBarvy::Text();
  // The icon in the upper part, the label in a strip along the bottom.
  eng::SceneObject& o = w.CreateObject("Ikona", &b.Owner());
  // In a button 150 high the icon covers 12 to 90 units from the top and the label 94 to 142, so
  // they stay 4 units apart. A lower button would make them overlap.
  Place(o, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -12}, {78, 78}});
  auto& obrazek = o.AddComponent<eng::RawImage>();
  obrazek.texture = TexturaIkony(ikona);
  obrazek.color = barva;
  // Taps on the icon pass through to the button.
  obrazek.raycastTarget = false;
  if (eng::Transform* t = b.GetTransform().Find("Text")) {
    Place(t->Owner(), {{0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {-12, 48}});
    if (eng::Text* text = t->Owner().GetComponent<eng::Text>()) {
      text->fontSize = 36;
      text->bestFitMinSize = 26;
    }
  }
  return b;
}

// The callbacks hold their Refs by value and test them on each tap, so a button that outlives
// Ovladani or PanelManager does nothing.
void PostavHorniListu(eng::World& w, eng::SceneObject& hlavni, eng::Ref<Ovladani> ov, eng::Ref<PanelManager> pm) {
  eng::SceneObject& horni = w.CreateObject("Horni", &hlavni);
  Place(horni, Layout::Fill());
  // The groups' grounds first, under their buttons.
  const eng::Color podklad{0.07f, 0.09f, 0.16f, 0.62f};
  MakeImage(w, horni, "Pohledy", podklad, Skupina(0, 3, false));
  MakeImage(w, horni, "Hra", podklad, Skupina(0, 2, true));
  MakeImage(w, horni, "Auto", podklad, Skupina(1, 3, false));
  MakeImage(w, horni, "Rozlozeni", podklad, Skupina(1, 2, true));

  eng::Button& ridic = Tlacitko(w, horni, "Ridic", Ikona::Ridic, kRidic, MistoVListe::Ridic, ButtonStyl::Tlumeny, [ov] {
    if (ov) ov->PohledRidice();
  });
  eng::Button& zadni = Tlacitko(w, horni, "Zadni", Ikona::Zadni, kZadni, MistoVListe::Zadni, ButtonStyl::Tlumeny, [ov] {
    if (ov) ov->PohledZadni();
  });
  eng::Button& ar = Tlacitko(w, horni, "AR", Ikona::AR, kAR, MistoVListe::AR, ButtonStyl::Tlumeny, [ov] {
    if (ov) ov->PohledAR();
  });
  eng::Button& nastaveni =
      Tlacitko(w, horni, "Nastaveni", Ikona::Nastaveni, kNastaveni, MistoVListe::Nastaveni, ButtonStyl::Vedlejsi, [pm] {
        if (pm) pm->ZobrazPanel(std::string(kNastaveniPanel));
      });
  eng::Button& reset =
      Tlacitko(w, horni, "Reset", Ikona::Reset, kReset, MistoVListe::Reset, ButtonStyl::Vedlejsi, [ov] {
        if (ov) ov->ResetAuto();
      });
  eng::Button& nove =
      Tlacitko(w, horni, "NoveAuto", Ikona::NoveAuto, kNoveAuto, MistoVListe::NoveAuto, ButtonStyl::Hlavni, [ov] {
        if (ov) ov->NoveAuto();
      });
  eng::Button& znic =
      Tlacitko(w, horni, "ZnicAuto", Ikona::Znic, kZnicAuto, MistoVListe::ZnicAuto, ButtonStyl::Nebezpeci, [ov] {
        if (ov) ov->ZnicAuto();
      });
  // Dimmed while there is no car to act on.
  horni.AddComponent<TlacitkaAuta>().tlacitka = {eng::Ref<eng::Selectable>(ridic), eng::Ref<eng::Selectable>(zadni),
                                                 eng::Ref<eng::Selectable>(reset), eng::Ref<eng::Selectable>(znic)};
  auto& stav = horni.AddComponent<StavHorniListy>();
  stav.ridic = Pohled(w, ridic);
  stav.zadni = Pohled(w, zadni);
  stav.ar = Pohled(w, ar);
  // The three view buttons are listed here as well as in the view fields: the view decides their
  // colour, and their being tappable decides how faded they are.
  for (eng::Button* b : {&ridic, &zadni, &ar, &nastaveni, &reset, &nove, &znic}) stav.popisy.push_back(Popisy(*b));
}

// 166 + 14 = 180 units, one row of groups with the space above it.
float UsporaListyNaSirku() { return kVyskaSkupiny + kMeziRadky; }

// Moves nothing itself: it returns paths with target positions, worked out from the upright
// layout, so asking twice gives the same answer and not a double shift. Reset, for example, goes
// from (28, -218) to (28 + 558, -218 + 180) = (586, -38), level with the upper row's buttons. The
// paths must match the objects' names; the last two lie outside "Horni".
std::vector<std::pair<std::string, eng::Vec2>> HorniListaNaSirku() {
  std::vector<std::pair<std::string, eng::Vec2>> out;
  const float nahoru = UsporaListyNaSirku();
  auto posun = [&](const std::string& cesta, const Layout& l, float dx) {
    out.emplace_back(cesta, eng::Vec2{l.position.x + dx, l.position.y + nahoru});
  };
  posun("Horni/Auto", Skupina(1, 3, false), kPosunVlevo);
  posun("Horni/Reset", MistoTlacitka(MistoVListe::Reset), kPosunVlevo);
  posun("Horni/NoveAuto", MistoTlacitka(MistoVListe::NoveAuto), kPosunVlevo);
  posun("Horni/ZnicAuto", MistoTlacitka(MistoVListe::ZnicAuto), kPosunVlevo);
  posun("Horni/Rozlozeni", Skupina(1, 2, true), kPosunVpravo);
  posun("ObjektyTlacitko", MistoTlacitka(MistoVListe::Objekty), kPosunVpravo);
  posun("UlozitTlacitko", MistoTlacitka(MistoVListe::Ulozit), kPosunVpravo);
  return out;
}

void StavHorniListy::Update() {
  // The view: a car camera switched on, else the phone's own (AR) view.
  auto zapnuta = [this](const char* tag) {
    const eng::SceneObject* o = GetWorld().FindWithTag(tag);
    const eng::Camera* cam = o != nullptr ? o->GetComponent<eng::Camera>() : nullptr;
    return cam != nullptr && cam->Enabled();
  };
  // The driver's camera is asked first and wins if both are on. A camera that is missing or
  // disabled counts as off, so with no car the view is AR.
  const Zobrazeni ted = zapnuta("KameraRidic")   ? Zobrazeni::Ridic
                        : zapnuta("KameraZadni") ? Zobrazeni::Zadni
                                                 : Zobrazeni::AR;
  if (ted != aktivni_) {
    aktivni_ = ted;
    const std::pair<Pohled*, Zobrazeni> pohledy[] = {
        {&ridic, Zobrazeni::Ridic}, {&zadni, Zobrazeni::Zadni}, {&ar, Zobrazeni::AR}};
    for (auto [p, z] : pohledy) {
      const bool zapnuto = z == aktivni_;
      // The view on: a light face with dark marks and a bar under it.
      if (eng::Image* plocha = p->plocha.Get()) plocha->color = zapnuto ? UiBarvy::Zvyrazneni() : UiBarvy::Tlumena();
      if (eng::Image* znacka = p->znacka.Get()) znacka->Owner().SetActive(zapnuto);
      const eng::Color znak = zapnuto ? UiBarvy::TextTmavy() : UiBarvy::Text();
      // Sets red, green and blue and keeps the alpha, which belongs to the fading loop below. That
      // loop writes on a change alone, so overwriting the alpha here would undo a fade that would
      // not be put back until the button's state changed again.
      if (eng::RawImage* ikona = p->ikona.Get()) ikona->color = {znak.r, znak.g, znak.b, ikona->color.a};
      if (eng::Text* text = p->text.Get()) text->color = {znak.r, znak.g, znak.b, text->color.a};
    }
  }
  // A button that takes no taps shows its icon and label faded, like its face.
  dimmed_.resize(popisy.size(), false);
  for (size_t i = 0; i < popisy.size(); ++i) {
    const eng::Selectable* s = popisy[i].tlacitko.Get();
    const bool ztlumit = s != nullptr && !s->Interactable();
    // New entries in dimmed_ start as false, matching icons at full alpha: a button that is off
    // from the start is faded in the first Update, and one that is on is left alone. An empty Ref
    // counts as not dimmed.
    if (ztlumit == dimmed_[i]) continue;
    dimmed_[i] = ztlumit;
    const float alfa = ztlumit ? 0.4f : 1.0f;
    if (eng::RawImage* ikona = popisy[i].ikona.Get()) ikona->color.a = alfa;
    if (eng::Text* text = popisy[i].text.Get()) text->color.a = alfa;
  }
}

}  // namespace tabletop::content
