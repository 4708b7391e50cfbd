#pragma once
// EngineUlozNacti: stores the layout of the placed objects (every touch-selectable object of
// the scene) under a save-slot key of the preference store and brings it back, and its
// singleton. TlacitkoUlozNacti is one slot's button.
//
// Stored text (one string per slot; lines end with "\n"):
//   [NAZEV_SAVU]<display name without '#' and line breaks>[|NAZEV_SAVU]
//   <template name>#(x, y, z)#(ex, ey, ez)#(sx, sy, sz)      one line per object
// name: the object's name with every "(Clone)" removed; position: world x, world y minus the
// lowest saved y, world z; rotation: world Euler angles (degrees, [0, 360)); scale: the
// object's world scale (so an object under a scaled parent loads at the size it showed).
// Numbers have exactly six decimals and a point, whatever the locale.
//
// Loading reads and checks the whole text before it touches the scene: a line with fewer than
// three fields, a vector that is not three finite numbers or a name no placer knows is
// skipped; only when at least one object can be made are the current objects replaced. The
// copies are grouped under "Nahrano", which follows the point at the centre of the camera's
// view (turned by the rotace slider) until Umisteno().
//
// A save whose write does not reach permanent storage says so (kChybaZapisu, translated
// through chybaZapisu when wired, "{0}" standing for the name) and leaves the slot with its old
// layout.
//
// A scene wires: hlavniPanel, umistenoPanel (holds the confirm button bound to Umisteno),
// rotace (a slider, degrees), vrstva (surfaces the layout is put on), saveJmeno (the name
// field), chybaZapisu (optional); the AR placers' entries provide the templates; the floor is
// tagged "Podlaha".
// Messages go through DialogManager (skipped when absent), panels through PanelManager.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Instance.h"
#include "platform/core/Layers.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/math/Vec.h"

namespace eng {
class InputField;
class SceneObject;
class Slider;
class Text;
class Transform;
}  // namespace eng

namespace tabletop {

class GUILokalizaceText;

class EngineUlozNacti : public eng::Component {
 public:
  // One object line of a stored layout, as read.
  struct Radek {
    std::string jmeno;
    eng::Vec3 pozice;
    eng::Vec3 rotace;
    std::optional<eng::Vec3> meritko;
  };

  static constexpr const char* metaNazevSavu = "nazev_savu";
  static constexpr const char* kPodlahaTag = "Podlaha";
  static constexpr const char* kSkupina = "Nahrano";
  // Lines read from one slot at most; the rest is ignored (a damaged slot cannot stall the
  // game).
  static constexpr int kMaxRadku = 10000;
  static constexpr const char* kChybaZapisu = "Save failed: {0} could not be written";

  eng::Ref<eng::SceneObject> hlavniPanel;
  eng::Ref<eng::SceneObject> umistenoPanel;
  eng::Ref<eng::Slider> rotace;
  eng::LayerMask vrstva = eng::layers::kNothing;
  eng::Ref<eng::InputField> saveJmeno;
  eng::Ref<GUILokalizaceText> chybaZapisu;

  static eng::Instance<EngineUlozNacti> instance;

  EngineUlozNacti() = default;
  // Settings only: a copy has no loaded group and no positioning.
  EngineUlozNacti(const EngineUlozNacti& other);

  void Uloz(const std::string& nazevSavu, const std::string& nazevPozice);
  void Nacti(const std::string& nazevSavu);
  // The value of tag meta in the slot: "" without the key, "UNKNOWN" when no line has it.
  std::string VratMetadata(const std::string& nazevSavu, const std::string& meta) const;
  // Ends positioning: the loaded group stays where it is.
  void Umisteno();

  eng::Transform* StredTransform() const { return stredTransformTr_.Get(); }
  bool Umistuji() const { return umisteni_.IsRunning(); }

  // The stored text of the current scene's layout ("" when there is no object).
  std::string VytvorText(const std::string& nazevPozice) const;
  // "(x, y, z)" with six decimals and a point.
  static std::string VektorText(eng::Vec3 v);
  // Reads "(x, y, z)" (brackets optional, spaces ignored, a point as decimal separator):
  // false unless the first three parts are finite numbers.
  static bool StringToVector3(std::string_view text, eng::Vec3& out);
  // The object lines of a stored text that parse; at most kMaxRadku lines are looked at.
  static std::vector<Radek> PrectiRadky(std::string_view text);

  void Awake() override;

 private:
  eng::Routine Umistovani(eng::Ref<eng::Transform> skupina);
  void Zprava(const std::string& text, float sekundy) const;
  void OtevriPanel(const std::string& jmeno) const;
  // The first template named jmeno over every placer and entry, in scene order.
  // Every template the placers offer, by name (one lookup a loaded line, not a scan).
  std::unordered_map<std::string, eng::Transform*> Sablony() const;

  eng::Ref<eng::Transform> stredTransformTr_;
  eng::RoutineHandle umisteni_;
};

}  // namespace tabletop
