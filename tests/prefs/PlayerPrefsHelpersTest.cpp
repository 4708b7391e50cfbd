// The stored-preference helpers: versioned defaults, listed writes into either store, and
// comparisons that drive what the scene shows.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "prefs/DefaultPlayerPrefs.h"
#include "prefs/EncryptedPlayerPrefs.h"
#include "prefs/NastavPlayerPrefs.h"
#include "prefs/PorovnejPlayerPrefs.h"

using namespace eng;
using namespace tabletop;

namespace {

using PP = DefaultPlayerPrefs::PPNastaveni;

// The batch is still open while playerPrefs is filled and closes on return, so the component's
// creation step finds its entries. Without it the creation step could run on an empty list and
// write nothing. The returned reference stays usable because the world, not this function, holds
// the component.
DefaultPlayerPrefs& Defaults(test::TestWorld& t, std::vector<PP> entries) {
  World::Batch scene(t.world);
  auto& d = t.Create("Defaults").AddComponent<DefaultPlayerPrefs>();
  d.playerPrefs = std::move(entries);
  return d;
}

// Sets just the fields an Int entry needs; the typ is explicit, so a value of 0 would be written
// too instead of being passed over as unfilled.
PP IntDefault(const std::string& key, int version, int value) {
  PP pp;
  pp.klic = key;
  pp.verze = version;
  pp.typ = PP::Typ::Int;
  pp.intHodnota = value;
  return pp;
}

}  // namespace

// The version last applied is kept beside the value, under the key plus "_verze". Proved writes
// when the entry's verze differs from that record and then updates it. Traced here: version 1
// writes 1, the player's 7 survives a second run, version 2 writes 3, and the player's 9 survives
// the run after that.
TEST(DefaultPlayerPrefs, AVersionBumpOverwritesThePlayersValueOnce) {
  test::TestWorld t;
  PrefStore& store = Prefs(t.world);
  auto& first = Defaults(t, {IntDefault("Ovladani", 1, 1)});
  EXPECT_EQ(store.GetInt("Ovladani"), 1) << "written on creation";
  EXPECT_EQ(store.GetInt("Ovladani_verze"), 1);
  EXPECT_TRUE(t.log.Contains("PP Default: Ovladani | 1"));

  store.SetInt("Ovladani", 7);  // the player's choice
  first.Proved();
  EXPECT_EQ(store.GetInt("Ovladani"), 7) << "the same version leaves the player's value alone";

  first.playerPrefs[0].verze = 2;
  first.playerPrefs[0].intHodnota = 3;
  first.Proved();
  EXPECT_EQ(store.GetInt("Ovladani"), 3) << "a new version writes once";
  store.SetInt("Ovladani", 9);
  first.Proved();
  EXPECT_EQ(store.GetInt("Ovladani"), 9);
}

// A fixed type writes its own field even when that is empty, as the first case shows. Automaticky
// tries string, then int, then float, and takes the first that counts as filled. For the float
// that means further from zero than 0.01: -0.02 is written, while 0.009 and exactly -0.01 are not.
TEST(DefaultPlayerPrefs, WritesByTypeAndAutomatickyTakesTheFirstFilledValue) {
  struct Case {
    const char* name;
    PP::Typ typ;
    std::string s;
    int i;
    float f;
    // An empty optional means the key must be absent, which is different from a stored empty
    // string.
    std::optional<PrefValue> expected;
  };
  const Case cases[] = {
      {"string", PP::Typ::String, "", 5, 1.0f, PrefValue(std::string())},
      {"int", PP::Typ::Int, "x", 5, 1.0f, PrefValue(5)},
      {"float", PP::Typ::Float, "x", 5, 0.25f, PrefValue(0.25f)},
      {"auto string", PP::Typ::Automaticky, "Auto 2", 5, 1.0f, PrefValue(std::string("Auto 2"))},
      {"auto int", PP::Typ::Automaticky, "", -4, 1.0f, PrefValue(-4)},
      {"auto float", PP::Typ::Automaticky, "", 0, -0.02f, PrefValue(-0.02f)},
      {"auto nothing", PP::Typ::Automaticky, "", 0, 0.009f, std::nullopt},
      {"auto nothing below", PP::Typ::Automaticky, "", 0, -0.01f, std::nullopt},
  };
  for (const Case& c : cases) {
    // A fresh world for each case: all cases use key "k" at version 1, so a k_verze left by the
    // previous case would stop the next write.
    test::TestWorld t;
    PP pp;
    pp.klic = "k";
    pp.verze = 1;
    pp.typ = c.typ;
    pp.stringHodnota = c.s;
    pp.intHodnota = c.i;
    pp.floatHodnota = c.f;
    Defaults(t, {pp});
    EXPECT_EQ(Prefs(t.world).Read("k"), c.expected) << c.name;
    // Recording the version even when nothing was written keeps the entry from being tried again
    // on the next run.
    EXPECT_EQ(Prefs(t.world).GetInt("k_verze"), 1) << c.name << ": the version is recorded either way";
  }
}

// Deletion follows the same version rule as writing. The value stored beforehand goes when version
// 4 is first applied; the one stored afterwards stays, because version 4 is already on record.
TEST(DefaultPlayerPrefs, SmazPPDeletesOncePerVersion) {
  test::TestWorld t;
  PrefStore& store = Prefs(t.world);
  store.SetString("Auto", "Auto 2");
  PP pp;
  pp.klic = "Auto";
  pp.verze = 4;
  pp.smazPP = true;
  auto& d = Defaults(t, {pp});
  EXPECT_FALSE(store.HasKey("Auto"));
  EXPECT_TRUE(t.log.Contains("PP Mazu: Auto"));
  store.SetString("Auto", "Auto 2");
  d.Proved();
  EXPECT_EQ(store.GetString("Auto"), "Auto 2");
}

// One list mixes plain and protected entries, and the typ of each entry picks both the store and
// the action. All three value fields are filled in every entry, so a mix-up of types would show as
// a wrong value.
TEST(NastavPlayerPrefs, WritesAndDeletesInThePlainOrTheProtectedStore) {
  test::TestWorld t;
  using H = NastavPlayerPrefs::UkladaneHodnoty;
  auto entry = [](const char* key, H::Typ typ) {
    H h;
    h.klic = key;
    h.typ = typ;
    h.stringHodnota = "s";
    h.intHodnota = 6;
    h.floatHodnota = 0.5f;
    return h;
  };
  PrefStore& plain = Prefs(t.world);
  // Both keys to be deleted exist beforehand, one in each store; otherwise the later HasKey checks
  // would pass without any deletion.
  plain.SetInt("gone", 1);
  EncryptedPlayerPrefs::SetInt(t.world, "goneSealed", 1);
  NastavPlayerPrefs* n = nullptr;
  {
    World::Batch scene(t.world);
    n = &t.Create("Nastav").AddComponent<NastavPlayerPrefs>();
    n->ukladaneHodnoty = {entry("s", H::Typ::String),
                          entry("f", H::Typ::Float),
                          entry("i", H::Typ::Int),
                          entry("gone", H::Typ::Delete),
                          entry("es", H::Typ::EncryptedString),
                          entry("ef", H::Typ::EncryptedFloat),
                          entry("ei", H::Typ::EncryptedInt),
                          entry("goneSealed", H::Typ::EncryptedDelete)};
  }
  // The mode is left at its default, and two frames are enough to expose a run on creation or on
  // the first frame.
  t.Step(2);
  EXPECT_FALSE(plain.HasKey("s")) << "Vypnuto: nothing by itself";
  n->Proved();
  EXPECT_EQ(plain.GetString("s"), "s");
  EXPECT_EQ(plain.GetFloat("f"), 0.5f);
  EXPECT_EQ(plain.GetInt("i"), 6);
  EXPECT_FALSE(plain.HasKey("gone"));
  EXPECT_EQ(EncryptedPlayerPrefs::GetString(t.world, "es"), "s");
  EXPECT_EQ(EncryptedPlayerPrefs::GetFloat(t.world, "ef"), 0.5f);
  EXPECT_EQ(EncryptedPlayerPrefs::GetInt(t.world, "ei"), 6);
  EXPECT_FALSE(EncryptedPlayerPrefs::HasKey(t.world, "goneSealed"));
  EXPECT_FALSE(plain.HasKey("ei")) << "protected values never land under the plain key";
  // The log names the key as listed, for protected entries as well, not the prefixed name under
  // which they are stored.
  EXPECT_TRUE(t.log.Contains("PlayerPrefs ukladam: f | 0.5"));
  EXPECT_TRUE(t.log.Contains("PlayerPrefs mazu: goneSealed"));
}

namespace {
// A store on a full disk: every change holds for this run only.
class JenVPameti final : public PrefStore {
 public:
  std::optional<PrefValue> Read(std::string_view k) const override { return inner_.Read(k); }
  // The change really is made in memory, so later reads see it, while the returned status tells
  // the caller that it will not outlast the run.
  PrefWriteStatus Write(std::string_view k, PrefValue v) override {
    inner_.Write(k, std::move(v));
    return PrefWriteStatus::MemoryOnly;
  }
  PrefWriteStatus DeleteKey(std::string_view k) override {
    inner_.DeleteKey(k);
    return PrefWriteStatus::MemoryOnly;
  }
  PrefWriteStatus DeleteAll() override {
    inner_.DeleteAll();
    return PrefWriteStatus::MemoryOnly;
  }
  std::vector<std::string> Keys() const override { return inner_.Keys(); }
  void Save() override {}

 private:
  MemoryPrefStore inner_;
};
}  // namespace

// The replacement store goes in before the component runs. Protected values are written through
// the same store, so both entries report MemoryOnly and both are logged by key, yet both read back
// correctly. The status from Proved sums up the whole list, and an empty list counts as Stored.
TEST(NastavPlayerPrefs, ReportsWritesThatDidNotReachTheDisk) {
  test::TestWorld t;
  t.world.Service<Preferences>().Use(std::make_unique<JenVPameti>());
  using H = NastavPlayerPrefs::UkladaneHodnoty;
  auto& n = t.Create("Nastav").AddComponent<NastavPlayerPrefs>();
  // The initialisers fill klic, typ, stringHodnota and intHodnota in that order, so the protected
  // int has to pass an empty string before its 1.
  n.ukladaneHodnoty = {{"Auto", H::Typ::String, "Bugina"},
                       {"reklamaManagerInterDeaktivace", H::Typ::EncryptedInt, "", 1}};
  EXPECT_EQ(n.Proved(), PrefWriteStatus::MemoryOnly);
  EXPECT_EQ(Prefs(t.world).GetString("Auto"), "Bugina") << "it holds for this run";
  EXPECT_EQ(EncryptedPlayerPrefs::GetInt(t.world, "reklamaManagerInterDeaktivace"), 1);
  EXPECT_TRUE(t.log.Contains("PlayerPrefs neulozeno: Auto | MemoryOnly"));
  EXPECT_TRUE(t.log.Contains("PlayerPrefs neulozeno: reklamaManagerInterDeaktivace | MemoryOnly"));
  n.ukladaneHodnoty.clear();
  EXPECT_EQ(n.Proved(), PrefWriteStatus::Stored) << "nothing to write, nothing failed";
}

// The two automatic modes differ in when the list is written: PriVytvoreni as the batch closes,
// PrvniSnimek during the first Step. The check between the two moments tells them apart; after the
// step both must have written.
TEST(NastavPlayerPrefs, RunsOnCreationOrOnTheFirstFrame) {
  for (auto mode : {NastavPlayerPrefs::AutoProvadeni::PriVytvoreni, NastavPlayerPrefs::AutoProvadeni::PrvniSnimek}) {
    test::TestWorld t;
    {
      World::Batch scene(t.world);
      auto& n = t.Create("Nastav").AddComponent<NastavPlayerPrefs>();
      n.autoProvadeni = mode;
      n.ukladaneHodnoty = {{"Auto", NastavPlayerPrefs::UkladaneHodnoty::Typ::String, "Auto 2"}};
    }
    const bool onCreation = mode == NastavPlayerPrefs::AutoProvadeni::PriVytvoreni;
    EXPECT_EQ(Prefs(t.world).HasKey("Auto"), onCreation);
    t.Step();
    EXPECT_EQ(Prefs(t.world).GetString("Auto"), "Auto 2");
  }
}

// A protected value lives in the plain store as text under kKeyPrefix plus its key. Changing one
// character of that text makes the value unreadable, and an unreadable value is treated like a
// missing one: HasKey is false and GetInt returns the caller's fallback, here -1.
TEST(EncryptedPlayerPrefs, AValueEditedInTheStoreReadsAsAbsent) {
  test::TestWorld t;
  EncryptedPlayerPrefs::SetInt(t.world, "reklamaManagerInterDeaktivace", 1);
  ASSERT_EQ(EncryptedPlayerPrefs::GetInt(t.world, "reklamaManagerInterDeaktivace"), 1);
  // Someone edits the stored row by hand.
  PrefStore& plain = Prefs(t.world);
  const std::string raw = std::string(ProtectedPrefStore::kKeyPrefix) + "reklamaManagerInterDeaktivace";
  std::string sealed = plain.GetString(raw);
  // The next line indexes into the text, so it must not be empty.
  ASSERT_FALSE(sealed.empty());
  // Swaps in 'B' when the middle character already is 'A', so that the text is certain to change.
  sealed[sealed.size() / 2] = sealed[sealed.size() / 2] == 'A' ? 'B' : 'A';
  plain.SetString(raw, sealed);
  EXPECT_FALSE(EncryptedPlayerPrefs::HasKey(t.world, "reklamaManagerInterDeaktivace"));
  EXPECT_EQ(EncryptedPlayerPrefs::GetInt(t.world, "reklamaManagerInterDeaktivace", -1), -1);
}

namespace {

// The members are created in the order they are declared and all of them use t, so t must come
// first.
struct Porovnani : ::testing::Test {
  test::TestWorld t;
  SceneObject& held = t.Create("Held");
  SceneObject& notHeld = t.Create("NotHeld");
  Button& enabledWhenHeld = t.Create("B").AddComponent<Button>();
  PorovnejPlayerPrefs& p = t.Create("Porovnej").AddComponent<PorovnejPlayerPrefs>();

  void SetUp() override {
    // Each list acts on one outcome only. held is shown when the comparison holds and hidden when
    // it fails; notHeld is wired the other way round, and the button is enabled or disabled like
    // held. With both directions wired, the state after a run depends on the latest result alone,
    // not on what an earlier run left.
    p.zobraz = {Ref<SceneObject>(held)};
    p.schovejNesplneno = {Ref<SceneObject>(held)};
    p.zobrazNesplneno = {Ref<SceneObject>(notHeld)};
    p.schovej = {Ref<SceneObject>(notHeld)};
    p.interaktivuj = {Ref<Selectable>(&enabledWhenHeld)};
    p.deinteraktivujNesplneno = {Ref<Selectable>(&enabledWhenHeld)};
  }
};

}  // namespace

// A missing key reads as 0, so with nothing stored Rovno 0 holds and NeniRovno 0 does not. Vetsi
// and Mensi are strict: 5 against 5 fails both.
TEST_F(Porovnani, IntComparisonsHoldAsStatedAndApplyTheirLists) {
  struct Case {
    PorovnejPlayerPrefs::Porovnani op;
    std::optional<int> stored;
    int constant;
    bool holds;
  };
  using P = PorovnejPlayerPrefs::Porovnani;
  const Case cases[] = {
      {P::Vetsi, 5, 5, false}, {P::Vetsi, 6, 5, true},      {P::Mensi, 4, 5, true},  {P::Mensi, 5, 5, false},
      {P::Rovno, 5, 5, true},  {P::NeniRovno, 5, 5, false}, {P::Rovno, {}, 0, true}, {P::NeniRovno, {}, 0, false},
  };
  p.typ = PorovnejPlayerPrefs::Typ::Int;
  p.klic = "n";
  for (const Case& c : cases) {
    // All cases share one world, so a case without a stored value has to remove what the previous
    // one left.
    if (c.stored) Prefs(t.world).SetInt("n", *c.stored);
    else Prefs(t.world).DeleteKey("n");
    p.porovnani = c.op;
    p.intHodnota = c.constant;
    // Returns the outcome and also applies the lists, which is why the objects can be checked
    // straight after it.
    const bool result = p.ProvedSVysledkem();
    const std::string name = std::to_string(static_cast<int>(c.op)) + " stored " +
                             (c.stored ? std::to_string(*c.stored) : "none") + " vs " + std::to_string(c.constant);
    EXPECT_EQ(result, c.holds) << name;
    EXPECT_EQ(held.ActiveSelf(), c.holds) << name;
    EXPECT_EQ(notHeld.ActiveSelf(), !c.holds) << name;
    EXPECT_EQ(enabledWhenHeld.Interactable(), c.holds) << name;
  }
}

// The type and operator are not set at first, so the opening check runs on the defaults, a string
// comparison for equality. An ordering such as Vetsi on strings logs an error and counts as not
// met, so the lists for the failed outcome still run and held is hidden.
TEST_F(Porovnani, StringsCompareForEqualityOnlyAndAnotherTypeReadsAsZero) {
  p.klic = "Auto";
  Prefs(t.world).SetString("Auto", "Auto 2");
  p.stringHodnota = "Auto 2";
  EXPECT_TRUE(p.ProvedSVysledkem());
  p.porovnani = PorovnejPlayerPrefs::Porovnani::Vetsi;
  EXPECT_FALSE(p.ProvedSVysledkem());
  EXPECT_TRUE(t.log.Contains("<color=red>PorovnejPlayerPrefs: String vetsi nadava smysl!</color>"));
  EXPECT_FALSE(held.ActiveSelf());
  // An int comparison on a key holding a string: the key reads as 0.
  p.typ = PorovnejPlayerPrefs::Typ::Int;
  p.porovnani = PorovnejPlayerPrefs::Porovnani::Rovno;
  p.intHodnota = 0;
  EXPECT_TRUE(p.ProvedSVysledkem());
}

// With encrypted set, the plain 1 must be ignored. The protected key is still missing and reads as
// 0, so 0 == 1 fails; once the protected 1 is written, the same comparison holds.
TEST_F(Porovnani, ReadsTheProtectedStoreWhenEncrypted) {
  p.typ = PorovnejPlayerPrefs::Typ::Int;
  p.klic = "reklamaManagerInterDeaktivace";
  p.intHodnota = 1;
  Prefs(t.world).SetInt("reklamaManagerInterDeaktivace", 1);  // a plain value of the same name
  p.encrypted = true;
  EXPECT_FALSE(p.ProvedSVysledkem());
  EncryptedPlayerPrefs::SetInt(t.world, "reklamaManagerInterDeaktivace", 1);
  EXPECT_TRUE(p.ProvedSVysledkem());
}

TEST_F(Porovnani, ProvedOstatniEvaluatesTheOthersAndSkipsDestroyedOnes) {
  auto& other = t.Create("Other").AddComponent<PorovnejPlayerPrefs>();
  auto& mark = t.Create("Mark");
  // Hidden beforehand, so that it can only become active through other's zobraz list.
  mark.SetActive(false);
  other.zobraz = {Ref<SceneObject>(mark)};  // "" == "" holds
  auto& gone = t.Create("Gone").AddComponent<PorovnejPlayerPrefs>();
  // The destroyed entry stands first on purpose: skipping it must not end the walk before other is
  // reached.
  p.ostatni = {Ref<PorovnejPlayerPrefs>(gone), Ref<PorovnejPlayerPrefs>(other)};
  t.world.Destroy(&gone.Owner());
  t.Step();
  p.ProvedOstatni();
  EXPECT_TRUE(mark.ActiveSelf());
}

// In PriZapnuti mode the comparison runs when the component is enabled. The first run comes as the
// batch closes, with no value stored, and hides mark.
TEST(PorovnejPlayerPrefs, EvaluatesEachTimeItIsEnabled) {
  test::TestWorld t;
  auto& mark = t.Create("Mark");
  PorovnejPlayerPrefs* p = nullptr;
  {
    World::Batch scene(t.world);
    p = &t.Create("Porovnej").AddComponent<PorovnejPlayerPrefs>();
    p->autoProvadeni = PorovnejPlayerPrefs::AutoProvadeni::PriZapnuti;
    p->klic = "Auto";
    p->stringHodnota = "Auto 2";
    p->zobraz = {Ref<SceneObject>(mark)};
    p->schovejNesplneno = {Ref<SceneObject>(mark)};
  }
  EXPECT_FALSE(mark.ActiveSelf());
  Prefs(t.world).SetString("Auto", "Auto 2");
  // Writing the preference does not trigger a comparison; switching the owner off and on gives the
  // second run, which now finds a match.
  p->Owner().SetActive(false);
  p->Owner().SetActive(true);
  EXPECT_TRUE(mark.ActiveSelf());
}
