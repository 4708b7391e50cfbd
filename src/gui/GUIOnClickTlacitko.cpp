/*
 * Fires a button's click event from code and, with the key binding on, logs one delayed error;
 * disabling the component within the half second stops the routine before it logs.
 */
#include "gui/GUIOnClickTlacitko.h"

#include "platform/core/Log.h"
#include "platform/ui/Button.h"

namespace tabletop {

void GUIOnClickTlacitko::Proved(eng::Button* b) {
  if (b != nullptr) b->onClick.Invoke();
}

void GUIOnClickTlacitko::OnEnable() {
  if (volaniKlavesou.aktivni) rutina_ = StartRoutine(Varovani());
}

void GUIOnClickTlacitko::OnDisable() { StopRoutine(rutina_); }

eng::Routine GUIOnClickTlacitko::Varovani() {
  co_await eng::WaitRealtime{0.5f};
  eng::Log::Error("<color=red>GUIOnClick vola klavesu, nefunkcni metodou (NIS neni podporovan, pouzij V2)</color>");
}

}  // namespace tabletop
