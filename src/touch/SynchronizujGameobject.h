#pragma once
// SynchronizujGameobject: mirrors its own enabled state onto a list of objects - enabling it
// activates them, disabling deactivates them (the other way round with `opacneChovani`). The
// editor-only modes never act in the shipped program.
//
// Scene wiring: `objekt` lists the objects; empty entries are skipped.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class SceneObject;
}

namespace tabletop {

class SynchronizujGameobject : public eng::Component {
 public:
  enum class TypSpousteni { BuildAEditor = 0, Build = 1, Editor = 2, EditorPlaying = 3, EditorNotPlaying = 4 };

  std::string popis;
  TypSpousteni spousteni = TypSpousteni::BuildAEditor;
  bool onEnable = true;
  bool onDisable = true;
  bool opacneChovani = false;
  std::vector<eng::Ref<eng::SceneObject>> objekt;

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool Jednam() const;
  void Nastav(bool aktivni);
};

}  // namespace tabletop
