#pragma once
// DialogOkno: one pop-up window, on the root of each window template. It animates itself in,
// hides after a time or at the first interaction, runs an optional OK callback, animates out
// and destroys itself.
//
// States: waiting for the queue slot (queued windows only, scale zero) -> opening (1/8 s)
// -> shown (the auto-hide watch runs) -> closing (1/8 s) -> invisible until destroyed (2 s
// after the close began; the next frame when hidden at once) -> destroyed.
//
// The queue slot (muzuDalsiDialog) is held by at most one queued window, from the frame it
// takes the slot until it is destroyed; only the window that holds it gives it back, whatever
// way it ends (hidden while waiting, hidden while inactive, destroyed with its parent).
// Immediate windows never wait for or take the slot.
//
// Hiding is idempotent: a second request does nothing, except that an immediate hide after an
// animated one destroys the window at once. The OK callback runs at most once.
//
// Deactivation ends a window's routines: a window that was hiding is destroyed then; one that
// was waiting or shown takes up where it was when it is activated again (a shown one with a
// new grace second).
//
// Times are real seconds: dialogs run on while the game is paused (time scale 0).
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Instance.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace eng {
class RectTransform;
class SceneObject;
class Text;
class Transform;
}  // namespace eng

namespace tabletop {

// The OK callback (no arguments, no result). Several actions are composed by the caller.
using MetodaOkDialog = std::function<void()>;

class DialogOkno : public eng::Component {
 public:
  enum class Stav { Novy, CekaNaSlot, Zobrazeno, Zavira, Likviduje };

  eng::Ref<eng::Text> dialogText;
  bool okDialog = false;  // set in the OK template
  eng::Ref<eng::Text> dialogOKText;
  eng::Ref<eng::SceneObject> dialogOKButton;
  // The transform scaled by the animation; the window's own when unset (filled on Awake).
  eng::Ref<eng::RectTransform> rectTransform;
  bool autoSchovej = false;
  float delkaTrvaniZobrazeni = 0;  // real seconds
  bool schovejInterakci = false;
  MetodaOkDialog metodaOkDialog;

  // The queue slot is free: the next queued window may be shown. Lives for the whole run.
  static eng::WorldValue<bool> muzuDalsiDialog;

  DialogOkno() = default;
  // Copies the settings; routines and state stay with the original (a copy starts new).
  DialogOkno(const DialogOkno& other);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Shows text: at once (okamzite) or when the queue slot is free. Called by the manager.
  void Zobraz(const std::string& text, bool okamzite);
  // Hides with the out-animation and runs the OK callback (bound to the OK button).
  void SchovejOkno();
  void SchovejOkno(bool okamzite, bool provedMetodu);

  Stav GetStav() const { return stav_; }
  bool OkamzityDialog() const { return okamzityDialog_; }
  bool DrziSlot() const { return drziSlot_; }
  float Pocitadlo() const { return pocitadlo_; }

 private:
  eng::Routine CekejNaSlot();
  eng::Routine Animuj(float rychlost);
  eng::Routine AutoSchovej();
  eng::Routine ZlikvidujDialog(float cas);
  void Otevri();
  eng::Transform& CilAnimace() const;
  void NastavMeritko(float s);
  float Meritko() const;
  void UvolniSlot();
  void Zlikviduj();

  bool okamzityDialog_ = false;
  float pocitadlo_ = 0;
  eng::Ref<eng::SceneObject> guiVybranePredtim_;
  eng::RoutineHandle autoSchovejRutina_;
  eng::RoutineHandle cekaniRutina_;
  eng::RoutineHandle animaceRutina_;
  Stav stav_ = Stav::Novy;
  bool drziSlot_ = false;
};

}  // namespace tabletop
