/*
 * Finds the volume through the camera component and returns a borrowed pointer, valid only while a
 * shared pointer still holds the profile.
 */
#include "platform/render/PostProcessing.h"

#include "platform/core/SceneObject.h"

namespace eng {

const PostProcessProfile* PostProcessVolume::Active(const Component* camera) {
  if (camera == nullptr) return nullptr;
  const PostProcessVolume* v = camera->GetComponent<PostProcessVolume>();
  if (v == nullptr || !v->IsActiveAndEnabled() || !v->profile || !v->profile->AnyEnabled()) return nullptr;
  return v->profile.get();
}

}  // namespace eng
