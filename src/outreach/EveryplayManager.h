#pragma once
// EveryplayManager: the video-recording service as this system has it - recording is not
// available. The manager keeps the metadata value (as text) and the excluded scenes; the
// recording operations do nothing. After each scene load it logs "EPManager: Autonahravani"
// (where automatic recording would start) when the player switched recording on (stored
// "everyplay" = 1, only read here), the active scene is not excluded and autoNahravani is set.
// Survives scene loads when its object has no parent.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Instance.h"

namespace eng {
class Scene;
enum class LoadSceneMode;
}  // namespace eng

namespace tabletop {

class EveryplayManager : public eng::Component {
 public:
  static constexpr const char* kKlicEveryplay = "everyplay";

  bool autoNahravani = true;
  std::string metadataKey = "level";
  std::vector<std::string> vylouceneLevely{"Init"};

  static eng::WorldValue<bool> vynutNoveNahravani;  // carried; nothing reads it
  static eng::Instance<EveryplayManager> instance;

  // Stored "everyplay" is 1.
  static bool NahravaniZapnuto(eng::World& world);

  void NastavMetadata(int data);
  void NastavMetadata(float data);
  void NastavMetadata(const std::string& data);
  const std::string& MetadataHodnota() const { return stringPoslani_; }
  // Recording is not available: these do nothing.
  void Nahravej() {}
  void Pauza() {}
  void Pokracuj() {}
  void Stop() {}
  bool Init() const { return init_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void PoNacteniSceny(const eng::Scene& scene);

  std::string stringPoslani_;
  bool init_ = false;
  eng::EventList<eng::Scene&, eng::LoadSceneMode>::ListenerId nacteniId_ = 0;
};

}  // namespace tabletop
