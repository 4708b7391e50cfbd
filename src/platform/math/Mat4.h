#pragma once
// 4x4 matrix, column-major storage (m[col][row]), acting on column vectors: p' = M * p.
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace eng {

struct Mat4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Mat4 Identity() { return {}; }
  static Mat4 Translate(Vec3 t);
  static Mat4 Rotate(Quat q);
  static Mat4 Scale(Vec3 s);
  static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
  // Left-handed view space (+Z forward) to clip space with depth in [-1, 1] (near to far).
  static Mat4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ);
  static Mat4 Ortho(float left, float right, float bottom, float top, float nearZ, float farZ);

  float& At(int row, int col) { return m[col][row]; }
  float At(int row, int col) const { return m[col][row]; }
  Vec4 Column(int c) const { return {m[c][0], m[c][1], m[c][2], m[c][3]}; }

  Mat4 operator*(const Mat4& o) const;
  Vec4 operator*(Vec4 v) const;
  // Full projective transform (divides by w).
  Vec3 MultiplyPoint(Vec3 p) const;
  // Affine transform of a point (ignores the bottom row).
  Vec3 MultiplyPoint3x4(Vec3 p) const;
  Vec3 MultiplyVector(Vec3 v) const;
  Mat4 Transposed() const;
  // General inverse; the identity when singular.
  Mat4 Inverse() const;
  const float* Data() const { return &m[0][0]; }
};

}  // namespace eng
