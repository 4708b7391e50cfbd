#pragma once
// The AR rig: the root whose transform maps session space (the room) into the world. It
// carries the trackable managers; the AR camera is a child whose world pose the platform sets
// every frame to rig transform x device pose, so moving, turning or scaling the rig changes
// what the camera sees exactly as on a device (a rig scaled by 30 makes the room, and the
// camera's path through it, 30 times larger in world units: content looks 30 times smaller).
// Trackables (planes, point clouds, anchors made by the anchor manager) live under its
// "Trackables" child, whose local space is session space.
#include <string>

#include "platform/ar/ArTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Mat4.h"

namespace eng {

class Camera;
class SceneObject;

class ArRig : public Component {
 public:
  // The AR camera (on a child object). Found among the children when not set.
  Ref<Camera> camera;
  // Parent of the trackables' objects; created on first use when not set.
  Ref<SceneObject> trackables;

  Camera* GetCamera();
  SceneObject& Trackables();

  Mat4 SessionToWorldMatrix() const;
  Vec3 SessionToWorldPoint(Vec3 p) const;
  Vec3 WorldToSessionPoint(Vec3 p) const;
  Quat SessionToWorldRotation(Quat q) const;
  ArPose SessionToWorld(const ArPose& pose) const;
  // Uniform scale of the rig (the x of its lossy scale).
  float Scale() const;

  // Builds a standard rig: the root (this component, the plane, point-cloud, raycast, anchor
  // and tracked-image managers) and the child "AR Camera" (Camera with the camera feed,
  // near 0.05, far 100, 60 degrees; camera manager; occlusion manager).
  static ArRig& Create(World& world, std::string name = "AR Rig", SceneObject* parent = nullptr);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
