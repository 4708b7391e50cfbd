// The object strip of the sandbox: along the bottom edge, clear of the view's centre, one
// tile per object with its picture made once from the object's template.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Telefon.h"
#include "TestWorld.h"
#include "ar/AR_ObjektPanel.h"
#include "ar/AR_System.h"
#include "content/Content.h"
#include "content/SandboxObjekty.h"
#include "content/SceneNames.h"
#include "gui/PanelManager.h"
#include "input/PlatformyManager.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/render/Thumbnails.h"
#include "platform/services/Device.h"
#include "platform/services/DeviceProfile.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace tabletop::test {
namespace {

struct Sandbox {
  explicit Sandbox(const char* profil = "phone") {
    AR_System::_ar = false;  // the room as a plain 3-D scene: tracking from the first frame
    NastavTelefon(w, profil);
    content::RegisterScenes(w);
    w.Scenes().LoadScene(content::kSandboxScene);
    tw.Step(60);
  }
  std::string Panel() {
    PanelManager* pm = PanelManager::instance.Get();
    PanelManager::Panely* p = pm ? pm->SoucasnyPanel() : nullptr;
    return p ? p->JmenoPanelu() : "<none>";
  }
  eng::Transform* Seznam() {
    eng::SceneObject* ui = w.Find("UI");
    return ui ? ui->GetTransform().Find(std::string(content::kObjektyPanel) + "/Karta/Oblast/Seznam") : nullptr;
  }
  // The picture of each tile, by object name.
  std::map<std::string, std::shared_ptr<eng::Texture>> Obrazky() {
    std::map<std::string, std::shared_ptr<eng::Texture>> out;
    eng::Transform* seznam = Seznam();
    if (seznam == nullptr) return out;
    for (const std::string& nazev : content::NazvyObjektu()) {
      eng::Transform* o = seznam->Find(nazev + "/Obrazek");
      eng::RawImage* r = o ? o->Owner().GetComponent<eng::RawImage>() : nullptr;
      if (r != nullptr) out[nazev] = r->texture;
    }
    return out;
  }

  eng::test::TestWorld tw;
  eng::World& w = tw.world;
};

TEST(SandboxSeznamObjektu, TheStripOpensAlongTheBottomClearOfTheCentreWithAPictureOfEachObject) {
  Sandbox s;
  AR_ObjektPanel* panel = s.w.FindObjectOfType<AR_ObjektPanel>();
  ASSERT_NE(panel, nullptr);
  if (!panel->Otevreno()) panel->ProvedOtevriZavriPanel();  // what the "Objects" button does
  s.tw.Step(30);                                            // it has slid in
  ASSERT_EQ(s.Panel(), content::kObjektyPanel);

  eng::Transform* karta = s.w.Find("UI")->GetTransform().Find(std::string(content::kObjektyPanel) + "/Karta");
  ASSERT_NE(karta, nullptr);
  const auto c = karta->Owner().GetComponent<eng::RectTransform>()->GetWorldCorners();
  EXPECT_LT(c[0].y, 20.0f) << "it stands on the bottom edge";
  EXPECT_LT(c[2].y, 960 * 0.35f) << "and keeps below the lower third";
  EXPECT_NEAR(c[0].x, 0, 10);
  EXPECT_NEAR(c[2].x, 540, 10) << "the whole width";
  EXPECT_TRUE(s.w.Service<eng::UiSystem>().RaycastAll({270, 480}).empty()) << "the view's centre is free to tap";

  const auto obrazky = s.Obrazky();
  ASSERT_EQ(obrazky.size(), content::NazvyObjektu().size()) << "a picture on every tile";
  for (const auto& [nazev, tex] : obrazky) {
    ASSERT_NE(tex, nullptr) << nazev;
    EXPECT_EQ(tex->Width(), tex->Height()) << nazev;
  }
  // Headless without pictures: they wait for a renderer, one request per object.
  EXPECT_EQ(s.w.Service<eng::Thumbnails>().PendingCount(), content::NazvyObjektu().size());

  // A reload of the scene (a language change, say) shows the same pictures, not new ones.
  s.w.Scenes().LoadScene(content::kSandboxScene);
  s.tw.Step(10);
  const auto znovu = s.Obrazky();
  ASSERT_EQ(znovu.size(), obrazky.size());
  for (const auto& [nazev, tex] : znovu) EXPECT_EQ(tex, obrazky.at(nazev)) << nazev;
  EXPECT_EQ(s.w.Service<eng::Thumbnails>().PendingCount(), content::NazvyObjektu().size());
}

TEST(SandboxSeznamObjektu, OnATelevisionTheStripKeepsClearOfTheCutOffEdges) {
  for (const char* profil : {"phone", "androidtv"}) {
    SCOPED_TRACE(profil);
    Sandbox s(profil);
    // A sandbox started directly has had no start-up platform detection: it is told the
    // device before the strip first shows (the margin is set on its first frame).
    PlatformyManager::_tv = std::string(profil) == "androidtv";
    AR_ObjektPanel* panel = s.w.FindObjectOfType<AR_ObjektPanel>();
    ASSERT_NE(panel, nullptr);
    if (!panel->Otevreno()) panel->ProvedOtevriZavriPanel();
    s.tw.Step(30);
    ASSERT_EQ(s.Panel(), content::kObjektyPanel) << profil;
    eng::Transform* vrstva = s.w.Find("UI")->GetTransform().Find(content::kObjektyPanel);
    ASSERT_NE(vrstva, nullptr);
    const eng::Vec2 okraj = vrstva->Owner().GetComponent<eng::RectTransform>()->OffsetMin();
    const float ocekavano = std::string(profil) == "androidtv" ? 20.0f : 0.0f;
    EXPECT_FLOAT_EQ(okraj.x, ocekavano) << profil;
    EXPECT_FLOAT_EQ(okraj.y, ocekavano) << profil;
  }
}

TEST(SandboxSeznamObjektu, TurnedSidewaysTheTilesStandInOneRowAndTheStripStaysLow) {
  Sandbox s;
  AR_ObjektPanel* panel = s.w.FindObjectOfType<AR_ObjektPanel>();
  ASSERT_NE(panel, nullptr);
  if (!panel->Otevreno()) panel->ProvedOtevriZavriPanel();
  s.tw.Step(30);
  eng::Transform* seznam = s.Seznam();
  ASSERT_NE(seznam, nullptr);
  eng::Transform* karta = s.w.Find("UI")->GetTransform().Find(std::string(content::kObjektyPanel) + "/Karta");
  ASSERT_NE(karta, nullptr);
  // Rows of tiles (their bottom edges, rounded) and the strip's top edge as a share of the height.
  auto rozlozeni = [&](float vyskaObrazovky, size_t& radky, float& podil) {
    std::vector<int> spodky;
    for (const std::string& nazev : content::NazvyObjektu()) {
      eng::Transform* t = seznam->Find(nazev);
      ASSERT_NE(t, nullptr) << nazev;
      const int y = static_cast<int>(t->Owner().GetComponent<eng::RectTransform>()->GetWorldCorners()[0].y + 0.5f);
      if (std::find(spodky.begin(), spodky.end(), y) == spodky.end()) spodky.push_back(y);
    }
    radky = spodky.size();
    podil = karta->Owner().GetComponent<eng::RectTransform>()->GetWorldCorners()[2].y / vyskaObrazovky;
  };
  size_t radky = 0;
  float podil = 0;
  rozlozeni(960, radky, podil);
  EXPECT_EQ(radky, 2u) << "portrait: two rows";

  s.w.Service<eng::Screen>().TurnDevice(eng::ScreenOrientation::LandscapeLeft);
  s.w.Service<eng::UiSystem>().SetScreenSize({960, 540});
  s.tw.Step(3);
  rozlozeni(540, radky, podil);
  EXPECT_EQ(radky, 1u) << "landscape: one row";
  EXPECT_LT(podil, 0.3f) << "the strip keeps low";
  EXPECT_TRUE(s.w.Service<eng::UiSystem>().RaycastAll({480, 270}).empty()) << "the centre stays free";

  s.w.Service<eng::Screen>().TurnDevice(eng::ScreenOrientation::Portrait);
  s.w.Service<eng::UiSystem>().SetScreenSize({540, 960});
  s.tw.Step(3);
  rozlozeni(960, radky, podil);
  EXPECT_EQ(radky, 2u) << "and back";
  EXPECT_LT(podil, 0.35f);
}

}  // namespace
}  // namespace tabletop::test
