#pragma once
// JazykyVlastnimJmenem: the language list shows each language in its own name ("Čeština",
// "日本語", ...) rather than in English. On its first frame, after the language picker on the
// same object has filled the dropdown with the English names, it rewrites those options' texts;
// the options' order, and so what each one chooses, stays the picker's.
//
// On the language picker's object, added after the picker (so that it starts after it).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class Dropdown;
}  // namespace eng

namespace tabletop {

class JazykyVlastnimJmenem : public eng::Component {
 public:
  eng::Ref<eng::Dropdown> dropdown;

  JazykyVlastnimJmenem() = default;
  JazykyVlastnimJmenem(const JazykyVlastnimJmenem&) = default;

  // A language's own name for its English name; the English name itself when unknown.
  static const char* VlastniJmeno(const char* anglicky);

  void Start() override;
};

}  // namespace tabletop
