#pragma once
// ReklamaRewardManager: rewarded adverts. A reward button (ReklamaRewardTlacitko) registers
// its reward actions here and asks for an advert; the manager walks the networks of the kind
// of device from where it stopped. VideoAds plays the video network's rewarded placement
// (through VideoAds_moje, which grants only when that advert is watched to its end); the
// listed networks that are not integrated grant at once. Past the end of the list the player
// is told that no reward advert is available, unless a reward was granted in this pass (then
// the walk starts over once).
//
// The registered actions run once per grant and are cleared after it, so a later advert can
// never grant a stale reward. While rewarded adverts are switched off in the protected store
// ("reklamaRewardManagerDeaktivace" = 1) every request grants at once.
//
// The list in use and the cursor are reset at every scene load. Survives scene loads when its
// object has no parent (it lives on "SYSTEM").
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Instance.h"
#include "platform/core/Ref.h"

namespace eng {
class Scene;
enum class LoadSceneMode;
}  // namespace eng

namespace tabletop {

class ReklamaRewardManager : public eng::Component {
 public:
  enum class RewardReklama {
    AdColony = 0,
    Applovin = 1,
    Chartboost = 2,
    VideoAds = 3,
    Vungle = 4,
    Immersv = 5,
    VirtualSky = 6,
    ColorTV = 7,
  };
  using MetodaReward = std::function<void()>;

  static constexpr const char* kKlicDeaktivace = "reklamaRewardManagerDeaktivace";

  float debugDostupnost = 50;  // editor simulation; the shipped program never reads it
  std::vector<RewardReklama> rewardReklama;
  std::vector<RewardReklama> rewardReklamaTV;  // only the first entry is ever reached
  std::vector<RewardReklama> rewardReklamaVR;  // carried; not used for the list
  std::vector<RewardReklama> rewardReklamaAR;
  // A level unlock through a level manager this game does not have.
  bool rewardOdemykaLevel = false;
  // A reward callback that code may assign.
  MetodaReward metodaReward;

  static eng::Instance<ReklamaRewardManager> instance;
  static eng::WorldValue<std::optional<bool>> ingameReward;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void ZobrazRewardReklamu();
  // Grants the reward: runs the registered actions (then clears them) and metodaReward.
  void ProvedReward();
  // The video network is showing its rewarded advert: this pass has offered one, so the next
  // request past the end of the list starts a new pass rather than saying there is none
  // (a skipped advert grants nothing, yet the network has adverts).
  void RewardReklamaZobrazena() { rewardZobrazen_ = true; }
  // The music around a rewarded advert: stopped before it, a random collection started after
  // it. The video wrapper calls them as its rewarded advert starts and ends (in any way), so
  // the music never stays off after a skipped or failed advert. Without a music manager they
  // do nothing.
  void PredRewardem();
  void PoRewardu();
  // Tells the player that no reward advert is available now.
  void RewardNeniDostupny();
  bool MamNastavenouReklamu() const { return !rewardReklamaPouzita_.empty(); }

  bool Deaktivace() const;
  void SetDeaktivace(bool deaktivovat);
  static bool JeDeaktivovana(eng::World& world);

  // The reward actions registered by the last reward button (replaced by each press).
  eng::EventList<>& MetodaRewardEvent() { return metodaRewardEvent_; }
  void SetMetodaRewardEvent(const eng::EventList<>& udalost) { metodaRewardEvent_ = udalost; }

  static std::optional<bool> IngameReward() { return ingameReward.Get(); }
  static void SetIngameReward(std::optional<bool> v) { ingameReward = v; }

  const std::vector<RewardReklama>& PouzitaReklama() const { return rewardReklamaPouzita_; }
  static const char* Nazev(RewardReklama typ);

 private:
  void PoNacteniSceny();

  int jakaRewardReklama_ = -1;
  bool rewardZobrazen_ = false;  // a reward was granted or a rewarded advert shown in this pass
  eng::EventList<> metodaRewardEvent_;
  std::vector<RewardReklama> rewardReklamaPouzita_;
  eng::EventList<eng::Scene&, eng::LoadSceneMode>::ListenerId nacteniId_ = 0;
};

}  // namespace tabletop
