/*
 * Sets up the advert components on the system object, the settings row that switches adverts off,
 * and the locked premium buttons with their reward button. The parts meet at run time, not here:
 * callbacks look up Engine, the dialog manager and the advert components through their static
 * instances and skip any that is absent. The settings row joins a writer and a comparison over one
 * stored key, so the stored value decides what the row shows. PostavOdmenu returns the objects to
 * hide on unlocking and leaves the hiding to whoever receives the list.
 */
#include "content/Reklamy.h"

#include <memory>

#include "game/Engine.h"
#include "gui/DialogManager.h"
#include "localisation/GUILokalizaceManager.h"
#include "outreach/ButtonAdsJednou.h"
#include "outreach/ReklamaManager.h"
#include "outreach/ReklamaRewardManager.h"
#include "outreach/ReklamaRewardTlacitko.h"
#include "outreach/VideoAds_moje.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "prefs/NastavPlayerPrefs.h"
#include "prefs/PorovnejPlayerPrefs.h"

namespace tabletop::content {

namespace {

//                      EN, SK, CZ, CN, SP, PT, JP, RU
const Texty kOdstranitReklamy{"Remove adverts",  "Odstrániť reklamy", "Odstranit reklamy", "移除广告",
                              "Quitar anuncios", "Remover anúncios",  "広告を削除",        "Убрать рекламу"};
const Texty kReklamyOdstraneny{"Adverts removed",   "Reklamy odstránené", "Reklamy odstraněny", "广告已移除",
                               "Anuncios quitados", "Anúncios removidos", "広告は削除済み",     "Реклама убрана"};
const Texty kOdemknoutVideem{"Watch a video to unlock",        "Pozri video a odomkni",
                             "Podívej se na video a odemkni",  "观看视频解锁",
                             "Mira un vídeo para desbloquear", "Assista a um vídeo para desbloquear",
                             "動画を見てアンロック",           "Посмотри видео, чтобы открыть"};

const Texty kNeulozeno{"The setting could not be saved", "Nastavenie sa nepodarilo uložiť",
                       "Nastavení se nepodařilo uložit", "无法保存设置",
                       "No se pudo guardar el ajuste",   "Não foi possível salvar a configuração",
                       "設定を保存できませんでした",     "Не удалось сохранить настройку"};

using Typ = ReklamaManager::ReklamaTyp;
using RewardTyp = ReklamaRewardManager::RewardReklama;

// The "Zobraz" pulse of the reward button (the animator's owner): it grows a little and back,
// twice, the first time it is seen with the object list.
void NastavPulz(eng::Animator& animator) {
  // The resting state writes scale 1 itself, so a pulse that was cut short does not leave the
  // button enlarged once this state is sampled.
  eng::AnimatorState klid{"Klid"};
  klid.sample = [](eng::SceneObject& o, float) { o.GetTransform().SetLocalScale({1, 1, 1}); };
  eng::AnimatorState zobraz{"Zobraz"};
  zobraz.length = 1.2f;
  zobraz.sample = [](eng::SceneObject& o, float t) {
    // The fractional part of t * 2, which restarts at t = 0.5. At t = 0.25 u is 0.5 and the scale
    // peaks at 1.12; at t = 0.5 u is 0 and the scale is back at 1; t = 0.75 gives the second peak.
    const float u = t * 2 - static_cast<float>(static_cast<int>(t * 2));  // two pulses
    const float s = 1 + 0.12f * (u < 0.5f ? u * 2 : (1 - u) * 2);
    o.GetTransform().SetLocalScale({s, s, 1});
  };
  animator.AddParameter("Zobraz", eng::AnimatorParameterType::Trigger);
  // The pulse keeps its pace when game time is slowed or stopped.
  animator.useUnscaledTime = true;
  animator.layers.resize(1);
  animator.layers[0].states = {klid, zobraz};
  eng::AnimatorTransition start;
  start.to = "Zobraz";
  start.conditions = {{eng::AnimatorConditionMode::If, "Zobraz", 0}};
  // No condition here, just an exit time of 1: Zobraz plays through once, both pulses, and then
  // falls back to Klid without a second trigger.
  eng::AnimatorTransition konec;
  konec.from = "Zobraz";
  konec.to = "Klid";
  konec.hasExitTime = true;
  konec.exitTime = 1;
  animator.layers[0].transitions = {start, konec};
}

}  // namespace

void PridejReklamy(eng::SceneObject& system) {
  ReklamaManager& reklama = system.AddComponent<ReklamaManager>();
  // The three lists each hold the same single source, so the choice of list does not change which
  // adverts are asked for. The reward lists below follow the same pattern.
  reklama.reklama = {Typ::VideoAds};
  reklama.reklamaTV = {Typ::VideoAds};
  reklama.reklamaAR = {Typ::VideoAds};
  VideoAds_moje& video = system.AddComponent<VideoAds_moje>();
  video.externiNastaveni.android.ID = "3791554";
  video.externiNastaveni.IOS.ID = "3791555";
  ReklamaRewardManager& reward = system.AddComponent<ReklamaRewardManager>();
  reward.rewardReklama = {RewardTyp::VideoAds};
  reward.rewardReklamaTV = {RewardTyp::VideoAds};
  reward.rewardReklamaAR = {RewardTyp::VideoAds};
}

// A stored value returns silently. With no dialog manager the message is dropped, and with no
// localisation manager the dialog shows the English text.
void OznamNeulozeno(eng::PrefWriteStatus status) {
  if (status == eng::PrefWriteStatus::Stored) return;
  DialogManager* dialogy = DialogManager::instance.Get();
  if (dialogy == nullptr) return;
  const GUILokalizaceManager* lokalizace = GUILokalizaceManager::instance.Get();
  dialogy->ZobrazDialog(lokalizace ? lokalizace->VratPreklad(kNeulozeno) : kNeulozeno.EN);
}

void PostavOdstraneniReklam(eng::World& world, eng::SceneObject& karta, const Layout& radek) {
  eng::SceneObject& row = world.CreateObject("Reklamy", &karta);
  Place(row, radek);
  eng::Button& odstranit =
      MakeButton(world, row, "OdstranitReklamy", kOdstranitReklamy, Layout::Fill(), ButtonStyl::Hlavni);
  eng::SceneObject& hotovo = MakeImage(world, row, "Odstraneno", UiBarvy::Zvyrazneni(), Layout::Fill()).Owner();
  MakeLabel(world, hotovo, "Text", kReklamyOdstraneny, Layout::Fill(), UiPismo::kTlacitko, UiBarvy::TextTmavy());

  NastavPlayerPrefs& nastav = row.AddComponent<NastavPlayerPrefs>();
  nastav.popis = "Remove adverts";
  nastav.ukladaneHodnoty = {
      {ReklamaManager::kKlicDeaktivace, NastavPlayerPrefs::UkladaneHodnoty::Typ::EncryptedInt, "", 1}};
  // Reads back what `nastav` writes, so key, encryption, type and the value 1 must agree on both
  // sides. If one side changed alone, a saved switch-off would no longer mark the row as done.
  PorovnejPlayerPrefs& stav = row.AddComponent<PorovnejPlayerPrefs>();
  stav.autoProvadeni = PorovnejPlayerPrefs::AutoProvadeni::PriZapnuti;
  stav.encrypted = true;
  stav.typ = PorovnejPlayerPrefs::Typ::Int;
  stav.klic = ReklamaManager::kKlicDeaktivace;
  stav.intHodnota = 1;
  // The button and the "removed" label fill the same row, so each outcome sets both of them: a
  // match shows the label and hides the button, a mismatch does the reverse. Listing just one side
  // would leave the two overlapping or the row empty.
  stav.zobraz = {eng::Ref<eng::SceneObject>(hotovo)};
  stav.schovej = {eng::Ref<eng::SceneObject>(odstranit.Owner())};
  stav.zobrazNesplneno = {eng::Ref<eng::SceneObject>(odstranit.Owner())};
  stav.schovejNesplneno = {eng::Ref<eng::SceneObject>(hotovo)};

  eng::Ref<NastavPlayerPrefs> nastavRef(nastav);
  eng::Ref<PorovnejPlayerPrefs> stavRef(stav);
  odstranit.onClick.AddListener([nastavRef, stavRef] {
    // Write first, compare second. The comparison runs by itself when the row is switched on, and
    // the row is already on during a tap, so without this explicit call the button would stay
    // until the row was next shown.
    if (NastavPlayerPrefs* n = nastavRef.Get()) OznamNeulozeno(n->Proved());
    if (PorovnejPlayerPrefs* p = stavRef.Get()) p->Proved();
    // The stored switch stops interstitials and the banner at once; the exit advert of this
    // run is the manager's own flag.
    if (ReklamaManager* r = ReklamaManager::instance.Get()) r->reklamaPriVypnuti = false;
    if (VideoAds_moje* v = VideoAds_moje::instance.Get()) v->SchovejBanner();
  });
}

PremioveObjekty PostavOdmenu(eng::World& world, eng::SceneObject& oblast, const std::vector<eng::Button*>& premiove) {
  PremioveObjekty out;
  for (eng::Button* b : premiove) {
    // A cover over the button takes its taps while the object is locked.
    eng::Image& kryt = MakeImage(world, b->Owner(), "Zamceno", {0.07f, 0.09f, 0.16f, 0.74f}, Layout::Fill());
    kryt.raycastTarget = true;
    MakeLabel(world, kryt.Owner(), "Znak", StejneTexty("▶"), {{1, 1}, {1, 1}, {1, 1}, {-6, -2}, {44, 44}},
              UiPismo::kMaly, UiBarvy::Hlavni());
    out.schovej.emplace_back(kryt.Owner());
  }
  // Stands in the strip under the list: 10 units up from the bottom and 150 - 20 = 130 high, it
  // ends at 140 and leaves 10 units free above.
  eng::Button& odemknout =
      MakeButton(world, oblast, "Odemknout", kOdemknoutVideem,
                 {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 10}, {900, kVyskaOdmeny - 20}}, ButtonStyl::Hlavni);
  ReklamaRewardTlacitko& reward = odemknout.Owner().AddComponent<ReklamaRewardTlacitko>();
  reward.schovejDostaneReward = eng::Ref<eng::SceneObject>(odemknout.Owner());
  // Engine is looked up when the reward arrives, so this button can be built before Engine exists.
  reward.metodaReward.AddListener([] {
    if (Engine* e = Engine::instance.Get()) e->ReklamaOdmena();
  });
  odemknout.onClick.Bind(&reward, [](ReklamaRewardTlacitko& r) { r.Proved(); });
  eng::Animator& animator = odemknout.Owner().AddComponent<eng::Animator>();
  // The states and the Zobraz trigger are in place before ButtonAdsJednou is handed the animator.
  NastavPulz(animator);
  ButtonAdsJednou& jednou = odemknout.Owner().AddComponent<ButtonAdsJednou>();
  jednou.animator = eng::Ref<eng::Animator>(animator);
  out.schovej.emplace_back(odemknout.Owner());
  return out;
}

}  // namespace tabletop::content
