/*
 * Answers a request for a reward by trying the device's networks one request at a time, and runs
 * the reward actions when one is granted. A scene load fills the working list and rewinds the
 * cursor; until the first one after enabling, the list is empty. The caller registers its actions
 * first and then calls ZobrazRewardReklamu, which either reaches ProvedReward directly or hands
 * over to the video wrapper. The cursor and rewardZobrazen_ persist between requests, and together
 * they decide whether the end of the list means a new pass or a dialog.
 */
#include "outreach/ReklamaRewardManager.h"

#include "ar/AR_System.h"
#include "audio/HudbaManager.h"
#include "gui/DialogManager.h"
#include "input/PlatformyManager.h"
#include "localisation/GUILokalizaceManager.h"
#include "outreach/ReklamaManager.h"
#include "outreach/VideoAds_moje.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "prefs/EncryptedPlayerPrefs.h"
#include "prefs/PlayerPrefsText.h"

namespace tabletop {

eng::Instance<ReklamaRewardManager> ReklamaRewardManager::instance;
eng::WorldValue<std::optional<bool>> ReklamaRewardManager::ingameReward{std::nullopt};

const char* ReklamaRewardManager::Nazev(RewardReklama typ) {
  switch (typ) {
    case RewardReklama::AdColony: return "AdColony";
    case RewardReklama::Applovin: return "AppLovin";
    case RewardReklama::Chartboost: return "Chartboost";
    case RewardReklama::VideoAds: return "VideoAds";
    case RewardReklama::Vungle: return "Vungle";
    case RewardReklama::Immersv: return "Immersv";
    case RewardReklama::VirtualSky: return "VirtualSky";
    case RewardReklama::ColorTV: return "ColorTV";
  }
  // Reached only by a value outside the enum, such as a bad number cast to it.
  return "?";
}

void ReklamaRewardManager::Awake() {
  instance = this;
  if (Owner().Parent() == nullptr) GetWorld().Scenes().DontDestroyOnLoad(Owner());
}

void ReklamaRewardManager::OnEnable() {
  eng::Ref<ReklamaRewardManager> self(this);
  // The listener holds a Ref and checks it, so a call that arrives after the component is gone
  // does nothing. The id is kept because OnDisable needs it to remove this listener.
  nacteniId_ = GetWorld().Scenes().sceneLoaded.AddListener([self](eng::Scene&, eng::LoadSceneMode) {
    if (ReklamaRewardManager* m = self.Get()) m->PoNacteniSceny();
  });
}

void ReklamaRewardManager::OnDisable() { GetWorld().Scenes().sceneLoaded.RemoveListener(nacteniId_); }

void ReklamaRewardManager::PoNacteniSceny() {
  // AR is tested first, so a television with AR on still gets the AR list. The list is copied, so
  // a change to the public lists takes effect only at the next scene load.
  if (AR_System::MamAR()) {
    rewardReklamaPouzita_ = rewardReklamaAR;
  } else if (PlatformyManager::MamTV()) {
    if (rewardReklamaTV.size() > 1)
      eng::Log::Error(
          "<color=red>ReklamaRewardManager: Pro TV se muze pouzit pouze jedna reklama, dalsi se nikdy "
          "nezavolaji</color>");
    rewardReklamaPouzita_ = rewardReklamaTV;
  } else {
    rewardReklamaPouzita_ = rewardReklama;
  }
  jakaRewardReklama_ = -1;
}

bool ReklamaRewardManager::JeDeaktivovana(eng::World& world) {
  // Only a stored 1 switches rewards off; any other number leaves them on.
  return EncryptedPlayerPrefs::GetInt(world, kKlicDeaktivace) == 1;
}

// Reads the store on each call; no copy is kept here that could go stale.
bool ReklamaRewardManager::Deaktivace() const { return JeDeaktivovana(GetWorld()); }

void ReklamaRewardManager::SetDeaktivace(bool deaktivovat) {
  const eng::PrefWriteStatus status = EncryptedPlayerPrefs::SetInt(GetWorld(), kKlicDeaktivace, deaktivovat ? 1 : 0);
  if (status != eng::PrefWriteStatus::Stored)
    eng::Log::Warning(std::string("ReklamaRewardManager: Deaktivace neulozena | ") + PlayerPrefsText(status));
  eng::Log::Info(deaktivovat ? "ReklamaRewardManager: Bude do priste deaktivovana"
                             : "ReklamaRewardManager: Bude do priste aktivovana");
}

void ReklamaRewardManager::ZobrazRewardReklamu() {
  if (Deaktivace()) {
    eng::Log::Info("ReklamaRewardManager: Reward pres deaktivaci");
    ProvedReward();
    return;
  }
  // Returns before the cursor moves, so a press during a running advert does not use up a network.
  if (ReklamaManager* reklama = ReklamaManager::instance.Get(); reklama != nullptr && reklama->JeReklamaZobrazena())
    return;
  // The cursor moves before it is used: from -1 the first request takes index 0. With two networks
  // the third request reaches 2, past the end, and goes back to -1.
  ++jakaRewardReklama_;
  if (jakaRewardReklama_ >= static_cast<int>(rewardReklamaPouzita_.size())) {
    jakaRewardReklama_ = -1;
    if (!rewardZobrazen_) {
      RewardNeniDostupny();
      return;
    }
    // Clearing the flag before the nested call limits it to one retry: with an empty list that
    // call passes the end again, finds the flag false and shows the dialog instead of recursing
    // further.
    rewardZobrazen_ = false;
    ZobrazRewardReklamu();
    eng::Log::Info("ReklamaRewardManager: Nejaky reward byl zobrazen, zkousim znova");
    return;
  }
  const RewardReklama typ = rewardReklamaPouzita_[static_cast<size_t>(jakaRewardReklama_)];
  eng::Log::Info(std::string("ReklamaRewardManager: ") + Nazev(typ));
  if (typ != RewardReklama::VideoAds) {
    ProvedReward();
    return;
  }
  if (VideoAds_moje* video = VideoAds_moje::instance.Get()) {
    // No reward is granted here; the registered actions stay in place until ProvedReward is
    // called.
    video->ZobrazRewardReklamu();
  } else {
    eng::Log::Error("<color=red>ReklamaRewardManager: VideoAds_moje nebyl nalezen</color>");
  }
}

void ReklamaRewardManager::ProvedReward() {
  // Set before any action runs, so an action that asks for another advert already sees this pass
  // as successful.
  rewardZobrazen_ = true;
  if (rewardOdemykaLevel) {
    eng::Log::Error("<color=red>RRM: Volam LevelManager reward, ale nebyl definovan!</color>");
    rewardOdemykaLevel = false;
    return;
  }
  // Remembered before the event is emptied below, because the final check still needs to know
  // whether there were actions.
  const bool maUdalost = metodaRewardEvent_.SceneListenerCount() + metodaRewardEvent_.RuntimeListenerCount() > 0;
  if (maUdalost) {
    // Cleared before the actions run: an action that asks for another reward registers anew.
    eng::EventList<> udalost = std::move(metodaRewardEvent_);
    // A moved-from object has no guaranteed content, so a fresh empty list is assigned explicitly.
    metodaRewardEvent_ = eng::EventList<>();
    udalost.Invoke();
  }
  // Runs after the registered actions and in addition to them. Unlike them it is not cleared, so
  // it runs again at the next grant.
  if (metodaReward) {
    metodaReward();
    eng::Log::Info("ReklamaRewardManager: Nastaveny reward");
  }
  if (!maUdalost && !metodaReward)
    eng::Log::Error(
        "<color=red>ReklamaRewardManager: Metoda pro reward nebyla nastavena!\nPrirad metodu do metodaReward, bez "
        "()</color>");
}

void ReklamaRewardManager::PredRewardem() {
  if (HudbaManager* hudba = HudbaManager::instance.Get()) hudba->ZastavHudbu();
}

void ReklamaRewardManager::PoRewardu() {
  if (HudbaManager* hudba = HudbaManager::instance.Get()) hudba->SpustHudbuNovou();
}

void ReklamaRewardManager::RewardNeniDostupny() {
  if (DialogManager* dialogy = DialogManager::instance.Get()) {
    const GUILokalizaceManager* lokalizace = GUILokalizaceManager::instance.Get();
    // Without a localisation manager the dialog falls back to a fixed English text; without a
    // dialog manager only the log line below remains.
    dialogy->ZobrazDialog(lokalizace ? lokalizace->LokalizaceRewardNeniDustupny()
                                     : std::string("<color=red>REWARD IS NOT AVAILABLE</color> NOW, TRY IT LATER"));
  }
  eng::Log::Info("ReklamaRewardManager: Zadna reward reklama neni dostupna");
}

}  // namespace tabletop
