#pragma once
// GUIJazykVyber: the language picker, on a dropdown. On its first frame it lists the
// manager's supported languages in order (the Chinese variants share one "Chinese" option)
// and shows the current one. A change stores the chosen language's list position under
// "JazykNastaven", makes it current, shows the restart notice in the new language and, 2 s of
// game time later, reloads the active scene (at once if the picker is disabled meanwhile).
//
// Options and list positions differ once Chinese variants are merged, so the picker keeps the
// list position of every option: the stored value is always a position in systemovyJazyk.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace eng {
class Dropdown;
}

namespace tabletop {

class GUIJazykVyber : public eng::Component {
 public:
  bool toUpper = false;  // labels in capitals
  eng::Ref<eng::Dropdown> dropdown;

  GUIJazykVyber() = default;
  // Copies the settings; the filled options and a pending reload stay with the original.
  GUIJazykVyber(const GUIJazykVyber& other) : eng::Component(other), toUpper(other.toUpper), dropdown(other.dropdown) {}

  void Start() override;
  void OnDisable() override;

  // Bound to the dropdown's value-changed event.
  void ProvedZmenu();

  bool MuzuZmenit() const { return muzuZmenit_; }
  bool Restart() const { return restart_; }
  // The list position in systemovyJazyk of each dropdown option.
  const std::vector<int>& PoziceMoznosti() const { return poziceMoznosti_; }

 private:
  eng::Routine Restartuj();
  void NactiScenu();

  bool muzuZmenit_ = false;
  bool restart_ = false;
  std::vector<int> poziceMoznosti_;
  eng::RoutineHandle restartRutina_;
};

}  // namespace tabletop
