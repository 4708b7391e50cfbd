#pragma once
// PlatformyManager: the platform detector. Init() decides once per run whether the device is a
// television (Android TV or tvOS) and whether it is an NVIDIA Shield; the static queries answer
// from those two flags (and constants for the platforms this program does not target).
//
// Scene wiring: on the persistent system object, next to SystemManager, which calls Init() on
// creation. Init marks the object to survive scene loads. Readers that run before Init see
// false.
//
// The TV test asks the Android framework bridge (answered by the device service from the
// device profile). A failing bridge answers "not a TV" and logs the error; start-up goes on.
//
// Platform statistics (first frame): once the scene the first-scene loader goes to is active,
// the analytics event "Platforma" / "Typ" = "TV" or "Normal" is sent (outside the editor, when
// there is an analytics manager). Without a first-scene loader nothing is sent.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Instance.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace eng {
class InputAction;
}

namespace tabletop {

// What the platform statistics ask of the first-scene loader (NactiScenuInit, which lives
// above this subsystem): the name of the scene it loads after start-up. Found by type.
class PrvniScenaProPlatformy {
 public:
  virtual ~PrvniScenaProPlatformy() = default;
  virtual std::string NactenaScena() const = 0;
};

class PlatformyManager : public eng::Component {
 public:
  struct DebugNastaveni {
    bool vynutTV = false;      // not read on this platform
    bool vynutShield = false;  // not read on this platform
  };
  // One input-configuration asset per platform family; scene data, not read at run time.
  struct InputManagery {
    eng::Ref<eng::EngineObject> adresarInputu, normalni, desktop, appleTV, oculusGo, oculusRift, daydream;
  };
  enum class WebPlatforma { Vypnuto = 0, IDNet = 1, Kongregate = 2, SuperHry = 3, GameArter = 4 };
  struct TVOSManager {
    bool menuTlacitkoDoLauncheru = false;
    std::vector<std::string> scenaGameCenter{"Menu"};
  };
  enum class TypVylouceni { Vyloucene = 0, Zahrnute = 1 };

  // Picks an input action by platform; here always the general one.
  struct PlatformyInputAction {
    eng::InputAction* obecna = nullptr;
    eng::InputAction* oculusGo = nullptr;
    eng::InputAction* oculusRift = nullptr;

    void Init() { inputAction_ = NastavPodlePlatformy(); }
    eng::InputAction* InputAction() const { return inputAction_; }
    void SetInputAction(eng::InputAction* a) { inputAction_ = a; }

   private:
    eng::InputAction* NastavPodlePlatformy() const { return obecna; }
    static bool KlavesaNastavena(const eng::InputAction* klavesa);
    eng::InputAction* inputAction_ = nullptr;
  };

  DebugNastaveni debug;
  InputManagery inputManagery;
  WebPlatforma webPlatforma = WebPlatforma::Vypnuto;
  TVOSManager tvOS;
  std::vector<std::string> zahrnuteSceny{"CONVERTED"};

  static eng::WorldValue<bool> _tv;
  static eng::WorldValue<bool> _shield;
  static eng::Instance<PlatformyManager> instance;

  static bool MamTV() { return _tv; }
  static bool MamShield() { return _shield; }
  static bool MamDesktop() { return false; }
  static bool MamVR() { return false; }
  static bool MamStandaloneVR() { return false; }
  static bool MamReklamu() { return true; }
  bool TestPlatformy(WebPlatforma p) const { return false; }

  // Runs the detection (once per run, from the system manager). Both flags are assigned, so a
  // second world in the same process (tests) starts from its own device.
  void Init();

  void Awake() override;
  void Start() override;

 private:
  bool TestAndroidTV();
  eng::Routine StatistikaPlatformy();
  bool poslanoJednou_ = false;  // reserved, not read on this platform
};

}  // namespace tabletop
