#pragma once
// A little quality scene for the tests: a device, the quality system with a tier table of its
// own, a quality manager with one record per level, and helpers to read the stored level.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "TestWorld.h"
#include "input/PlatformyManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/services/Device.h"
#include "quality/KvalitaManager.h"
#include "quality/KvalitaSystem.h"

namespace tabletop::test {

using Tier = KvalitaSystem::DefaultniGrafika;
using Cpu = KvalitaSystem::PozadavkyCpu;
using Jadra = KvalitaSystem::PozadavkyJadra;
using Ram = KvalitaSystem::PozadavkyRam;

// Tiers 0..n-1 needing 1000/1400/2000/2400 MHz in turn (4 cores, 900 MB), level = posun + index
// (10 by default, so that a level tells its tier apart).
inline std::vector<Tier> CpuTiery(int n, int posun = 10) {
  std::vector<Tier> out;
  for (int i = 0; i < n; ++i)
    out.push_back(
        {"T" + std::to_string(i), false, static_cast<Cpu>(std::min(i, 3)), Jadra::_4, Ram::MB_900, posun + i});
  return out;
}

struct KvalitaScena {
  eng::test::TestWorld tw;
  eng::World& w = tw.world;
  eng::PrefStore& prefs = eng::Prefs(tw.world);

  explicit KvalitaScena(eng::DeviceProfile profil = {}) { Profil(std::move(profil)); }

  void Profil(eng::DeviceProfile p) {
    w.Service<eng::Device>().SetProfile(std::move(p));
    platformy = &tw.Create("Platformy").AddComponent<PlatformyManager>();
    platformy->Init();
  }

  // The quality system on a root object, set up by `nastav` before it wakes.
  KvalitaSystem& System(const std::function<void(KvalitaSystem&)>& nastav = {}) {
    eng::World::Batch batch(w);
    KvalitaSystem& ks = tw.Create("SYSTEM").AddComponent<KvalitaSystem>();
    ks.defaultniGrafika = CpuTiery(3);
    if (nastav) nastav(ks);
    return ks;
  }

  // A quality manager with `pocet` records "L0".."Ln" (preset = level), and a main camera.
  KvalitaManager& Manager(int pocet, const std::function<void(KvalitaManager&)>& nastav = {}) {
    eng::World::Batch batch(w);
    eng::SceneObject& kamera = tw.Create("Main Camera");
    kamera.SetTag("MainCamera");
    kamera.AddComponent<eng::Camera>();
    KvalitaManager& m = tw.Create("Kvalita").AddComponent<KvalitaManager>();
    for (int i = 0; i < pocet; ++i) {
      KvalitaManager::Stupne s;
      s.popis = "L" + std::to_string(i);
      s.presetStupen = i;
      m.stupne.push_back(s);
    }
    if (nastav) nastav(m);
    return m;
  }

  int Ulozeno(const char* klic = KvalitaSystem::kKlicGrafika) const { return prefs.GetInt(klic); }

  PlatformyManager* platformy = nullptr;
};

}  // namespace tabletop::test
