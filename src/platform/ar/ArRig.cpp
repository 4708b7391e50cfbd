/*
 * Maps session space into the world through the rig object's transform, and builds the object tree
 * of a standard AR scene. The references to the camera and to the trackables' parent are filled on
 * first use, or up front by Create. While enabled, the rig is registered with its world's AR
 * platform.
 */
#include "platform/ar/ArRig.h"

#include "platform/ar/ArAnchorManager.h"
#include "platform/ar/ArCameraManager.h"
#include "platform/ar/ArOcclusionManager.h"
#include "platform/ar/ArPlaneManager.h"
#include "platform/ar/ArPlatform.h"
#include "platform/ar/ArPointCloudManager.h"
#include "platform/ar/ArRaycastManager.h"
#include "platform/ar/ArTrackedImageManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace eng {

Camera* ArRig::GetCamera() {
  // A camera that is found is kept; while there is none, each call searches the children again and
  // returns null.
  if (!camera) camera = GetComponentInChildren<Camera>(true);
  return camera.Get();
}

SceneObject& ArRig::Trackables() {
  if (!trackables) trackables = &GetWorld().CreateObject("Trackables", &Owner());
  return *trackables;
}

Mat4 ArRig::SessionToWorldMatrix() const { return GetTransform().LocalToWorldMatrix(); }
Vec3 ArRig::SessionToWorldPoint(Vec3 p) const { return GetTransform().TransformPoint(p); }
Vec3 ArRig::WorldToSessionPoint(Vec3 p) const { return GetTransform().InverseTransformPoint(p); }
// The session rotation applies first, then the rig's. The rig's scale affects points but not
// rotations.
Quat ArRig::SessionToWorldRotation(Quat q) const { return GetTransform().Rotation() * q; }
ArPose ArRig::SessionToWorld(const ArPose& pose) const {
  return {SessionToWorldPoint(pose.position), SessionToWorldRotation(pose.rotation)};
}
// One axis stands for all three, so the rig has to be scaled uniformly: at 30, a session length of
// 0.1 is 3 world units.
float ArRig::Scale() const { return GetTransform().LossyScale().x; }

void ArRig::OnEnable() { ArPlatform::Get(GetWorld()).Register(*this); }
void ArRig::OnDisable() { ArPlatform::Get(GetWorld()).Unregister(*this); }

ArRig& ArRig::Create(World& world, std::string name, SceneObject* parent) {
  World::Batch batch(world);
  SceneObject& root = world.CreateObject(std::move(name), parent);
  ArRig& rig = root.AddComponent<ArRig>();
  root.AddComponent<ArPlaneManager>();
  root.AddComponent<ArPointCloudManager>();
  root.AddComponent<ArRaycastManager>();
  root.AddComponent<ArAnchorManager>();
  root.AddComponent<ArTrackedImageManager>();
  SceneObject& camObject = world.CreateObject("AR Camera", &root);
  Camera& cam = camObject.AddComponent<Camera>();
  cam.nearClipPlane = 0.05f;
  cam.farClipPlane = 100.0f;
  cam.fieldOfView = 60.0f;
  cam.showsCameraFeed = true;
  cam.clearFlags = CameraClearFlags::SolidColor;
  cam.backgroundColor = Color::Black();
  camObject.AddComponent<ArCameraManager>();
  camObject.AddComponent<ArOcclusionManager>();
  // With both references set here, GetCamera has nothing to search for and Trackables() does not
  // add a second child of that name.
  rig.camera = &cam;
  rig.trackables = &world.CreateObject("Trackables", &root);
  return rig;
}

}  // namespace eng
