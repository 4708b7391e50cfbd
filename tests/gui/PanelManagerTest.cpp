/*
 * Exercises PanelManager on a small scene of panels, each with a button, sharing one sound source
 * and one event system. The fixture builds the scene but runs no frame, so a test first steps the
 * world once to get the silent show of the first panel, then changes panel settings and requests
 * shows. Results are read back from the scene: active flags, selection, number of playing sounds,
 * time scale and log. Small fake components stand in for the advert and banner managers and record
 * the calls they receive, so the order of calls can be compared as a list.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PanelScene.h"
#include "flow/MetodyManager.h"
#include "gui/DialogOkno.h"
#include "gui/PanelManager.h"
#include "gui/SubPanel.h"
#include "input/KurzorManager.h"
#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/ui/Toggle.h"

namespace tabletop::test {
namespace {

using Pauza = PanelManager::Panely::Pauza;

// Records what a show step does, in order.
class Zaznam : public eng::Component {
 public:
  // Callbacks of different kinds append to this one list, so their relative order can be checked
  // with a single comparison.
  std::vector<std::string> udalosti;
  void Metody() { udalosti.push_back("metody"); }
};

// An advert manager as the panels see it.
class FalesnaReklama : public eng::Component, public ReklamaProPanely {
 public:
  // Set by a test to imitate an advert covering the screen; the panel manager reads it through
  // JeReklamaZobrazena().
  bool zobrazena = false;
  std::vector<float> pozadavky;  // -1: at once
  bool JeReklamaZobrazena() const override { return zobrazena; }
  void ZobrazReklamu() override { pozadavky.push_back(-1); }
  void ZobrazReklamu(float zpozdeni) override { pozadavky.push_back(zpozdeni); }
};

class FalesnyBanner : public eng::Component, public BannerProPanely {
 public:
  // The position is logged as a number together with the show and hide calls, so both its value
  // and its place before "zobraz" can be checked.
  std::vector<std::string> volani;
  void NastavPoziciBanneru(int pozice) override { volani.push_back("pozice " + std::to_string(pozice)); }
  void ZobrazBanner() override { volani.push_back("zobraz"); }
  void SchovejBanner() override { volani.push_back("schovej"); }
};

class PanelManagerTest : public ::testing::Test {
 protected:
  // Members are initialised in declaration order: the world must exist before PostavPanely fills
  // it, and the scene before pm is bound to its manager.
  eng::test::TestWorld tw;
  PanelScena s = PostavPanely(tw.world);
  PanelManager& pm = *s.manager;
  // Null when nothing is selected, so callers that need the name test it first.
  eng::SceneObject* Vybrany() { return s.eventSystem->CurrentSelectedGameObject(); }
};

// A single step is enough for the first show. It leaves no previous panel, plays no sound, yet
// still selects the panel's button.
TEST_F(PanelManagerTest, FirstFrameShowsFirstPanelSilentlyAndHidesTheOthers) {
  tw.Step();
  EXPECT_TRUE(s.panely[0]->ActiveSelf());
  EXPECT_FALSE(s.panely[1]->ActiveSelf());
  EXPECT_FALSE(s.panely[2]->ActiveSelf());
  ASSERT_NE(pm.SoucasnyPanel(), nullptr);
  EXPECT_EQ(pm.SoucasnyPanel()->panel.Get(), s.panely[0]);
  EXPECT_EQ(pm.MinulyPanel(), nullptr);
  EXPECT_EQ(pm.PrvniPanelZobrazen(), std::optional<bool>(true));
  EXPECT_EQ(s.zdroj->PlayingOneShots(), 0);
  EXPECT_EQ(Vybrany(), s.tlacitka[0]);
}

TEST_F(PanelManagerTest, ShowStepRunsPauseBeforeTimeScaleThenSelectionSoundAndCallbacksInOrder) {
  tw.Step();
  Zaznam& z = tw.Create("Zaznam").AddComponent<Zaznam>();
  eng::World& w = tw.world;
  pm.metodaPauzaAktivace.Pridej([&] {
    // Captures the state at the moment of the call. A time scale of 1 proves that the callback ran
    // before the pause stopped the clock, and aktivni=1 that the panel was already visible by
    // then.
    z.udalosti.push_back("pauza timeScale=" + std::to_string(static_cast<int>(w.GetTime().timeScale)) +
                         " aktivni=" + std::to_string(s.panely[1]->ActiveSelf()));
  });
  PanelManager::Panely& nastaveni = pm.panely[1];
  nastaveni.pauza = Pauza::Aktivace;
  // The list needs a bound method here; a listener added with AddListener would not make it fire
  // by itself.
  nastaveni.metody.BindMethod(&z, &Zaznam::Metody);
  nastaveni.metodaZobrazPanel.Pridej([&] {
    // The selected name and the sound count show that selection and sound were both finished
    // before this last callback.
    z.udalosti.push_back("kod vybrany=" + (Vybrany() ? Vybrany()->Name() : std::string("-")) +
                         " zvuky=" + std::to_string(s.zdroj->PlayingOneShots()));
  });

  pm.ZobrazPanel(s.panely[1]);

  // Pause callback first, then the bound method list, then the callback from code. Any reordering
  // inside the show step changes this list.
  EXPECT_EQ(z.udalosti, (std::vector<std::string>{"pauza timeScale=1 aktivni=1", "metody",
                                                  "kod vybrany=Nastaveni tlacitko zvuky=1"}));
  EXPECT_EQ(w.GetTime().timeScale, 0);
  EXPECT_EQ(pm.MinulyPanel()->panel.Get(), s.panely[0]);
  EXPECT_EQ(pm.SoucasnyPanel()->panel.Get(), s.panely[1]);
  EXPECT_FALSE(s.panely[0]->ActiveSelf());

  // A panel without pause effect leaves the game paused; one with Deaktivace resumes it.
  pm.ZobrazPanel(s.panely[2]);
  EXPECT_EQ(w.GetTime().timeScale, 0);
  // Set just before the show, because the pause effect is taken from the panel being shown, not
  // from the one being left.
  pm.panely[0].pauza = Pauza::Deaktivace;
  pm.ZobrazPanel(s.panely[0]);
  EXPECT_EQ(w.GetTime().timeScale, 1);
}

// The method list of panel 1 holds just a listener added at run time and nothing bound with
// BindMethod, so showing the panel leaves the counter at 0.
TEST_F(PanelManagerTest, RuntimeListenersAloneDoNotFireTheSceneList) {
  tw.Step();
  int kolikrat = 0;
  pm.panely[1].metody.AddListener([&] { ++kolikrat; });
  pm.ZobrazPanel(s.panely[1]);
  EXPECT_EQ(kolikrat, 0);
}

TEST_F(PanelManagerTest, ShowingTheCurrentPanelAgainMakesItItsOwnPrevious) {
  tw.Step();
  // Created after the first frame, so the silent first show adds no entry and the two requests
  // expected below come from the two explicit shows.
  FalesnaReklama& r = tw.Create("Reklama").AddComponent<FalesnaReklama>();
  pm.panely[0].reklamaZobrazeni.aktivni = true;
  pm.ZobrazPanel(s.panely[0]);
  pm.ZobrazPanel(s.panely[0]);
  // A repeated show is not skipped: the current panel moves into the previous slot even when it is
  // the same one, and its advert is requested again.
  EXPECT_EQ(pm.MinulyPanel()->panel.Get(), s.panely[0]);
  EXPECT_EQ(r.pozadavky, (std::vector<float>{-1, -1}));
  // A positive time selects the overload with a delay, so 2.5 is recorded instead of -1.
  pm.panely[0].reklamaZobrazeni.cas = 2.5f;
  pm.ZobrazPanel(s.panely[0]);
  EXPECT_EQ(r.pozadavky.back(), 2.5f);
}

// Selection on a normal show: the button, its substitute when unusable, else nothing new.
TEST_F(PanelManagerTest, SelectionFallsBackToTheSubstituteWhenTheButtonIsUnusable) {
  tw.Step();
  eng::SceneObject& nahradni = PridejTlacitko(tw.world, *s.panely[1], "Nahradni");
  struct Pripad {
    const char* popis;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*rozbij)(eng::SceneObject&);
  };
  const Pripad pripady[] = {
      {"inactive", [](eng::SceneObject& b) { b.SetActive(false); }},
      {"not interactable", [](eng::SceneObject& b) { b.GetComponent<eng::Selectable>()->SetInteractable(false); }},
  };
  for (const Pripad& p : pripady) {
    SCOPED_TRACE(p.popis);
    // Every case gets its own fresh button, so the damage done by one case does not leak into the
    // next.
    eng::SceneObject& tlacitko = PridejTlacitko(tw.world, *s.panely[1], std::string("Tlacitko ") + p.popis);
    p.rozbij(tlacitko);
    pm.panely[1].GUIVyber.vyber = &tlacitko;
    pm.panely[1].GUIVyber.vyberNahradni = &nahradni;
    // Going through panel 0 first puts the selection on its button, which gives the later check
    // without a substitute a known starting value.
    pm.ZobrazPanel(s.panely[0]);
    pm.ZobrazPanel(s.panely[1]);
    EXPECT_EQ(Vybrany(), &nahradni);

    // Without a substitute the selection stays where it was (the first panel's button).
    pm.panely[1].GUIVyber.vyberNahradni = nullptr;
    pm.ZobrazPanel(s.panely[0]);
    pm.ZobrazPanel(s.panely[1]);
    // The unusable button is not selected, and the selection is not cleared either.
    EXPECT_EQ(Vybrany(), s.tlacitka[0]);
  }
  // A panel with no button clears the selection.
  pm.panely[2].GUIVyber.vyber = nullptr;
  pm.ZobrazPanel(s.panely[2]);
  EXPECT_EQ(Vybrany(), nullptr);
}

TEST_F(PanelManagerTest, PreviousPanelWithExitHighlightSelectsTheExitButtonOfThePanelLeft) {
  tw.Step();
  eng::SceneObject& zpet = PridejTlacitko(tw.world, *s.panely[1], "Zpet");
  pm.panely[1].GUIVyber.vyberExit = &zpet;
  pm.ZobrazPanel(s.panely[1]);
  // The show of panel 1 has already played a sound, so the check below compares against this count
  // instead of a fixed number.
  const int predtim = s.zdroj->PlayingOneShots();
  // With true the selection goes to the exit button of the panel being left, here zpet on panel 1,
  // and not to the usual button of panel 0.
  pm.ZobrazMinulyPanel(true);
  EXPECT_EQ(pm.SoucasnyPanel()->panel.Get(), s.panely[0]);
  EXPECT_EQ(pm.MinulyPanel()->panel.Get(), s.panely[1]);
  EXPECT_EQ(Vybrany(), &zpet);
  EXPECT_EQ(s.zdroj->PlayingOneShots(), predtim + 1);
  // Two calls in a row swap between the same two panels.
  pm.ZobrazMinulyPanel(false);
  EXPECT_EQ(pm.SoucasnyPanel()->panel.Get(), s.panely[1]);
}

TEST_F(PanelManagerTest, NavigationSoundPrefersThePanelClipAndHonoursDeactivation) {
  tw.Step();
  auto vlastni = std::make_shared<eng::AudioClip>("vlastni", 48000, 1, 48000);
  pm.panely[1].zvuk.vyber = vlastni;
  pm.ZobrazPanel(s.panely[1]);
  // No frame is run between the shows in this test, so the count can be followed directly: 1 after
  // this show, and still 1 after the two silent ones.
  EXPECT_EQ(s.zdroj->PlayingOneShots(), 1);
  pm.panely[2].zvuk.deaktivace = true;
  pm.ZobrazPanel(s.panely[2]);
  EXPECT_EQ(s.zdroj->PlayingOneShots(), 1);
  pm.ZobrazPrvniPanel(true);  // silent by definition
  EXPECT_EQ(s.zdroj->PlayingOneShots(), 1);
}

// A failed lookup by name stops before anything is hidden, unlike a show of an unregistered
// object, which hides the registered panels. The last two lines show that a valid name still works
// afterwards.
TEST_F(PanelManagerTest, UnknownNameLogsBothMessagesAndChangesNothing) {
  tw.Step();
  pm.ZobrazPanel(std::string("Neexistuje"));
  EXPECT_TRUE(tw.log.Contains("<color=red>PanelManager: Panel Neexistuje nebyl nalezen</color>"));
  EXPECT_TRUE(tw.log.Contains("<color=red>PanelManager: Zadny panel nebyl prepnut</color>"));
  EXPECT_EQ(pm.SoucasnyPanel()->panel.Get(), s.panely[0]);
  EXPECT_TRUE(s.panely[0]->ActiveSelf());
  pm.ZobrazPanel(std::string("Pauza"));
  EXPECT_EQ(pm.SoucasnyPanel()->panel.Get(), s.panely[2]);
}

TEST_F(PanelManagerTest, UnregisteredPanelHidesAllAndKeepsCurrentAndPrevious) {
  tw.Step();
  eng::SceneObject& cizi = tw.Create("Cizi");
  // The object is not in the manager's list, so there is no entry that could become current. The
  // registered panels are hidden all the same, while current and previous keep their old values.
  pm.ZobrazPanel(&cizi);
  for (eng::SceneObject* p : s.panely) EXPECT_FALSE(p->ActiveSelf());
  EXPECT_EQ(pm.SoucasnyPanel()->panel.Get(), s.panely[0]);
  EXPECT_EQ(pm.MinulyPanel(), nullptr);
}

TEST_F(PanelManagerTest, DelayedShowsWaitForTheFrameEndOrRealTimeAndAreCancelledByNewerShows) {
  tw.Step();
  // Below 0.1 s: the end of the frame.
  pm.ZobrazPanel(s.panely[1], 0.05f);
  EXPECT_FALSE(s.panely[1]->ActiveSelf());
  // One frame of 0.01 s is shorter than the requested 0.05 s, so the show can only come from the
  // frame end, not from a timer.
  tw.Step(1, 0.01f);
  EXPECT_TRUE(s.panely[1]->ActiveSelf());

  // 0.1 s and more: real time, also while the game is paused.
  tw.SetTimeScale(0);
  pm.ZobrazPanel(s.panely[2], 0.1f);
  // Five frames of 0.01 s make 0.05 s, short of the limit; the next six bring the total to 0.11 s,
  // just past 0.1 s.
  tw.Step(5, 0.01f);
  EXPECT_FALSE(s.panely[2]->ActiveSelf());
  tw.Step(6, 0.01f);
  EXPECT_TRUE(s.panely[2]->ActiveSelf());

  // A newer request cancels the pending one.
  pm.ZobrazPanelExit(s.panely[0], 0.5f);
  pm.ZobrazPanel(s.panely[1]);
  // 60 frames of 0.02 s make 1.2 s, well beyond the 0.5 s of the cancelled request, so a surviving
  // timer would have shown panel 0 by now.
  tw.Step(60, 0.02f);
  EXPECT_EQ(pm.SoucasnyPanel()->panel.Get(), s.panely[1]);
  EXPECT_FALSE(s.panely[0]->ActiveSelf());
}

TEST_F(PanelManagerTest, BackRunsButtonAndMethodListUnlessADialogIsOpenOrBackIsOff) {
  tw.Step();
  eng::SceneObject& zpet = PridejTlacitko(tw.world, *s.panely[0], "Zpet");
  int kliknuti = 0;
  zpet.GetComponent<eng::Button>()->onClick.AddListener([&] { ++kliknuti; });
  MetodyManager& metody = tw.Create("Metody").AddComponent<MetodyManager>();
  int metodaProvedena = 0;
  metody.metoda.AddListener([&] { ++metodaProvedena; });
  // Both targets are set on the same panel, and one press of Back is expected to run the button
  // and the method list.
  pm.panely[0].escapeButton = zpet.GetComponent<eng::Button>();
  pm.panely[0].escapeMetody = &metody;

  eng::Input& input = tw.world.Service<eng::Input>();
  // The key is released and another frame stepped, so that the next call counts as a new press and
  // not as a key still held.
  auto escape = [&] {
    input.Source().KeyDown(eng::Key::Escape);
    tw.Step();
    input.Source().KeyUp(eng::Key::Escape);
    tw.Step();
  };
  escape();
  EXPECT_EQ(kliknuti, 1);
  EXPECT_EQ(metodaProvedena, 1);

  // The gamepad's east button is Back too.
  const int pad = input.Source().AddDevice(eng::DeviceKind::Gamepad, "pad");
  input.Source().GamepadButton(pad, eng::GamepadButton::East, true);
  tw.Step();
  input.Source().GamepadButton(pad, eng::GamepadButton::East, false);
  tw.Step();
  EXPECT_EQ(kliknuti, 2);

  // An open dialog window takes Back itself.
  eng::SceneObject& okno = tw.Create("Dialog");
  eng::EnsureRectTransform(okno);
  okno.AddComponent<DialogOkno>();
  escape();
  EXPECT_EQ(kliknuti, 2);
  // Destroyed at once, so the dialog can no longer absorb the presses that follow.
  tw.world.DestroyImmediate(&okno);

  // Back switched off by name.
  pm.NastavEscapePanel("Hlavni Panel", false);
  escape();
  EXPECT_EQ(kliknuti, 2);
  pm.NastavEscapePanel("Hlavni Panel", true);
  escape();
  EXPECT_EQ(kliknuti, 3);
}

TEST_F(PanelManagerTest, ShowsWhileAnAdvertIsOnScreenAreDroppedButTheFirstPanelComesBack) {
  FalesnaReklama& r = tw.Create("Reklama").AddComponent<FalesnaReklama>();
  r.zobrazena = true;
  tw.Step();  // the first-frame show meets the advert
  EXPECT_EQ(pm.SoucasnyPanel(), nullptr);
  // An empty optional means that the first show has not happened yet; it becomes true once the
  // panel really appears.
  EXPECT_FALSE(pm.PrvniPanelZobrazen().has_value());
  pm.ZobrazPanel(s.panely[2]);  // an ordinary request is dropped
  EXPECT_EQ(pm.SoucasnyPanel(), nullptr);
  r.zobrazena = false;
  // The request for panel 2 was dropped, not queued: with the advert gone, the pending first panel
  // is shown instead.
  tw.Step();
  ASSERT_NE(pm.SoucasnyPanel(), nullptr);
  EXPECT_EQ(pm.SoucasnyPanel()->panel.Get(), s.panely[0]);
  EXPECT_EQ(pm.PrvniPanelZobrazen(), std::optional<bool>(true));
}

TEST_F(PanelManagerTest, MethodsSetFromCodeAppendOrReplaceAndUnknownPanelsAreReported) {
  tw.Step();
  std::vector<int> volani;
  MetodaZobrazPanel a, b;
  a.Pridej([&] { volani.push_back(1); });
  b.Pridej([&] { volani.push_back(2); });
  // The panel may be given by name or by object; both calls reach the same entry, so with true the
  // second method is added behind the first.
  pm.NastavMetoduPriZobrazeni(std::string("Nastaveni"), a, true);
  pm.NastavMetoduPriZobrazeni(s.panely[1], b, true);
  pm.ZobrazPanel(s.panely[1]);
  EXPECT_EQ(volani, (std::vector<int>{1, 2}));
  // With false the methods collected so far are discarded, which leaves just b and gives {2}.
  pm.NastavMetoduPriZobrazeni(s.panely[1], b, false);
  volani.clear();
  pm.ZobrazPanel(s.panely[1]);
  EXPECT_EQ(volani, (std::vector<int>{2}));
  pm.NastavMetoduPriZobrazeni(std::string("Nic"), a, true);
  EXPECT_TRUE(tw.log.Contains("<color=red>PanelManager: Panel Nic nebyl nalezen. Metoda neprirazena</color>"));
  EXPECT_FALSE(pm.MuzuZobrazitPanel());  // no reminder manager in this scene
}

TEST_F(PanelManagerTest, BannerRequestsAndPointerFollowThePanel) {
  tw.Step();
  FalesnyBanner& banner = tw.Create("Banner").AddComponent<FalesnyBanner>();
  KurzorManager& kurzor = tw.Create("Kurzor").AddComponent<KurzorManager>();
  using B = PanelManager::Panely::Reklama::BannerNastaveni;
  pm.panely[1].reklamaZobrazeni.banner = B::Zobraz;
  // 9 is outside the valid positions; the banner is expected to receive 0 in its place.
  pm.panely[1].reklamaZobrazeni.bannerPozice = static_cast<PanelManager::Panely::Reklama::BannerPosition>(9);
  pm.panely[1].schovejKurzor = true;
  pm.panely[2].reklamaZobrazeni.banner = B::Schovej;
  pm.ZobrazPanel(s.panely[1]);
  EXPECT_FALSE(kurzor.Aktivace());
  EXPECT_FALSE(tw.world.Service<eng::Cursor>().visible);
  EXPECT_EQ(tw.world.Service<eng::Cursor>().lockState, eng::CursorLockMode::Locked);
  pm.ZobrazPanel(s.panely[2]);
  pm.ZobrazPanel(s.panely[0]);  // leaves the banner alone
  // Panel 1 sets the position before showing the banner, panel 2 hides it, and panel 0 adds no
  // call.
  EXPECT_EQ(banner.volani, (std::vector<std::string>{"pozice 0", "zobraz", "schovej"}));
  EXPECT_TRUE(kurzor.Aktivace());
  EXPECT_TRUE(tw.world.Service<eng::Cursor>().visible);
  EXPECT_EQ(tw.world.Service<eng::Cursor>().lockState, eng::CursorLockMode::None);
}

TEST_F(PanelManagerTest, CompanionObjectsFollowTheShownPanel) {
  tw.Step();
  eng::SceneObject& ukazat = tw.Create("Ukazat");
  eng::SceneObject& skryt = tw.Create("Skryt");
  eng::SceneObject& ciziUkazat = tw.Create("CiziUkazat");
  ukazat.SetActive(false);
  // This object belongs to panel 0 and is active at the start. It must go off when panel 1 is
  // shown, although panel 1 does not mention it.
  pm.panely[0].zobrazSchovej.zobraz = {&ciziUkazat};
  // The null entry checks that an empty slot in the list is skipped and does not stop the objects
  // around it from being switched.
  pm.panely[1].zobrazSchovej = {true, {&ukazat, nullptr}, {&skryt}};
  pm.ZobrazPanel(s.panely[1]);
  EXPECT_TRUE(ukazat.ActiveSelf());
  EXPECT_FALSE(skryt.ActiveSelf());
  EXPECT_FALSE(ciziUkazat.ActiveSelf());
}

TEST(SubPanelTest, FirstTabIsSilentAndLaterChangesPlayTheHighlight) {
  eng::test::TestWorld tw;
  PanelScena s = PostavPanely(tw.world, {"Nastaveni"});
  eng::SceneObject& panel = *s.panely[0];
  eng::SceneObject& a = tw.Create("Grafika", &panel);
  eng::SceneObject& b = tw.Create("Zvuk", &panel);
  eng::SceneObject& toggleObj = tw.Create("Toggle", &panel);
  eng::EnsureRectTransform(toggleObj);
  eng::Toggle& toggle = toggleObj.AddComponent<eng::Toggle>();
  SubPanel& sub = panel.AddComponent<SubPanel>();
  // The empty slot in the middle must be tolerated, both when the first tab is chosen and when
  // tabs are switched by name.
  sub.subpanel = {&a, nullptr, &b};
  // The starting tab is deliberately not the first in the list, so the check on b proves that this
  // field decides.
  sub.prvniPanel = &b;
  sub.prvniToggle = &toggle;
  s.manager->prvniPanel = nullptr;  // no first-panel sound either way
  tw.Step();
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_TRUE(b.ActiveSelf());
  EXPECT_FALSE(a.ActiveSelf());
  EXPECT_EQ(s.zdroj->PlayingOneShots(), 0);
  s.manager->ZobrazSubPanel(&panel, std::string("Grafika"));
  EXPECT_TRUE(a.ActiveSelf());
  EXPECT_FALSE(b.ActiveSelf());
  // One for the panel show, one for the tab change.
  EXPECT_EQ(s.zdroj->PlayingOneShots(), 2);
}

}  // namespace
}  // namespace tabletop::test
