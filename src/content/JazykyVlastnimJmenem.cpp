/*
 * Rewrites a dropdown's English language names as the languages' own, by lookup in a fixed table,
 * then refreshes the shown value.
 */
#include "content/JazykyVlastnimJmenem.h"

#include <cstring>

#include "platform/ui/Dropdown.h"

namespace tabletop {

namespace {
struct Jmeno {
  const char* anglicky;
  const char* vlastni;
};
// The eight languages of the game.
constexpr Jmeno kJmena[] = {{"English", "English"}, {"Slovak", "Slovenčina"}, {"Czech", "Čeština"},
                            {"Chinese", "中文"},    {"Spanish", "Español"},   {"Portuguese", "Português"},
                            {"Japanese", "日本語"}, {"Russian", "Русский"}};
}  // namespace

// The match is exact, case included. An unknown name returns the caller's own pointer, valid only
// as long as the argument is.
const char* JazykyVlastnimJmenem::VlastniJmeno(const char* anglicky) {
  for (const Jmeno& j : kJmena)
    if (std::strcmp(j.anglicky, anglicky) == 0) return j.vlastni;
  return anglicky;
}

void JazykyVlastnimJmenem::Start() {
  eng::Dropdown* d = dropdown.Get();
  if (d == nullptr) return;
  for (eng::Dropdown::OptionData& o : d->options) o.text = VlastniJmeno(o.text.c_str());
  d->RefreshShownValue();
}

}  // namespace tabletop
