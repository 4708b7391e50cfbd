// The top bar's icons: each a shape of its own, neither empty nor a filled square, white with
// its coverage as alpha, and the same texture every time it is asked for.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/Ikony.h"
#include "platform/render/Texture.h"

namespace tabletop::test {
namespace {

using content::Ikona;

TEST(Ikony, EachIconIsAShapeOfItsOwn) {
  const std::vector<Ikona> ikony = {Ikona::Ridic, Ikona::Zadni,    Ikona::AR,   Ikona::Nastaveni, Ikona::Pauza,
                                    Ikona::Reset, Ikona::NoveAuto, Ikona::Znic, Ikona::Objekty,   Ikona::Ulozit};
  std::vector<std::vector<float>> alfy;
  for (Ikona i : ikony) {
    const auto& t = content::TexturaIkony(i);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t.get(), content::TexturaIkony(i).get()) << "made once";
    ASSERT_EQ(t->Width(), content::kVelikostIkony);
    ASSERT_EQ(t->Height(), content::kVelikostIkony);
    std::vector<float> a;
    float pokryti = 0;
    for (int y = 0; y < t->Height(); ++y)
      for (int x = 0; x < t->Width(); ++x) {
        const eng::Color c = t->GetPixel(x, y);
        EXPECT_GT(c.r, 0.99f);
        a.push_back(c.a);
        pokryti += c.a;
      }
    pokryti /= static_cast<float>(a.size());
    EXPECT_GT(pokryti, 0.08f) << static_cast<int>(i);
    EXPECT_LT(pokryti, 0.7f) << static_cast<int>(i);
    // The edge of the square stays clear: nothing is cut off.
    for (int k = 0; k < t->Width(); ++k) {
      EXPECT_LT(t->GetPixel(k, 0).a + t->GetPixel(0, k).a, 0.01f) << static_cast<int>(i);
    }
    alfy.push_back(std::move(a));
  }
  for (size_t i = 0; i < alfy.size(); ++i)
    for (size_t j = i + 1; j < alfy.size(); ++j) {
      float rozdil = 0;
      for (size_t k = 0; k < alfy[i].size(); ++k) rozdil += std::abs(alfy[i][k] - alfy[j][k]);
      EXPECT_GT(rozdil / static_cast<float>(alfy[i].size()), 0.05f) << i << " and " << j << " look alike";
    }
}

}  // namespace
}  // namespace tabletop::test
