/*
 * Saves and loads object layouts as text in preference slots, checking the stored text, the
 * rebuilt scene and the dialogs. Uloz writes a name header and one line per placed object; Nacti
 * parses a slot, removes the objects standing there and puts copies of the templates under a new
 * group, which a slider turns until Umisteno ends the placing. Tests that need a scene build a
 * fresh UlozScena and step the world before looking at removals and dialogs. Two tests run on a
 * comma locale, and one writes to a store on disk whose writes are made to fail.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <clocale>
#include <filesystem>
#include <locale>

#include "FileWritesFail.h"
#include "UlozScena.h"
#include "game/TlacitkoUlozNacti.h"
#include "platform/prefs/SqlitePrefStore.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"

namespace tabletop::test {
namespace {

// Switches the process to a comma decimal separator: the C++ global locale always, the C
// locale when the machine has one of the usual comma locales installed.
class CarkaLocale {
 public:
  // The comma is the worst case for this format, since it also separates the parts of a vector:
  // 1.5 written as "1,5" would read back as two numbers.
  struct Carka : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // The locale takes ownership of the facet, so the bare new is not a leak. cpp_ receives the
  // previous global locale, which the destructor needs.
  CarkaLocale() : cpp_(std::locale::global(std::locale(std::locale::classic(), new Carka))) {
    // Copied into a string at once, because the buffer setlocale returns may be overwritten by the
    // next call.
    c_ = std::setlocale(LC_NUMERIC, nullptr);
    // Stops at the first name the machine accepts. If none is installed the C locale stays as it
    // was, and the test covers the C++ side alone.
    for (const char* name : {"de_DE.UTF-8", "cs_CZ.UTF-8", "fr_FR.UTF-8", "de_DE.utf8", "cs_CZ.utf8"})
      if (std::setlocale(LC_NUMERIC, name) != nullptr) break;
  }
  ~CarkaLocale() {
    std::setlocale(LC_NUMERIC, c_.c_str());
    std::locale::global(cpp_);
  }

 private:
  std::locale cpp_;
  std::string c_;
};

// The expected text for the objects placed in the first test. Heights come out 0.2 lower than
// placed, so 0.2 is stored as 0 and 0.5 as 0.3, while x and z are stored as they are.
const char* kText =
    "[NAZEV_SAVU]My layout[|NAZEV_SAVU]\n"
    "Krabice#(1.500000, 0.000000, -2.000000)#(0.000000, 90.000000, 0.000000)#(1.000000, 2.000000, 1.000000)\n"
    "Valec#(0.000000, 0.300000, 0.250000)#(0.000000, 0.000000, 0.000000)#(0.500000, 0.500000, 0.500000)\n";

TEST(EngineUlozNacti, WritesTheExactTextOnACommaLocale) {
  CarkaLocale carka;
  UlozScena s;
  eng::Transform& a = s.Umisti("Krabice", {1.5f, 0.2f, -2}, {0, 90, 0});
  a.SetLocalScale({1, 2, 1});
  // Under a parent scaled by one half: the stored scale is the size it shows.
  eng::SceneObject& rodic = s.tw.Create("Meritko");
  rodic.GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
  s.Umisti("Valec", {0, 0.5f, 0.25f}, {}, &rodic);
  s.tw.Step();
  s.uloz->Uloz("Save_1", "My layout");
  EXPECT_EQ(s.Prefs().GetString("Save_1"), kText);
  s.tw.Step();
  EXPECT_EQ(s.Dialogy(), std::vector<std::string>{"Saved as My layout"});

  // '#' separates the fields of a line, so it is dropped from the name. The 30 characters compared
  // below are the header with "AB" (27), the line break and the first two letters of the object's
  // line.
  s.uloz->Uloz("Save_2", "A#B");
  EXPECT_EQ(s.Prefs().GetString("Save_2").substr(0, 30), "[NAZEV_SAVU]AB[|NAZEV_SAVU]\nKr");
  EXPECT_EQ(s.uloz->VratMetadata("Save_2", "nazev_savu"), "AB");
}

TEST(EngineUlozNacti, RoundTripOnACommaLocale) {
  CarkaLocale carka;
  UlozScena s;
  s.Prefs().SetString("Save_1", kText);
  eng::Transform& stary = s.Umisti("Rampa", {2, 0, 2});
  // A Ref turns false once its object is destroyed, so it can be tested after the load where a
  // plain pointer would dangle.
  eng::Ref<eng::SceneObject> staryRef = &stary.Owner();
  s.tw.Step();
  s.uloz->Nacti("Save_1");
  s.tw.Step();
  EXPECT_FALSE(staryRef) << "loading replaces every touch-selectable object";
  std::vector<ObjektTouchCollider*> objekty = s.Objekty();
  // An ASSERT, because the objects are indexed below. The order follows the lines of kText: the
  // box first, then the cylinder.
  ASSERT_EQ(objekty.size(), 2u);
  eng::Transform* skupina = s.uloz->StredTransform();
  ASSERT_NE(skupina, nullptr);
  EXPECT_EQ(skupina->Owner().Name(), "Nahrano");
  EXPECT_TRUE(s.uloz->umistenoPanel->ActiveSelf());
  EXPECT_TRUE(s.uloz->Umistuji());

  eng::Transform& krabice = *objekty[0]->PosilanyObjekt();
  eng::Transform& valec = *objekty[1]->PosilanyObjekt();
  EXPECT_EQ(krabice.Owner().Name(), "Krabice(Clone)");
  EXPECT_EQ(krabice.Parent(), skupina);
  // The group sits where the camera looks (the floor at the screen centre, x 0.5, z 0), its
  // centre over the average x and z of the stored objects (0.75, -0.875).
  eng::Vec3 g = skupina->Position();
  EXPECT_NEAR(g.x, 0.5f, 0.01f);
  EXPECT_NEAR(g.y, 0.0f, 0.01f);
  EXPECT_NEAR(g.z, 0.0f, 0.01f);
  EXPECT_NEAR(krabice.Position().x - valec.Position().x, 1.5f, 1e-4f);
  // The group's origin stands for the average z of -0.875, so the box stored at z -2 lies at
  // -1.125 from it. Height is not averaged: the cylinder keeps its stored 0.3 above the group.
  EXPECT_NEAR(krabice.Position().z - g.z, -2 + 0.875f, 1e-4f);
  EXPECT_NEAR(valec.Position().y - g.y, 0.3f, 1e-4f);
  EXPECT_NEAR(krabice.EulerAngles().y, 90, 1e-3f);
  EXPECT_NEAR(krabice.LossyScale().y, 2, 1e-5f);
  EXPECT_NEAR(valec.LossyScale().x, 0.5f, 1e-5f);

  // The slider turns the group; Umisteno leaves it there.
  eng::SceneObject& so = s.tw.Create("Rotace");
  eng::Slider& slider = so.AddComponent<eng::Slider>();
  slider.SetMaxValue(360);
  slider.SetValue(90);
  s.uloz->rotace = &slider;
  s.tw.Step();
  EXPECT_NEAR(skupina->EulerAngles().y, 90, 1e-3f);
  s.uloz->Umisteno();
  EXPECT_FALSE(s.uloz->umistenoPanel->ActiveSelf());
  // Moved after the placing has ended, so a group still following the slider would turn to 10 and
  // fail the check below.
  slider.SetValue(10);
  s.tw.Step(2);
  EXPECT_NEAR(skupina->EulerAngles().y, 90, 1e-3f);

  // Saving the loaded layout again gives the same lines (positions relative, turned by 90).
  std::string znovu = s.uloz->VytvorText("My layout");
  EXPECT_EQ(znovu.substr(0, znovu.find('\n')), "[NAZEV_SAVU]My layout[|NAZEV_SAVU]");
  EXPECT_NE(znovu.find("Valec#("), std::string::npos);
  // Loaded copies carry the "(Clone)" suffix, but lines are matched to templates by plain name, so
  // a suffix in the text would make the saved layout impossible to load.
  EXPECT_EQ(znovu.find("(Clone)"), std::string::npos);
}

TEST(EngineUlozNacti, BadSlotsLeaveTheSceneUntouched) {
  // None of these texts holds a usable line. In the comma-decimal one the first vector would still
  // read as (1, 5, 2), as extra parts are ignored; the two-part rotation is what refuses it. A
  // broken scale refuses its line too, instead of falling back to the template's scale.
  const char* spatne[] = {
      "garbage without any field",       "[NAZEV_SAVU]x[|NAZEV_SAVU]\n",
      "Krabice#(1, nan, 0)#(0, 0, 0)\n", "Krabice#(1, inf, 0)#(0, 0, 0)\n",
      "Krabice#(1, 2)#(0, 0, 0)\n",      "Krabice#(1,5, 2,0, 0,0)#(0, 0)\n",
      "Krabice#(a, b, c)#(0, 0, 0)\n",   "Krabice#(1, 0, 0)#(0, 0, 0)#(1, x, 1)\n",
      "Neznamy#(0, 0, 0)#(0, 0, 0)\n",   "#(0, 0, 0)#(0, 0, 0)\n",
  };
  for (const char* text : spatne) {
    // A new scene for each text, so that the dialog list compared below holds the message of this
    // load and no other.
    UlozScena s;
    s.Prefs().SetString("Save_1", text);
    eng::Transform& a = s.Umisti("Krabice", {0.3f, 0, 0.3f});
    eng::Ref<eng::SceneObject> ref = &a.Owner();
    s.tw.Step();
    s.uloz->Nacti("Save_1");
    s.tw.Step(2);
    EXPECT_TRUE(ref) << text;
    EXPECT_EQ(s.Objekty().size(), 1u) << text;
    EXPECT_EQ(s.tw.world.Find("Nahrano"), nullptr) << text;
    EXPECT_FALSE(s.uloz->umistenoPanel->ActiveSelf()) << text;
    // The same message as for a slot that was never written: a text without usable lines counts as
    // empty.
    EXPECT_EQ(s.Dialogy(), std::vector<std::string>{"Load is empty"}) << text;
  }
}

TEST(EngineUlozNacti, LineRules) {
  struct Case {
    const char* text;
    // Copies expected in the whole scene. In the last case the bad line is skipped and the lines
    // around it still load, which makes two.
    int kopii;
    float meritkoY;  // of the first copy
  };
  const Case cases[] = {
      // Three fields: the template's scale.
      {"Krabice#(0, 0, 0)#(0, 0, 0)\n", 1, 1},
      // Brackets optional, spaces around numbers and a '+' accepted, exponent form.
      {"Krabice# 0.5 ,0, +1 #(0,0,0)#( 2E0 , 2 , 2 )", 1, 2},
      // One line, one copy: the name is in the first entry of this placer only once.
      {"Valec#(0, 0, 0)#(0, 0, 0)\nbad line\nRampa#(1, 0, 0)#(0, 0, 0)\n", 2, 1},
  };
  for (const Case& c : cases) {
    UlozScena s;
    // A second placer with the same template: still one copy per line.
    eng::SceneObject& p2 = s.tw.Create("Placer2");
    AR_Instance& druhy = p2.AddComponent<AR_Instance>();
    druhy.objekt.resize(1);
    // Both templates now belong to two placers. A loader that made a copy for every placer knowing
    // the name would give two boxes for the first case instead of one.
    druhy.objekt[0].objekt = {&s.NajdiSablonu("Krabice")->GetTransform(), &s.NajdiSablonu("Valec")->GetTransform()};
    s.Prefs().SetString("Save_1", c.text);
    s.tw.Step();
    s.uloz->Nacti("Save_1");
    s.tw.Step();
    std::vector<ObjektTouchCollider*> objekty = s.Objekty();
    ASSERT_EQ(static_cast<int>(objekty.size()), c.kopii) << c.text;
    EXPECT_NEAR(objekty[0]->PosilanyObjekt()->LossyScale().y, c.meritkoY, 1e-5f) << c.text;
  }
}

TEST(EngineUlozNacti, ReadingTakesTheLeadingPartsOfLongerFields) {
  eng::Vec3 v;
  EXPECT_TRUE(EngineUlozNacti::StringToVector3("(1, 2, 3, 4)", v));
  EXPECT_EQ(v, (eng::Vec3{1, 2, 3})) << "parts after the third are not read";
  // An empty part is refused, not read as zero.
  EXPECT_FALSE(EngineUlozNacti::StringToVector3("(1, , 3)", v));
  EXPECT_FALSE(EngineUlozNacti::StringToVector3("", v));
  EXPECT_EQ(v, (eng::Vec3{1, 2, 3})) << "a refused text leaves the vector alone";

  // The middle line has no rotation and is dropped, so Rampa becomes the second result. It also
  // has no line break after it, which must not lose it.
  const auto radky = EngineUlozNacti::PrectiRadky(
      "Krabice#(1, 2, 3)#(0, 90, 0)#(2, 2, 2)#more#fields\n"
      "Valec#(0, 0, 0)\n"
      "Rampa#(4, 5, 6)#(0, 0, 0)");
  ASSERT_EQ(radky.size(), 2u);
  EXPECT_EQ(radky[0].jmeno, "Krabice");
  ASSERT_TRUE(radky[0].meritko.has_value()) << "the fourth field is the scale whatever follows";
  EXPECT_EQ(*radky[0].meritko, (eng::Vec3{2, 2, 2}));
  EXPECT_EQ(radky[1].jmeno, "Rampa");
  EXPECT_EQ(radky[1].pozice, (eng::Vec3{4, 5, 6}));
  EXPECT_FALSE(radky[1].meritko.has_value());
}

TEST(EngineUlozNacti, Messages) {
  struct Case {
    const char* name;
    void (*akce)(UlozScena&);
    // Null where the expected text has to be built at run time, from the name as ProstyText gives
    // it back.
    const char* zprava;
  };
  const Case cases[] = {
      {"empty slot", [](UlozScena& s) { s.uloz->Nacti("Save_9"); }, "Load is empty"},
      {"no floor",
       [](UlozScena& s) {
         s.Prefs().SetString("Save_1", kText);
         // The slot is filled first, so the missing floor is the reason left for refusing the
         // load. The floor is recognised by its tag, and taking that away is enough.
         s.podlaha->SetTag("Untagged");
         s.uloz->Nacti("Save_1");
       },
       "You need ground first!"},
      {"nothing to save", [](UlozScena& s) { s.uloz->Uloz("Save_1", "x"); }, "Nothing to Save"},
      {"markup in the name",
       [](UlozScena& s) {
         s.Umisti("Krabice", {});
         s.uloz->Uloz("Save_1", "<b>x</b>");
       },
       nullptr},
  };
  for (const Case& c : cases) {
    UlozScena s;
    s.tw.Step();
    c.akce(s);
    s.tw.Step();
    std::string ocekavano = c.zprava ? c.zprava : "Saved as " + DialogManager::ProstyText("<b>x</b>");
    EXPECT_EQ(s.Dialogy(), std::vector<std::string>{ocekavano}) << c.name;
  }
  UlozScena s;
  s.tw.Step();
  s.uloz->Uloz("Save_1", "nic");
  EXPECT_FALSE(s.Prefs().HasKey("Save_1")) << "nothing stored without objects";
}

// The game's own file store on a disk that takes no more writes: the save says it failed,
// and the slot keeps (on screen, in memory and in the file) the layout it had.
TEST(EngineUlozNacti, AFailedWriteIsToldAndTheSlotKeepsItsOldLayout) {
  // mkdtemp replaces the X characters in place, so it needs a writable buffer, and the path is
  // taken from it after the call.
  std::string vzor = (std::filesystem::temp_directory_path() / "tt-uloz-XXXXXX").string();
  ASSERT_NE(::mkdtemp(vzor.data()), nullptr);
  const std::filesystem::path adresar = vzor;
  {
    UlozScena s;
    // Put in before anything is saved, so that the first layout reaches the disk and can be read
    // back at the end.
    s.tw.world.Service<eng::Preferences>().Use(std::make_unique<eng::SqlitePrefStore>(adresar));
    s.tw.Step();
    s.Umisti("Krabice", {});
    s.uloz->Uloz("Save_1", "Stary");
    const std::string stary = s.Prefs().GetString("Save_1");
    s.Umisti("Valec", {1, 0, 0});
    s.tw.ExpectErrorLog("PrefStore: write failed, kept in memory only");
    {
      // Writes fail while this object lives. The inner block ends the fault before the label and
      // the file are checked.
      eng::test::FileWritesFail plno;
      // One failing save goes to a slot in use and the other to an unused slot, as both must be
      // left as they were.
      s.uloz->Uloz("Save_1", "Novy");
      s.uloz->Uloz("Save_2", "Novy");
    }
    s.tw.Step();
    EXPECT_EQ(s.Dialogy(), (std::vector<std::string>{"Saved as Stary", "Save failed: Novy could not be written",
                                                     "Save failed: Novy could not be written"}));
    EXPECT_TRUE(s.tw.log.Contains("PrefStore: write failed")) << "the store logs what went wrong";
    EXPECT_EQ(s.Prefs().GetString("Save_1"), stary) << "the slot still holds and loads the old layout";
    EXPECT_FALSE(s.Prefs().HasKey("Save_2")) << "an empty slot stays empty";

    eng::SceneObject& o = s.tw.Create("Slot");
    // Kept inactive until its text is set, because the label is filled in when the component is
    // enabled. nazevSavu is not set here, so the expected "Stary" relies on its default being
    // Save_1.
    o.SetActive(false);
    TlacitkoUlozNacti& slot = o.AddComponent<TlacitkoUlozNacti>();
    slot.text = &o.AddComponent<eng::Text>();
    o.SetActive(true);
    s.tw.Step();
    EXPECT_EQ(slot.text->text, "Stary");
  }
  {
    // A second store on the same directory, opened after the scene and its store are gone, so what
    // it returns comes from the file and not from memory.
    eng::SqlitePrefStore znovu(adresar);
    // rfind with position 0 looks at the start alone, so a result of 0 means the text begins with
    // this header.
    EXPECT_EQ(znovu.GetString("Save_1").rfind("[NAZEV_SAVU]Stary[|NAZEV_SAVU]\n", 0), 0u);
    EXPECT_FALSE(znovu.HasKey("Save_2"));
  }
  std::filesystem::remove_all(adresar);
}

TEST(TlacitkoUlozNacti, LabelAndSave) {
  UlozScena s;
  eng::SceneObject& pole = s.tw.Create("Jmeno");
  eng::InputField& input = pole.AddComponent<eng::InputField>();
  s.uloz->saveJmeno = &input;
  s.Prefs().SetString("Save_3", "Krabice#(0, 0, 0)#(0, 0, 0)\n");  // no header
  // The blanks around the name are not part of the label, and its markup must show as plain text.
  s.Prefs().SetString("Save_4", "[NAZEV_SAVU] <color=red>Moje</color> [|NAZEV_SAVU]\n");

  struct Case {
    const char* klic;
    std::string popisek;
  };
  const Case cases[] = {
      {"Save_1", TlacitkoUlozNacti::kPrazdny},
      {"Save_3", "UNKNOWN"},
      {"Save_4", DialogManager::ProstyText("<color=red>Moje</color>")},
  };
  std::vector<TlacitkoUlozNacti*> tlacitka;
  for (const Case& c : cases) {
    eng::SceneObject& o = s.tw.Create(c.klic);
    o.SetActive(false);
    TlacitkoUlozNacti& t = o.AddComponent<TlacitkoUlozNacti>();
    t.nazevSavu = c.klic;
    t.text = &o.AddComponent<eng::Text>();
    o.SetActive(true);
    tlacitka.push_back(&t);
  }
  s.tw.Step();
  for (size_t i = 0; i < tlacitka.size(); ++i) EXPECT_EQ(tlacitka[i]->text->text, cases[i].popisek) << cases[i].klic;

  // The input field is still empty, so the button asks for a name before saving anything.
  tlacitka[0]->Uloz();
  s.tw.Step();
  EXPECT_EQ(s.Dialogy(), std::vector<std::string>{"Paste name of the save"});
  // With an object placed, the refusal of "##" can come from the name alone and not from an empty
  // scene.
  s.Umisti("Krabice", {});
  input.SetText("##");
  tlacitka[0]->Uloz();
  EXPECT_FALSE(s.Prefs().HasKey("Save_1")) << "a name of only '#' is empty";
  input.SetText("Dum#1");
  tlacitka[0]->Uloz();
  EXPECT_EQ(s.uloz->VratMetadata("Save_1", "nazev_savu"), "Dum1");
  EXPECT_EQ(tlacitka[0]->text->text, TlacitkoUlozNacti::kPrazdny) << "refreshed only when enabled again";
  tlacitka[0]->Owner().SetActive(false);
  tlacitka[0]->Owner().SetActive(true);
  s.tw.Step();
  EXPECT_EQ(tlacitka[0]->text->text, "Dum1");
}

TEST(EngineUlozNacti, LoadingAgainAndAgainKeepsTheObjectCount) {
  UlozScena s;
  s.Prefs().SetString("Save_1", kText);
  s.uloz->Nacti("Save_1");
  s.tw.Step(2);
  // Counted after the first load, so the group and its copies are already included and each later
  // load has to remove as much as it adds.
  const size_t poPrvnim = s.tw.world.AllObjects().size();
  for (int i = 0; i < 5; ++i) {
    s.uloz->Nacti("Save_1");
    s.tw.Step(2);
  }
  EXPECT_EQ(s.tw.world.AllObjects().size(), poPrvnim);
  int skupin = 0;
  for (eng::SceneObject* o : s.tw.world.AllObjects()) skupin += o->Name() == "Nahrano";
  EXPECT_EQ(skupin, 1) << "the last load's group is kept, the earlier ones go";
  EXPECT_EQ(s.Objekty().size(), 2u);
}

}  // namespace
}  // namespace tabletop::test
