#include "gui/GUIJazykVyber.h"

#include <cctype>
#include <string>

#include "gui/DialogManager.h"
#include "localisation/GUILokalizaceManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Dropdown.h"

namespace tabletop {

namespace {

constexpr float kCekaniNaRestart = 2;  // scaled seconds

std::string Popisek(const char* jmeno, bool velka) {
  std::string s = jmeno;
  if (velka)
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

void GUIJazykVyber::Start() {
  GUILokalizaceManager* manager = GUILokalizaceManager::instance.Get();
  eng::Dropdown* d = dropdown.Get();
  if (manager == nullptr || d == nullptr) {
    eng::Log::Warning("GUIJazykVyber: " + Name() + " | chybi GUILokalizaceManager nebo dropdown");
    return;
  }

  const std::vector<SystemLanguage>& jazyky = manager->systemovyJazyk;
  // The option each list position is shown by (the Chinese variants all by one option).
  std::vector<int> moznostPozice(jazyky.size(), 0);
  const int prvniMoznost = static_cast<int>(d->options.size());
  int cinskaMoznost = -1;
  std::vector<std::string> popisky;
  poziceMoznosti_.clear();
  for (size_t i = 0; i < jazyky.size(); ++i) {
    if (JeCinskyJazyk(jazyky[i])) {
      if (cinskaMoznost < 0) {
        cinskaMoznost = prvniMoznost + static_cast<int>(popisky.size());
        popisky.push_back(Popisek("Chinese", toUpper));
        poziceMoznosti_.push_back(static_cast<int>(i));
      }
      moznostPozice[i] = cinskaMoznost;
      continue;
    }
    moznostPozice[i] = prvniMoznost + static_cast<int>(popisky.size());
    popisky.push_back(Popisek(SystemLanguageName(jazyky[i]), toUpper));
    poziceMoznosti_.push_back(static_cast<int>(i));
  }
  // Options the dropdown already had map to nothing of ours.
  poziceMoznosti_.insert(poziceMoznosti_.begin(), static_cast<size_t>(prvniMoznost), -1);
  d->AddOptions(popisky);

  // The current language is already normalised (Chinese variants read Chinese), so compare
  // normalised: a list holding only ChineseTraditional still shows the Chinese option.
  const SystemLanguage soucasny = NormalizujJazyk(GUILokalizaceManager::soucasnyJazyk);
  for (size_t i = 0; i < jazyky.size(); ++i)
    if (NormalizujJazyk(jazyky[i]) == soucasny) d->SetValueWithoutNotify(moznostPozice[i]);
  d->RefreshShownValue();
  muzuZmenit_ = true;
}

void GUIJazykVyber::ProvedZmenu() {
  if (!muzuZmenit_) return;
  GUILokalizaceManager* manager = GUILokalizaceManager::instance.Get();
  eng::Dropdown* d = dropdown.Get();
  if (manager == nullptr || d == nullptr) return;

  const int moznost = d->Value();
  const int pozice = moznost >= 0 && static_cast<size_t>(moznost) < poziceMoznosti_.size()
                         ? poziceMoznosti_[static_cast<size_t>(moznost)]
                         : -1;
  if (pozice < 0 || static_cast<size_t>(pozice) >= manager->systemovyJazyk.size()) {
    eng::Log::Warning("GUIJazykVyber: " + Name() + " | moznost " + std::to_string(moznost) + " nema jazyk");
    return;
  }

  eng::Prefs(GetWorld()).SetInt(GUILokalizaceManager::kKlicJazyk, pozice);
  GUILokalizaceManager::soucasnyJazyk = manager->systemovyJazyk[static_cast<size_t>(pozice)];
  if (DialogManager* dialogy = DialogManager::instance.Get()) dialogy->ZobrazDialog(manager->LokalizaceRestart());

  restart_ = true;
  // A second change during the wait restarts the wait: one reload, for the last choice.
  restartRutina_.Stop();
  restartRutina_ = StartRoutine(Restartuj());
}

eng::Routine GUIJazykVyber::Restartuj() {
  co_await eng::WaitSeconds{kCekaniNaRestart};
  restart_ = false;
  NactiScenu();
}

void GUIJazykVyber::OnDisable() {
  // The panel closed during the wait (which ends the routine): reload now.
  if (!restart_) return;
  restart_ = false;
  restartRutina_.Stop();  // a disabled component's routine would go on: one reload only
  NactiScenu();
}

void GUIJazykVyber::NactiScenu() {
  eng::Scene* scena = GetWorld().Scenes().ActiveScene();
  if (scena == nullptr) {
    eng::Log::Warning("GUIJazykVyber: zadna aktivni scena");
    return;
  }
  GetWorld().Scenes().LoadScene(scena->Name());
}

}  // namespace tabletop
