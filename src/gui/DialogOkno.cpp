#include "gui/DialogOkno.h"

#include "input/DialogOvladani.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tabletop {

namespace {

constexpr float kRychlostAnimace = 8;
constexpr float kPrvniSekunda = 1;  // no timed or interaction hiding during it
constexpr float kZpozdeniLikvidace = 2;

// A keyboard key or a gamepad button went down this frame.
bool StiskTlacitka(const eng::Input& input) {
  if (input.AnyKeyPressed()) return true;
  for (const eng::Gamepad& g : input.Gamepads())
    for (int b = 0; b < static_cast<int>(eng::GamepadButton::Count); ++b)
      if (g.ButtonPressed(static_cast<eng::GamepadButton>(b))) return true;
  return false;
}

}  // namespace

eng::WorldValue<bool> DialogOkno::muzuDalsiDialog{true};

DialogOkno::DialogOkno(const DialogOkno& other)
    : eng::Component(other),
      dialogText(other.dialogText),
      okDialog(other.okDialog),
      dialogOKText(other.dialogOKText),
      dialogOKButton(other.dialogOKButton),
      rectTransform(other.rectTransform),
      autoSchovej(other.autoSchovej),
      delkaTrvaniZobrazeni(other.delkaTrvaniZobrazeni),
      schovejInterakci(other.schovejInterakci),
      metodaOkDialog(other.metodaOkDialog) {}

void DialogOkno::Awake() {
  if (!rectTransform) rectTransform = GetComponent<eng::RectTransform>();
}

void DialogOkno::OnEnable() {
  // Coming back after a deactivation, which ended the routines: without them a shown window
  // would never hide (keeping the queue slot) and a waiting one would never show.
  if (stav_ == Stav::CekaNaSlot && !cekaniRutina_.IsRunning()) {
    cekaniRutina_ = StartRoutine(CekejNaSlot());
  } else if (stav_ == Stav::Zobrazeno && !autoSchovejRutina_.IsRunning()) {
    NastavMeritko(1);
    pocitadlo_ = 0;
    autoSchovejRutina_ = StartRoutine(AutoSchovej());
  }
}

void DialogOkno::OnDisable() {
  // Deactivation ends the window's routines. A window already hiding would then never be
  // destroyed (and would keep the queue slot and the open-dialog state for ever): finish it.
  if (stav_ == Stav::Zavira || stav_ == Stav::Likviduje) Zlikviduj();
}

void DialogOkno::OnDestroy() { UvolniSlot(); }

void DialogOkno::Zobraz(const std::string& text, bool okamzite) {
  if (DialogOvladani::TlacitkoveOvladani() && okDialog) {
    if (eng::EventSystem* es = eng::EventSystem::Current(GetWorld())) {
      guiVybranePredtim_ = es->CurrentSelectedGameObject();
      es->SetSelectedGameObject(dialogOKButton.Get());
    }
  }
  if (eng::Text* t = dialogText.Get()) t->text = text;

  if (okamzite) {
    okamzityDialog_ = true;
    Otevri();
  } else {
    stav_ = Stav::CekaNaSlot;
    cekaniRutina_ = StartRoutine(CekejNaSlot());
  }
}

void DialogOkno::Otevri() {
  stav_ = Stav::Zobrazeno;
  animaceRutina_.Stop();
  animaceRutina_ = StartRoutine(Animuj(kRychlostAnimace));
  autoSchovejRutina_ = StartRoutine(AutoSchovej());
}

eng::Routine DialogOkno::CekejNaSlot() {
  NastavMeritko(0);  // invisible while waiting
  co_await eng::WaitUntil{[] { return DialogOkno::muzuDalsiDialog.Get(); }};
  muzuDalsiDialog = false;
  drziSlot_ = true;
  Otevri();
}

void DialogOkno::SchovejOkno() { SchovejOkno(false, true); }

void DialogOkno::SchovejOkno(bool okamzite, bool provedMetodu) {
  if (stav_ == Stav::Likviduje) return;
  if (stav_ == Stav::Zavira && !okamzite) return;
  const bool uzSeSchovava = stav_ == Stav::Zavira;
  // The state changes first: the callback below may hide windows again (this one included).
  stav_ = okamzite ? Stav::Likviduje : Stav::Zavira;

  if (!uzSeSchovava) {
    if (DialogOvladani::TlacitkoveOvladani() && okDialog && guiVybranePredtim_) {
      if (eng::EventSystem* es = eng::EventSystem::Current(GetWorld()))
        es->SetSelectedGameObject(guiVybranePredtim_.Get());
    }
    // Only the first hide runs the callback: it is never run twice.
    if (provedMetodu && metodaOkDialog) {
      const MetodaOkDialog metoda = metodaOkDialog;  // the callback may destroy this window
      metoda();
    }
  }

  autoSchovejRutina_.Stop();
  // A queued window hidden before its turn stops waiting: it never takes the slot.
  cekaniRutina_.Stop();

  if (!Owner().ActiveInHierarchy()) {
    // No routine runs on an inactive object, so the animation and the delayed destroy
    // cannot happen: destroy now (giving the slot back) instead of leaving the window for ever.
    Zlikviduj();
    return;
  }
  if (!okamzite) {
    animaceRutina_.Stop();
    animaceRutina_ = StartRoutine(Animuj(-kRychlostAnimace));
    StartRoutine(ZlikvidujDialog(kZpozdeniLikvidace));
  } else {
    StartRoutine(ZlikvidujDialog(0));
  }
}

eng::Routine DialogOkno::Animuj(float rychlost) {
  NastavMeritko(rychlost > 0 ? 0.0f : 1.0f);
  for (;;) {
    const float s = Meritko() + rychlost * GetWorld().GetTime().unscaledDeltaTime;
    if (s > 1) {
      NastavMeritko(1);
      co_return;
    }
    if (s < 0) {
      NastavMeritko(0);
      co_return;
    }
    NastavMeritko(s);
    co_await eng::NextFrame{};
  }
}

eng::Routine DialogOkno::AutoSchovej() {
  co_await eng::WaitRealtime{kPrvniSekunda};
  for (;;) {
    const eng::Input& input = GetWorld().Service<eng::Input>();
    pocitadlo_ += GetWorld().GetTime().unscaledDeltaTime;
    if (autoSchovej && pocitadlo_ > delkaTrvaniZobrazeni) {
      SchovejOkno(false, true);
    } else if (schovejInterakci && DialogOvladani::KonfiguraceExistuje() && StiskTlacitka(input)) {
      SchovejOkno(false, true);
    }
    // An OK window ignores touches: its OK button closes it.
    if (schovejInterakci && !okDialog && input.TouchCount() > 0) SchovejOkno(false, true);
    const eng::Gamepad* gamepad = input.CurrentGamepad();
    if ((input.HasKeyboard() && input.EscapePressed()) ||
        (gamepad != nullptr && gamepad->ButtonPressed(eng::GamepadButton::B) && schovejInterakci)) {
      SchovejOkno(false, false);
    }
    if (stav_ != Stav::Zobrazeno) co_return;
    co_await eng::NextFrame{};
  }
}

eng::Routine DialogOkno::ZlikvidujDialog(float cas) {
  co_await eng::WaitRealtime{cas};
  Zlikviduj();
}

void DialogOkno::Zlikviduj() {
  stav_ = Stav::Likviduje;
  UvolniSlot();
  GetWorld().Destroy(&Owner());
}

void DialogOkno::UvolniSlot() {
  if (!drziSlot_) return;
  drziSlot_ = false;
  muzuDalsiDialog = true;
}

eng::Transform& DialogOkno::CilAnimace() const {
  return rectTransform ? rectTransform->GetTransform() : GetTransform();
}

void DialogOkno::NastavMeritko(float s) { CilAnimace().SetLocalScale({s, s, s}); }

float DialogOkno::Meritko() const { return CilAnimace().LocalScale().x; }

}  // namespace tabletop
