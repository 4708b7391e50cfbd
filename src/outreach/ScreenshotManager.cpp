/*
 * Takes a screenshot as a routine spread over several frames, with antialiasing raised for the
 * shot if needed. The path is built first, then the actions before the shot run, the capture is
 * requested at the end of the frame, and the clean-up follows a second later. antialiasingZvysen_
 * links the routine with OnDisable, so whichever comes first restores the setting.
 */
#include "outreach/ScreenshotManager.h"

#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/QualitySettings.h"
#include "platform/services/Screenshots.h"
#include "platform/ui/Text.h"

namespace tabletop {

namespace {

bool MobilniPlatforma(const std::string& platforma) {
  return platforma == "Android" || platforma == "IPhonePlayer" || platforma == "WebGLPlayer";
}

}  // namespace

std::string ScreenshotManager::Cesta(const std::tm& cas) const {
  char razitko[96];
  // tm_mon counts from 0 and tm_year from 1900: month 2 and year 124 on day 5 at 09:07:02 give
  // "05-03-2024-09-07-02".
  std::snprintf(razitko, sizeof razitko, "%02d-%02d-%04d-%02d-%02d-%02d", cas.tm_mday, cas.tm_mon + 1,
                cas.tm_year + 1900, cas.tm_hour, cas.tm_min, cas.tm_sec);
  const std::string soubor = nastaveni.nazevSouboru + "_" + razitko + ".png";
  // These platforms get a bare file name, because a drive letter means nothing there.
  if (MobilniPlatforma(GetWorld().App().platform)) return soubor;
  std::string disk;
  switch (nastaveni.diskUkladani) {
    case Nastaveni::DiskUkladani::C: disk = "C:"; break;
    case Nastaveni::DiskUkladani::D: disk = "D:"; break;
    case Nastaveni::DiskUkladani::E: disk = "E:"; break;
  }
  return disk + "/" + soubor;
}

std::string ScreenshotManager::Cesta() {
  std::tm cas{};
  if (mistniCas) {
    cas = mistniCas();
  } else {
    const std::time_t ted = std::time(nullptr);
    localtime_r(&ted, &cas);
  }
  std::string cesta = Cesta(cas);
  if (eng::Text* t = cestaVystup.Get()) t->text = cesta;
  return cesta;
}

void ScreenshotManager::Proved() { StartRoutine(Screenshot()); }

eng::Routine ScreenshotManager::Screenshot() {
  // Taken before the first wait, so the stamp is the time of the request.
  const std::string cesta = Cesta();
  eng::Log::Info("Screenshot: cesta " + cesta);
  metody.predScreenshotem.Invoke();
  eng::QualitySettings& kvalita = eng::QualitySettings::Of(GetWorld());
  // Raised only from 0, which is why VratAntialiasing can restore 0 without storing the old value.
  if (kvalita.AntiAliasing() == 0 && nastaveni.autoAntialiasing) {
    kvalita.SetAntiAliasing(8);
    antialiasingZvysen_ = true;
  }
  co_await eng::EndOfFrame{};
  // The service runs after the end-of-frame routines of this same frame: the picture is the
  // one just drawn with the raised antialiasing.
  GetWorld().Service<eng::Screenshots>().Request(cesta, nastaveni.velikost);
  co_await eng::WaitRealtime{1.0f};
  VratAntialiasing();
  metody.poScreenshotu.Invoke();
  eng::Log::Info("Screenshot ulozen");
}

void ScreenshotManager::VratAntialiasing() {
  // The flag makes a second call harmless and leaves alone a setting this component did not raise.
  if (!antialiasingZvysen_) return;
  eng::QualitySettings::Of(GetWorld()).SetAntiAliasing(0);
  antialiasingZvysen_ = false;
}

void ScreenshotManager::OnDisable() { VratAntialiasing(); }

}  // namespace tabletop
