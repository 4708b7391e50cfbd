// One eye of the split-screen stereo picture (RenderSettings::stereoEyeSeparation).
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/gl/GlImpl.h"
#include "platform/render/Camera.h"

namespace eng {

void GlRenderer::Impl::SetupEye(const Camera& camera, int vpW, int vpH, float eyeOffset) {
  SetupCamera(camera, vpW, vpH);
  // The eye's own aspect: each half of the viewport is half as wide as the camera's.
  const float aspect = static_cast<float>(std::max(1, vpW)) / static_cast<float>(std::max(1, vpH));
  if (camera.orthographic) {
    const float s = camera.orthographicSize;
    proj = Mat4::Ortho(-s * aspect, s * aspect, -s, s, camera.nearClipPlane, camera.farClipPlane);
  } else {
    proj = Mat4::Perspective(camera.fieldOfView, aspect, camera.nearClipPlane, camera.farClipPlane);
  }
  // Moving the eye right by d moves the world left by d in the camera's space.
  view = Mat4::Translate({-eyeOffset, 0, 0}) * view;
  viewProj = proj * view;
  camPos = camPos + camRight * eyeOffset;
}

void GlRenderer::Impl::DrawStereoDivider(int x, int y, int height) {
  // A viewer's partition: each eye sees only its half.
  const int half = std::max(1, static_cast<int>(screenW / 270.0f));
  glEnable(GL_SCISSOR_TEST);
  glScissor(x - half, y, 2 * half, height);
  glClearColor(0.02f, 0.02f, 0.03f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace eng
