/*
 * Holds one control type for the run and pushes it to the scene's KonfigurujJoysticky. Input
 * reaches the type through Sledovani, which polls the static probes and calls SetOvladani; that
 * call and the scene-load listener both end in NastavHighlight. The watch does not run until
 * NastavPodlePlatformy has started it. The touch probes depend on the tracking that OnEnable
 * requests, with `sledujiDotyky_` noting whether this component holds it.
 */
#include "input/KonfigurujJoystickyNastaveni.h"

#include "input/DialogOvladani.h"
#include "input/KonfigurujJoysticky.h"
#include "input/PlatformyManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace tabletop {

eng::Instance<KonfigurujJoystickyNastaveni> KonfigurujJoystickyNastaveni::instance;
eng::WorldValue<std::function<bool()>> DialogOvladani::mamTlacitkoveOvladani;

using Typ = KonfigurujJoystickyNastaveni::TypOvladani;

void KonfigurujJoystickyNastaveni::Awake() {
  instance = this;
  // The dialogs (gui/, above this folder) ask through this hook.
  DialogOvladani::mamTlacitkoveOvladani = [] { return MamTlacitkoveOvladani(); };
  eng::World& world = GetWorld();
  world.Scenes().DontDestroyOnLoad(Owner());
  // The listener outlives this call, so it holds a Ref and looks the component up at each load.
  eng::Ref<KonfigurujJoystickyNastaveni> self(this);
  nacteniId_ = world.Scenes().sceneLoaded.AddListener([self](eng::Scene&, eng::LoadSceneMode) {
    if (KonfigurujJoystickyNastaveni* k = self.Get()) k->PoNacteniSceny();
  });
}

void KonfigurujJoystickyNastaveni::OnDestroy() {
  // Only the current instance clears the hook, so an older one being destroyed does not cut off
  // its successor.
  if (instance.Get() == this) DialogOvladani::mamTlacitkoveOvladani = nullptr;
  GetWorld().Scenes().sceneLoaded.RemoveListener(nacteniId_);
  // Covers destruction with tracking still held; the flag keeps the counted request from being
  // released twice.
  if (sledujiDotyky_) {
    GetWorld().Service<eng::Input>().DisableTouchTracking();
    sledujiDotyky_ = false;
  }
}

void KonfigurujJoystickyNastaveni::OnEnable() {
  if (!sledujiDotyky_) {
    GetWorld().Service<eng::Input>().EnableTouchTracking();
    sledujiDotyky_ = true;
  }
}

void KonfigurujJoystickyNastaveni::OnDisable() {
  if (sledujiDotyky_) {
    GetWorld().Service<eng::Input>().DisableTouchTracking();
    sledujiDotyky_ = false;
  }
}

void KonfigurujJoystickyNastaveni::PoNacteniSceny() {
  if (KonfigurujJoysticky* k = KonfigurujJoysticky::instance.Get()) k->NastavHighlight();
}

void KonfigurujJoystickyNastaveni::SetOvladani(TypOvladani typ) {
  // Stored first, because NastavHighlight reads the type back through `instance`.
  typOvladani_ = typ;
  if (KonfigurujJoysticky* k = KonfigurujJoysticky::instance.Get()) k->NastavHighlight();
}

bool KonfigurujJoystickyNastaveni::MamDotykoveOvladani() {
  KonfigurujJoystickyNastaveni* k = instance.Get();
  return k != nullptr && k->typOvladani_ == Typ::Dotykove;
}

bool KonfigurujJoystickyNastaveni::MamTlacitkoveOvladani() {
  KonfigurujJoystickyNastaveni* k = instance.Get();
  return k != nullptr && k->typOvladani_ == Typ::Tlacitkove;
}

bool KonfigurujJoystickyNastaveni::PouzivamGamepad() {
  KonfigurujJoystickyNastaveni* k = instance.Get();
  return k != nullptr && k->pouzivamGamepad_;
}

void KonfigurujJoystickyNastaveni::NastavPodlePlatformy() {
  // Ends an earlier watch, so a repeated call leaves just one running. In VR none is started
  // again, and key control stays until SetOvladani is called.
  StopAllRoutines();
  if (PlatformyManager::MamVR()) {
    SetOvladani(Typ::Tlacitkove);
    return;
  }
  if (PlatformyManager::MamDesktop()) SetOvladani(defaultniOvladani.desktop);
  else if (PlatformyManager::MamTV()) SetOvladani(defaultniOvladani.TV);
  else SetOvladani(defaultniOvladani.ostatni);
  StartRoutine(Sledovani());
}

eng::Routine KonfigurujJoystickyNastaveni::Sledovani() {
  for (;;) {
    // Without a KonfigurujJoysticky in the scene the watch ignores input and the type stays as it
    // was.
    if (KonfigurujJoysticky::instance) {
      eng::World& world = GetWorld();
      if ((typOvladani_ == Typ::Nezjisteno || typOvladani_ == Typ::Tlacitkove) && TestDotyku(world)) {
        // Set before SetOvladani, so that event lists run by the change already see the new value.
        pouzivamGamepad_ = false;
        SetOvladani(Typ::Dotykove);
        eng::Log::Info("KJoyNas: Touch detekovan, zobrazuji");
      }
      // Reads the type again after the touch test: a touch and a key press other than Escape in
      // the same frame end in key control.
      if (typOvladani_ == Typ::Nezjisteno || typOvladani_ == Typ::Dotykove) {
        const eng::Input& input = world.Service<eng::Input>();
        // The system back key arrives as Escape: leaving a screen is not a switch to keys.
        const bool escape = input.HasKeyboard() && input.EscapePressed();
        // Escape blocks the switch for the whole frame, even if another key or a gamepad button is
        // down too.
        if (TestStiskuTlacitka(world) && !escape) {
          if (TestStiskuGamepadu(world)) pouzivamGamepad_ = true;
          SetOvladani(Typ::Tlacitkove);
          eng::Log::Info("KJoyNas: Klavesa detekovana, schovavam touch panel");
        }
      }
    }
    co_await eng::NextFrame{};
  }
}

// ---- probes ------------------------------------------------------------------------------

bool KonfigurujJoystickyNastaveni::MamPripojenyGamepad(eng::World& world) {
  for (const eng::InputDevice& d : world.Service<eng::Input>().Devices())
    if (d.IsGamepad()) return true;
  return false;
}

bool KonfigurujJoystickyNastaveni::TestStiskuGamepadu(eng::World& world) {
  const eng::Gamepad* g = world.Service<eng::Input>().CurrentGamepad();
  if (g == nullptr) return false;
  using B = eng::GamepadButton;
  // A, B, X, Y are the compass buttons under their letter names, so one pass covers both.
  for (B b : {B::South, B::East, B::West, B::North, B::DpadUp, B::DpadDown, B::DpadLeft, B::DpadRight, B::LeftShoulder,
              B::RightShoulder})
    if (g->ButtonHeld(b)) return true;
  // Stick deflection is measured as a length, so 0.4 on both axes gives about 0.57 and counts,
  // though neither axis passes 0.5.
  return g->LeftStick().Magnitude() > 0.5f || g->RightStick().Magnitude() > 0.5f || g->LeftTrigger() > 0.5f ||
         g->RightTrigger() > 0.5f;
}

bool KonfigurujJoystickyNastaveni::TestStiskuTlacitka(eng::World& world) {
  const eng::Input& input = world.Service<eng::Input>();
  if (input.HasKeyboard() && input.AnyKeyPressed()) return true;
  return TestStiskuGamepadu(world);
}

bool KonfigurujJoystickyNastaveni::TestDotyku(eng::World& world) {
  return !world.Service<eng::Input>().ActiveTouches().empty();
}

bool KonfigurujJoystickyNastaveni::TestDotykuBegan(eng::World& world) {
  const auto& dotyky = world.Service<eng::Input>().ActiveTouches();
  // Only the first touch in the list is examined, so a second finger going down beside it does not
  // count.
  return !dotyky.empty() && dotyky.front().phase == eng::TouchPhase::Began;
}

bool KonfigurujJoystickyNastaveni::TestDotykuEnded(eng::World& world) {
  const auto& dotyky = world.Service<eng::Input>().ActiveTouches();
  return !dotyky.empty() && dotyky.front().phase == eng::TouchPhase::Ended;
}

bool KonfigurujJoystickyNastaveni::TestMysi(eng::World& world) {
  const eng::Input& input = world.Service<eng::Input>();
  if (!input.HasMouse()) return false;
  using M = eng::MouseButton;
  // Counts movement and fresh presses; a button merely held on a still mouse does not count.
  return input.MouseDelta().Magnitude() > 0 || input.MouseButtonPressed(M::Left) ||
         input.MouseButtonPressed(M::Right) || input.MouseButtonPressed(M::Middle);
}

}  // namespace tabletop
