/*
 * Restores the saved VR kind, shows the objects that belong to it and decides how the first scene
 * is left. PrevezmiOdchodZInit runs Init, which loads _vr and remembers the screen orientation,
 * and then NactiInitVR, which picks the selection scene or a routine leading to the loader. The
 * static queries read _vr, so they are meaningful only after Init. VynuceneVypnutiVR undoes the
 * choice: it clears the kind and its stored key, restores the orientation and reloads the active
 * scene.
 */
#include "vr/VR_System.h"

#include <algorithm>
#include <cctype>

#include "flow/NactiScenuInit.h"
#include "gui/DialogManager.h"
#include "input/KonfigurujJoystickyNastaveni.h"
#include "input/PlatformyManager.h"
#include "localisation/GUILokalizaceManager.h"
#include "outreach/ReklamaManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/Device.h"

namespace tabletop {

eng::WorldValue<VR_System::VR> VR_System::_vr{VR_System::VR::Vypnuto};
eng::WorldValue<int> VR_System::naklonVertikalniOffset{0};
eng::Instance<VR_System> VR_System::instance;
eng::WorldValue<bool> VR_System::debugMamKontroler{true};
eng::WorldValue<bool> VR_System::recenterProbehl{false};

void VR_System::Awake() {
  instance = this;
  // Applied to a root object only; a child lives as long as its parent does.
  if (Owner().Parent() == nullptr) GetWorld().Scenes().DontDestroyOnLoad(Owner());
  vsechnaZarizeni_.clear();
  ovladaceDoRuky_.clear();
  ovladacLevy_.clear();
  ovladacPravy_.clear();
}

void VR_System::OnEnable() {
  // The listener captures this, so OnDisable has to remove it. The id is kept as an int so that -1
  // can mean no listener.
  posluchac_ = static_cast<int>(GetWorld().Scenes().sceneLoaded.AddListener(
      [this](eng::Scene& scena, eng::LoadSceneMode) { PriNacteniSceny(scena); }));
}

void VR_System::OnDisable() {
  if (posluchac_ >= 0) GetWorld().Scenes().sceneLoaded.RemoveListener(static_cast<uint64_t>(posluchac_));
  posluchac_ = -1;
}

bool VR_System::RozsireniGearVR() {
  debug.vynucena = DebugVynucena::Vypnuto;
  return false;
}

void VR_System::Init() {
  eng::World& world = GetWorld();
  // Outside the editor the debug switches set in the scene are dropped before anything reads them.
  if (!world.App().isEditor) debug = DebugNastaveni{};
  eng::PrefStore& prefs = eng::Prefs(world);
  naklonVertikalniOffset = prefs.GetInt(naklonVertikalniOffsetKey, 0);
  eng::Screen& screen = world.Service<eng::Screen>();
  // OmezOrientaci(false) restores what is saved here, so this must run before the landscape lock
  // overwrites the screen's settings.
  if (autoOrientace) {
    puvodniAutoOrientace_ = {screen.autorotateToLandscapeLeft, screen.autorotateToLandscapeRight,
                             screen.autorotateToPortrait, screen.autorotateToPortraitUpsideDown};
  } else {
    puvodniOrientace_ = screen.RequestedOrientation();
  }
  // A missing key gives 0, which is Vypnuto. NastavVRLogo reads the value, so it comes after.
  _vr = static_cast<VR>(prefs.GetInt(kKlicVR, 0));
  NastavVRLogo();
}

// Hides every entry's objects first, so an object shared by two entries ends up shown if either is
// chosen. The first entry listing the current kind wins. Entries with an empty typVR are tried in
// a second pass, so a default placed first does not hide a later exact match. Each call makes new
// copies of the chosen entry's templates.
void VR_System::NastavVRLogo() {
  for (ObjektyNastaveni& o : objekty)
    for (auto& z : o.zobraz)
      if (z) z->SetActive(false);
  auto aktivuj = [this](ObjektyNastaveni& o) {
    for (auto& z : o.zobraz)
      if (z) z->SetActive(true);
    for (auto& sablona : o.instance)
      if (sablona) GetWorld().Instantiate(*sablona);
  };
  for (ObjektyNastaveni& o : objekty) {
    if (std::find(o.typVR.begin(), o.typVR.end(), _vr.Get()) != o.typVR.end()) {
      aktivuj(o);
      return;
    }
  }
  for (ObjektyNastaveni& o : objekty) {
    if (o.typVR.empty()) {
      aktivuj(o);
      return;
    }
  }
}

bool VR_System::PrevezmiOdchodZInit() {
  // Init runs even when the route is then declined, because the queries depend on it.
  Init();
  if (!nastaveni.initVRScena) return false;
  NactiInitVR();
  return true;
}

// The order of the checks matters: each branch that applies starts one way out of the scene and
// returns, so that two routes are not started together.
void VR_System::NactiInitVR() {
  eng::World& world = GetWorld();
  eng::PrefStore& prefs = eng::Prefs(world);
  const bool editor = world.App().isEditor;
  const bool gyroskop = world.Service<eng::Device>().Profile().gyroscope;
  if (MamStandaloneVR()) {
    StartRoutine(NactiNormalniScenu(0));
    return;
  }
  // The stored flag limits the warning to one launch, while debug.dialogBezVR skips all the other
  // conditions, that flag included. On the next launch the same phone falls through to the
  // !gyroskop test further down and goes on without the 12 s wait.
  if (debug.dialogBezVR || (prefs.GetInt(kKlicNemamGyro) == 0 && !gyroskop && !editor && !PlatformyManager::MamTV() &&
                            !PlatformyManager::MamShield() && nastaveni.dialogBezVR)) {
    prefs.SetInt(kKlicNemamGyro, 1);
    DialogManager* dialogy = DialogManager::instance.Get();
    GUILokalizaceManager* lokalizace = GUILokalizaceManager::instance.Get();
    // Without either manager the dialog is skipped, but the flag stays set and the wait still
    // runs.
    if (dialogy != nullptr && lokalizace != nullptr) {
      dialogy->ZobrazDialog(lokalizace->LokalizaceVarovaniBezGyra(), 10,
                            static_cast<float>(world.Service<eng::Screen>().height), false, {}, true, nullptr, false);
    }
    StartRoutine(NactiNormalniScenu(12));
    return;
  }
  if (!nastaveni.initVRScena) {
    StartRoutine(NactiNormalniScenu(0));
    return;
  }
  if (debug.initVRScena) {
    world.Scenes().LoadScene(nastaveni.scena);
    return;
  }
  const std::string& platforma = world.App().platform;
  // A prefix test: rfind from position 0 can match only at the start, so "WSAPlayerX64" counts.
  const bool uwp = platforma.rfind("WSAPlayer", 0) == 0;
  if (PlatformyManager::MamDesktop() || PlatformyManager::MamTV() || PlatformyManager::MamShield() ||
      (!gyroskop && !editor) || uwp || prefs.GetInt(kKlicZobrazeno) == 1) {
    // The selection scene is skipped here, but a kind saved earlier still needs the landscape lock
    // before the next scene.
    if (MamVR()) StartRoutine(OmezOrientaciTest());
    else StartRoutine(NactiNormalniScenu(0));
    return;
  }
  world.Scenes().LoadScene(nastaveni.scena);
}

eng::Routine VR_System::NactiNormalniScenu(float cekani) {
  if (cekani > 0) co_await eng::WaitRealtime{cekani};
  // The loader leaves the first scene once per run, whoever asks.
  if (NactiScenuInit* loader = NactiScenuInit::instance.Get()) loader->NactiDalsiScenu();
}

// Outside the editor this waits 1 s, locks the screen and waits 2 s more, so the next scene is
// requested about 3 s later. The editor waits a single frame and leaves the orientation alone.
eng::Routine VR_System::OmezOrientaciTest() {
  if (GetWorld().App().isEditor) {
    co_await eng::NextFrame{};
  } else {
    co_await eng::WaitRealtime{1};
    OmezOrientaci(true);
    co_await eng::WaitRealtime{2};
  }
  if (NactiScenuInit* loader = NactiScenuInit::instance.Get()) loader->NactiDalsiScenu();
}

void VR_System::OmezOrientaci(bool stav) {
  eng::Screen& screen = GetWorld().Service<eng::Screen>();
  if (stav) {
    if (autoOrientace) {
      screen.autorotateToLandscapeLeft = screen.autorotateToLandscapeRight = false;
      screen.autorotateToPortrait = screen.autorotateToPortraitUpsideDown = false;
    }
    screen.SetOrientation(eng::ScreenOrientation::LandscapeLeft);
    eng::Log::Info("VRSystem: Landscape Left");
    return;
  }
  if (!autoOrientace) {
    screen.SetOrientation(puvodniOrientace_);
  } else {
    // The allowed directions go back before AutoRotation is requested, so rotation resumes with
    // the set saved in Init.
    screen.autorotateToLandscapeLeft = puvodniAutoOrientace_.autorotateToLandscapeLeft;
    screen.autorotateToLandscapeRight = puvodniAutoOrientace_.autorotateToLandscapeRight;
    screen.autorotateToPortrait = puvodniAutoOrientace_.autorotateToPortrait;
    screen.autorotateToPortraitUpsideDown = puvodniAutoOrientace_.autorotateToPortraitUpsideDown;
    screen.SetOrientation(eng::ScreenOrientation::AutoRotation);
  }
}

void VR_System::PriNacteniSceny(eng::Scene& scena) {
  DialogManager* dialogy = DialogManager::instance.Get();
  GUILokalizaceManager* lokalizace = GUILokalizaceManager::instance.Get();
  if (dialogy == nullptr || lokalizace == nullptr || !nastaveni.initVRScena) return;
  // The active scene is tested, not the one passed in, so an additive load while the selection
  // scene is active also counts.
  eng::Scene* aktivni = GetWorld().Scenes().ActiveScene();
  if (aktivni == nullptr || aktivni->Name() != nastaveni.scena) return;
  eng::PrefStore& prefs = eng::Prefs(GetWorld());
  // The first visit only records itself; later visits show the trouble dialog, on the grounds that
  // the user has been here before.
  if (prefs.GetInt(kKlicZobrazenoJednou) == 1) {
    dialogy->ZobrazDialog(lokalizace->LokalizaceTroubleVR(), 10, 500, false, {}, true, nullptr, false);
    eng::Log::Info("Init VR neni poprve, zobrazuji varovani");
  } else {
    prefs.SetInt(kKlicZobrazenoJednou, 1);
    eng::Log::Info("Init VR poprve");
  }
  (void)scena;
}

void VR_System::StopXR(bool setRestart) {
  // Does nothing unless a restart is asked for and a VR kind is set.
  if (setRestart && MamVR()) VynuceneVypnutiVR();
}

void VR_System::VynuceneVypnutiVR() {
  eng::World& world = GetWorld();
  // Cleared first, so that the calls below find MamVR() false. Deleting the key makes the next
  // Init read Vypnuto as well.
  _vr = VR::Vypnuto;
  eng::Prefs(world).DeleteKey(kKlicVR);
  if (ReklamaManager* reklamy = ReklamaManager::instance.Get()) reklamy->InitReklama();
  if (KonfigurujJoystickyNastaveni* k = KonfigurujJoystickyNastaveni::instance.Get()) k->NastavPodlePlatformy();
  recenterProbehl = false;
  OmezOrientaci(false);
  if (eng::Scene* s = world.Scenes().ActiveScene()) world.Scenes().LoadScene(s->Name());
}

void VR_System::XRRecenter(bool vynut) {
  // Acts once until VynuceneVypnutiVR clears the flag; vynut repeats it regardless.
  if (vynut || !recenterProbehl) {
    recenterProbehl = true;
    eng::Log::Info("VR Nastaveni: Delam XR recenter");
  }
}

eng::Routine VR_System::StartXR() {
  initCekej_ = true;
  // A separate routine drops the flag a frame later, so StartXR itself finishes without waiting.
  StartRoutine(ZrusInitCekej());
  co_return;
}

eng::Routine VR_System::ZrusInitCekej() {
  co_await eng::NextFrame{};
  initCekej_ = false;
}

void VR_System::UlozZobrazeniInitVR() {
  // Being static, this has no component to ask for its world. The stored 1 makes NactiInitVR pass
  // over the selection scene on later launches.
  eng::World* world = eng::World::Current();
  if (world != nullptr) eng::Prefs(*world).SetInt(kKlicZobrazeno, 1);
}

bool VR_System::MamOculusZarizeni() const {
  // Each name is copied because it is upper-cased for the search: "Oculus" matches as "OCULUS".
  // The unsigned char parameter keeps toupper defined for bytes above 127.
  for (std::string jmeno : GetWorld().Service<eng::Device>().Profile().xrSupportedDevices) {
    std::transform(jmeno.begin(), jmeno.end(), jmeno.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (jmeno.find("OCULUS") != std::string::npos) return true;
  }
  return false;
}

}  // namespace tabletop
