/*
 * Tests the text parsing on its own first, then the games list and the campaign end to end against
 * a loopback server. A test registers replies with the server, builds a SelfPromoScena on the
 * fixture's folder, starts it, and waits for downloads before checking panels, icons, events and
 * preferences. The server and folder belong to the fixture and outlive the scene, so several
 * scenes opened one after another act as successive runs of the game. Replies are registered
 * before Spust, since the campaign is fetched once the menu loads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "SelfPromoScene.h"
#include "input/PlatformyManager.h"
#include "localisation/GUILokalizaceManager.h"
#include "platform/services/Device.h"

namespace tabletop::test {
namespace {

using eng::test::LocalHttpServer;

// ---- parsing --------------------------------------------------------------------------------

TEST(SelfPromoCteni, LinesLoseOneCarriageReturnAndAreCapped) {
  struct Case {
    std::string text;
    std::vector<std::string> radky;
  };
  // There is one record more than there are line feeds: no feed gives one, two feeds give three.
  // Records are kept even when empty, because the list counts them as processed.
  const std::vector<Case> cases = {
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b", ""}},  // the final line feed leaves an empty record
      {"a\r\r\nb", {"a\r", "b"}},      // only one carriage return goes
      {"", {""}},
      {"\n\n", {"", "", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(selfpromo::Radky(c.text), c.radky) << c.text;
  std::string dlouhy;
  // 80 line feeds would make 81 records without the cap.
  for (int i = 0; i < 80; ++i) dlouhy += "x\n";
  EXPECT_EQ(selfpromo::Radky(dlouhy).size(), selfpromo::kMaxZaznamu);
}

TEST(SelfPromoCteni, ShortRecordsAreRefusedAndIdsCapped) {
  EXPECT_FALSE(selfpromo::CtiHru(""));
  // Six fields are one too few. The accepted record below has eight, and the list lines used later
  // have exactly seven, the last ones empty.
  EXPECT_FALSE(selfpromo::CtiHru("a;b;c;d;e;f"));
  // Fields are taken by position: picture, title, description and link come first, and the
  // platforms are the seventh, after two that are not checked here.
  const auto hra = selfpromo::CtiHru("i;T;P;L;4;5;TV VR;extra");
  ASSERT_TRUE(hra);
  EXPECT_EQ(hra->ikonka, "i");
  EXPECT_EQ(hra->nazev, "T");
  EXPECT_EQ(hra->popis, "P");
  EXPECT_EQ(hra->odkaz, "L");
  EXPECT_EQ(hra->platformy, "TV VR");
  // A campaign needs five fields, because the title is the last one; four are refused.
  EXPECT_FALSE(selfpromo::CtiKampan("id;pic;a;i"));
  // An id that is too long is cut rather than refused, and the fields after it are still read
  // correctly.
  const auto k = selfpromo::CtiKampan(std::string(500, 'k') + ";pic;a;i;T");
  ASSERT_TRUE(k);
  EXPECT_EQ(k->id.size(), selfpromo::kMaxDelkaId);
  EXPECT_EQ(k->nazev, "T");
  // Cutting never splits a character: "č" is two bytes.
  EXPECT_EQ(selfpromo::Zkrat("ab\xC4\x8D", 3), "ab");
  EXPECT_TRUE(selfpromo::StejnyNazev("TableTop DRIVE", "tabletop drive"));
  // Only case is ignored; a trailing space makes the titles differ. A carriage return left at the
  // end of a line would do the same.
  EXPECT_FALSE(selfpromo::StejnyNazev("Tabletop Drive ", "tabletop drive"));
}

// ---- the games list -------------------------------------------------------------------------

struct SelfPromoTest : ::testing::Test {
  // Declared in the fixture so that a scene created inside a test is destroyed before the server
  // it refers to.
  LocalHttpServer server;
  std::filesystem::path adresar = NovyAdresar("tt-selfpromo");
  void TearDown() override { std::filesystem::remove_all(adresar); }

  void Seznam(const std::string& telo, int status = 200) {
    server.Add(SelfPromoManager::kCestaSeznam, {status, "text/plain", telo});
  }
  void Kampan(const std::string& telo, int status = 200) {
    server.Add(SelfPromoManager::kCestaKampan, {status, "text/plain", telo});
  }
  void Obrazek(const std::string& cesta, int w = 4, int h = 2) { server.Add(cesta, {200, "image/png", Png(w, h)}); }
  std::string Url(const std::string& cesta) { return server.Url(cesta); }

  // The own title, two games, a short line, a line with markup, CRLF line ends.
  std::string BezneSeznam() {
    // Gives six records: five lines and the empty one after the last line end. The own title, the
    // short line and the empty one produce no icon, which leaves three: Rally Cards, the bold
    // title and Script.
    Obrazek("/i/a.png");
    Obrazek("/i/b.png");
    Obrazek("/i/c.png");
    Obrazek("/i/d.png");
    return Url("/i/a.png") + ";TABLETOP DRIVE;Our own;https://store.example/own;;;TV\r\n" + Url("/i/b.png") +
           ";Rally Cards;Race on cards;https://store.example/rally;;;TV VR\r\n" + "short;line\r\n" + Url("/i/c.png") +
           ";<b>Bold</b> Game;<color=red>red</color> text;https://store.example/bold;;;\r\n" + Url("/i/d.png") +
           ";Script;Bad link;javascript:alert(1);;;\r\n";
  }
};

// Joins the runs that would be drawn, so markup that had been applied would be missing from the
// result, while markup shown literally is still there.
std::string Viditelne(const eng::Text& t) {
  std::string out;
  for (const eng::TextRun& r : t.Runs()) out += r.text;
  return out;
}

TEST_F(SelfPromoTest, IconsComeInLineOrderWithoutTheOwnTitleAndMarkupShownLiterally) {
  Seznam(BezneSeznam());
  SelfPromoScena s(server, adresar);
  s.Spust();
  s.sp->Proved();
  EXPECT_TRUE(s.loading->Owner().ActiveSelf());
  EXPECT_EQ(s.loading->text, "LOADING");
  // The count covers processed lines, not icons, so it reaches 6 although only three icons appear.
  s.CekejNa([&] { return s.sp->PocetNactenychPolozek() == 6; });
  s.Dostahuj();
  EXPECT_EQ(s.sp->PocetNactenychPolozek(), 6) << "every line is processed, the short and the empty one too";
  const auto ikonky = s.Ikonky();
  ASSERT_EQ(ikonky.size(), 3u);
  EXPECT_EQ(ikonky[0]->webAdresa, "https://store.example/rally");
  EXPECT_EQ(ikonky[1]->webAdresa, "https://store.example/bold");
  // The link is not filtered while the list is built; the refusal comes when the icon is tapped.
  EXPECT_EQ(ikonky[2]->webAdresa, "javascript:alert(1)");
  // Placed downwards in line order.
  auto y = [](SelfPromoIkonka* i) { return i->Owner().GetComponent<eng::RectTransform>()->AnchoredPosition().y; };
  EXPECT_GT(y(ikonky[0]), y(ikonky[1]));
  EXPECT_GT(y(ikonky[1]), y(ikonky[2]));
  EXPECT_TRUE(ikonky[0]->ikonkaVR->ActiveSelf());
  EXPECT_FALSE(ikonky[1]->ikonkaVR->ActiveSelf());
  ASSERT_TRUE(ikonky[0]->ikonka->texture);
  EXPECT_EQ(ikonky[0]->ikonka->texture->Width(), 4);
  // English: title and description; the file's markup is shown as written, not applied.
  const eng::Text& bold = *ikonky[1]->text;
  // The search starts after the opening bracket, so it does not depend on how that character is
  // kept literal.
  EXPECT_NE(Viditelne(bold).find("b>Bold"), std::string::npos) << Viditelne(bold);
  EXPECT_NE(Viditelne(bold).find("color=red>red"), std::string::npos);
  for (const eng::TextRun& r : bold.Runs()) EXPECT_FALSE(r.bold);
  EXPECT_NE(Viditelne(*ikonky[0]->text).find("Race on cards"), std::string::npos);
  EXPECT_FALSE(s.loading->Owner().ActiveSelf());
}

TEST_F(SelfPromoTest, TappingOpensTheLinkAndCountsItAJavascriptLinkIsRefused) {
  Seznam(BezneSeznam());
  SelfPromoScena s(server, adresar);
  // The refused link logs an error, which is announced here before it happens.
  s.t.ExpectErrorLog("UrlOpener: refused");
  s.Spust();
  s.sp->Proved();
  s.CekejNa([&] { return s.sp->PocetNactenychPolozek() == 6; });
  const auto ikonky = s.Ikonky();
  ASSERT_EQ(ikonky.size(), 3u);
  ikonky[0]->OtevriWeb();
  ikonky[2]->OtevriWeb();
  const eng::UrlOpener& url = s.t.world.Service<eng::UrlOpener>();
  EXPECT_EQ(url.Opened(), std::vector<std::string>{"https://store.example/rally"});
  EXPECT_EQ(url.Refused(), std::vector<std::string>{"javascript:alert(1)"});
  // "Seznam her" from opening the list, then the one tapped title; nothing for the refused one.
  ASSERT_EQ(s.Udalosti().size(), 2u);
  EXPECT_EQ(s.Udalosti()[0].name, "Selfpromo");
  EXPECT_EQ(std::get<std::string>(s.Udalosti()[0].data.at("Kliknuto")), "Seznam her");
  EXPECT_EQ(std::get<std::string>(s.Udalosti()[1].data.at("Kliknuto")), "Rally Cards");
  // Written to the analytics file.
  std::ifstream soubor(s.t.world.Service<eng::Analytics>().FilePath());
  // The file is read back while the scene is still alive, so the tap must already have been
  // written without waiting for a shutdown.
  std::string radek, vse;
  while (std::getline(soubor, radek)) vse += radek + "\n";
  EXPECT_NE(vse.find("\"Kliknuto\":\"Rally Cards\""), std::string::npos) << vse;
}

TEST_F(SelfPromoTest, CzechShowsTitlesOnlyATelevisionListsTvGamesOnly) {
  Seznam(BezneSeznam());
  SelfPromoScena s(server, adresar);
  // Registered again before the load, so the menu is built with a localisation manager first and
  // the usual objects after it.
  s.t.world.Scenes().Register("Menu", [&](eng::World& w) {
    eng::SceneObject& l = w.CreateObject("Lokalizace");
    l.AddComponent<GUILokalizaceManager>().systemovyJazyk = {SystemLanguage::English, SystemLanguage::Czech};
    s.Postav(w);
  });
  s.Spust();
  // Both statics are set after the load and before Proved, which picks the loading text and starts
  // the list.
  PlatformyManager::_tv = true;
  GUILokalizaceManager::soucasnyJazyk = SystemLanguage::Czech;
  s.sp->Proved();
  EXPECT_EQ(s.loading->text, "NAHRAVAM");
  s.CekejNa([&] { return s.sp->PocetNactenychPolozek() == 6; });
  const auto ikonky = s.Ikonky();
  // The own title is a television game too but is dropped, and the last two games name no
  // platform, so Rally Cards alone is left.
  ASSERT_EQ(ikonky.size(), 1u) << "only the TV line other than the own title";
  EXPECT_EQ(ikonky[0]->webAdresa, "https://store.example/rally");
  EXPECT_TRUE(ikonky[0]->ikonkaVR->ActiveSelf());
  // In Czech the description is left out of the drawn text, while the title stays available
  // through Nazev.
  EXPECT_EQ(Viditelne(*ikonky[0]->text).find("Race on cards"), std::string::npos);
  EXPECT_EQ(ikonky[0]->Nazev(), "Rally Cards");
}

TEST_F(SelfPromoTest, AFailedListIsNeverParsedAndSaysTheServerIsUnavailable) {
  Obrazek("/i/b.png");
  // An error page that looks like a list: it must not become icons.
  Seznam(Url("/i/b.png") + ";Rally Cards;x;https://store.example/rally;;;TV\n", 500);
  SelfPromoScena s(server, adresar);
  s.Spust();
  s.sp->Proved();
  s.CekejNa([&] { return s.loading->text == "SERVER IS UNAVAILABLE"; });
  // Waits on after the message has appeared, so an error page parsed late would still show up as
  // an icon.
  s.Dostahuj();
  EXPECT_EQ(s.loading->text, "SERVER IS UNAVAILABLE");
  EXPECT_TRUE(s.loading->Owner().ActiveSelf());
  EXPECT_TRUE(s.Ikonky().empty());
  // A failed download must not be remembered as loaded data.
  EXPECT_FALSE(SelfPromoManager::dataNactena.Get());
}

TEST_F(SelfPromoTest, ListOverItsByteCapIsRefused) {
  // One byte over the limit. Parsed, it would be a single short record and give no icon anyway, so
  // the message is what proves the refusal.
  Seznam(std::string(selfpromo::kMaxBajtuTextu + 1, 'x'));
  SelfPromoScena s(server, adresar);
  s.Spust();
  s.sp->Proved();
  s.CekejNa([&] { return s.loading->text == "SERVER IS UNAVAILABLE"; });
  EXPECT_EQ(s.loading->text, "SERVER IS UNAVAILABLE");
}

TEST_F(SelfPromoTest, WithoutReachabilityNothingIsFetched) {
  Seznam(BezneSeznam());
  SelfPromoScena s(server, adresar);
  // The profile is a copy, so the change takes effect only once it is set back on the device, and
  // that happens before the scene starts.
  eng::DeviceProfile p = s.t.world.Service<eng::Device>().Profile();
  p.networkReachable = false;
  s.t.world.Service<eng::Device>().SetProfile(p);
  s.Spust();
  s.sp->Proved();
  s.t.Step(5);
  EXPECT_EQ(s.loading->text, "NO INTERNET CONNECTION");
  EXPECT_TRUE(s.loading->Owner().ActiveSelf());
  // Counts requests for the whole server, so the campaign file was not asked for either.
  EXPECT_EQ(server.Requests(), 0);
}

TEST_F(SelfPromoTest, AFailedIconPictureIsLeftOutAndTheNextStillComes) {
  Obrazek("/i/b.png");
  // The first picture has no reply registered, so its download fails. The text has no final line
  // end, which makes exactly two records.
  Seznam(Url("/i/chybi.png") + ";Missing;x;https://store.example/missing;;;\n" + Url("/i/b.png") +
         ";Rally Cards;x;https://store.example/rally;;;");
  SelfPromoScena s(server, adresar);
  s.Spust();
  s.sp->Proved();
  // A line whose picture failed still counts as processed; otherwise this wait would run to its
  // time limit.
  s.CekejNa([&] { return s.sp->PocetNactenychPolozek() == 2; });
  const auto ikonky = s.Ikonky();
  ASSERT_EQ(ikonky.size(), 1u);
  EXPECT_EQ(ikonky[0]->webAdresa, "https://store.example/rally");
}

TEST_F(SelfPromoTest, TitlesAndDescriptionsAreCapped) {
  Obrazek("/i/b.png");
  // Title and description are each one repeated letter, so counting that letter in the finished
  // text gives the length after cutting. Any fixed text added to the icon must not contain T or p,
  // or these counts change.
  Seznam(Url("/i/b.png") + ";" + std::string(1000, 'T') + ";" + std::string(5000, 'p') + ";https://store.example/x;;;");
  SelfPromoScena s(server, adresar);
  s.Spust();
  s.sp->Proved();
  s.CekejNa([&] { return s.sp->PocetNactenychPolozek() == 1; });
  ASSERT_EQ(s.Ikonky().size(), 1u);
  const std::string& text = s.Ikonky()[0]->text->text;
  EXPECT_EQ(std::count(text.begin(), text.end(), 'T'), static_cast<long>(selfpromo::kMaxDelkaNazvu));
  EXPECT_EQ(std::count(text.begin(), text.end(), 'p'), static_cast<long>(selfpromo::kMaxDelkaPopisu));
}

TEST_F(SelfPromoTest, BackReturnsToThePreviousPanel) {
  Seznam(BezneSeznam());
  SelfPromoScena s(server, adresar);
  s.Spust();
  s.sp->Proved();
  EXPECT_EQ(s.ui.manager->SoucasnyPanel()->panel.Get(), s.seznam);
  s.sp->ProvedZpet();
  s.t.Step();
  EXPECT_EQ(s.ui.manager->SoucasnyPanel()->panel.Get(), s.menu);
  // ActiveSelf looks at the container alone, so it was switched off itself and not merely hidden
  // along with its panel.
  EXPECT_FALSE(s.ikonky->ActiveSelf());
}

// ---- the campaign ---------------------------------------------------------------------------

struct KampanTest : SelfPromoTest {
  // CRLF ends: the own campaign's title is the last field and must still match.
  void BeznaKampan() {
    Obrazek("/k/own.png");
    // Twice the size of the own campaign's 4 by 2 picture, so the width tells which of the two was
    // loaded.
    Obrazek("/k/spring.png", 8, 4);
    Kampan("own;" + Url("/k/own.png") + ";https://store.example/own;https://ios.example/own;Tabletop Drive\r\n" +
           "spring;" + Url("/k/spring.png") + ";https://store.example/rally;https://ios.example/rally;Rally Cards\r\n");
  }
  // Loads the menu (one display) and waits for the campaign's downloads.
  void Beh(SelfPromoScena& s) {
    s.Spust();
    s.Dostahuj();
  }
  static bool KampanNaObrazovce(SelfPromoScena& s) { return s.ui.manager->SoucasnyPanel()->panel.Get() == s.kampan; }
};

TEST_F(KampanTest, ShownAtTheCountedDisplayOverTheMenuLaterBringsItBackNextRun) {
  BeznaKampan();
  // Display 1 in the first run is too early; display 2 falls in the second run, which works only
  // if the count is kept in the preferences.
  auto nastav = [](SelfPromoManager& m) { m.kampanKdyProvest = 2; };
  {
    // Each run has its own scope, so the previous scene and its preference store are closed before
    // the next one opens the same folder.
    SelfPromoScena s(server, adresar);
    s.nastav = nastav;
    Beh(s);
    EXPECT_FALSE(KampanNaObrazovce(s)) << "first display: too early";
    EXPECT_TRUE(s.t.log.Contains("Kampan se jeste nebude provadet"));
  }
  {
    SelfPromoScena s(server, adresar);
    s.nastav = nastav;
    Beh(s);
    ASSERT_TRUE(KampanNaObrazovce(s)) << "second display across runs";
    // Width 8 identifies the spring picture. At the reference width of 800 its height becomes 800
    // * 4 / 8 = 400.
    EXPECT_EQ(s.sp->kampanObrazek->texture->Width(), 8);
    // The picture fills the reference width, keeping its aspect.
    EXPECT_EQ(s.sp->kampanObrazek->Owner().GetComponent<eng::RectTransform>()->SizeDelta(), (eng::Vec2{800, 400}));
    s.sp->ProvedKampanPozdeji();
    EXPECT_EQ(s.ui.manager->SoucasnyPanel()->panel.Get(), s.menu);
    // Postponing returns to the menu, which counts as showing it again, so frames are run to see
    // that the campaign does not come straight back.
    s.Dostahuj();
    EXPECT_FALSE(KampanNaObrazovce(s)) << "once per run";
  }
  {
    SelfPromoScena s(server, adresar);
    s.nastav = nastav;
    Beh(s);
    ASSERT_TRUE(KampanNaObrazovce(s)) << "later: back in the next run";
    s.sp->ProvedKampan();
    EXPECT_EQ(s.t.world.Service<eng::UrlOpener>().Opened(), std::vector<std::string>{"https://store.example/rally"});
    ASSERT_EQ(s.Udalosti().size(), 1u);
    EXPECT_EQ(std::get<std::string>(s.Udalosti()[0].data.at("Kampan")), "https://store.example/rally");
    // The key is a fixed prefix followed by the campaign's id. This mark is what keeps the fourth
    // run from showing it.
    EXPECT_EQ(s.Prefs().GetInt("SelfpromoKampan_spring"), 1);
  }
  {
    SelfPromoScena s(server, adresar);
    s.nastav = nastav;
    Beh(s);
    EXPECT_FALSE(KampanNaObrazovce(s)) << "a visited campaign never comes again";
    EXPECT_TRUE(s.t.log.Contains("SelfpromoKampan: spring | "));
    EXPECT_TRUE(s.t.log.Contains("Jiz bylo zobrazeno"));
    EXPECT_FALSE(s.t.log.Contains("SelfpromoKampan: own")) << "the own campaign is skipped despite CRLF";
  }
}

TEST_F(KampanTest, DismissedNeverAgain) {
  BeznaKampan();
  {
    // No display count is set here, and the campaign appears at the first display by default.
    SelfPromoScena s(server, adresar);
    Beh(s);
    ASSERT_TRUE(KampanNaObrazovce(s));
    // Going back marks the campaign as done, unlike postponing it, although both return to the
    // menu.
    s.sp->ProvedKampanZpet();
    EXPECT_EQ(s.ui.manager->SoucasnyPanel()->panel.Get(), s.menu);
  }
  SelfPromoScena s(server, adresar);
  Beh(s);
  EXPECT_FALSE(KampanNaObrazovce(s));
}

TEST_F(KampanTest, AFailedCampaignFileIsNotReadAsCampaigns) {
  Obrazek("/k/spring.png");
  // The body is a valid campaign line, so the 503 status is the only reason to ignore it.
  Kampan("spring;" + Url("/k/spring.png") + ";https://store.example/rally;;Rally Cards\n", 503);
  SelfPromoScena s(server, adresar);
  Beh(s);
  EXPECT_FALSE(KampanNaObrazovce(s));
  EXPECT_EQ(SelfPromoManager::idKampane.Get(), "");
  EXPECT_FALSE(s.sp->kampanObrazek->texture);
}

TEST_F(KampanTest, AFailedPictureShowsNothingAndMarksNothing) {
  Kampan("spring;" + Url("/k/chybi.png") + ";https://store.example/rally;;Rally Cards\n");
  SelfPromoScena s(server, adresar);
  Beh(s);
  EXPECT_FALSE(KampanNaObrazovce(s));
  EXPECT_FALSE(s.sp->kampanObrazek->texture);
  // Asks whether the key exists, not for its value: nothing may be written, so that a later run
  // can still show the campaign.
  EXPECT_FALSE(s.Prefs().HasKey("SelfpromoKampan_spring"));
  EXPECT_FALSE(SelfPromoManager::kampanZobrazena.Get());
}

TEST_F(KampanTest, AnEmptyStoreLinkIsNeverOpened) {
  Obrazek("/k/spring.png");
  // The third field, the Android link, is empty while the iOS link after it is filled; the other
  // platform's link must not be used in its place.
  Kampan("spring;" + Url("/k/spring.png") + ";;https://ios.example/rally;Rally Cards\n");
  SelfPromoScena s(server, adresar);
  Beh(s);
  ASSERT_TRUE(KampanNaObrazovce(s));
  s.sp->ProvedKampan();
  EXPECT_TRUE(s.t.world.Service<eng::UrlOpener>().Opened().empty());
  // Nothing was refused either, so the empty link was stopped before it reached the opener.
  EXPECT_TRUE(s.t.world.Service<eng::UrlOpener>().Refused().empty());
  EXPECT_TRUE(s.Udalosti().empty());
  EXPECT_EQ(s.Prefs().GetInt("SelfpromoKampan_spring"), 1) << "still dismissed";
}

TEST_F(KampanTest, NotShownWhenAnotherPanelIsCurrent) {
  Obrazek("/k/spring.png");
  Kampan("spring;" + Url("/k/spring.png") + ";https://store.example/rally;;Rally Cards\n");
  server.Add("/k/spring.png", {200, "image/png", Png(4, 2), 300});
  SelfPromoScena s(server, adresar);
  s.Spust();
  // The panel changes before the downloads are waited for, so the campaign becomes ready while the
  // list is current and must not cover it.
  s.ui.manager->ZobrazPanel(s.seznam);
  s.Dostahuj();
  EXPECT_EQ(s.ui.manager->SoucasnyPanel()->panel.Get(), s.seznam);
  EXPECT_TRUE(s.t.log.Contains("SPKampan: Neni zobrazen spravny panel"));
  // The next menu display shows it, without fetching again.
  const int dotazy = server.Requests();
  // Being held back does not use up the showing. The unchanged request count proves that the
  // picture already downloaded is reused when the menu returns.
  s.ui.manager->ZobrazPanel(s.menu);
  s.t.Step(2);
  EXPECT_TRUE(KampanNaObrazovce(s));
  EXPECT_EQ(server.Requests(), dotazy);
}

}  // namespace
}  // namespace tabletop::test
