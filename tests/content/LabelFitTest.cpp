// Every label of the menu and the sandbox, in each of the game's eight languages, laid out as
// the renderer draws it: none may run out of its rectangle or be split inside a word.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Telefon.h"
#include "TestWorld.h"
#include "ar/AR_System.h"
#include "content/Content.h"
#include "content/SandboxZamerovac.h"
#include "content/SceneNames.h"
#include "content/UiKit.h"
#include "game/EngineUlozNacti.h"
#include "game/Ovladani.h"
#include "gui/DialogManager.h"
#include "gui/DialogOkno.h"
#include "localisation/GUILokalizaceManager.h"
#include "localisation/GUILokalizaceText.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Screen.h"
#include "platform/services/Device.h"
#include "platform/services/DeviceProfile.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiSystem.h"

namespace tabletop::test {
namespace {

std::string Cesta(const eng::SceneObject& o) {
  std::string out = o.Name();
  for (const eng::SceneObject* p = o.Parent(); p != nullptr; p = p->Parent()) out = p->Name() + "/" + out;
  return out;
}

std::string Radky(const eng::TextLayout& t) {
  std::string out;
  for (const std::string& l : t.lines) out += (out.empty() ? "" : " | ") + l;
  return out;
}

// The draw item the UI system would make for the text (inactive ones included: a panel that
// is closed now is open another time).
eng::UiDrawItem Polozka(const eng::Text& text) {
  eng::UiDrawItem item;
  item.kind = eng::UiDrawItem::Kind::Text;
  item.graphic = eng::Ref<eng::Graphic>(text);
  item.corners = text.GetRectTransform()->GetWorldCorners();
  item.runs = text.Runs();
  item.font = text.font;
  item.fontSize = text.fontSize;
  item.lineSpacing = text.lineSpacing;
  item.alignment = text.alignment;
  item.bestFit = text.bestFit;
  item.bestFitMinSize = text.bestFitMinSize;
  return item;
}

// Starts the scene on the phone's screen (the bootstrap scenes come up first).
void Spust(eng::test::TestWorld& tw, const char* scena) {
  eng::World& w = tw.world;
  AR_System::_ar = false;
  NastavTelefon(w);
  content::RegisterScenes(w);
  w.Scenes().LoadScene(scena);
  for (int i = 0; i < 30; ++i) tw.Step();
  ASSERT_EQ(w.Scenes().ActiveScene()->Name(), scena);
}

void ZkontrolujText(const eng::Text& text, SystemLanguage jazyk, int& zkontrolovano) {
  const eng::UiDrawItem item = Polozka(text);
  const auto& c = item.corners;
  // A window scaled to nothing (animating in or out) draws nothing.
  if (eng::Vec3::Distance(c[0], c[3]) < 0.5f || eng::Vec3::Distance(c[0], c[1]) < 0.5f) return;
  const eng::TextLayout t = eng::LayOutUiText(item);
  ++zkontrolovano;
  EXPECT_FALSE(t.brokeInsideWord) << static_cast<int>(jazyk) << " " << Cesta(text.Owner()) << ": " << Radky(t);
  EXPECT_FALSE(t.overflows) << static_cast<int>(jazyk) << " " << Cesta(text.Owner()) << ": " << Radky(t) << " ("
                            << t.width << " x " << t.height << " in " << eng::Vec3::Distance(c[0], c[3]) << " x "
                            << eng::Vec3::Distance(c[0], c[1]) << ")";
}

class LabelFitTest : public ::testing::TestWithParam<const char*> {};

TEST_P(LabelFitTest, EveryLabelFitsItsRectangleInEveryLanguage) {
  eng::test::TestWorld tw;
  eng::World& w = tw.world;
  Spust(tw, GetParam());
  if (HasFatalFailure()) return;

  int zkontrolovano = 0;
  for (SystemLanguage jazyk : content::HerniJazyky()) {
    GUILokalizaceManager::soucasnyJazyk = jazyk;
    for (GUILokalizaceText* l : w.FindObjectsOfType<GUILokalizaceText>(true)) l->Proved();
    tw.Step(2);
    for (eng::Text* text : w.FindObjectsOfType<eng::Text>(true))
      if (!text->text.empty() && text->GetRectTransform() != nullptr) ZkontrolujText(*text, jazyk, zkontrolovano);
  }
  EXPECT_GT(zkontrolovano, 8 * 20) << "the scene's labels were all measured";
}

// The sandbox's own messages in their windows: the fall notice and a failed save (a low
// window, as the layouts' messages ask for), each in the player's language.
TEST(LabelFit, TheSandboxMessagesFitTheirWindowsInEveryLanguage) {
  eng::test::TestWorld tw;
  Spust(tw, content::kSandboxScene);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(DialogManager::instance);
  ASSERT_TRUE(Ovladani::instance);
  int zkontrolovano = 0;
  for (SystemLanguage jazyk : content::HerniJazyky()) {
    GUILokalizaceManager::soucasnyJazyk = jazyk;
    GUILokalizaceText* pad = Ovladani::instance->podlaha.padZprava.Get();
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(EngineUlozNacti::instance);
    GUILokalizaceText* chyba = EngineUlozNacti::instance->chybaZapisu.Get();
    ASSERT_NE(chyba, nullptr);
    std::string nezapsano = chyba->VratLokalizaci(EngineUlozNacti::kChybaZapisu);
    if (jazyk != SystemLanguage::English) {
      EXPECT_NE(nezapsano, EngineUlozNacti::kChybaZapisu) << "translated";
    }
    ASSERT_NE(nezapsano.find("{0}"), std::string::npos);
    nezapsano.replace(nezapsano.find("{0}"), 3, "Моя новая трасса");
    // As Ovladani and EngineUlozNacti ask for them: the default window, and a 100-unit one;
    // and a refused placing tap's message in its low window.
    const std::pair<std::string, float> zpravy[] = {
        {pad->VratLokalizaci("?"), 0.0f},
        {nezapsano, 100.0f},
        {GUILokalizaceManager::instance->VratPreklad(content::TextOdmitnuti()), content::kVyskaOknaOdmitnuti}};
    for (const auto& [zprava, vyska] : zpravy) {
      DialogManager::instance->SchovejDialogyOkamzite();
      eng::Transform* okno =
          vyska > 0 ? DialogManager::instance->ZobrazDialog(zprava, 4.0f, vyska, false, nullptr, true, nullptr, true)
                    : DialogManager::instance->ZobrazDialog(zprava, 4.0f);
      ASSERT_NE(okno, nullptr);
      tw.Step(40);  // the window has opened
      const eng::Text* text = okno->Owner().GetComponent<DialogOkno>()->dialogText.Get();
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->text, zprava);
      ZkontrolujText(*text, jazyk, zkontrolovano);
    }
  }
  EXPECT_EQ(zkontrolovano, 24);
}

INSTANTIATE_TEST_SUITE_P(Scenes, LabelFitTest, ::testing::Values(content::kMenuScene, content::kSandboxScene),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

}  // namespace
}  // namespace tabletop::test
