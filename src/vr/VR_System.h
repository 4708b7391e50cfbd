#pragma once
// VR_System: the VR kind chosen for the device (a phone viewer with or without a trigger button,
// the Merge Cube, a standalone or tethered headset, or none) and the static questions about it;
// one per run, on the persistent system object. Until Init has run every query says VR is off.
//
// It also takes over leaving the first scene when nastaveni.initVRScena is set (NactiScenuInit
// offers it after the benchmark gate, see StartovniCesta): a first launch on a capable phone goes to the VR selection
// scene
// ("InitVR"); a device without a gyroscope is warned once and reaches the next scene 12 s later;
// with VR on the screen is locked to landscape first. Either way the next scene is loaded through
// NactiScenuInit.NactiDalsiScenu(), which loads it once per run.
//
// No headset runtime exists here: sessions, recentring and controller lists are placeholders
// that answer that no headset is present. On the desktop a phone viewer kind is shown as a
// split-screen stereo picture (see content's stereo camera rig); the queries are unchanged by it.
//
// Stored preferences (ints): "VRSystem" (the kind's number), "VRKontrolerOvladaniOffset",
// "InitVR_Zobrazeno", "InitVR_ZobrazenoJednou", "vrNemamGyroHlaska".
#include <string>
#include <vector>

#include "flow/NactiScenuInit.h"
#include "platform/core/Component.h"
#include "platform/core/Instance.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/Screen.h"

namespace eng {
class Scene;
class SceneObject;
enum class LoadSceneMode;
}  // namespace eng

namespace tabletop {

class VR_System : public eng::Component, public StartovniCesta {
 public:
  enum class VR {
    Vypnuto = 0,
    GoogleVRTlacitkove = 1,
    GoogleVRBezTlacitek = 4,
    MergeCube = 5,
    TolmoVRTlacitkove = 6,
    TolmoVRBezTlacitek = 7,
    DaydreamVR = 8,
    OculusRift = 20,
    OculusGo = 30,
    OculusQuest = 35,
    PicoVR = 40,
    PimaxPortal = 50,
    NoloSonic = 60,
  };
  enum class DebugVynucena { Vypnuto = 0, GearVRRozsireni = 1 };
  enum class TypVRGamepad { Klasicky = 0, Ukazani = 1 };

  struct DebugNastaveni {
    bool dialogBezVR = false;
    bool initVRScena = false;
    DebugVynucena vynucena = DebugVynucena::Vypnuto;
  };
  struct Nastaveni {
    bool dialogBezVR = false;
    bool initVRScena = true;
    std::string scena = "InitVR";
  };
  struct ObjektyNastaveni {
    std::string popis;
    std::vector<VR> typVR;  // empty: the default entry
    std::vector<eng::Ref<eng::SceneObject>> zobraz;
    std::vector<eng::Ref<eng::SceneObject>> instance;  // templates: one copy of each is made
  };
  struct PuvodniAutoOrientace {
    bool autorotateToLandscapeLeft = false, autorotateToLandscapeRight = false, autorotateToPortrait = false,
         autorotateToPortraitUpsideDown = false;
  };

  static constexpr const char* kKlicVR = "VRSystem";
  static constexpr const char* kKlicZobrazeno = "InitVR_Zobrazeno";
  static constexpr const char* kKlicZobrazenoJednou = "InitVR_ZobrazenoJednou";
  static constexpr const char* kKlicNemamGyro = "vrNemamGyroHlaska";

  DebugNastaveni debug;
  TypVRGamepad VRGamepad = TypVRGamepad::Klasicky;  // carried; nothing reads it
  Nastaveni nastaveni;
  std::vector<ObjektyNastaveni> objekty;
  bool autoOrientace = false;  // the app rotates with the device (true) or keeps one orientation

  static eng::WorldValue<VR> _vr;
  static constexpr const char* ulozeneOvladaniKey = "VRKontrolerOvladani";
  static constexpr const char* vyberPohledemKey = "VRVyberPohledem";
  static constexpr const char* naklonVertikalniOffsetKey = "VRKontrolerOvladaniOffset";
  static eng::WorldValue<int> naklonVertikalniOffset;
  static eng::Instance<VR_System> instance;
  static eng::WorldValue<bool> debugMamKontroler;
  static eng::WorldValue<bool> recenterProbehl;

  // ---- queries (all answer from _vr)
  static bool MamVR() { return _vr.Get() != VR::Vypnuto; }
  static bool MamVR(VR typVR) { return _vr.Get() == typVR; }
  static VR VratVR() { return _vr.Get(); }
  static bool MamGoogleVR() { return Je({VR::GoogleVRTlacitkove, VR::GoogleVRBezTlacitek}); }
  static bool MamTolmoVR() { return Je({VR::TolmoVRTlacitkove, VR::TolmoVRBezTlacitek}); }
  static bool MamMobilniVR() { return MamGoogleVR() || MamTolmoVR() || MamVR(VR::PimaxPortal); }
  static bool MamTlacitkoveVR() {
    return MamStandaloneVR() || Je({VR::GoogleVRTlacitkove, VR::TolmoVRTlacitkove, VR::PimaxPortal});
  }
  static bool MamBeztlacitkoveVR() { return Je({VR::GoogleVRBezTlacitek, VR::TolmoVRBezTlacitek}); }
  static bool MamOculus() { return Je({VR::OculusRift, VR::OculusGo, VR::OculusQuest}); }
  static bool MamStandaloneVR() { return MamOculus() || Je({VR::DaydreamVR, VR::PicoVR, VR::NoloSonic}); }
  static bool Mam6DOFVR() {
    return Je({VR::OculusQuest, VR::OculusRift, VR::DaydreamVR, VR::PimaxPortal, VR::NoloSonic});
  }
  static bool MamQuestLike() { return Je({VR::OculusQuest, VR::OculusRift, VR::PimaxPortal, VR::NoloSonic}); }
  static bool MamGoLike() { return Je({VR::OculusGo, VR::PicoVR, VR::DaydreamVR}); }
  static bool MamDaydreamVR() { return MamVR(VR::DaydreamVR); }
  static bool MamOculusRift() { return MamVR(VR::OculusRift); }
  static bool MamOculusGo() { return MamVR(VR::OculusGo); }
  static bool MamOculusQuest() { return MamVR(VR::OculusQuest); }
  static bool MamPicoVR() { return MamVR(VR::PicoVR); }
  static bool MamPimaxPortalVR() { return MamVR(VR::PimaxPortal); }
  static bool MamNoloSonic() { return MamVR(VR::NoloSonic); }
  static bool MamMergeCube() { return MamVR(VR::MergeCube); }
  static bool MamMergeCubePhone() { return false; }
  static bool MamMergeCubeVR() { return false; }

  // ---- instance members (the headset placeholders answer "none")
  bool MamKontrolerLevy() const { return !ovladacLevy_.empty(); }
  bool MamKontrolerPravy() const { return !ovladacPravy_.empty(); }
  bool MamKontroler() const { return !ovladaceDoRuky_.empty(); }
  bool DebugVynucenaVR() const { return debug.vynucena != DebugVynucena::Vypnuto; }
  bool XRAktivni() const { return false; }
  bool InitVRScena() const { return nastaveni.initVRScena; }
  bool isPresent() const { return false; }
  bool RozsireniGearVR();
  bool InitCekej() const { return initCekej_; }
  void SetInitCekej(bool v) { initCekej_ = v; }

  void Init();
  void NactiInitVR();
  void OmezOrientaci(bool stav);
  void StopXR(bool setRestart);
  void XRRecenter(bool vynut);
  eng::Routine StartXR();
  static void UlozZobrazeniInitVR();

  // StartovniCesta: with initVRScena, Init and the start-up route; else the loader's route.
  bool PrevezmiOdchodZInit() override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static bool Je(std::initializer_list<VR> kinds) {
    for (VR k : kinds)
      if (_vr.Get() == k) return true;
    return false;
  }
  void NastavVRLogo();
  void PriNacteniSceny(eng::Scene& scena);
  void VynuceneVypnutiVR();
  bool MamOculusZarizeni() const;
  eng::Routine NactiNormalniScenu(float cekani);
  eng::Routine OmezOrientaciTest();
  eng::Routine ZrusInitCekej();

  PuvodniAutoOrientace puvodniAutoOrientace_;
  eng::ScreenOrientation puvodniOrientace_ = eng::ScreenOrientation::Portrait;
  bool initCekej_ = false;
  std::vector<std::string> vsechnaZarizeni_, ovladaceDoRuky_, ovladacLevy_, ovladacPravy_;
  int posluchac_ = -1;
};

}  // namespace tabletop
