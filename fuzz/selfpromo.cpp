// The self-promotion files from the maker's server: the games list and the campaign file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "outreach/SelfPromoManager.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;
  // The length is passed along, so zero bytes inside the input are kept.
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto radky = tabletop::selfpromo::Radky(text);
  // A broken limit is turned into an abort, which the fuzzer reports as a crash.
  if (radky.size() > tabletop::selfpromo::kMaxZaznamu) std::abort();
  for (const std::string& radek : radky) {
    // Every line is tried both as a game and as a campaign, since the input does not say which
    // file it stands for.
    if (auto hra = tabletop::selfpromo::CtiHru(radek)) {
      const std::string nazev = tabletop::selfpromo::Zkrat(hra->nazev, tabletop::selfpromo::kMaxDelkaNazvu);
      // size() counts bytes, so the shortened name must fit the limit in bytes.
      if (nazev.size() > tabletop::selfpromo::kMaxDelkaNazvu) std::abort();
      (void)tabletop::selfpromo::StejnyNazev(hra->nazev, "Tabletop Drive");
    }
    if (auto k = tabletop::selfpromo::CtiKampan(radek)) {
      if (k->id.size() > tabletop::selfpromo::kMaxDelkaId) std::abort();
    }
  }
  return 0;
}
