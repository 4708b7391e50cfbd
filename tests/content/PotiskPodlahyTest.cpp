// The floor's play-mat print: a closed track that stays inside the floor's rim, asphalt on the
// track and grass round it.
#include <gtest/gtest.h>

#include "content/PotiskPodlahy.h"
#include "platform/render/Texture.h"

namespace tabletop::test {
namespace {

using content::kPotiskHloubka;
using content::kPotiskSirka;

// The pixel under a point of the floor's top (metres from its centre, z towards the far edge).
eng::Color Pixel(const eng::Texture& t, float x, float z) {
  const int px = static_cast<int>((x + 0.5f) * kPotiskSirka);
  const int py = static_cast<int>((0.3f - z) / 0.6f * kPotiskHloubka);
  return t.GetPixel(px, py);
}

bool Trava(eng::Color c) { return c.g > c.r + 0.1f && c.g > c.b + 0.1f; }

TEST(PotiskPodlahy, ATrackOfAsphaltInsideTheRimWithGrassRoundIt) {
  const auto& t = content::TexturaPotiskuPodlahy();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Width(), kPotiskSirka);
  EXPECT_EQ(t->Height(), kPotiskHloubka);
  // The rim is 2 cm wide on every side: all of it lies on grass.
  for (float x = -0.495f; x < 0.5f; x += 0.01f)
    for (float z : {-0.295f, -0.285f, 0.285f, 0.295f}) EXPECT_TRUE(Trava(Pixel(*t, x, z))) << x << " " << z;
  for (float z = -0.295f; z < 0.3f; z += 0.01f)
    for (float x : {-0.495f, -0.485f, 0.485f, 0.495f}) EXPECT_TRUE(Trava(Pixel(*t, x, z))) << x << " " << z;
  // Along the centre line: the track (grey asphalt or the yellow dashes), never grass.
  for (float x = -0.45f; x <= 0.45f; x += 0.05f) {
    for (float z = -0.25f; z <= 0.25f; z += 0.002f) {
      if (content::VzdalenostOdStredniCary(x, z) > 0.03f) continue;
      EXPECT_FALSE(Trava(Pixel(*t, x, z))) << x << " " << z;
    }
  }
  EXPECT_TRUE(Trava(Pixel(*t, 0, 0))) << "the middle of the loop";
}

TEST(PotiskPodlahy, DistanceFromTheCentreLine) {
  struct Pripad {
    float x, z, vzdalenost;
  };
  for (const Pripad& p : {Pripad{0, 0.16f, 0}, Pripad{0, -0.16f, 0}, Pripad{0, 0, 0.16f}, Pripad{0.4f, 0, 0},
                          Pripad{-0.4f, 0, 0}, Pripad{0.24f, 0.2f, 0.04f}, Pripad{0.5f, 0, 0.1f}})
    EXPECT_NEAR(content::VzdalenostOdStredniCary(p.x, p.z), p.vzdalenost, 1e-5) << p.x << " " << p.z;
}

}  // namespace
}  // namespace tabletop::test
