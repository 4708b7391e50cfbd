// The object table (content/SandboxObjekty.h): its structure - a unique template name, a label
// in each of the eight languages, unique within the language - and the placer's names in order.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/SandboxObjekty.h"

namespace tabletop::content {
namespace {

TEST(ObjektyTabulka, EveryObjectNamedInEveryLanguageOnceAndItsTemplateNameUnique) {
  const std::vector<NazevObjektu>& tabulka = TabulkaObjektu();
  ASSERT_FALSE(tabulka.empty());
  std::set<std::string> sablony;
  std::set<std::string> popisky[8];
  for (const NazevObjektu& n : tabulka) {
    SCOPED_TRACE(n.sablona);
    ASSERT_NE(n.sablona, nullptr);
    EXPECT_TRUE(sablony.insert(n.sablona).second) << "a template name is listed twice";
    const std::string* jazyky[8] = {&n.texty.EN, &n.texty.SK, &n.texty.CZ, &n.texty.CN,
                                    &n.texty.SP, &n.texty.PT, &n.texty.JP, &n.texty.RU};
    for (int j = 0; j < 8; ++j) {
      EXPECT_FALSE(jazyky[j]->empty()) << "language " << j << " has no label";
      EXPECT_EQ(jazyky[j]->find('<'), std::string::npos) << "labels carry no markup: " << *jazyky[j];
      EXPECT_TRUE(popisky[j].insert(*jazyky[j]).second) << "two objects share the label " << *jazyky[j];
    }
  }
  ASSERT_EQ(NazvyObjektu().size(), tabulka.size());
  for (size_t i = 0; i < tabulka.size(); ++i) EXPECT_EQ(NazvyObjektu()[i], tabulka[i].sablona) << "same order";
}

}  // namespace
}  // namespace tabletop::content
