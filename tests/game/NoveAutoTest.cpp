// A new car through the session controller's car placer: the entry named by the stored "Auto"
// (else the one named "Auto") is placed where the player taps the tracked table.
#include <gtest/gtest.h>

#include "SpineScena.h"
#include "game/AutoManager.h"
#include "game/AutoSablona.h"
#include "game/Engine.h"
#include "game/Ovladani.h"
#include "platform/ar/ArPlane.h"
#include "platform/prefs/Prefs.h"

namespace tabletop::test {
namespace {

TEST(OvladaniNoveAuto, PlacesTheStoredCarOrTheEntryNamedAutoOnTap) {
  struct Case {
    const char* ulozeno;  // nullptr: "Auto" never stored
    const char* kopie;
  };
  const Case cases[] = {{nullptr, "Auto(Clone)"}, {"Jine", "Jine(Clone)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ulozeno ? c.ulozeno : "(none)");
    SpineScena s;
    s.pointCloud->trackovani.autoSchovani.aktivni = false;
    ASSERT_TRUE(s.NajdiStul());
    s.platform().StopPath();
    s.DivejSeDolu(kStul);
    s.tw.Step();
    if (c.ulozeno != nullptr) eng::Prefs(s.tw.world).SetString("Auto", c.ulozeno);

    // Two cars; "Jine" first, so a fallback to the first entry would show.
    AR_Instance& placer = s.tw.Create("Auta").AddComponent<AR_Instance>();
    placer.slucovatPozadavky = true;
    for (const char* jmeno : {"Jine", "Auto"}) {
      AutoLadeni l;
      l.jmeno = jmeno;
      l.zvuk = false;
      AR_Instance::Objekt o;
      o.nazev = jmeno;
      o.objekt.push_back(&VytvorAuto(s.tw.world, l).GetTransform());
      o.pozice.offset = 0.01f;
      placer.objekt.push_back(o);
    }
    s.tw.Create("Ovladani").AddComponent<Ovladani>();
    Engine& engine = s.tw.Create("Engine").AddComponent<Engine>();
    engine.ARInstance.auta = &placer;
    s.tw.Step(2);  // Engine's first frame asks Ovladani for a new car
    EXPECT_EQ(placer.CekajiciPozadavky(), 1);
    EXPECT_EQ(AutoManager::instance.Get(), nullptr);

    eng::ArPlane* stul = nullptr;
    for (eng::ArPlane* p : s.nastaveni->ARPlaneManagerKomponenta()->Trackables())
      if (eng::IsHorizontal(p->Alignment())) stul = p;
    ASSERT_NE(stul, nullptr);
    s.Tukni(s.NaObrazovce(stul->Center()));
    AutoManager* car = AutoManager::instance.Get();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->Owner().Name(), c.kopie);
    EXPECT_TRUE(car->Owner().ActiveInHierarchy());
    EXPECT_NEAR(car->GetTransform().Position().y, kStul.y + 0.01f, 0.005f);
  }
}

}  // namespace
}  // namespace tabletop::test
