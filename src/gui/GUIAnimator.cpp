/*
 * Holds the groups' animators at speed 0 and releases each group after its own delay. Awake
 * collects the animators, and OnEnable starts one timer per group plus, if wanted, a watch for
 * input. The timers and the watch share interakce_: the first group to start stops it, which also
 * makes MuzuPreskocit false.
 */
#include "gui/GUIAnimator.h"

#include "gui/GUIAnimaceZobrazeni.h"
#include "input/KonfigurujJoystickyNastaveni.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Animator.h"

namespace tabletop {

void GUIAnimator::Awake() {
  for (GUICasyNastaveni& g : GUICasy) {
    g.animatory.clear();
    for (const auto& o : g.GUI)
      if (o)
        if (eng::Animator* a = o->GetComponent<eng::Animator>()) g.animatory.emplace_back(*a);
  }
  ZastavVse();
}

void GUIAnimator::ZastavVse() {
  for (GUICasyNastaveni& g : GUICasy)
    for (auto& a : g.animatory)
      if (a) a->speed = 0;
}

void GUIAnimator::OnEnable() {
  // The watch starts first, so that a group starting at once (cas 0) already ends it.
  if (interakciNaKonec.aktivni) {
    // Stops a watch left from an earlier enabling, so that only one runs.
    StopRoutine(interakce_);
    interakce_ = StartRoutine(SledujInterakci());
  }
  for (size_t i = 0; i < GUICasy.size(); ++i) StartRoutine(Skupina(i));
}

void GUIAnimator::OnDisable() {
  ZastavVse();
  if (interakciNaKonec.aktivni) StopRoutine(interakce_);
}

eng::Routine GUIAnimator::Skupina(size_t index) {
  float pocitadlo = 0;
  for (;;) {
    if (index >= GUICasy.size()) co_return;
    pocitadlo += GetWorld().GetTime().unscaledDeltaTime;
    GUICasyNastaveni& g = GUICasy[index];
    // With cas 2 and casOffset 0.5 the group starts after 2.5 real seconds; a negative sum starts
    // it on the first test.
    if (pocitadlo >= g.cas + casOffset) {
      for (auto& a : g.animatory)
        if (a) a->speed = g.rychlostAnimace;
      StopRoutine(interakce_);
      co_return;
    }
    co_await eng::NextFrame{};
  }
}

eng::Routine GUIAnimator::SledujInterakci() {
  for (;;) {
    eng::World& w = GetWorld();
    // Input is tested only while the joystick settings object exists; until then the watch just
    // keeps waiting.
    if (KonfigurujJoystickyNastaveni::instance &&
        (KonfigurujJoystickyNastaveni::TestStiskuTlacitka(w) || KonfigurujJoystickyNastaveni::TestDotykuBegan(w))) {
      SkocNaKonec();
      co_return;
    }
    co_await eng::NextFrame{};
  }
}

void GUIAnimator::SkocNaKonec() {
  // Replays the state each animator is already in, on layer 0 at normalised time 1, which is its
  // end. The speed is left alone.
  for (GUICasyNastaveni& g : GUICasy)
    for (auto& a : g.animatory)
      if (a) a->Play(a->GetCurrentAnimatorStateInfo(0).name, 0, 1);
  for (auto& z : interakciNaKonec.GUIAnimaceZobrazeni)
    if (z) z->ProvadeniNaKonec();
  eng::Log::Info("GUIAnimator: Skacu na konec");
}

}  // namespace tabletop
