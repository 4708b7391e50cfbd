// The sandbox scene as a player meets it: the phone finds the table, one tap places the floor
// and the car, objects are picked in the object panel and placed, selected by touch, moved,
// saved into a slot and loaded back, a chaser wrecks the car, and objects knock when hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "Telefon.h"
#include "TestWorld.h"
#include "ar/AR_Instance.h"
#include "ar/AR_LightEstimation.h"
#include "ar/AR_Nastaveni.h"
#include "ar/AR_ObjektPanel.h"
#include "ar/AR_System.h"
#include "content/Content.h"
#include "content/SandboxHorniLista.h"
#include "content/SandboxObjekty.h"
#include "content/SandboxPauza.h"
#include "content/SandboxScene.h"
#include "content/SceneNames.h"
#include "flow/NactiScenuInit.h"
#include "flow/NactiScenu_V2.h"
#include "game/AutoManager.h"
#include "game/Engine.h"
#include "game/EngineRace.h"
#include "game/EngineUlozNacti.h"
#include "game/Ovladani.h"
#include "gui/DialogManager.h"
#include "gui/DialogOkno.h"
#include "gui/PanelManager.h"
#include "localisation/GUILokalizaceManager.h"
#include "platform/ar/ArCameraManager.h"
#include "platform/ar/ArDevicePath.h"
#include "platform/ar/ArPlatform.h"
#include "platform/ar/ArRig.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"  // before NavAgent.h: its Surface() needs the full type
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/services/Device.h"
#include "platform/services/DeviceProfile.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "touch/ObjektTouchCollider.h"
#include "touch/ObjektTouchManager.h"
#include "touch/ObjektTouchPanel.h"

namespace tabletop::test {
namespace {

const eng::Vec3 kStul{0, 0.45f, 0.3f};  // centre of the coffee table's top, room coordinates

class SandboxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NastavTelefon(w);
    content::RegisterScenes(w);
    w.Scenes().LoadScene(content::kSandboxScene);
    for (int i = 0; i < 10; ++i) tw.Step();
    ASSERT_EQ(w.Scenes().ActiveScene()->Name(), content::kSandboxScene);
  }

  eng::ArPlatform& Ar() { return eng::ArPlatform::Get(w); }
  eng::Camera* Kamera() { return AR_Nastaveni::instance ? AR_Nastaveni::instance->ARKamera() : nullptr; }

  // The room point as the AR camera shows it, in screen pixels.
  eng::Vec2 NaObrazovce(eng::Vec3 mistnost) {
    eng::ArRig* rig = Ar().MainRig();
    eng::Vec3 s = Kamera()->WorldToScreenPoint(rig->SessionToWorldPoint(mistnost));
    return {s.x, s.y};
  }
  eng::Vec2 NaObrazovceSvet(eng::Vec3 svet) {
    eng::Vec3 s = Kamera()->WorldToScreenPoint(svet);
    return {s.x, s.y};
  }
  eng::Vec2 Stred(const eng::SceneObject& o) {
    auto c = o.GetComponent<eng::RectTransform>()->GetWorldCorners();
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
  void Tukni(eng::Vec2 bod) {
    eng::InputSource& in = w.Service<eng::Input>().Source();
    in.TouchDown(0, bod);
    tw.Step();
    in.TouchUp(0, bod);
    tw.Step();
  }
  // The active, interactable controls under `o` (its own left out).
  std::vector<std::string> OvladacePod(eng::SceneObject& o) {
    std::vector<std::string> out;
    auto c = o.GetComponent<eng::RectTransform>()->GetWorldCorners();
    for (eng::Selectable* s : w.FindObjectsOfType<eng::Selectable>()) {
      bool vlastni = false;
      for (const eng::SceneObject* p = &s->Owner(); p != nullptr && !vlastni; p = p->Parent()) vlastni = p == &o;
      if (!s->IsInteractable() || vlastni) continue;
      auto d = s->Owner().GetComponent<eng::RectTransform>()->GetWorldCorners();
      if (std::min(c[2].x, d[2].x) > std::max(c[0].x, d[0].x) && std::min(c[2].y, d[2].y) > std::max(c[0].y, d[0].y))
        out.push_back(s->Owner().Name());
    }
    return out;
  }
  // Taps the active UI object at the path (from the canvas "UI").
  void TukniUI(const std::string& cesta) {
    eng::SceneObject* ui = w.Find("UI");
    ASSERT_NE(ui, nullptr);
    eng::Transform* t = ui->GetTransform().Find(cesta);
    ASSERT_NE(t, nullptr) << cesta;
    ASSERT_TRUE(t->Owner().ActiveInHierarchy()) << cesta;
    Tukni(Stred(t->Owner()));
  }
  std::string Panel() {
    PanelManager* pm = PanelManager::instance.Get();
    PanelManager::Panely* p = pm ? pm->SoucasnyPanel() : nullptr;
    return p ? p->JmenoPanelu() : "<none>";
  }
  // The placed objects (the roots their touch colliders send), in creation order.
  std::vector<eng::Transform*> Objekty() {
    std::vector<eng::Transform*> out;
    for (ObjektTouchCollider* c : w.FindObjectsOfType<ObjektTouchCollider>()) {
      eng::Transform* t = c->PosilanyObjekt();
      if (std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
    }
    return out;
  }
  eng::Transform* Objekt(const std::string& jmeno) {
    for (eng::Transform* t : Objekty())
      if (t->Owner().Name() == jmeno) return t;
    return nullptr;
  }
  AR_Instance* Placer(const std::string& jmeno) {
    eng::SceneObject* o = w.Find(jmeno);
    return o ? o->GetComponent<AR_Instance>() : nullptr;
  }

  // Finds the table, then holds the phone still above it looking down at its centre.
  void NajdiStul() {
    Ar().FollowPath(eng::ArDevicePath::Sweep({0, 0.75f, 0.05f}, kStul, 0.08f, 2.0f, 60));
    for (int i = 0; i < 600 && !AR_Nastaveni::instance->Trackuji(); ++i) tw.Step();
    ASSERT_TRUE(AR_Nastaveni::instance->Trackuji());
    Ar().StopPath();
    eng::Vec3 oko = kStul + eng::Vec3{0, 0.55f, -0.25f};
    Ar().SetDevicePose({oko, eng::Quat::LookRotation(kStul - oko)});
    tw.Step(30);  // the object panel has slid in
  }
  // Floor and car with one tap on the table's centre.
  void PolozPodlahuAAuto() {
    Tukni(NaObrazovce(kStul));
    tw.Step(30);
    ASSERT_NE(w.Find("Podlaha(Clone)"), nullptr);
    ASSERT_TRUE(AutoManager::instance);
  }
  // The floor is 1 m wide and 0.6 m deep: look along its width from its left end at
  // kStul + (x, 0, 0) and reset the car there (it stands with its back to the camera), then let it
  // drop onto the floor and settle on its wheels.
  void ResetZLevehoKonce(float x) {
    eng::Vec3 oko{-0.8f, 0.8f, kStul.z};
    eng::Vec3 cil = kStul + eng::Vec3{x, 0, 0};
    Ar().SetDevicePose({oko, eng::Quat::LookRotation(cil - oko)});
    tw.Step(5);
    TukniUI(std::string(content::kHlavniPanel) + "/Horni/Reset");
    tw.Step(90);
  }
  // Picks the object in the object panel and taps the floor at the room point.
  void Umisti(const std::string& nazev, eng::Vec3 mistnost) {
    if (Panel() != content::kObjektyPanel) TukniUI(std::string(content::kHlavniPanel) + "/ObjektyTlacitko");
    tw.Step(30);  // the card slides in
    ASSERT_EQ(Panel(), content::kObjektyPanel);
    TukniUI(std::string(content::kObjektyPanel) + "/Karta/Oblast/Seznam/" + nazev);
    EXPECT_EQ(Panel(), content::kHlavniPanel) << "picking an object returns to the AR view";
    tw.Step(2);
    Tukni(NaObrazovce(mistnost));
    tw.Step(2);
  }

  eng::test::TestWorld tw;
  eng::World& w = tw.world;
};

TEST_F(SandboxTest, ObjectsArePlacedSelectedMovedSavedAndLoaded) {
  NajdiStul();
  ASSERT_TRUE(content::NazvyObjektu().size() >= 9u);
  AR_ObjektPanel* objektPanel = w.FindObjectOfType<AR_ObjektPanel>();
  ASSERT_NE(objektPanel, nullptr);
  EXPECT_TRUE(objektPanel->Otevreno()) << "the object panel opens when the table is found";
  EXPECT_EQ(Panel(), content::kObjektyPanel);
  TukniUI(std::string(content::kObjektyPanel) + "/Karta/Zavrit");
  EXPECT_EQ(Panel(), content::kHlavniPanel);
  PolozPodlahuAAuto();

  const eng::Vec3 mistoRampy = kStul + eng::Vec3{-0.25f, 0.03f, 0.1f};
  const eng::Vec3 mistoKuzele = kStul + eng::Vec3{0.25f, 0.03f, 0.1f};
  Umisti("RampaNizka", mistoRampy);
  Umisti("Kuzel", mistoKuzele);
  eng::Transform* rampa = Objekt("RampaNizka(Clone)");
  eng::Transform* kuzel = Objekt("Kuzel(Clone)");
  ASSERT_NE(rampa, nullptr);
  ASSERT_NE(kuzel, nullptr);
  EXPECT_EQ(Objekty().size(), 2u) << "each pick places exactly one object";
  eng::SceneObject* podlaha = w.Find("Podlaha(Clone)");
  eng::ArRig* rig = Ar().MainRig();
  const eng::Vec3 vrchPodlahy = podlaha->GetTransform().Position();
  EXPECT_NEAR(kuzel->Position().y, vrchPodlahy.y, 0.005f) << "stands on the floor";
  EXPECT_NEAR(
      eng::Vec3::Distance(kuzel->Position(), rig->SessionToWorldPoint({mistoKuzele.x, vrchPodlahy.y, mistoKuzele.z})),
      0, 0.03f);

  // A tap that places an object on top of another one does not select that one.
  Umisti("Kostka", mistoKuzele);
  EXPECT_EQ(w.FindObjectOfType<ObjektTouchPanel>(), nullptr) << "the placing tap selected nothing";
  ASSERT_NE(Objekt("Kostka(Clone)"), nullptr);
  w.Destroy(&Objekt("Kostka(Clone)")->Owner());
  tw.Step();

  // Select the cone by touch: its panel opens with the object actions.
  tw.Step(2);
  Tukni(NaObrazovceSvet(kuzel->Position() + eng::Vec3{0, 0.03f, 0}));
  tw.Step(2);
  ObjektTouchPanel* panel = w.FindObjectOfType<ObjektTouchPanel>();
  ASSERT_NE(panel, nullptr) << "a tap on the cone selects it";
  EXPECT_EQ(panel->Objekt(), kuzel);
  EXPECT_EQ(ObjektTouchManager::instance->PosledniObjekt(), kuzel);
  EXPECT_TRUE(
      w.Find("UI")->GetTransform().Find(std::string(content::kHlavniPanel) + "/Akce Objektu")->Owner().ActiveSelf());

  // Move it: press the move button, drag the finger to another floor point, lift it.
  tw.Step(30);  // the panel glides under the object
  eng::SceneObject& posun = panel->GetTransform().Find("Posun")->Owner();
  eng::InputSource& in = w.Service<eng::Input>().Source();
  const eng::Vec2 start = Stred(posun);
  const eng::Vec3 cil = rig->SessionToWorldPoint({kStul.x + 0.1f, vrchPodlahy.y, kStul.z - 0.12f});
  const eng::Vec3 predPosunem = kuzel->Position();
  in.TouchDown(0, start);
  tw.Step(2);
  // The object keeps the offset between the finger's first floor point and itself.
  for (int i = 1; i <= 10; ++i) {
    eng::Vec2 bod = start + (NaObrazovceSvet(cil) - NaObrazovceSvet(predPosunem)) * (static_cast<float>(i) / 10.0f);
    in.TouchMove(0, bod);
    tw.Step();
  }
  const eng::Vec2 konec = start + (NaObrazovceSvet(cil) - NaObrazovceSvet(predPosunem));
  in.TouchUp(0, konec);
  tw.Step(2);
  auto podlahaPod = [&](eng::Vec2 bod) {
    auto hit = eng::physics::Raycast(w, Kamera()->ScreenPointToRay(bod), eng::kInfinity,
                                     eng::layers::Bit(content::kVrstvaPodlaha));
    EXPECT_TRUE(hit.has_value());
    return hit ? hit->point : eng::Vec3{};
  };
  const eng::Vec3 ocekavano = predPosunem + (podlahaPod(konec) - podlahaPod(start));
  EXPECT_NEAR(eng::Vec3::Distance(kuzel->Position(), ocekavano), 0, 0.003f) << "moved with the finger";
  EXPECT_GT(eng::Vec3::Distance(kuzel->Position(), predPosunem), 0.1f);
  EXPECT_NEAR(kuzel->Position().y, vrchPodlahy.y, 0.005f) << "still on the floor";
  panel = w.FindObjectOfType<ObjektTouchPanel>();
  ASSERT_NE(panel, nullptr);
  Tukni(Stred(panel->GetTransform().Find("Potvrdit")->Owner()));
  tw.Step(2);
  EXPECT_EQ(w.FindObjectOfType<ObjektTouchPanel>(), nullptr) << "confirmed";

  // Save slot 1 under a typed name.
  const eng::Vec3 rozdil = kuzel->Position() - rampa->Position();
  TukniUI(std::string(content::kHlavniPanel) + "/UlozitTlacitko");
  ASSERT_EQ(Panel(), content::kUlozitPanel);
  eng::InputField* jmeno =
      w.Find("UI")->GetTransform().Find("Ulozit/Karta/Jmeno")->Owner().GetComponent<eng::InputField>();
  jmeno->SetText("<b>Moje</b> trat");
  TukniUI("Ulozit/Karta/Slot 1/UlozSlot1");
  const std::string ulozeno = eng::Prefs(w).GetString("Save_1");
  EXPECT_EQ(ulozeno.rfind("[NAZEV_SAVU]<b>Moje</b> trat[|NAZEV_SAVU]\n", 0), 0u) << ulozeno;
  EXPECT_EQ(EngineUlozNacti::PrectiRadky(ulozeno).size(), 2u);

  // The slot shows the name as typed (not as markup) when the panel opens again.
  TukniUI(std::string(content::kHlavniPanel) + "/UlozitTlacitko");
  tw.Step(2);
  eng::Text* popisek =
      w.Find("UI")->GetTransform().Find("Ulozit/Karta/Slot 1/Nazev")->Owner().GetComponent<eng::Text>();
  EXPECT_NE(popisek->text.find("Moje"), std::string::npos);
  EXPECT_EQ(popisek->text.find("<b>"), std::string::npos);

  // The save message opens under the top bar, over the save card, and takes the pointer: a
  // tap on it dismisses it (after its first second) and presses nothing under it.
  tw.StepSeconds(1.1f);
  DialogOkno* zprava = w.FindObjectOfType<DialogOkno>();
  ASSERT_NE(zprava, nullptr);
  Tukni(Stred(zprava->Owner()));
  EXPECT_EQ(Panel(), content::kUlozitPanel) << "the tap hid the message only";
  EXPECT_EQ(eng::Prefs(w).GetString("Save_1"), ulozeno);
  tw.StepSeconds(0.3f);
  // Change the scene, then load the slot: the layout replaces it.
  TukniUI("Ulozit/Karta/Zpet");
  // A second pick while the first still waits for its tap is refused: one tap, one object.
  TukniUI(std::string(content::kHlavniPanel) + "/ObjektyTlacitko");
  tw.Step(30);
  TukniUI(std::string(content::kObjektyPanel) + "/Karta/Oblast/Seznam/Sud");
  TukniUI(std::string(content::kHlavniPanel) + "/ObjektyTlacitko");
  tw.Step(30);
  TukniUI(std::string(content::kObjektyPanel) + "/Karta/Oblast/Seznam/Mic");
  EXPECT_EQ(Panel(), content::kHlavniPanel);
  EXPECT_EQ(Placer("Placer objektu")->CekajiciPozadavky(), 1);
  // Its message goes (it takes the pointer while it shows).
  for (int i = 0; i < 400 && w.FindObjectOfType<DialogOkno>() != nullptr; ++i) tw.Step();
  ASSERT_EQ(w.FindObjectOfType<DialogOkno>(), nullptr);
  Tukni(NaObrazovce(kStul + eng::Vec3{0, 0.03f, 0.2f}));
  tw.Step(2);
  ASSERT_EQ(Objekty().size(), 3u);
  EXPECT_NE(Objekt("Sud(Clone)"), nullptr);
  EXPECT_EQ(Objekt("Mic(Clone)"), nullptr);
  // Load while the barrel is selected: its panel and the object actions go with it.
  tw.Step(2);
  Tukni(NaObrazovceSvet(Objekt("Sud(Clone)")->Position() + eng::Vec3{0, 0.03f, 0}));
  tw.Step(2);
  ASSERT_NE(w.FindObjectOfType<ObjektTouchPanel>(), nullptr) << "the barrel is selected";
  TukniUI(std::string(content::kHlavniPanel) + "/UlozitTlacitko");
  TukniUI("Ulozit/Karta/Slot 1/NactiSlot1");
  EXPECT_EQ(Panel(), content::kHlavniPanel);
  tw.Step(3);
  EXPECT_EQ(w.FindObjectOfType<ObjektTouchPanel>(), nullptr) << "no panel is left over nothing";
  EXPECT_FALSE(
      w.Find("UI")->GetTransform().Find(std::string(content::kHlavniPanel) + "/Akce Objektu")->Owner().ActiveSelf());
  std::vector<eng::Transform*> nahrane = Objekty();
  ASSERT_EQ(nahrane.size(), 2u) << "the slot's two objects and nothing else";
  eng::Transform* novaRampa = Objekt("RampaNizka(Clone)");
  eng::Transform* novyKuzel = Objekt("Kuzel(Clone)");
  ASSERT_NE(novaRampa, nullptr);
  ASSERT_NE(novyKuzel, nullptr);
  TukniUI(std::string(content::kHlavniPanel) + "/Umisteni/PolozSem");
  EXPECT_FALSE(EngineUlozNacti::instance->Umistuji());
  EXPECT_NEAR(eng::Vec3::Distance(novyKuzel->Position() - novaRampa->Position(), rozdil), 0, 0.002f)
      << "the layout keeps the objects' placement to each other";
}

// The buttons that act on the car take no taps while there is no car.
TEST_F(SandboxTest, CarButtonsAreDimmedWhileThereIsNoCar) {
  const std::string horni = std::string(content::kHlavniPanel) + "/Horni/";
  auto aktivni = [&](const char* jmeno) {
    eng::Transform* t = w.Find("UI")->GetTransform().Find(horni + jmeno);
    EXPECT_NE(t, nullptr) << jmeno;
    return t != nullptr && t->Owner().GetComponent<eng::Button>()->IsInteractable();
  };
  NajdiStul();
  TukniUI(std::string(content::kObjektyPanel) + "/Karta/Zavrit");
  tw.Step();
  // The icon and the label fade with the button's face.
  auto alfaIkony = [&](const char* jmeno) {
    eng::Transform* t = w.Find("UI")->GetTransform().Find(horni + jmeno + "/Ikona");
    EXPECT_NE(t, nullptr) << jmeno;
    return t != nullptr ? t->Owner().GetComponent<eng::RawImage>()->color.a : -1.0f;
  };
  for (const char* b : {"Ridic", "Zadni", "Reset", "ZnicAuto"}) {
    EXPECT_FALSE(aktivni(b)) << b << ", no car yet";
    EXPECT_LT(alfaIkony(b), 0.5f) << b;
  }
  EXPECT_TRUE(aktivni("NoveAuto"));
  EXPECT_FLOAT_EQ(alfaIkony("NoveAuto"), 1);
  PolozPodlahuAAuto();
  for (const char* b : {"Ridic", "Zadni", "Reset", "ZnicAuto"}) {
    EXPECT_TRUE(aktivni(b)) << b << ", a car stands";
    EXPECT_FLOAT_EQ(alfaIkony(b), 1) << b;
  }
  TukniUI(horni + "ZnicAuto");
  tw.Step(3);
  EXPECT_FALSE(AutoManager::instance);
  EXPECT_FALSE(aktivni("Reset")) << "the car is gone";
}

// The top bar marks the view shown now, whichever way it was switched on.
TEST_F(SandboxTest, TheTopBarMarksTheViewShown) {
  const std::string horni = std::string(content::kHlavniPanel) + "/Horni/";
  eng::Transform* lista = w.Find("UI")->GetTransform().Find(std::string(content::kHlavniPanel) + "/Horni");
  ASSERT_NE(lista, nullptr);
  content::StavHorniListy* stav = lista->Owner().GetComponent<content::StavHorniListy>();
  ASSERT_NE(stav, nullptr);
  auto oznacen = [&](const char* jmeno) {
    eng::Transform* t = w.Find("UI")->GetTransform().Find(horni + jmeno + "/Aktivni");
    EXPECT_NE(t, nullptr) << jmeno;
    return t != nullptr && t->Owner().ActiveSelf();
  };
  using Z = content::StavHorniListy::Zobrazeni;
  NajdiStul();
  TukniUI(std::string(content::kObjektyPanel) + "/Karta/Zavrit");
  PolozPodlahuAAuto();
  tw.Step();
  EXPECT_EQ(stav->Aktivni(), Z::AR);
  EXPECT_TRUE(oznacen("AR"));
  EXPECT_FALSE(oznacen("Zadni"));
  TukniUI(horni + "Zadni");
  tw.Step();
  EXPECT_EQ(stav->Aktivni(), Z::Zadni);
  EXPECT_TRUE(oznacen("Zadni"));
  EXPECT_FALSE(oznacen("AR"));
  TukniUI(horni + "Ridic");
  tw.Step();
  EXPECT_EQ(stav->Aktivni(), Z::Ridic);
  EXPECT_TRUE(oznacen("Ridic"));
  EXPECT_FALSE(oznacen("Zadni"));
  // A new car starts in the AR view: the mark follows.
  TukniUI(horni + "ZnicAuto");
  tw.Step(3);
  EXPECT_EQ(stav->Aktivni(), Z::AR);
  EXPECT_TRUE(oznacen("AR"));
  EXPECT_FALSE(oznacen("Ridic"));
}

// The top bar: ten buttons in two rows held upright, one row held sideways, none over another
// and all on the screen.
TEST_F(SandboxTest, TheTopBarIsTwoRowsUprightAndOneRowSideways) {
  const std::vector<std::string> tlacitka = {"Horni/Ridic",     "Horni/Zadni",   "Horni/AR",       "Horni/Nastaveni",
                                             "PauzaTlacitko",   "Horni/Reset",   "Horni/NoveAuto", "Horni/ZnicAuto",
                                             "ObjektyTlacitko", "UlozitTlacitko"};
  auto rozlozeni = [&](eng::Vec2 obrazovka) {
    std::vector<std::array<eng::Vec3, 4>> rohy;
    for (const std::string& t : tlacitka) {
      eng::Transform* o = w.Find("UI")->GetTransform().Find(std::string(content::kHlavniPanel) + "/" + t);
      EXPECT_NE(o, nullptr) << t;
      if (o == nullptr) return size_t{0};
      rohy.push_back(o->Owner().GetComponent<eng::RectTransform>()->GetWorldCorners());
      const auto& c = rohy.back();
      EXPECT_GE(c[0].x, 0) << t;
      EXPECT_LE(c[2].x, obrazovka.x) << t;
      EXPECT_LE(c[2].y, obrazovka.y) << t;
    }
    std::vector<int> horni;
    for (size_t i = 0; i < rohy.size(); ++i) {
      const int y = static_cast<int>(rohy[i][2].y + 0.5f);
      if (std::find(horni.begin(), horni.end(), y) == horni.end()) horni.push_back(y);
      for (size_t j = i + 1; j < rohy.size(); ++j) {
        const bool prekryv = std::min(rohy[i][2].x, rohy[j][2].x) > std::max(rohy[i][0].x, rohy[j][0].x) &&
                             std::min(rohy[i][2].y, rohy[j][2].y) > std::max(rohy[i][0].y, rohy[j][0].y);
        EXPECT_FALSE(prekryv) << tlacitka[i] << " over " << tlacitka[j];
      }
    }
    return horni.size();
  };
  EXPECT_EQ(rozlozeni({540, 960}), 2u) << "upright";
  w.Service<eng::Screen>().TurnDevice(eng::ScreenOrientation::LandscapeLeft);
  w.Service<eng::UiSystem>().SetScreenSize({960, 540});
  tw.Step(3);
  EXPECT_EQ(rozlozeni({960, 540}), 1u) << "sideways";
  w.Service<eng::Screen>().TurnDevice(eng::ScreenOrientation::Portrait);
  w.Service<eng::UiSystem>().SetScreenSize({540, 960});
  tw.Step(3);
  EXPECT_EQ(rozlozeni({540, 960}), 2u) << "and back";
}

// A message opens where it covers no control: on the driving screen (sliders, cruise switch,
// top bar) and over the save card (its name field and slot buttons); the prompt of a pending
// pick covers none either.
TEST_F(SandboxTest, MessagesOpenWhereTheyCoverNoControl) {
  auto pod = [&](eng::SceneObject& o) { return OvladacePod(o); };
  auto zakryteOvladace = [&]() {
    DialogOkno* okno = w.FindObjectOfType<DialogOkno>();
    EXPECT_NE(okno, nullptr);
    return okno != nullptr ? pod(okno->Owner()) : std::vector<std::string>{};
  };
  auto jednaZprava = [&]() {
    for (DialogOkno* d : w.FindObjectsOfType<DialogOkno>()) d->Owner().SetActive(false);
    DialogManager::instance->ZobrazDialog("A message", 5);
    tw.StepSeconds(0.6f);  // grown to its full size
  };
  NajdiStul();
  TukniUI(std::string(content::kObjektyPanel) + "/Karta/Zavrit");
  PolozPodlahuAAuto();
  TukniUI(std::string(content::kHlavniPanel) + "/Napoveda/OK");
  tw.Step(2);
  jednaZprava();
  EXPECT_EQ(zakryteOvladace(), std::vector<std::string>{}) << "driving";
  // The prompt of a pending pick, too.
  TukniUI(std::string(content::kHlavniPanel) + "/ObjektyTlacitko");
  tw.Step(30);
  TukniUI(std::string(content::kObjektyPanel) + "/Karta/Oblast/Seznam/Kuzel");
  tw.Step(2);
  eng::Transform* vyzva = w.Find("UI")->GetTransform().Find("UmistiObjekt");
  ASSERT_NE(vyzva, nullptr);
  ASSERT_TRUE(vyzva->Owner().ActiveInHierarchy());
  EXPECT_EQ(pod(vyzva->Owner()), std::vector<std::string>{}) << "the pick's prompt";
  TukniUI("UmistiObjekt/Zrusit");
  TukniUI(std::string(content::kHlavniPanel) + "/UlozitTlacitko");
  ASSERT_EQ(Panel(), content::kUlozitPanel);
  jednaZprava();
  EXPECT_EQ(zakryteOvladace(), std::vector<std::string>{}) << "the save card";
  // A message asked for in the frame the panel changes takes its place on the new panel.
  for (DialogOkno* d : w.FindObjectsOfType<DialogOkno>()) d->Owner().SetActive(false);
  PanelManager::instance->ZobrazPanel(std::string(content::kHlavniPanel));
  DialogManager::instance->ZobrazDialog("A message", 5);
  tw.StepSeconds(0.6f);
  EXPECT_EQ(zakryteOvladace(), std::vector<std::string>{}) << "back on the driving screen";
}

// A card opened while a message shows: the message (which takes the taps on it) moves off the
// card's controls, so a tap on the Load button it covered presses the button, in the message's
// first second too.
TEST_F(SandboxTest, AMessageMovesOffTheControlsOfACardOpenedUnderIt) {
  NajdiStul();
  TukniUI(std::string(content::kObjektyPanel) + "/Karta/Zavrit");
  PolozPodlahuAAuto();
  TukniUI(std::string(content::kHlavniPanel) + "/Napoveda/OK");
  tw.Step(2);
  DialogManager::instance->ZobrazDialog("A message", 2.5f);
  tw.StepSeconds(0.3f);
  DialogOkno* okno = w.FindObjectOfType<DialogOkno>();
  ASSERT_NE(okno, nullptr);
  TukniUI(std::string(content::kHlavniPanel) + "/UlozitTlacitko");
  ASSERT_EQ(Panel(), content::kUlozitPanel);
  tw.Step();
  EXPECT_EQ(OvladacePod(okno->Owner()), std::vector<std::string>{}) << "moved off the save card's controls";
  eng::SceneObject& nacti = w.Find("UI")->GetTransform().Find("Ulozit/Karta/Slot 1/NactiSlot1")->Owner();
  int stisky = 0;
  nacti.GetComponent<eng::Button>()->onClick.AddListener([&] { ++stisky; });
  ASSERT_EQ(okno->GetStav(), DialogOkno::Stav::Zobrazeno);
  Tukni(Stred(nacti));
  EXPECT_EQ(stisky, 1) << "the Load button takes the tap";
  EXPECT_EQ(okno->GetStav(), DialogOkno::Stav::Zobrazeno) << "in the message's first second";
  // A window moved once stays where it went while nothing comes under it.
  const eng::Vec2 kde = okno->Owner().GetComponent<eng::RectTransform>()->AnchoredPosition();
  tw.Step(10);
  EXPECT_EQ(okno->Owner().GetComponent<eng::RectTransform>()->AnchoredPosition(), kde);
}

TEST_F(SandboxTest, AChaserWrecksTheCarAndANewCarIsRequested) {
  NajdiStul();
  TukniUI(std::string(content::kObjektyPanel) + "/Karta/Zavrit");
  PolozPodlahuAAuto();
  eng::SceneObject* auto_ = &AutoManager::instance->Owner();
  eng::Ref<eng::SceneObject> autoRef(*auto_);
  AR_Instance* placerAut = Placer("Placer aut");
  ASSERT_NE(placerAut, nullptr);
  EXPECT_EQ(placerAut->CekajiciPozadavky(), 0);

  Umisti("Enemak", kStul + eng::Vec3{0.3f, 0.03f, 0.15f});
  ASSERT_NE(w.Find("Enemak(Clone)"), nullptr);
  for (int i = 0; i < 60 * 20 && autoRef; ++i) tw.Step();
  EXPECT_FALSE(autoRef) << "the chaser reached the car";
  tw.Step(10);
  EXPECT_GT(placerAut->CekajiciPozadavky(), 0) << "a new car is requested";
  EXPECT_TRUE(w.Find("UI")->GetTransform().Find("TapToPlace")->Owner().ActiveSelf());

  // While the car waits for its tap, the object panel starts no request.
  TukniUI(std::string(content::kHlavniPanel) + "/ObjektyTlacitko");
  tw.Step(30);
  TukniUI(std::string(content::kObjektyPanel) + "/Karta/Oblast/Seznam/Kostka");
  AR_Instance* placer = Placer("Placer objektu");
  ASSERT_NE(placer, nullptr);
  EXPECT_EQ(placer->CekajiciPozadavky(), 0);
}

TEST_F(SandboxTest, TheCarThroughTheRaceGateAndBackDrivesARecordLap) {
  NajdiStul();
  TukniUI(std::string(content::kObjektyPanel) + "/Karta/Zavrit");
  PolozPodlahuAAuto();
  ResetZLevehoKonce(-0.25f);  // then the gate goes ahead of the car
  eng::Graphic* podklad = w.Find("UI")
                              ->GetTransform()
                              .Find(std::string(content::kHlavniPanel) + "/KoloPodklad")
                              ->Owner()
                              .GetComponent<eng::Graphic>();
  ASSERT_NE(podklad, nullptr);
  EXPECT_FALSE(podklad->IsActiveAndEnabled()) << "no lap times, no backing";
  Umisti("Brana", kStul + eng::Vec3{0.05f, 0.03f, 0});
  eng::Transform* brana = Objekt("Brana(Clone)");
  ASSERT_NE(brana, nullptr);
  EngineRace* race = brana->Owner().GetComponent<EngineRace>();
  ASSERT_NE(race, nullptr);
  eng::Text* kolo = w.Find("UI")
                        ->GetTransform()
                        .Find(std::string(content::kHlavniPanel) + "/Kolo")
                        ->Owner()
                        .GetComponent<eng::Text>();
  tw.Step(2);
  EXPECT_EQ(kolo->text, "RECORD --\nCURRENT 0.00 s");
  EXPECT_TRUE(podklad->IsActiveAndEnabled()) << "the lap times on their dark backing";

  eng::Slider* plyn = Ovladani::instance->dopredu.Get();
  ASSERT_NE(plyn, nullptr);
  for (int i = 0; i < 120 && !race->Aktivni(); ++i) {
    plyn->SetValue(0.5f);
    tw.Step();
  }
  EXPECT_EQ(race->Aktivni(), std::optional<bool>(true)) << "the car's body left the gate: a lap runs";
  plyn->SetValue(0);
  tw.Step(30);
  EXPECT_GT(race->Cas(), 0.3f);
  EXPECT_NE(kolo->text.find("CURRENT 0."), std::string::npos) << kolo->text;

  // Back through the gate: the lap ends there, and the first lap over a second is the record.
  tw.Step(30);
  for (int i = 0; i < 180 && race->Aktivni(); ++i) {
    plyn->SetValue(-0.6f);
    tw.Step();
  }
  plyn->SetValue(0);
  EXPECT_EQ(race->Aktivni(), std::nullopt) << "the car came back into the gate";
  EXPECT_GT(race->NejlepsiCas(), 1.0f);
  EXPECT_LT(race->NejlepsiCas(), 9999.0f);
  EXPECT_GT(brana->Owner().GetTransform().Find("Castice")->Owner().GetComponent<eng::ParticleSystem>()->ParticleCount(),
            0)
      << "the record's sparks";
  tw.Step();
  char rekord[32];
  std::snprintf(rekord, sizeof rekord, "RECORD %.2f s\n", static_cast<double>(race->NejlepsiCas()));
  EXPECT_EQ(kolo->text.rfind(rekord, 0), 0u) << kolo->text;
}

// The toy car cannot climb the floor's rim; lifted over it and off the table (as a crash can
// throw it), it is put back on the floor, inside the rim, and the player is told.
TEST_F(SandboxTest, ACarDrivenOffTheFloorComesBackOntoIt) {
  NajdiStul();
  TukniUI(std::string(content::kObjektyPanel) + "/Karta/Zavrit");
  PolozPodlahuAAuto();
  eng::Transform& podlaha = w.Find("Podlaha(Clone)")->GetTransform();
  eng::Slider* plyn = Ovladani::instance->dopredu.Get();
  ASSERT_NE(plyn, nullptr);
  AutoManager::instance->GetTransform().SetPosition(podlaha.TransformPoint({0.6f, 0.05f, 0}));
  float nejniz = 1e9f;
  for (int i = 0; i < 60 * 3; ++i) {
    plyn->SetValue(1);
    tw.Step();
    nejniz = std::min(nejniz, AutoManager::instance->GetTransform().Position().y - podlaha.Position().y);
  }
  plyn->SetValue(0);
  EXPECT_TRUE(tw.log.Contains("Ovladani: Auto spadlo")) << "the car went off the floor";
  EXPECT_GT(nejniz, -0.3f) << "and was brought back before it fell far";
  tw.Step(120);
  const eng::Vec3 p = podlaha.InverseTransformPoint(AutoManager::instance->GetTransform().Position());
  EXPECT_LT(std::fabs(p.x), 0.48f);
  EXPECT_LT(std::fabs(p.z), 0.28f);
  EXPECT_NEAR(p.y, 0, 0.08f) << "on the floor";
}

// The bounds of the solid things `root` draws (see-through ones, such as the light the car's
// headlights throw ahead, left out), in root's own axes (so a turned car or floor measures the
// same as an unturned one).
eng::Bounds ObrysVeVlastnichOsach(const eng::SceneObject& root) {
  eng::Bounds out;
  bool prvni = true;
  for (eng::MeshRenderer* r : eng::DrawnMeshRenderers(root)) {
    if (r->SharedMaterial() && r->SharedMaterial()->IsTransparent()) continue;
    const eng::Bounds b = r->DrawnMesh()->GetBounds();
    for (int i = 0; i < 8; ++i) {
      const eng::Vec3 roh =
          b.center + eng::Vec3{(i & 1 ? 1.0f : -1.0f) * b.extents.x, (i & 2 ? 1.0f : -1.0f) * b.extents.y,
                               (i & 4 ? 1.0f : -1.0f) * b.extents.z};
      const eng::Vec3 p = root.GetTransform().InverseTransformPoint(r->GetTransform().TransformPoint(roh));
      if (prvni) out = eng::Bounds(p, {});
      else out.Encapsulate(p);
      prvni = false;
    }
  }
  return out;
}

// Every placeable object is in proportion to the toy car: none longer than two and a half car
// lengths, and each, put in the floor's middle, leaves a car length of floor free on both sides
// both ways; the ramps and the loop's lane take the car's width, the race gate two abreast.
TEST_F(SandboxTest, EveryObjectIsInProportionToTheCarAndLeavesRoomOnTheFloor) {
  NajdiStul();
  TukniUI(std::string(content::kObjektyPanel) + "/Karta/Zavrit");
  PolozPodlahuAAuto();
  const eng::Vec3 podlaha = ObrysVeVlastnichOsach(*w.Find("Podlaha(Clone)")).Size();
  const eng::Vec3 auto_ = ObrysVeVlastnichOsach(AutoManager::instance->Owner()).Size();
  const float delkaAuta = std::max(auto_.x, auto_.z), sirkaAuta = std::min(auto_.x, auto_.z);
  EXPECT_NEAR(delkaAuta, 0.125f, 0.01f);
  EXPECT_NEAR(std::max(podlaha.x, podlaha.z), 1.0f, 0.05f);
  EXPECT_NEAR(std::min(podlaha.x, podlaha.z), 0.6f, 0.05f);

  AR_Instance* placer = Placer("Placer objektu");
  ASSERT_NE(placer, nullptr);
  ASSERT_GE(placer->objekt.size(), 13u);
  for (const AR_Instance::Objekt& o : placer->objekt) {
    ASSERT_FALSE(o.objekt.empty());
    const eng::Vec3 s = ObrysVeVlastnichOsach(o.objekt[0]->Owner()).Size();
    const float delsi = std::max(s.x, s.z), kratsi = std::min(s.x, s.z);
    EXPECT_LE(std::max(delsi, s.y), 2.5f * delkaAuta) << o.nazev;
    EXPECT_LE(delsi + 2 * delkaAuta, std::max(podlaha.x, podlaha.z)) << o.nazev;
    EXPECT_LE(kratsi + 2 * delkaAuta, std::min(podlaha.x, podlaha.z)) << o.nazev;
    if (o.nazev == "RampaNizka" || o.nazev == "RampaStrma" || o.nazev == "OhnivySkok") {
      EXPECT_GE(s.x, 1.3f * sirkaAuta) << o.nazev << ": the car fits on it";
    }
    if (o.nazev == "Smycka") {
      EXPECT_GE(s.x / 3, 1.3f * sirkaAuta) << "the loop's lane";
      EXPECT_GE(s.y, 1.5f * delkaAuta) << "the car fits inside the loop";
    }
    if (o.nazev == "Brana") {
      EXPECT_GE(s.x, 2.5f * sirkaAuta) << "the gate, posts and all, leaves two car widths to drive through";
    }
  }
}

// The car driven at a ramp from the floor's left end at full throttle climbs it to its top edge.
struct RampaPripad {
  const char* nazev;
  float vyska;  // the top edge above the floor
};
class SandboxRampaTest : public SandboxTest, public ::testing::WithParamInterface<RampaPripad> {};

TEST_P(SandboxRampaTest, TheCarClimbsTheRampToItsTop) {
  const RampaPripad p = GetParam();
  NajdiStul();
  TukniUI(std::string(content::kObjektyPanel) + "/Karta/Zavrit");
  PolozPodlahuAAuto();
  ResetZLevehoKonce(-0.35f);
  Umisti(p.nazev, kStul + eng::Vec3{-0.12f, 0.03f, 0});
  ASSERT_NE(Objekt(std::string(p.nazev) + "(Clone)"), nullptr);
  eng::Slider* plyn = Ovladani::instance->dopredu.Get();
  ASSERT_NE(plyn, nullptr);
  eng::Transform& car = AutoManager::instance->GetTransform();
  const float vychozi = car.Position().y;
  float nejvyse = vychozi;
  for (int i = 0; i < 90; ++i) {
    plyn->SetValue(1);
    tw.Step();
    nejvyse = std::max(nejvyse, car.Position().y);
  }
  plyn->SetValue(0);
  EXPECT_GT(nejvyse - vychozi, 0.7f * p.vyska) << "the car went up the ramp";
  EXPECT_GT(car.Position().x - (kStul.x - 0.12f), 0.05f) << "and on past it";
}

INSTANTIATE_TEST_SUITE_P(Rampy, SandboxRampaTest,
                         ::testing::Values(RampaPripad{"RampaNizka", 0.024f}, RampaPripad{"RampaStrma", 0.045f},
                                           RampaPripad{"OhnivySkok", 0.035f}),
                         [](const ::testing::TestParamInfo<RampaPripad>& info) {
                           return std::string(info.param.nazev);
                         });

// The loop's way in is clear: the car driven at it from the floor's left end climbs onto the
// ring's rising inside rather than hitting the way down.
TEST_F(SandboxTest, TheCarDrivesUpIntoTheLoop) {
  NajdiStul();
  TukniUI(std::string(content::kObjektyPanel) + "/Karta/Zavrit");
  PolozPodlahuAAuto();
  ResetZLevehoKonce(-0.35f);
  // The way in lies one lane width to the left of the loop's centre, seen from the car.
  Umisti("Smycka", kStul + eng::Vec3{0.2f, 0.03f, -0.05f});
  ASSERT_NE(Objekt("Smycka(Clone)"), nullptr);
  eng::Slider* plyn = Ovladani::instance->dopredu.Get();
  eng::Transform& car = AutoManager::instance->GetTransform();
  const float vychozi = car.Position().y;
  float nejvyse = vychozi, nejvetsiNaklon = 0;
  for (int i = 0; i < 120; ++i) {
    plyn->SetValue(1);
    tw.Step();
    nejvyse = std::max(nejvyse, car.Position().y);
    nejvetsiNaklon = std::max(nejvetsiNaklon, eng::Vec3::Angle(car.Up(), eng::Vec3::Up()));
  }
  EXPECT_GT(nejvetsiNaklon, 8.0f) << "the car tilts up the ring";
  EXPECT_GT(nejvyse - vychozi, 0.01f);
}

// A ramp put just short of the platform joins it with the panel's snap: the ramp's top edge
// meets the platform's top edge, and nothing else moves.
TEST_F(SandboxTest, TheSteepRampSnapsOntoThePlatformsEdge) {
  NajdiStul();
  TukniUI(std::string(content::kObjektyPanel) + "/Karta/Zavrit");
  PolozPodlahuAAuto();
  // Both straight ahead of the phone, so both face the same way; a 12 mm gap between them.
  const eng::Vec3 oko{0.3f, 1.0f, -0.3f};
  Ar().SetDevicePose({oko, eng::Quat::LookRotation(kStul + eng::Vec3{0.3f, 0, 0} - oko)});
  tw.Step(3);
  Umisti("Plosina", kStul + eng::Vec3{0.3f, 0, 0.12f});
  Umisti("RampaStrma", kStul + eng::Vec3{0.3f, 0, 0.12f - 0.045f - 0.06f - 0.012f});
  eng::Transform* plosina = Objekt("Plosina(Clone)");
  eng::Transform* rampa = Objekt("RampaStrma(Clone)");
  ASSERT_NE(plosina, nullptr);
  ASSERT_NE(rampa, nullptr);
  const eng::Vec3 plosinaPred = plosina->Position();
  auto hrana = [](eng::Transform& o, eng::Vec3 mistni) { return o.TransformPoint(mistni); };
  const eng::Vec3 hranaRampy{0, 0.045f, 0.06f}, hranaPlosiny{0, 0.045f, -0.045f};
  const float mezera = eng::Vec3::Distance(hrana(*rampa, hranaRampy), hrana(*plosina, hranaPlosiny));
  EXPECT_GT(mezera, 0.004f);
  EXPECT_LT(mezera, 0.02f);

  tw.Step(2);
  Tukni(NaObrazovceSvet(rampa->TransformPoint({0, 0.015f, 0})));
  ObjektTouchPanel* panel = w.FindObjectOfType<ObjektTouchPanel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->Objekt(), rampa);
  tw.Step(30);
  Tukni(Stred(panel->GetTransform().Find("Snap")->Owner()));
  EXPECT_LT(eng::Vec3::Distance(hrana(*rampa, hranaRampy), hrana(*plosina, hranaPlosiny)), 0.001f);
  EXPECT_EQ(plosina->Position(), plosinaPred);
}

// The settings carry the AR switches (AR shows on; occlusion, which this phone supports, turns
// on and is stored), and the sun takes the room's light estimate.
TEST_F(SandboxTest, SettingsCarryTheARSwitchesAndTheSunFollowsTheRoom) {
  NajdiStul();
  eng::SceneObject* slunce = w.Find("Directional Light");
  ASSERT_NE(slunce, nullptr);
  AR_LightEstimation* odhad = slunce->GetComponent<AR_LightEstimation>();
  ASSERT_NE(odhad, nullptr);
  EXPECT_TRUE(odhad->Prihlaseno());
  EXPECT_TRUE(odhad->brightness().has_value()) << "estimates arrive while the table is tracked";

  TukniUI(std::string(content::kObjektyPanel) + "/Karta/Zavrit");
  TukniUI(std::string(content::kHlavniPanel) + "/Horni/Nastaveni");
  ASSERT_EQ(Panel(), content::kNastaveniPanel);
  eng::Transform* karta = w.Find("UI")->GetTransform().Find(std::string(content::kNastaveniPanel) + "/AR Karta");
  ASSERT_NE(karta, nullptr);
  eng::Toggle* ar = karta->Find("AR")->Owner().GetComponent<eng::Toggle>();
  eng::Toggle* occlusion = karta->Find("Occlusion")->Owner().GetComponent<eng::Toggle>();
  ASSERT_NE(ar, nullptr);
  ASSERT_NE(occlusion, nullptr);
  EXPECT_TRUE(ar->IsOn());
  EXPECT_FALSE(occlusion->IsOn());
  Tukni(Stred(occlusion->Owner()));
  EXPECT_TRUE(occlusion->IsOn());
  EXPECT_EQ(eng::Prefs(w).GetInt("AR_OcclusionManager_aktivni", 0), 1);
  EXPECT_EQ(w.Scenes().ActiveScene()->Name(), content::kSandboxScene) << "occlusion needs no reload";
}

// The sensitivity set in the menu (here 200 %, its top) is what the sandbox's slider shows and
// what the car applies; moving the sandbox's slider applies its value at once.
TEST_F(SandboxTest, SteeringSensitivityShowsWhatItApplies) {
  eng::Prefs(w).SetFloat(content::kKlicCitlivostRizeni, 2.0f);
  NajdiStul();
  TukniUI(std::string(content::kObjektyPanel) + "/Karta/Zavrit");
  PolozPodlahuAAuto();
  AutoManager* car = AutoManager::instance.Get();
  const float priDvou = car->horizontalni.rychlost;  // the car's own rate x 2.0
  TukniUI(std::string(content::kHlavniPanel) + "/Horni/Nastaveni");
  ASSERT_EQ(Panel(), content::kNastaveniPanel);
  eng::Transform* radek = w.Find("UI")->GetTransform().Find(std::string(content::kNastaveniPanel) + "/Karta/Citlivost");
  ASSERT_NE(radek, nullptr);
  eng::Slider* slider = radek->Owner().GetComponentInChildren<eng::Slider>();
  ASSERT_NE(slider, nullptr);
  EXPECT_FLOAT_EQ(slider->Value(), 2.0f);
  EXPECT_EQ(radek->Find("Hodnota")->Owner().GetComponent<eng::Text>()->text, "200%");
  slider->SetValue(0.5f);
  EXPECT_FLOAT_EQ(eng::Prefs(w).GetFloat(content::kKlicCitlivostRizeni), 0.5f);
  EXPECT_FLOAT_EQ(car->horizontalni.rychlost, priDvou * 0.25f);
}

// The settings card marks the control set in use (the stored one when the card opens) and
// moves the mark with a tap on the other.
TEST_F(SandboxTest, TheSettingsMarkTheControlSetInUse) {
  ASSERT_TRUE(Ovladani::instance);
  Ovladani::instance->NastavOvladani(static_cast<int>(Ovladani::OvladaniTyp::Slider));
  NajdiStul();
  TukniUI(std::string(content::kObjektyPanel) + "/Karta/Zavrit");
  TukniUI(std::string(content::kHlavniPanel) + "/Horni/Nastaveni");
  ASSERT_EQ(Panel(), content::kNastaveniPanel);
  const std::string karta = std::string(content::kNastaveniPanel) + "/Karta/";
  auto oznaceno = [&](const char* tlacitko) {
    eng::Transform* t = w.Find("UI")->GetTransform().Find(karta + tlacitko + "/Vybrano");
    EXPECT_NE(t, nullptr) << tlacitko;
    return t != nullptr && t->Owner().ActiveInHierarchy();
  };
  EXPECT_TRUE(oznaceno("Slidery"));
  EXPECT_FALSE(oznaceno("Tlacitka"));
  TukniUI(karta + "Tlacitka");
  EXPECT_EQ(Ovladani::instance->Typ(), Ovladani::OvladaniTyp::Tlacitka);
  EXPECT_FALSE(oznaceno("Slidery"));
  EXPECT_TRUE(oznaceno("Tlacitka"));
  // Chosen elsewhere while the card is closed: the card shows it when it opens again.
  TukniUI(karta + "Zpet");
  Ovladani::instance->NastavOvladani(static_cast<int>(Ovladani::OvladaniTyp::Slider));
  TukniUI(std::string(content::kHlavniPanel) + "/Horni/Nastaveni");
  ASSERT_EQ(Panel(), content::kNastaveniPanel);
  EXPECT_TRUE(oznaceno("Slidery"));
  EXPECT_FALSE(oznaceno("Tlacitka"));
}

// Cruise control: switched off, the throttle it held springs back; the switch shows exactly
// two looks (grey, knob left / green, knob right), also after a press's colour tint.
TEST_F(SandboxTest, CruiseOffReleasesTheThrottleAndTheSwitchHasTwoLooks) {
  NajdiStul();
  TukniUI(std::string(content::kObjektyPanel) + "/Karta/Zavrit");
  PolozPodlahuAAuto();
  TukniUI(std::string(content::kHlavniPanel) + "/Napoveda/OK");
  const std::string slidery = std::string(content::kHlavniPanel) + "/Ovladani UI/Slidery";
  eng::Transform* pin = w.Find("UI")->GetTransform().Find(slidery + "/Pin");
  ASSERT_NE(pin, nullptr);
  auto vzhled = [&] {
    float zelena = pin->Find("Box/Checkmark")->Owner().GetComponent<eng::Image>()->FindCanvasRenderer()->GetColor().a;
    bool vlevo = pin->Find("Box/KnobVypnuto")->Owner().GetComponent<eng::Image>()->Enabled();
    bool vpravo = pin->Find("Box/KnobZapnuto")->Owner().GetComponent<eng::Image>()->Enabled();
    return std::to_string(zelena > 0.5f) + std::to_string(vlevo) + std::to_string(vpravo);
  };
  EXPECT_EQ(vzhled(), "010") << "off: grey, knob left";
  TukniUI(slidery + "/Pin");
  tw.StepSeconds(0.3f);
  EXPECT_EQ(vzhled(), "101") << "on: green, knob right";

  Ovladani* ov = w.FindObjectOfType<Ovladani>();
  eng::Slider* plyn = ov->dopredu.Get();
  ov->NastavVertikalni();
  plyn->SetValue(0.8f);
  ov->VraceniVertikalni();
  tw.StepSeconds(1);
  EXPECT_FLOAT_EQ(plyn->Value(), 0.8f) << "cruise holds the throttle";

  TukniUI(slidery + "/Pin");
  tw.StepSeconds(0.3f);
  EXPECT_EQ(vzhled(), "010") << "off again";
  // The selection moving on (key navigation) changes the switch's state tint: still off.
  eng::EventSystem* es = eng::EventSystem::Current(w);
  ASSERT_NE(es, nullptr);
  es->SetSelectedGameObject(&pin->Owner());
  tw.StepSeconds(0.2f);
  es->SetSelectedGameObject(nullptr);
  tw.StepSeconds(0.2f);
  EXPECT_EQ(vzhled(), "010") << "no green with the knob at the left";
  tw.StepSeconds(1);
  EXPECT_FLOAT_EQ(plyn->Value(), 0.0f) << "the throttle springs back once cruise is off";
}

// Pulled fully either way, each driving slider's handle stays on its track.
TEST_F(SandboxTest, DrivingSliderHandlesStayOnTheirTracks) {
  NajdiStul();
  TukniUI(std::string(content::kObjektyPanel) + "/Karta/Zavrit");
  PolozPodlahuAAuto();
  Ovladani* ov = w.FindObjectOfType<Ovladani>();
  for (eng::Slider* s : {ov->dopredu.Get(), ov->strany.Get()}) {
    for (float v : {-1.0f, 1.0f}) {
      s->SetValueWithoutNotify(v);
      tw.Step();
      auto drazka = s->GetTransform().Find("Drazka")->Owner().GetComponent<eng::RectTransform>()->GetWorldCorners();
      auto jezdec = s->handleRect->GetWorldCorners();
      SCOPED_TRACE(s->Owner().Name() + " at " + std::to_string(v));
      // Along the slider's axis (across it the round handle is wider than the track).
      const bool svisly = s == ov->dopredu.Get();
      const float a0 = svisly ? jezdec[0].y : jezdec[0].x, a1 = svisly ? jezdec[2].y : jezdec[2].x;
      const float d0 = svisly ? drazka[0].y : drazka[0].x, d1 = svisly ? drazka[2].y : drazka[2].x;
      EXPECT_GE(a0, d0 - 0.5f);
      EXPECT_LE(a1, d1 + 0.5f);
    }
  }
}

TEST_F(SandboxTest, TheMarkerTrailsTheCarAndTheObjectHintShowsOnlyOnce) {
  NajdiStul();
  TukniUI(std::string(content::kObjektyPanel) + "/Karta/Zavrit");
  PolozPodlahuAAuto();
  eng::Ref<eng::SceneObject> znacka(w.Find("Znacka"));
  ASSERT_TRUE(znacka);
  EXPECT_EQ(znacka->Parent(), w.Find("Podlaha(Clone)")) << "the marker lives on the floor, outside the car";
  eng::SceneObject& car = AutoManager::instance->Owner();
  tw.Step(60);
  const eng::Vec3 nadAutem = car.GetTransform().Position() + eng::Vec3{0, 0.17f, 0};
  EXPECT_LT(eng::Vec3::Distance(znacka->GetTransform().Position(), nadAutem), 0.01f);
  // Drawn in the AR view; the car's own cameras (driver, chase) leave it out.
  EXPECT_TRUE(eng::layers::Contains(Kamera()->cullingMask, znacka->Layer()));
  const auto kameryAuta = car.GetComponentsInChildren<eng::Camera>(true);
  EXPECT_EQ(kameryAuta.size(), 2u);
  for (eng::Camera* k : kameryAuta) {
    EXPECT_FALSE(eng::layers::Contains(k->cullingMask, znacka->Layer())) << k->Owner().Name();
    EXPECT_TRUE(eng::layers::Contains(k->cullingMask, car.Layer())) << "the car's cameras still show the car";
  }
  EXPECT_EQ(znacka->GetTransform().GetChild(0)->Owner().Layer(), znacka->Layer()) << "the diamond too";

  // The first placed object brings the hint; a tap after its first 2 s hides it, for good.
  Umisti("Kuzel", kStul + eng::Vec3{0.25f, 0.03f, 0.1f});
  ASSERT_NE(w.Find("Objekt Napoveda"), nullptr);
  EXPECT_FLOAT_EQ(w.GetTime().timeScale, 1) << "the object hint does not pause";
  tw.StepSeconds(2.1f);
  Tukni({60, 500});
  tw.Step();
  EXPECT_EQ(w.Find("Objekt Napoveda"), nullptr);
  Umisti("Kostka", kStul + eng::Vec3{-0.25f, 0.03f, 0.1f});
  EXPECT_EQ(w.Find("Objekt Napoveda"), nullptr) << "shown once";

  // The car goes: its marker goes with it (destroyed, not left hidden on the floor, one more
  // with every car).
  w.Destroy(&car);
  tw.Step(2);
  EXPECT_FALSE(znacka);
}

TEST_F(SandboxTest, TheDriversViewHintPausesUntilItHidesOrItsPanelCloses) {
  NajdiStul();
  TukniUI(std::string(content::kObjektyPanel) + "/Karta/Zavrit");
  PolozPodlahuAAuto();
  TukniUI(std::string(content::kHlavniPanel) + "/Horni/Ridic");
  tw.Step();  // the hint's first frame
  ASSERT_NE(w.Find("Ridic Napoveda"), nullptr);
  EXPECT_FLOAT_EQ(w.GetTime().timeScale, 0);
  // Settings within the first 2 s: the panel switch takes the hint away and the time back.
  TukniUI(std::string(content::kHlavniPanel) + "/Horni/Nastaveni");
  EXPECT_EQ(Panel(), content::kNastaveniPanel);
  EXPECT_FLOAT_EQ(w.GetTime().timeScale, 1);
  w.Service<eng::Input>().Source().KeyDown(eng::Key::Escape);
  tw.Step();
  w.Service<eng::Input>().Source().KeyUp(eng::Key::Escape);
  tw.Step(2);
  EXPECT_EQ(Panel(), content::kHlavniPanel);
  EXPECT_EQ(w.Find("Ridic Napoveda"), nullptr) << "it had its appearance";
  TukniUI(std::string(content::kHlavniPanel) + "/Horni/Ridic");
  EXPECT_EQ(w.Find("Ridic Napoveda"), nullptr) << "and never comes again";
  EXPECT_FLOAT_EQ(w.GetTime().timeScale, 1);
}

// Back while driving opens the pause card over the stopped game; "Menu" asks before the layout
// is thrown away: "Stay" keeps it, "Leave" goes to the menu.
TEST_F(SandboxTest, BackPausesAndTheMenuAsksBeforeTheLayoutIsLost) {
  auto zpet = [&] {
    w.Service<eng::Input>().Source().KeyDown(eng::Key::Escape);
    tw.Step();
    w.Service<eng::Input>().Source().KeyUp(eng::Key::Escape);
    tw.Step(2);
  };
  NajdiStul();
  TukniUI(std::string(content::kObjektyPanel) + "/Karta/Zavrit");
  PolozPodlahuAAuto();
  TukniUI(std::string(content::kHlavniPanel) + "/Napoveda/OK");
  zpet();
  EXPECT_EQ(Panel(), content::kPauzaPanel);
  EXPECT_FLOAT_EQ(w.GetTime().timeScale, 0) << "the game stands";
  zpet();
  EXPECT_EQ(Panel(), content::kHlavniPanel) << "Back again resumes";
  EXPECT_FLOAT_EQ(w.GetTime().timeScale, 1);

  zpet();
  TukniUI(std::string(content::kPauzaPanel) + "/Karta/Menu");
  tw.Step(5);
  EXPECT_EQ(w.Scenes().ActiveScene()->Name(), "Sandbox") << "asked, not left";
  TukniUI(std::string(content::kPauzaPanel) + "/Otazka/Zustat");
  tw.Step(5);
  EXPECT_EQ(w.Scenes().ActiveScene()->Name(), "Sandbox");
  EXPECT_NE(w.Find("Podlaha(Clone)"), nullptr) << "the layout is kept";
  TukniUI(std::string(content::kPauzaPanel) + "/Karta/Pokracovat");
  EXPECT_EQ(Panel(), content::kHlavniPanel);

  TukniUI(std::string(content::kHlavniPanel) + "/PauzaTlacitko");
  TukniUI(std::string(content::kPauzaPanel) + "/Karta/Menu");
  TukniUI(std::string(content::kPauzaPanel) + "/Otazka/Odejit");
  tw.Step(5);
  EXPECT_EQ(w.Scenes().ActiveScene()->Name(), "Menu");
  EXPECT_FLOAT_EQ(w.GetTime().timeScale, 1);
}

// A pick waiting for its tap names the object and can be taken back: with Cancel, or with Back
// (which then does not pause); a tap on the floor afterwards places nothing.
TEST_F(SandboxTest, APendingPlacementNamesTheObjectAndCancelOrBackTakesItBack) {
  NajdiStul();
  TukniUI(std::string(content::kObjektyPanel) + "/Karta/Zavrit");
  PolozPodlahuAAuto();
  TukniUI(std::string(content::kHlavniPanel) + "/Napoveda/OK");
  AR_Instance* placer = Placer("Placer objektu");
  ASSERT_NE(placer, nullptr);
  eng::Transform* vyzva = w.Find("UI")->GetTransform().Find("UmistiObjekt");
  ASSERT_NE(vyzva, nullptr);
  auto vyber = [&](const char* nazev) {
    TukniUI(std::string(content::kHlavniPanel) + "/ObjektyTlacitko");
    tw.Step(30);
    TukniUI(std::string(content::kObjektyPanel) + "/Karta/Oblast/Seznam/" + nazev);
    tw.Step(2);
  };
  const size_t pred = w.FindObjectsOfType<ObjektTouchCollider>().size();

  vyber("Kostka");
  EXPECT_EQ(placer->CekajiciPozadavky(), 1);
  ASSERT_TRUE(vyzva->Owner().ActiveInHierarchy());
  const std::string text = vyzva->Find("Text")->Owner().GetComponent<eng::Text>()->text;
  EXPECT_NE(text.find("Block"), std::string::npos) << text;
  TukniUI("UmistiObjekt/Zrusit");
  EXPECT_EQ(placer->CekajiciPozadavky(), 0);
  EXPECT_FALSE(vyzva->Owner().ActiveInHierarchy());
  Tukni(NaObrazovce(kStul + eng::Vec3{0.2f, 0.03f, 0.1f}));
  tw.Step(5);
  EXPECT_EQ(w.FindObjectsOfType<ObjektTouchCollider>().size(), pred) << "nothing placed after Cancel";

  vyber("Kuzel");
  EXPECT_EQ(placer->CekajiciPozadavky(), 1);
  w.Service<eng::Input>().Source().KeyDown(eng::Key::Escape);
  tw.Step();
  w.Service<eng::Input>().Source().KeyUp(eng::Key::Escape);
  tw.Step(2);
  EXPECT_EQ(placer->CekajiciPozadavky(), 0);
  EXPECT_EQ(Panel(), content::kHlavniPanel) << "Back took the pick back and did not pause";
  EXPECT_FLOAT_EQ(w.GetTime().timeScale, 1);
  Tukni(NaObrazovce(kStul + eng::Vec3{0.2f, 0.03f, 0.1f}));
  tw.Step(5);
  EXPECT_EQ(w.FindObjectsOfType<ObjektTouchCollider>().size(), pred) << "nothing placed after Back";

  vyber("Kostka");
  Tukni(NaObrazovce(kStul + eng::Vec3{0.2f, 0.03f, 0.1f}));
  tw.Step(5);
  EXPECT_EQ(w.FindObjectsOfType<ObjektTouchCollider>().size(), pred + 1) << "a pick after a cancel still places";
}

// A placed barrel stands silent; the car driven into it knocks it once per run-in.
TEST_F(SandboxTest, TheCarRunningIntoABarrelKnocks) {
  NajdiStul();
  TukniUI(std::string(content::kObjektyPanel) + "/Karta/Zavrit");
  PolozPodlahuAAuto();
  ResetZLevehoKonce(-0.25f);
  Umisti("Sud", kStul + eng::Vec3{0.05f, 0.03f, 0});
  eng::Transform* sud = Objekt("Sud(Clone)");
  ASSERT_NE(sud, nullptr);
  eng::AudioSource* zdroj = sud->Owner().GetComponent<eng::AudioSource>();
  ASSERT_NE(zdroj, nullptr);
  tw.Step(60);
  EXPECT_EQ(zdroj->PlayingOneShots(), 0) << "standing where it was put is silent";

  eng::Slider* plyn = Ovladani::instance->dopredu.Get();
  ASSERT_NE(plyn, nullptr);
  int snimky = 0;
  for (; snimky < 240 && zdroj->PlayingOneShots() == 0; ++snimky) {
    plyn->SetValue(0.5f);
    tw.Step();
  }
  plyn->SetValue(0);
  EXPECT_EQ(zdroj->PlayingOneShots(), 1) << "the car hit the barrel after " << snimky << " frames";
}

// A placed block made dynamic comes to rest on the floor and sleeps (the selection and the
// sandbox's per-frame work leave it alone); the car running into it wakes it and knocks it on,
// and a block moved by hand wakes, falls back and sleeps again.
TEST_F(SandboxTest, ADynamicBlockSleepsAtRestAndWakesWhenHitOrMoved) {
  NajdiStul();
  TukniUI(std::string(content::kObjektyPanel) + "/Karta/Zavrit");
  PolozPodlahuAAuto();
  ResetZLevehoKonce(-0.25f);
  Umisti("Kostka", kStul + eng::Vec3{0.05f, 0.03f, 0});
  eng::Transform* kostka = Objekt("Kostka(Clone)");
  ASSERT_NE(kostka, nullptr);
  Tukni(NaObrazovceSvet(kostka->Position() + eng::Vec3{0, 0.025f, 0}));
  tw.Step(2);
  ASSERT_EQ(ObjektTouchManager::instance->PosledniObjekt(), kostka);
  TukniUI(std::string(content::kHlavniPanel) + "/Akce Objektu/Dynamicky");
  tw.Step(2);
  eng::Rigidbody* telo = kostka->Owner().GetComponent<eng::Rigidbody>();
  ASSERT_NE(telo, nullptr) << "the block is dynamic";
  auto spi = [&](int snimku) {
    for (int i = 0; i < snimku && !telo->IsSleeping(); ++i) tw.Step();
    return telo->IsSleeping();
  };
  EXPECT_TRUE(spi(300)) << "at rest on the floor, still selected";
  if (ObjektTouchPanel* panel = w.FindObjectOfType<ObjektTouchPanel>())
    Tukni(Stred(panel->GetTransform().Find("Potvrdit")->Owner()));
  EXPECT_TRUE(spi(300)) << "at rest on the floor";
  const eng::Vec3 klid = kostka->Position();
  tw.Step(60);
  EXPECT_EQ(kostka->Position(), klid) << "asleep, not moved";

  eng::Slider* plyn = Ovladani::instance->dopredu.Get();
  ASSERT_NE(plyn, nullptr);
  bool probuzena = false;
  for (int i = 0; i < 240 && eng::Vec3::Distance(kostka->Position(), klid) < 0.02f; ++i) {
    plyn->SetValue(0.5f);
    tw.Step();
    probuzena = probuzena || !telo->IsSleeping();
  }
  plyn->SetValue(0);
  EXPECT_TRUE(probuzena) << "the car's push woke it";
  EXPECT_GT(eng::Vec3::Distance(kostka->Position(), klid), 0.02f) << "and knocked it on";
  ResetZLevehoKonce(-0.4f);  // the car out of the way
  EXPECT_TRUE(spi(600)) << "at rest again";

  const eng::Vec3 polozena = kostka->Position();
  kostka->SetPosition(polozena + eng::Vec3{0, 0.05f, 0});
  tw.Step(3);
  EXPECT_FALSE(telo->IsSleeping()) << "moved by hand, it wakes";
  EXPECT_LT(kostka->Position().y, polozena.y + 0.05f) << "and falls";
  EXPECT_TRUE(spi(600));
  EXPECT_NEAR(kostka->Position().y, polozena.y, 0.003f) << "back on the floor";
}

// A placed pet stands on the floor's navigation mesh, squeaks as it sets off, wanders about the
// floor and never wrecks the car.
TEST_F(SandboxTest, APlacedPetWandersTheFloorAndLeavesTheCarWhole) {
  NajdiStul();
  TukniUI(std::string(content::kObjektyPanel) + "/Karta/Zavrit");
  PolozPodlahuAAuto();
  eng::Ref<eng::SceneObject> autoRef(AutoManager::instance->Owner());
  const eng::Vec3 misto = kStul + eng::Vec3{0.2f, 0.03f, 0.1f};
  Umisti("Mazlicek", misto);
  eng::SceneObject* mazlicek = w.Find("Mazlicek(Clone)");
  ASSERT_NE(mazlicek, nullptr);
  eng::NavAgent* agent = mazlicek->GetComponent<eng::NavAgent>();
  ASSERT_NE(agent, nullptr);
  eng::SceneObject* podlaha = w.Find("Podlaha(Clone)");
  ASSERT_NE(podlaha, nullptr);
  const float vyskaPodlahy = mazlicek->GetTransform().Position().y;
  const eng::Vec3 start = mazlicek->GetTransform().Position();
  eng::AudioSource* zdroj = mazlicek->GetComponent<eng::AudioSource>();
  ASSERT_NE(zdroj, nullptr);
  int pisk = -1;
  for (int i = 0; i < 60 && pisk < 0; ++i) {
    if (zdroj->PlayingOneShots() > 0) pisk = i;
    tw.Step();
  }
  EXPECT_GT(pisk, 20) << "it squeaks as it sets off, half a second after it was put down";

  float nejdal = 0;
  std::vector<eng::Vec3> cesta;
  for (int s = 0; s < 20; ++s) {
    tw.Step(60);
    const eng::Vec3 p = mazlicek->GetTransform().Position();
    EXPECT_TRUE(agent->IsOnNavMesh()) << "second " << s;
    EXPECT_NEAR(p.y, vyskaPodlahy, 0.01f) << "it walks on the floor, second " << s;
    nejdal = std::max(nejdal, eng::Vec3::Distance(p, start));
    cesta.push_back(p);
  }
  EXPECT_GT(nejdal, 0.08f) << "it wandered off from where it was put";
  EXPECT_NE(cesta[5], cesta[19]) << "and keeps going";
  EXPECT_TRUE(autoRef) << "the car is whole";
}

// Editing in the sandbox: the selected object is outlined, a drag that ends in another object
// leaves it beside that one, and a delete is taken back with the "Undo" chip.
TEST_F(SandboxTest, ASelectedObjectIsOutlinedPushedOutAndItsDeleteUndone) {
  NajdiStul();
  TukniUI(std::string(content::kObjektyPanel) + "/Karta/Zavrit");
  PolozPodlahuAAuto();
  Umisti("Sud", kStul + eng::Vec3{-0.2f, 0.03f, 0.1f});
  Umisti("Kostka", kStul + eng::Vec3{0.25f, 0.03f, 0.1f});
  eng::Transform* sud = Objekt("Sud(Clone)");
  eng::Transform* kostka = Objekt("Kostka(Clone)");
  ASSERT_NE(sud, nullptr);
  ASSERT_NE(kostka, nullptr);
  tw.Step(2);
  Tukni(NaObrazovceSvet(kostka->Position() + eng::Vec3{0, 0.02f, 0}));
  tw.Step(2);
  ObjektTouchPanel* panel = w.FindObjectOfType<ObjektTouchPanel>();
  ASSERT_NE(panel, nullptr);
  eng::MeshRenderer* vzhled = kostka->Owner().GetComponentInChildren<eng::MeshRenderer>();
  ASSERT_NE(vzhled, nullptr);
  EXPECT_GT(vzhled->outline.a, 0) << "selected: outlined";
  EXPECT_EQ(sud->Owner().GetComponentInChildren<eng::MeshRenderer>()->outline.a, 0);

  // Put the block straight into the barrel (as a drag would leave it) and let it rest.
  kostka->SetPosition(sud->Position() + eng::Vec3{0.01f, 0, 0});
  tw.Step(2);
  ASSERT_FALSE(kostka->Owner().GetComponentInChildren<eng::Collider>() == nullptr);
  for (eng::Collider* c : kostka->Owner().GetComponentsInChildren<eng::Collider>())
    for (const eng::Ref<eng::Collider>& jiny :
         eng::physics::OverlapCollider(w, *c, eng::Vec3::Zero(), eng::layers::kEverything, 0.003f))
      EXPECT_TRUE(jiny->GetTransform().IsChildOf(*kostka) || jiny->Owner().Layer() == content::kVrstvaPodlaha)
          << "the block reaches into " << jiny->Owner().Name();
  EXPECT_LT(eng::Vec3::Distance(kostka->Position(), sud->Position()), 0.12f) << "beside the barrel, not far off";

  // Delete it, then take the delete back.
  const eng::Vec3 misto = kostka->Position();
  tw.Step(30);  // the panel glides to the block's new place
  Tukni(Stred(panel->GetTransform().Find("Smazat")->Owner()));
  tw.Step(2);
  EXPECT_EQ(Objekt("Kostka(Clone)"), nullptr) << "deleted";
  EXPECT_EQ(w.FindObjectOfType<ObjektTouchPanel>(), nullptr);
  eng::SceneObject& chip =
      w.Find("UI")->GetTransform().Find(std::string(content::kHlavniPanel) + "/Zpet Smazani")->Owner();
  EXPECT_TRUE(chip.ActiveInHierarchy()) << "the Undo chip is offered";
  auto obdelnik = [](const eng::SceneObject& o) {
    auto c = o.GetComponent<eng::RectTransform>()->GetWorldCorners();
    return eng::Rect::MinMax(c[0].x, c[0].y, c[2].x, c[2].y);
  };
  const eng::SceneObject& kolo =
      w.Find("UI")->GetTransform().Find(std::string(content::kHlavniPanel) + "/Kolo")->Owner();
  EXPECT_FALSE(obdelnik(chip).Overlaps(obdelnik(kolo))) << "the chip leaves the lap times readable";
  TukniUI(std::string(content::kHlavniPanel) + "/Zpet Smazani/Vratit");
  eng::Transform* zpet = Objekt("Kostka(Clone)");
  ASSERT_NE(zpet, nullptr) << "undone";
  EXPECT_NEAR(eng::Vec3::Distance(zpet->Position(), misto), 0, 1e-4f);
  EXPECT_FALSE(chip.ActiveSelf());
}

TEST_F(SandboxTest, APetPutDownNextToTheCarRunsFromItThenWandersAgain) {
  NajdiStul();
  TukniUI(std::string(content::kObjektyPanel) + "/Karta/Zavrit");
  PolozPodlahuAAuto();
  eng::SceneObject* autoObjekt = w.FindWithTag("Player");
  ASSERT_NE(autoObjekt, nullptr);
  Umisti("Mazlicek", kStul + eng::Vec3{0.1f, 0.03f, 0});
  eng::SceneObject* mazlicek = w.Find("Mazlicek(Clone)");
  ASSERT_NE(mazlicek, nullptr);
  eng::NavAgent* agent = mazlicek->GetComponent<eng::NavAgent>();
  ASSERT_NE(agent, nullptr);
  const float klidna = agent->speed;
  const auto odAuta = [&] {
    return eng::Vec3::Distance(mazlicek->GetTransform().Position(), autoObjekt->GetTransform().Position());
  };
  ASSERT_LT(odAuta(), 0.15f) << "put down within the shy distance";

  // It notices the car within a test interval and runs off at about twice its pace.
  int utika = -1;
  for (int i = 0; i < 120 && utika < 0; ++i) {
    tw.Step();
    if (agent->speed > 1.8f * klidna) utika = i;
  }
  ASSERT_GE(utika, 0) << "it never ran from the car";
  EXPECT_LE(agent->speed, 2.2f * klidna);
  // Once the car is behind it, it calms down: its own pace and its wandering again.
  float nejdal = 0;
  int klid = -1;
  for (int i = 0; i < 600 && klid < 0; ++i) {
    tw.Step();
    nejdal = std::max(nejdal, odAuta());
    if (agent->speed == klidna) klid = i;
  }
  EXPECT_GT(nejdal, 0.15f) << "it got away from the car";
  ASSERT_GE(klid, 0) << "it never calmed down";
  EXPECT_TRUE(agent->IsOnNavMesh());
  const eng::Vec3 pak = mazlicek->GetTransform().Position();
  tw.Step(240);
  EXPECT_NE(mazlicek->GetTransform().Position(), pak) << "it wanders on";
}

}  // namespace
}  // namespace tabletop::test
