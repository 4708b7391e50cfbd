#include "content/SandboxObjekty.h"

#include <algorithm>
#include <memory>

#include "ar/AR_Instance.h"
#include "ar/AR_LightEstimation.h"
#include "ar/AR_Menu.h"
#include "ar/AR_ObjektPanel.h"
#include "ar/AR_System.h"
#include "content/KvalitaObsah.h"
#include "content/PodkladTextu.h"
#include "content/Reklamy.h"
#include "content/SandboxHorniLista.h"
#include "content/SandboxRozlozeniSeznamu.h"
#include "content/SandboxSablonyObjektu.h"
#include "content/SandboxScene.h"
#include "content/SandboxUpravy.h"
#include "content/SceneNames.h"
#include "content/UiKit.h"
#include "game/EnemakSablona.h"
#include "game/EngineObjekt.h"
#include "game/EngineUlozNacti.h"
#include "game/TlacitkoUlozNacti.h"
#include "gui/DialogManager.h"
#include "gui/GUIOkraje.h"
#include "gui/GUIToggleNastaveni.h"
#include "localisation/GUILokalizaceManager.h"
#include "localisation/GUILokalizaceText.h"
#include "navmesh/NavMesh_Manager.h"
#include "platform/ar/ArCameraManager.h"
#include "platform/core/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/Light.h"
#include "platform/render/Thumbnails.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "touch/ObjektTouchCollider.h"
#include "touch/ObjektTouchManager.h"
#include "touch/ObjektTouchPanel.h"

namespace tabletop::content {
namespace {

// ---- words ---------------------------------------------------------------------------------
//                      EN, SK, CZ, CN, SP, PT, JP, RU
const std::vector<NazevObjektu>& Nazvy() {
  static const std::vector<NazevObjektu> nazvy{
      {"RampaNizka",
       {"Low ramp", "Nízka rampa", "Nízká rampa", "低坡道", "Rampa baja", "Rampa baixa", "低いスロープ",
        "Низкая горка"}},
      {"RampaStrma",
       {"Steep ramp", "Strmá rampa", "Strmá rampa", "陡坡道", "Rampa empinada", "Rampa íngreme", "急なスロープ",
        "Крутая горка"}},
      {"Plosina", {"Platform", "Plošina", "Plošina", "平台", "Plataforma", "Plataforma", "台", "Платформа"}},
      {"Kostka", {"Block", "Kocka", "Kostka", "方块", "Bloque", "Bloco", "ブロック", "Кубик"}},
      {"Zed", {"Wall", "Stena", "Zeď", "墙", "Muro", "Muro", "壁", "Стена"}},
      {"Kuzel", {"Cone", "Kužeľ", "Kužel", "路锥", "Cono", "Cone", "コーン", "Конус"}},
      {"Sud", {"Barrel", "Sud", "Sud", "桶", "Barril", "Barril", "たる", "Бочка"}},
      {"Mic", {"Ball", "Lopta", "Míč", "球", "Pelota", "Bola", "ボール", "Мяч"}},
      {"Brana",
       {"Race gate", "Závodná brána", "Závodní brána", "计时门", "Meta", "Pórtico", "レースゲート", "Ворота гонки"}},
      {"Enemak", {"Chaser", "Lovec", "Lovec", "追击者", "Perseguidor", "Perseguidor", "追っ手", "Охотник"}},
      {"Mazlicek", {"Pet", "Miláčik", "Mazlíček", "宠物", "Mascota", "Mascote", "ペット", "Питомец"}},
      // The premium objects, unlocked by a rewarded advert (or with adverts switched off).
      {"Smycka", {"Loop", "Slučka", "Smyčka", "环形轨道", "Rizo", "Looping", "ループ", "Петля"}},
      {"OhnivySkok",
       {"Ring of fire", "Ohnivý kruh", "Ohnivý kruh", "火圈", "Aro de fuego", "Anel de fogo", "火の輪",
        "Огненное кольцо"}},
  };
  return nazvy;
}

const Texty kObjekty{"Objects", "Objekty", "Objekty", "物体", "Objetos", "Objetos", "アイテム", "Объекты"};
const Texty kUlozit{"Save", "Uložiť", "Uložit", "保存", "Guardar", "Salvar", "保存", "Сохранить"};
const Texty kNacist{"Load", "Načítať", "Načíst", "读取", "Cargar", "Carregar", "読み込む", "Загрузить"};
const Texty kUlozeneSceny{"Saved layouts",     "Uložené scény", "Uložené scény",      "已保存的布局",
                          "Escenas guardadas", "Cenas salvas",  "保存したレイアウト", "Сохранённые сцены"};
const Texty kNazevSceny{"Name of the layout",  "Názov scény",  "Název scény",  "布局名称",
                        "Nombre de la escena", "Nome da cena", "レイアウト名", "Название сцены"};
const Texty kMojeTrat{"My track",    "Moja trať",   "Moje trať",  "我的赛道",
                      "Mi circuito", "Minha pista", "マイコース", "Моя трасса"};
const Texty kZavrit{"Close", "Zavrieť", "Zavřít", "关闭", "Cerrar", "Fechar", "閉じる", "Закрыть"};
const Texty kZpet{"Back", "Späť", "Zpět", "返回", "Atrás", "Voltar", "戻る", "Назад"};
const Texty kUmistiObjekt{"Tap the floor to place the object",    "Ťukni na podlahu a polož objekt",
                          "Ťukni na podlahu a polož objekt",      "点击地面放置物体",
                          "Toca el suelo para colocar el objeto", "Toque no chão para colocar o objeto",
                          "床をタップしてオブジェクトを置こう",   "Нажми на пол, чтобы поставить объект"};
const Texty kZrusit{"Cancel", "Zrušiť", "Zrušit", "取消", "Cancelar", "Cancelar", "キャンセル", "Отмена"};
const Texty kNejdrivAuto{"Place your car first", "Najprv polož auto",       "Nejdřív polož auto",
                         "请先放置车",           "Primero coloca el coche", "Primeiro coloque o carro",
                         "先に車を置こう",       "Сначала поставь машину"};
const Texty kPosun{"Move", "Posuň", "Posuň", "移动", "Mover", "Mover", "移動", "Двигать"};
const Texty kRotace{"Turn", "Otoč", "Otoč", "旋转", "Girar", "Girar", "回転", "Повернуть"};
const Texty kVelikost{"Size", "Veľkosť", "Velikost", "大小", "Tamaño", "Tamanho", "サイズ", "Размер"};
const Texty kSnap{"Snap", "Prichyť", "Přichyť", "吸附", "Encajar", "Encaixar", "吸着", "Магнит"};
const Texty kPotvrdit{"OK", "OK", "OK", "确定", "OK", "OK", "OK", "OK"};
const Texty kSmazat{"Delete", "Zmazať", "Smazat", "删除", "Borrar", "Apagar", "削除", "Удалить"};
const Texty kVetsi = StejneTexty("+");
const Texty kMensi = StejneTexty("−");
const Texty kDynamicky{"Physics", "Fyzika", "Fyzika", "物理", "Física", "Física", "物理", "Физика"};
const Texty kDolu{"Drop", "Pusti", "Pusť", "放下", "Soltar", "Soltar", "落とす", "Уронить"};
const Texty kNahoru{"Lift", "Zdvihni", "Zvedni", "抬起", "Levantar", "Levantar", "持ち上げる", "Поднять"};
const Texty kOtoceni{"Turn the layout", "Otočenie scény", "Otočení scény",    "旋转布局",
                     "Girar la escena", "Girar a cena",   "レイアウトを回転", "Поворот сцены"};
const Texty kPolozSem{"Place here",   "Polož sem",    "Polož sem",  "放在这里",
                      "Colocar aquí", "Colocar aqui", "ここに置く", "Поставить здесь"};
const Texty kRekord{"RECORD", "REKORD", "REKORD", "纪录", "RÉCORD", "RECORDE", "レコード", "РЕКОРД"};
const Texty kSoucasny{"CURRENT", "AKTUÁLNE", "AKTUÁLNÍ", "当前", "ACTUAL", "ATUAL", "現在", "ТЕКУЩИЙ"};
const Texty kARRezim{"AR mode", "Režim AR", "Režim AR", "AR 模式", "Modo AR", "Modo AR", "ARモード", "Режим AR"};
const Texty kOcclusion{"Occlusion", "Zakrývanie", "Zakrývání",      "遮挡",
                       "Oclusión",  "Oclusão",    "オクルージョン", "Окклюзия"};

eng::SceneObject& Vrstva(eng::World& w, eng::SceneObject& parent, const std::string& name) {
  eng::SceneObject& o = w.CreateObject(name, &parent);
  Place(o, Layout::Fill());
  return o;
}

// A layout at the parent's top-right corner.
Layout VpravoNahore(eng::Vec2 pozice, eng::Vec2 velikost) { return {{1, 1}, {1, 1}, {1, 1}, pozice, velikost}; }
// A layout whose top-left corner is `pozice` from the parent's top-left corner.
Layout VlevoNahore(eng::Vec2 pozice, eng::Vec2 velikost) { return {{0, 1}, {0, 1}, {0, 1}, pozice, velikost}; }

// ---- the object panel ----------------------------------------------------------------------

bool JePremiovy(const std::string& nazev) { return nazev == "Smycka" || nazev == "OhnivySkok"; }

// The "Objekty" panel: a transparent layer (taps outside the card reach the AR view) with a
// strip along the screen's bottom edge, clear of the table in the view's centre: a header row
// (the title, the reward button, a close button) over the object list "Oblast/Seznam": a tile
// per object (two rows in portrait, one in landscape: RozlozeniSeznamu), each with a picture of
// the object rendered from its template and its name under it (the premium ones covered).
struct ObjektyPanel {
  eng::SceneObject* panel = nullptr;
  eng::RectTransform* karta = nullptr;
  eng::Button* zavrit = nullptr;
  eng::RectTransform* seznam = nullptr;
  std::vector<eng::Ref<eng::SceneObject>> premiumSchovej;
};

constexpr float kKartaDole = 10;       // the strip's bottom edge above the screen's bottom, when open
constexpr float kHlavicka = 124;       // the strip's header
constexpr int kVelikostObrazku = 128;  // pixels of each object's picture

// The tile's picture: the object's template seen from behind and above, the way it stands once
// placed, on a light square; the name moves to a band under it.
void PridejObrazek(eng::World& w, eng::Button& dlazdice, const eng::SceneObject* sablona, const std::string& nazev) {
  if (eng::Transform* t = dlazdice.GetTransform().Find("Text")) {
    Place(t->Owner(), {{0, 0}, {1, 0}, {0.5f, 0}, {0, 6}, {-6, 72}});
    if (eng::Text* text = t->Owner().GetComponent<eng::Text>()) {
      text->fontSize = 30;
      text->bestFitMinSize = 18;  // long names shrink rather than break
    }
  }
  const Layout misto{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -8}, {116, 116}};
  MakeImage(w, dlazdice.Owner(), "Pod Obrazkem", {0.86f, 0.89f, 0.95f, 0.92f}, misto);
  if (sablona == nullptr) return;
  eng::SceneObject& o = w.CreateObject("Obrazek", &dlazdice.Owner());
  Place(o, misto);
  eng::RawImage& obrazek = o.AddComponent<eng::RawImage>();
  obrazek.raycastTarget = false;
  obrazek.texture = w.Service<eng::Thumbnails>().Request(nazev, *sablona, kVelikostObrazku);
}

ObjektyPanel PostavObjektyPanel(eng::World& w, eng::SceneObject& ui, AR_ObjektPanel& objektPanel,
                                AR_Instance& placerAut, AR_Instance& placerObjektu, eng::Text& vyzva) {
  ObjektyPanel p;
  p.panel = &Vrstva(w, ui, kObjektyPanel);
  p.panel->AddComponent<GUIOkraje>();  // on a TV the strip keeps clear of the cut-off edges
  eng::SceneObject& karta = MakeCard(w, *p.panel, "Karta", {{0, 0}, {1, 0}, {0.5f, 0}, {0, kKartaDole}, {-20, 600}});
  p.karta = karta.GetComponent<eng::RectTransform>();
  // Two rows of tiles on a portrait screen, one on a landscape one; sized by its rows.
  RozlozeniSeznamu& rozlozeni = karta.AddComponent<RozlozeniSeznamu>();
  rozlozeni.karta = eng::Ref<eng::RectTransform>(*p.karta);
  rozlozeni.hlavicka = kHlavicka;
  MakeLabel(w, karta, "Nadpis", kObjekty, {{0, 1}, {0, 1}, {0, 1}, {28, -12}, {300, 100}}, UiPismo::kTlacitko,
            UiBarvy::Text(), eng::TextAnchor::MiddleLeft);
  // The list's area under the header; the list fills it (the reward button sits in the header).
  eng::SceneObject& oblast = w.CreateObject("Oblast", &karta);
  eng::RectTransform& oblastRt = Place(oblast, Layout::Fill());
  oblastRt.SetOffsetMin({6, 14});
  oblastRt.SetOffsetMax({-6, -kHlavicka});
  eng::SceneObject& seznam = w.CreateObject("Seznam", &oblast);
  p.seznam = &Place(seznam, Layout::Fill());
  std::vector<eng::Button*> premiove;

  eng::Ref<AR_ObjektPanel> panelRef(objektPanel);
  eng::Ref<AR_Instance> autaRef(placerAut);
  eng::Ref<AR_Instance> objektyRef(placerObjektu);
  eng::Ref<eng::Text> vyzvaRef(vyzva);
  for (size_t i = 0; i < Nazvy().size(); ++i) {
    const NazevObjektu& n = Nazvy()[i];
    eng::Button& b = MakeButton(w, seznam, n.sablona, n.texty,
                                rozlozeni.MistoDlazdice(static_cast<int>(i), rozlozeni.Sloupce(false)),
                                std::string(n.sablona) == "Enemak" ? ButtonStyl::Nebezpeci : ButtonStyl::Tlumeny);
    rozlozeni.dlazdice.emplace_back(*b.Owner().GetComponent<eng::RectTransform>());
    std::string nazev = n.sablona;
    const int polozka = placerObjektu.VratObjekt(nazev);
    const AR_Instance::Objekt* o = polozka >= 0 ? &placerObjektu.objekt[static_cast<size_t>(polozka)] : nullptr;
    const eng::Transform* sablona = o != nullptr && !o->objekt.empty() ? o->objekt[0].Get() : nullptr;
    PridejObrazek(w, b, sablona != nullptr ? &sablona->Owner() : nullptr, nazev);
    if (JePremiovy(nazev)) premiove.push_back(&b);
    const Texty& texty = n.texty;
    b.onClick.AddListener([panelRef, autaRef, objektyRef, vyzvaRef, nazev, &texty] {
      AR_ObjektPanel* op = panelRef.Get();
      if (op == nullptr) return;
      // A car waiting for its tap would take the same tap: one thing at a time.
      if (AR_Instance* auta = autaRef.Get(); auta != nullptr && auta->CekajiciPozadavky() > 0) {
        if (DialogManager* d = DialogManager::instance.Get()) d->ZobrazDialog(Preklad(kNejdrivAuto), 2.5f);
        return;
      }
      // So would an object still waiting to be placed (a request cannot be taken back): the
      // player places that one first, and two picks never land on one spot.
      if (AR_Instance* objekty = objektyRef.Get(); objekty != nullptr && objekty->CekajiciPozadavky() > 0) {
        if (DialogManager* d = DialogManager::instance.Get()) d->ZobrazDialog(Preklad(kUmistiObjekt), 2.5f);
        if (op->Otevreno()) op->ProvedOtevriZavriPanel();
        return;
      }
      // The prompt names what the tap will place.
      if (eng::Text* t = vyzvaRef.Get()) t->text = Preklad(texty) + "\n" + Preklad(kUmistiObjekt);
      op->ProvedInstanci(nazev);
    });
  }
  rozlozeni.Rozloz(false);
  p.premiumSchovej = PostavOdmenu(w, oblast, premiove).schovej;
  // The reward button stands up in the header, between the title and the close button.
  if (eng::Transform* odemknout = oblast.GetTransform().Find("Odemknout"))
    Place(odemknout->Owner(), {{0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {10, 12}, {430, 100}});
  p.zavrit =
      &MakeButton(w, karta, "Zavrit", kZavrit, {{1, 1}, {1, 1}, {1, 1}, {-16, -12}, {250, 100}}, ButtonStyl::Tlumeny);
  VelikostPopisku(*p.zavrit, UiPismo::kPopisek);
  p.zavrit->onClick.AddListener([panelRef] {
    if (AR_ObjektPanel* op = panelRef.Get(); op != nullptr && op->Otevreno()) op->ProvedOtevriZavriPanel();
  });
  return p;
}

// The opening and closing of the object panel as AR_ObjektPanel plays them: "Otevri" shows the
// "Objekty" panel (only over the introduction or the main panel: a settings or save screen the
// player opened is never taken away) and slides its strip up; "Zavri" returns to the main
// panel. Each acts once when its state is entered (Play samples the state at once).
void NastavAnimaci(eng::Animator& animator, PanelManager& panely, const ObjektyPanel& p) {
  auto vstup = std::make_shared<int>(0);  // the state whose entry action ran: 1 open, 2 close
  eng::Ref<PanelManager> pm(panely);
  eng::Ref<eng::SceneObject> panel(*p.panel);
  eng::Ref<eng::RectTransform> karta(*p.karta);

  eng::AnimatorState zavreno{"Zavreno"};
  eng::AnimatorState otevri{"Otevri"};
  otevri.length = 0.3f;
  otevri.sample = [vstup, pm, panel, karta](eng::SceneObject&, float t) {
    if (*vstup != 1) {
      *vstup = 1;
      PanelManager* m = pm.Get();
      const PanelManager::Panely* soucasny = m != nullptr ? m->SoucasnyPanel() : nullptr;
      const std::string jmeno = soucasny != nullptr ? soucasny->JmenoPanelu() : std::string();
      if (m != nullptr && panel && (jmeno.empty() || jmeno == "Uvod" || jmeno == kHlavniPanel))
        m->ZobrazPanel(panel.Get());
    }
    float u = 1 - (1 - t) * (1 - t);  // eases out
    // From below the screen's edge, however tall the strip is laid out.
    if (eng::RectTransform* k = karta.Get())
      k->SetAnchoredPosition({0, kKartaDole - (1 - u) * (k->SizeDelta().y + 40)});
  };
  eng::AnimatorState zavri{"Zavri"};
  zavri.length = 0.2f;
  zavri.sample = [vstup, pm, panel](eng::SceneObject&, float) {
    if (*vstup == 2) return;
    *vstup = 2;
    PanelManager* m = pm.Get();
    const PanelManager::Panely* soucasny = m != nullptr ? m->SoucasnyPanel() : nullptr;
    if (soucasny != nullptr && soucasny->panel.Get() == panel.Get()) m->ZobrazPanel(std::string(kHlavniPanel));
  };
  animator.useUnscaledTime = true;
  animator.layers.resize(1);
  animator.layers[0].states = {zavreno, otevri, zavri};
}

// ---- the manipulation panel ------------------------------------------------------------------

// The template of the floating panel of a selected object: three rows of three buttons hanging
// below the object's screen point (the pivot lies above the panel's top edge). The gestures
// start on pointer down; the rest act on click.
eng::SceneObject& PostavPanelSablonu(eng::World& w, eng::SceneObject& ui) {
  eng::SceneObject& sablona = w.CreateObject("Objekt Panel", &ui);
  sablona.SetActive(false);
  // Buttons tall enough for a line of button text and wide enough for each language's word.
  const eng::Vec2 tlacitko{200, 120};
  const float mezera = 8, okraj = 12;
  const eng::Vec2 velikost{3 * tlacitko.x + 2 * mezera + 2 * okraj, 3 * tlacitko.y + 2 * mezera + 2 * okraj};
  Place(sablona, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1.35f}, {0, 0}, velikost});
  MakeImage(w, sablona, "Pozadi", {0.07f, 0.09f, 0.16f, 0.78f}, Layout::Fill());
  ObjektTouchPanel& panel = sablona.AddComponent<ObjektTouchPanel>();
  panel.posun.vrstva = eng::layers::Bit(kVrstvaPodlaha);
  panel.velikost.min = 0.5f;
  panel.velikost.max = 3;

  auto misto = [&](int sloupec, int radek) -> Layout {
    return {{0, 1},
            {0, 1},
            {0, 1},
            {okraj + static_cast<float>(sloupec) * (tlacitko.x + mezera),
             -okraj - static_cast<float>(radek) * (tlacitko.y + mezera)},
            tlacitko};
  };
  auto gesto = [&](const char* name, const Texty& label, int sloupec, void (ObjektTouchPanel::*metoda)()) {
    eng::Button& b = MakeButton(w, sablona, name, label, misto(sloupec, 0), ButtonStyl::Hlavni);
    VelikostPopisku(b, UiPismo::kMaly);
    eng::EventTrigger& trigger = b.Owner().AddComponent<eng::EventTrigger>();
    trigger.AddEntry(eng::EventTriggerType::PointerDown)
        .callback.Bind(&panel, [metoda](ObjektTouchPanel& p, eng::BaseEventData&) { (p.*metoda)(); });
    return &b;
  };
  gesto("Posun", kPosun, 0, &ObjektTouchPanel::ProvedPosun);
  gesto("Rotace", kRotace, 1, &ObjektTouchPanel::ProvedRotaci);
  gesto("Velikost", kVelikost, 2, static_cast<void (ObjektTouchPanel::*)()>(&ObjektTouchPanel::ProvedVelikost));
  auto klik = [&](const char* name, const Texty& label, int sloupec, int radek, ButtonStyl styl, auto akce) {
    eng::Button& b = MakeButton(w, sablona, name, label, misto(sloupec, radek), styl);
    VelikostPopisku(b, label.EN.size() == 1 || label.EN == "−" ? UiPismo::kNadpis : UiPismo::kMaly);
    b.onClick.Bind(&panel, akce);
  };
  klik("Vetsi", kVetsi, 0, 1, ButtonStyl::Vedlejsi, [](ObjektTouchPanel& p) { p.ProvedVelikost(0.25f); });
  klik("Mensi", kMensi, 1, 1, ButtonStyl::Vedlejsi, [](ObjektTouchPanel& p) { p.ProvedVelikost(-0.25f); });
  klik("Snap", kSnap, 2, 1, ButtonStyl::Vedlejsi, [](ObjektTouchPanel& p) { p.Snapuj(); });
  klik("Potvrdit", kPotvrdit, 0, 2, ButtonStyl::Tlumeny, [](ObjektTouchPanel& p) { p.ProvedPotvrzeni(); });
  klik("Smazat", kSmazat, 2, 2, ButtonStyl::Nebezpeci, [](ObjektTouchPanel& p) { SmazSNabidkouZpet(p); });
  // OK is the common answer: it takes the first two places of its row.
  if (eng::Transform* ok = sablona.GetTransform().Find("Potvrdit"))
    ok->Owner().GetComponent<eng::RectTransform>()->SetSizeDelta({2 * tlacitko.x + mezera, tlacitko.y});
  panel.velikost.animace.aktivni = true;
  PridejUpravyPanelu(w, sablona, panel);
  return sablona;
}

// ---- save slots ----------------------------------------------------------------------------

// The "Ulozit" panel: the name field and three slot rows ("Slot N": the stored name, then the
// buttons "UlozSlotN" and "NactiSlotN", unique names a scenario can tap), and "Zpet".
struct UlozitPanel {
  eng::SceneObject* panel = nullptr;
  eng::Button* zpet = nullptr;
  eng::InputField* jmeno = nullptr;
};

eng::InputField& PoleJmena(eng::World& w, eng::SceneObject& parent, const Layout& layout) {
  eng::SceneObject& o = w.CreateObject("Jmeno", &parent);
  Place(o, layout);
  eng::Image& pozadi = MakeImage(w, o, "Pozadi", UiBarvy::KartaOkraj(), Layout::Fill());
  pozadi.raycastTarget = true;
  eng::InputField& pole = o.AddComponent<eng::InputField>();
  pole.targetGraphic = eng::Ref<eng::Graphic>(&pozadi);
  eng::Text& placeholder = MakeLabel(w, o, "Placeholder", kNazevSceny, Layout::Fill(24), UiPismo::kPopisek,
                                     UiBarvy::TextTlumeny(), eng::TextAnchor::MiddleLeft);
  eng::Text& text = MakeLabel(w, o, "Text", StejneTexty(""), Layout::Fill(24), UiPismo::kPopisek, UiBarvy::Text(),
                              eng::TextAnchor::MiddleLeft);
  text.supportRichText = false;  // what the player types is shown as typed
  pole.textComponent = eng::Ref<eng::Text>(&text);
  pole.placeholder = eng::Ref<eng::Graphic>(&placeholder);
  pole.SetCharacterLimit(24);
  // A name to start from, so that saving is one tap; the player types over it.
  pole.SetTextWithoutNotify(Preklad(kMojeTrat));
  return pole;
}

UlozitPanel PostavUlozitPanel(eng::World& w, eng::SceneObject& ui, PanelManager& panely) {
  UlozitPanel u;
  u.panel = &MakePanel(w, ui, kUlozitPanel, UiBarvy::Ztmaveni());
  eng::SceneObject& karta = MakeCard(w, *u.panel, "Karta", Layout::Centre({0, 0}, {980, 1200}));
  MakeLabel(w, karta, "Nadpis", kUlozeneSceny, Layout::Top(40, {900, 110}), UiPismo::kNadpis);
  u.jmeno = &PoleJmena(w, karta, Layout::Row(190, 130, 50));
  for (int i = 1; i <= 3; ++i) {
    eng::SceneObject& radek = w.CreateObject("Slot " + std::to_string(i), &karta);
    Place(radek, Layout::Row(360 + static_cast<float>(i - 1) * 200, 170, 40));
    MakeImage(w, radek, "Pozadi", UiBarvy::Tlumena(), Layout::Fill());
    // The stored name at the left, then two buttons wide enough for "Save" and "Load" in
    // every language.
    eng::Text& nazev = MakeLabel(w, radek, "Nazev", StejneTexty(""), {{0, 0}, {0, 1}, {0, 0.5f}, {30, 0}, {290, 0}},
                                 UiPismo::kPopisek, UiBarvy::Text(), eng::TextAnchor::MiddleLeft);
    TlacitkoUlozNacti& slot = radek.AddComponent<TlacitkoUlozNacti>();
    slot.nazevSavu = "Save_" + std::to_string(i);
    slot.text = eng::Ref<eng::Text>(&nazev);
    eng::Button& uloz = MakeButton(w, radek, "UlozSlot" + std::to_string(i), kUlozit,
                                   {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-306, 0}, {270, 130}}, ButtonStyl::Hlavni);
    uloz.onClick.Bind(&slot, [](TlacitkoUlozNacti& s) { s.Uloz(); });
    eng::Button& nacti = MakeButton(w, radek, "NactiSlot" + std::to_string(i), kNacist,
                                    {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {270, 130}}, ButtonStyl::Vedlejsi);
    nacti.onClick.Bind(&slot, [](TlacitkoUlozNacti& s) { s.Nacti(); });
  }
  u.zpet = &MakeButton(w, karta, "Zpet", kZpet, Layout::Bottom(50, {420, 140}), ButtonStyl::Tlumeny);
  eng::Ref<PanelManager> pm(panely);
  u.zpet->onClick.AddListener([pm] {
    if (pm) pm->ZobrazPanel(std::string(kHlavniPanel));
  });
  return u;
}

// ---- the AR switches -----------------------------------------------------------------------

AR_Menu& PostavARMenu(eng::World& w, eng::SceneObject& ui) {
  eng::Transform* t = ui.GetTransform().Find(kNastaveniPanel);
  eng::SceneObject* nastaveni = t != nullptr ? &t->Owner() : nullptr;
  // The component lives on the canvas root so that it starts with the scene.
  AR_Menu& menu = ui.AddComponent<AR_Menu>();
  if (nastaveni == nullptr) {
    eng::Log::Warning("SandboxObjekty: no \"Nastaveni\" panel, the AR switches are left out");
    return menu;
  }
  // Under the graphics card; the space left below it shows the scene through the backdrop.
  const float shora = kKartaGrafikyShora + kVyskaKartyGrafiky + kMezeraKaret;
  eng::SceneObject& karta = MakeCard(w, *nastaveni, "AR Karta", Layout::Top(shora, {960, 330}));
  ToggleParts ar = MakeToggle(w, karta, "AR", kARRezim, Layout::Row(30, 130, 50));
  auto& arNastaveni = ar.toggle->Owner().AddComponent<GUIToggleNastaveni>();
  arNastaveni.klic = AR_System::kKlicARSystem;
  arNastaveni.nastavDefault = false;  // the start-up decides the default
  arNastaveni.toggle = eng::Ref<eng::Toggle>(ar.toggle);
  ar.toggle->onValueChanged.Bind(&arNastaveni, [](GUIToggleNastaveni& t, bool) { t.Proved(); });
  ar.toggle->onValueChanged.Bind(&menu, [](AR_Menu& m, bool on) {
    if (on == AR_System::MamAR()) return;  // the toggle showing the stored state
    if (on) m.ProvedARZapnuti();
    else m.ProvedARVypnuti();
  });
  ToggleParts occlusion = MakeToggle(w, karta, "Occlusion", kOcclusion, Layout::Row(170, 130, 50));
  menu.occlusion.toggle = eng::Ref<eng::Toggle>(occlusion.toggle);
  occlusion.toggle->onValueChanged.Bind(&menu, [](AR_Menu& m, bool) { m.ProvedOcclusionManagerToggle(); });
  return menu;
}

}  // namespace

const std::vector<NazevObjektu>& TabulkaObjektu() { return Nazvy(); }

const std::vector<std::string>& NazvyObjektu() {
  static const std::vector<std::string> nazvy = [] {
    std::vector<std::string> out;
    for (const NazevObjektu& n : Nazvy()) out.push_back(n.sablona);
    return out;
  }();
  return nazvy;
}

bool ZrusUmisteni(AR_Instance& placer, eng::SceneObject* vyzva) {
  if (placer.CekajiciPozadavky() == 0) return false;
  placer.ZrusPozadavky();
  if (vyzva != nullptr) vyzva->SetActive(false);
  return true;
}

namespace {

// The HUD of the race gates: the lap text and its caption translations.
BranaHUD PostavHUDKola(eng::World& w, eng::SceneObject& hlavniPanel) {
  // Under the top bar's right end, clear of the object actions down the left side, on a dark
  // backing (drawn first) so the times read over a white wall or object.
  eng::Image& podklad = MakeImage(w, hlavniPanel, "KoloPodklad", {0.10f, 0.13f, 0.22f, 0.6f},
                                  VpravoNahore({-24, -kSpodekListy - 8}, {340, 110}));
  podklad.SetEnabled(false);
  eng::Text& kolo =
      MakeLabel(w, hlavniPanel, "Kolo", StejneTexty(""), VpravoNahore({-40, -kSpodekListy - 16}, {560, 100}),
                UiPismo::kMaly, UiBarvy::Text(), eng::TextAnchor::UpperRight);
  eng::SceneObject& preklady = w.CreateObject("Preklady Kola", &hlavniPanel);
  preklady.SetActive(false);
  PodkladTextu& pod = podklad.Owner().AddComponent<PodkladTextu>();
  pod.text = eng::Ref<eng::Text>(kolo);
  pod.podklad = eng::Ref<eng::Graphic>(podklad);
  BranaHUD hud;
  hud.text = &kolo;
  hud.rekord = LocalisationOf(MakeLabel(w, preklady, "Rekord", kRekord, Layout::Fill()));
  hud.soucasny = LocalisationOf(MakeLabel(w, preklady, "Soucasny", kSoucasny, Layout::Fill()));
  return hud;
}

// The templates and the chasers' hunting point set.
std::vector<ObjektSablona> PostavSablony(eng::World& w, const BranaHUD& hud, SandboxObjekty& out) {
  eng::SceneObject& sablony = w.CreateObject("Sablony Objektu");
  out.sablony = eng::Ref<eng::SceneObject>(sablony);
  NavMesh_Manager& body = VytvorBodyHonu(w);
  out.bodyHonu = eng::Ref<NavMesh_Manager>(body);
  return PostavSablonyObjektu(w, sablony, hud, body);
}

// The placer with one entry per template.
AR_Instance& PostavPlacerObjektu(eng::World& w, const std::vector<ObjektSablona>& objekty, SandboxObjekty& out) {
  AR_Instance& placer = w.CreateObject("Placer objektu").AddComponent<AR_Instance>();
  placer.predInstanci.umisteni = AR_Instance::PredInstanciNastaveni::UmisteniTyp::Prstem;
  placer.predInstanci.collider.vrstva = eng::layers::Bit(kVrstvaPodlaha);
  for (const ObjektSablona& s : objekty) {
    AR_Instance::Objekt o;
    o.nazev = s.nazev;
    o.objekt.push_back(&s.sablona->GetTransform());
    o.nastaveni.typ = AR_Instance::Objekt::Nastaveni::TypInstance::Collider;
    o.nastaveni.parent = true;  // the objects ride on the floor
    // Turned to the player, then half round: what an object has in front (a ramp's climb, the
    // loop's way in) points away from the player, the way the car is usually driven.
    o.rotace.automaticky = true;
    o.rotace.offset = 180;
    placer.objekt.push_back(o);
  }
  out.placer = eng::Ref<AR_Instance>(placer);
  return placer;
}

// The object panel: the placing prompt, AR_ObjektPanel with the animator that opens and
// closes the "Objekty" panel, and the "Objekty" button on the main panel.
ObjektyPanel PostavPanelObjektu(eng::World& w, eng::SceneObject& ui, eng::SceneObject& hlavniPanel,
                                PanelManager& panely, AR_Instance& placerAut, AR_Instance& placer,
                                SandboxObjekty& out) {
  // The placing prompt: what the next tap on the floor places, and a Cancel that takes the
  // pick back (Back does the same, see ZrusUmisteni). Low on the left, beside the cruise switch
  // and above the steering: clear of the controls and of the table's middle.
  eng::SceneObject& hint = MakeCard(w, ui, "UmistiObjekt", {{0, 0}, {0, 0}, {0, 0}, {40, 540}, {560, 290}});
  eng::Text& vyzva = MakeLabel(w, hint, "Text", kUmistiObjekt, Layout::Top(12, {520, 150}), UiPismo::kPopisek);
  // Written by each pick (in the current language, with the object's name): the label's own
  // translation must not overwrite it when the prompt first shows.
  if (GUILokalizaceText* l = LocalisationOf(vyzva)) l->autoProved = false;
  // It lies over the floor: a tap on the card (not on Cancel) goes through to the floor.
  for (eng::Graphic* g : hint.GetComponentsInChildren<eng::Graphic>(true)) g->raycastTarget = false;
  eng::Button& zrusit = MakeButton(w, hint, "Zrusit", kZrusit, Layout::Bottom(20, {340, 110}), ButtonStyl::Tlumeny);
  eng::Ref<AR_Instance> placerRef(placer);
  eng::Ref<eng::SceneObject> hintRef(hint);
  zrusit.onClick.AddListener([placerRef, hintRef] {
    if (placerRef) ZrusUmisteni(*placerRef, hintRef.Get());
  });
  out.vyzva = hintRef;
  eng::SceneObject& ovladac = w.CreateObject("ObjektPanel", &ui);
  Place(ovladac, Layout::Centre({0, 0}, {0, 0}));
  eng::Animator& animator = ovladac.AddComponent<eng::Animator>();
  AR_ObjektPanel& objektPanel = ovladac.AddComponent<AR_ObjektPanel>();
  ObjektyPanel objektyPanel = PostavObjektyPanel(w, ui, objektPanel, placerAut, placer, vyzva);
  NastavAnimaci(animator, panely, objektyPanel);
  out.seznam = eng::Ref<eng::RectTransform>(objektyPanel.seznam);
  out.premiumSchovej = objektyPanel.premiumSchovej;
  objektPanel.GUI.umistiObjekt = eng::Ref<eng::SceneObject>(hint);
  objektPanel.panelObjektu = {"Otevri", "Zavri", eng::Ref<eng::Animator>(animator)};
  objektPanel.ARInstance = {eng::Ref<AR_Instance>(placer)};
  out.objektPanel = eng::Ref<AR_ObjektPanel>(objektPanel);
  hint.SetActive(false);

  eng::Ref<AR_ObjektPanel> objektPanelRef(objektPanel);
  eng::Button& objektyTlacitko = IkonoveTlacitko(w, hlavniPanel, "ObjektyTlacitko", Ikona::Objekty, kObjekty,
                                                 MistoTlacitka(MistoVListe::Objekty), ButtonStyl::Hlavni);
  objektyTlacitko.onClick.AddListener([objektPanelRef] {
    AR_ObjektPanel* p = objektPanelRef.Get();
    if (p == nullptr) return;
    if (p->Otevreno()) p->ProvedOtevriZavriPanel();  // open but hidden by another screen: start over
    p->ProvedOtevriZavriPanel();
  });
  return objektyPanel;
}

// Touch selection (ObjektTouchManager with the floating panel's template) and the object
// action column (EngineObjekt) at the main panel's left edge.
void PostavVyberObjektu(eng::World& w, eng::SceneObject& ui, eng::SceneObject& hlavniPanel, AR_Instance& placer,
                        const std::vector<ObjektSablona>& objekty, SandboxObjekty& out) {
  eng::SceneObject& panelRodic = Vrstva(w, hlavniPanel, "Panely Objektu");
  eng::SceneObject& panelSablona = PostavPanelSablonu(w, ui);
  PridejMistoPanelu(panelSablona, hlavniPanel);
  // The object actions: a column at the left edge, under the lap text, clear of the car.
  eng::SceneObject& akceLista = w.CreateObject("Akce Objektu", &hlavniPanel);
  Place(akceLista, VlevoNahore({40, -470}, {240, 340}));
  EngineObjekt& akce = w.CreateObject("EngineObjekt").AddComponent<EngineObjekt>();
  akce.zdvih = 0.05f;  // a lift of 5 cm on the table
  out.akce = eng::Ref<EngineObjekt>(akce);
  {
    const eng::Vec2 velikost{240, 100};
    auto radek = [&](const char* name, const Texty& label, int i) -> eng::Button& {
      eng::Button& b = MakeButton(w, akceLista, name, label, VlevoNahore({0, -static_cast<float>(i) * 115}, velikost),
                                  ButtonStyl::Tlumeny);
      VelikostPopisku(b, 44);
      return b;
    };
    eng::Button& dynamicky = radek("Dynamicky", kDynamicky, 0);
    eng::Image& ikonka = MakeImage(w, dynamicky.Owner(), "Aktivni", UiBarvy::Zvyrazneni(),
                                   {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {26, 26}});
    eng::Button& dolu = radek("Dolu", kDolu, 1);
    eng::Button& nahoru = radek("Nahoru", kNahoru, 2);
    dynamicky.onClick.BindMethod(&akce, &EngineObjekt::ProvedDynamicky);
    dolu.onClick.BindMethod(&akce, &EngineObjekt::ProvedPosunDolu);
    nahoru.onClick.BindMethod(&akce, &EngineObjekt::ProvedPosunNahoru);
    akce.UI.dynamikaAktivniIkonka = eng::Ref<eng::SceneObject>(ikonka.Owner());
    akce.UI.dolu = eng::Ref<eng::SceneObject>(dolu.Owner());
    akce.UI.nahoru = eng::Ref<eng::SceneObject>(nahoru.Owner());
  }
  akceLista.SetActive(false);

  eng::SceneObject& managerObjekt = w.CreateObject("ObjektTouchManager");
  managerObjekt.SetActive(false);
  ObjektTouchManager& manager = managerObjekt.AddComponent<ObjektTouchManager>();
  manager.panel.panel = eng::Ref<eng::Transform>(panelSablona.GetTransform());
  manager.panel.parent = eng::Ref<eng::Transform>(panelRodic.GetTransform());
  manager.panel.pouzeJeden = true;
  manager.panel.zobrazeni = eng::layers::Bit(kVrstvaObjekty);
  manager.zobraz = {eng::Ref<eng::SceneObject>(akceLista)};
  manager.metodyZobrazPanel.BindMethod(&akce, &EngineObjekt::NastavDynamickeGUI);
  managerObjekt.SetActive(true);
  out.touchManager = eng::Ref<ObjektTouchManager>(manager);
  {
    std::vector<eng::SceneObject*> sablonyObjektu;
    for (const ObjektSablona& s : objekty) sablonyObjektu.push_back(s.sablona);
    PostavZpet(w, hlavniPanel, sablonyObjektu);
  }
  // The tap that places an object must not also select the object already under it: the
  // selection waits (its panel parent is inactive) while a placement is pending.
  eng::Ref<eng::SceneObject> rodic(panelRodic);
  placer.predInstanci.metoda.AddListener([rodic] {
    if (rodic) rodic->SetActive(false);
  });
  placer.poInstanci.metoda.AddListener([rodic] {
    if (rodic) rodic->SetActive(true);
  });
}

// The save slots ("Ulozit" panel and its button) and EngineUlozNacti with the card that
// places a loaded layout.
UlozitPanel PostavUlozeni(eng::World& w, eng::SceneObject& ui, eng::SceneObject& hlavniPanel, PanelManager& panely,
                          SandboxObjekty& out) {
  UlozitPanel ulozit = PostavUlozitPanel(w, ui, panely);
  eng::Ref<PanelManager> pm(panely);
  eng::Button& ulozitTlacitko = IkonoveTlacitko(w, hlavniPanel, "UlozitTlacitko", Ikona::Ulozit, kUlozit,
                                                MistoTlacitka(MistoVListe::Ulozit), ButtonStyl::Vedlejsi);
  ulozitTlacitko.onClick.AddListener([pm] {
    if (pm) pm->ZobrazPanel(std::string(kUlozitPanel));
  });
  // The card of a loaded layout sits above the view's centre, where the layout is put.
  eng::SceneObject& umisteno = MakeCard(w, hlavniPanel, "Umisteni", Layout::Top(580, {960, 320}));
  SliderParts otoceni = MakeSlider(w, umisteno, "Otoceni", kOtoceni, Layout::Row(10, 170, 50), 0, 360, 0);
  EngineUlozNacti& uloz = w.CreateObject("EngineUlozNacti").AddComponent<EngineUlozNacti>();
  MakeButton(w, umisteno, "PolozSem", kPolozSem, Layout::Bottom(30, {420, 130}), ButtonStyl::Hlavni)
      .onClick.BindMethod(&uloz, &EngineUlozNacti::Umisteno);
  uloz.hlavniPanel = eng::Ref<eng::SceneObject>(hlavniPanel);
  uloz.umistenoPanel = eng::Ref<eng::SceneObject>(umisteno);
  uloz.rotace = eng::Ref<eng::Slider>(otoceni.slider);
  uloz.vrstva = eng::layers::Bit(kVrstvaPodlaha);
  uloz.saveJmeno = eng::Ref<eng::InputField>(ulozit.jmeno);
  umisteno.SetActive(false);
  out.ulozNacti = eng::Ref<EngineUlozNacti>(uloz);
  return ulozit;
}

// The AR switches in the settings and light estimation on the sun.
void PostavARNastaveni(eng::World& w, eng::SceneObject& ui, SandboxObjekty& out) {
  out.arMenu = eng::Ref<AR_Menu>(PostavARMenu(w, ui));
  if (eng::SceneObject* slunce = w.Find("Directional Light")) {
    AR_LightEstimation& odhad = slunce->AddComponent<AR_LightEstimation>();
    odhad.svetlo = eng::Ref<eng::Light>(slunce->GetComponent<eng::Light>());
  } else {
    eng::Log::Warning("SandboxObjekty: no \"Directional Light\", light estimation is left out");
  }
}

}  // namespace

SandboxObjekty PostavObjekty(eng::World& w, eng::SceneObject& ui, eng::SceneObject& hlavniPanel, PanelManager& panely,
                             AR_Instance& placerAut) {
  SandboxObjekty out;
  const BranaHUD hud = PostavHUDKola(w, hlavniPanel);
  const std::vector<ObjektSablona> sablony = PostavSablony(w, hud, out);
  AR_Instance& placer = PostavPlacerObjektu(w, sablony, out);
  const ObjektyPanel objekty = PostavPanelObjektu(w, ui, hlavniPanel, panely, placerAut, placer, out);
  PostavVyberObjektu(w, ui, hlavniPanel, placer, sablony, out);
  const UlozitPanel ulozit = PostavUlozeni(w, ui, hlavniPanel, panely, out);
  PostavARNastaveni(w, ui, out);

  PanelManager::Panely objektyPolozka;
  objektyPolozka.panel = eng::Ref<eng::SceneObject>(*objekty.panel);
  objektyPolozka.escapeButton = eng::Ref<eng::Button>(objekty.zavrit);
  PanelManager::Panely ulozitPolozka;
  ulozitPolozka.panel = eng::Ref<eng::SceneObject>(*ulozit.panel);
  ulozitPolozka.escapeButton = eng::Ref<eng::Button>(ulozit.zpet);
  out.panely = {objektyPolozka, ulozitPolozka};
  return out;
}

}  // namespace tabletop::content
