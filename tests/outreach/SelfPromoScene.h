/*
 * Builds a complete world for one run of the game and helps tests wait for real downloads. The
 * constructor points preferences, analytics and web requests at the test's folder and server and
 * registers the scene builder; loading the scene in Spust runs Postav, which fills the object
 * pointers. Those pointers are null before that, and nastav has to be set before it too. Downloads
 * finish on another thread while their results are seen by stepping frames, so tests wait through
 * CekejNa or Dostahuj instead of sleeping.
 */
#pragma once
// The self-promotion tests' build: a "Menu" scene with a panel manager (the menu panel first,
// then the games list and the campaign), the games-list manager with its icon template, and
// the analytics manager; the maker's server is a loopback HTTP server. The preference store
// is a file in a folder of the test's, so a second fixture on the same folder is the next run.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "../platform/services/LocalHttpServer.h"
#include "PanelScene.h"
#include "TestWorld.h"
#include "outreach/AnalyticsManager.h"
#include "outreach/SelfPromoIkonka.h"
#include "outreach/SelfPromoManager.h"
#include "platform/image/Image.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefStore.h"
#include "platform/services/Analytics.h"
#include "platform/services/UrlOpener.h"
#include "platform/services/WebClient.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace tabletop::test {

// mkdtemp overwrites the six X characters in place, so it needs a writable string, and that
// changed string is the path returned. If the folder can't be made, the result is an empty path.
inline std::filesystem::path NovyAdresar(const char* jmeno) {
  std::string vzor = (std::filesystem::temp_directory_path() / (std::string(jmeno) + "-XXXXXX")).string();
  if (::mkdtemp(vzor.data()) == nullptr) return {};
  return vzor;
}

// Fills four bytes per pixel with one value, so a 4 by 2 picture starts from 32 bytes. The result
// is a string because that is what the server takes as a reply body.
inline std::string Png(int w, int h) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4), 200);
  std::vector<uint8_t> png = eng::image::EncodePng(rgba.data(), w, h);
  return std::string(png.begin(), png.end());
}

struct SelfPromoScena {
  eng::test::LocalHttpServer& server;
  std::filesystem::path adresar;
  eng::test::TestWorld t;
  PanelScena ui;
  SelfPromoManager* sp = nullptr;
  eng::SceneObject* menu = nullptr;
  eng::SceneObject* seznam = nullptr;
  eng::SceneObject* kampan = nullptr;
  eng::SceneObject* ikonky = nullptr;
  eng::Text* loading = nullptr;
  // Called at the end of Postav, after the defaults, so a test can override any of them.
  std::function<void(SelfPromoManager&)> nastav;

  SelfPromoScena(eng::test::LocalHttpServer& s, std::filesystem::path dir) : server(s), adresar(std::move(dir)) {
    // Uses the member, not the parameter dir, which has already been moved from.
    t.world.Service<eng::Preferences>().Use(std::make_unique<eng::SqlitePrefStore>(adresar));
    eng::Analytics& a = t.world.Service<eng::Analytics>();
    a.dataDirectory = adresar.string();
    t.world.Service<eng::WebClient>().settings.baseUrl = server.Url("");
    t.world.Service<eng::WebClient>().settings.offline = false;
    // The builder captures this, so the fixture must stay at one address until the world is gone.
    t.world.Scenes().Register("Menu", [this](eng::World& w) { Postav(w); });
  }

  void Postav(eng::World& w) {
    w.CreateObject("SYSTEM").AddComponent<AnalyticsManager>();
    // The order matters: the indices just below pick the menu, the list and the campaign by
    // position.
    ui = PostavPanely(w, {"Menu Panel", "Selfpromo Panel", "Kampan Panel"});
    menu = ui.panely[0];
    seznam = ui.panely[1];
    kampan = ui.panely[2];
    eng::CanvasScaler& scaler = ui.manager->Owner().AddComponent<eng::CanvasScaler>();
    scaler.referenceResolution = {800, 600};
    eng::SceneObject& obrazek = w.CreateObject("Obrazek", kampan);
    eng::EnsureRectTransform(obrazek);
    eng::RawImage& raw = obrazek.AddComponent<eng::RawImage>();

    ikonky = &w.CreateObject("Ikonky", seznam);
    eng::EnsureRectTransform(*ikonky);
    // The template hangs beside the icon container, not inside it, so Ikonky never counts it as a
    // loaded icon.
    eng::SceneObject& sablona = w.CreateObject("Ikonka", seznam);
    eng::EnsureRectTransform(sablona).SetSizeDelta({300, 100});
    sablona.AddComponent<eng::Button>();
    SelfPromoIkonka& ik = sablona.AddComponent<SelfPromoIkonka>();
    ik.tlacitko = sablona.GetComponent<eng::Button>();
    eng::SceneObject& pic = w.CreateObject("Obrazek", &sablona);
    eng::EnsureRectTransform(pic);
    ik.ikonka = &pic.AddComponent<eng::RawImage>();
    eng::SceneObject& vr = w.CreateObject("VR", &sablona);
    eng::EnsureRectTransform(vr);
    ik.ikonkaVR = &vr;
    eng::SceneObject& text = w.CreateObject("Text", &sablona);
    eng::EnsureRectTransform(text);
    ik.text = &text.AddComponent<eng::Text>();
    sablona.SetActive(false);

    eng::SceneObject& load = w.CreateObject("Loading", seznam);
    eng::EnsureRectTransform(load);
    loading = &load.AddComponent<eng::Text>();

    eng::SceneObject& o = w.CreateObject("SelfPromo", &ui.manager->Owner());
    sp = &o.AddComponent<SelfPromoManager>();
    // The own title, which the list and campaign leave out; case is ignored when comparing, so
    // TABLETOP DRIVE matches as well.
    sp->nezobrazujHru = "Tabletop Drive";
    sp->webAndroid = "https://store.example/dev/maker";
    sp->panelManager = ui.manager;
    sp->panelSelfpromo = seznam;
    sp->panelKampan = kampan;
    sp->kampanObrazek = &raw;
    sp->scaler = &scaler;
    sp->sablonaIkonky = &sablona;
    sp->ikonkyParent = &ikonky->GetTransform();
    sp->textLoading = loading;
    if (nastav) nastav(*sp);
  }

  void Spust() {
    t.world.Scenes().LoadScene("Menu");
    t.Step(2);
  }
  // Steps frames (with a little real time for the download thread) until done() or 5 s.
  bool CekejNa(const std::function<bool()>& hotovo) {
    // At most 500 rounds of 10 ms, about 5 s. The condition is tested before each wait, so one
    // that already holds costs no frame.
    for (int i = 0; i < 500; ++i) {
      if (hotovo()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      t.Step();
    }
    // Asked once more because the last step may have been the one that fulfilled it.
    return hotovo();
  }
  // Steps until no download is in flight, then two frames more.
  void Dostahuj() {
    // Ends at once when nothing is in flight, even between two downloads, so tests that need a
    // known number of lines wait for that count first.
    CekejNa([this] { return t.world.Service<eng::WebClient>().InFlight() == 0; });
    t.Step(3);
  }
  // Collected afresh from the container's children in their order, skipping children without the
  // component. The pointers belong to the world and last as long as its objects.
  std::vector<SelfPromoIkonka*> Ikonky() {
    std::vector<SelfPromoIkonka*> out;
    for (int c = 0; c < ikonky->ChildCount(); ++c)
      if (SelfPromoIkonka* i = ikonky->Child(c)->GetComponent<SelfPromoIkonka>()) out.push_back(i);
    return out;
  }
  eng::PrefStore& Prefs() { return eng::Prefs(t.world); }
  const std::vector<eng::Analytics::Event>& Udalosti() { return t.world.Service<eng::Analytics>().Sent(); }
};

}  // namespace tabletop::test
