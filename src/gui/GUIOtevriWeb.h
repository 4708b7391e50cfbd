#pragma once
// GUIOtevriWeb: a button that opens a store or web page (the Android address on this
// platform) and can hide itself once used. On a TV it is always hidden.
//
// Scene wiring: on the button object, its onClick bound to Proved(); the addresses are set in
// the scene. The "used" mark is stored under GenerujKlic().
#include <string>

#include "platform/core/Component.h"

namespace tabletop {

class GUIOtevriWeb : public eng::Component {
 public:
  bool schovejPoOtevreni = false;
  std::string webAndroid;
  std::string webIphone;
  std::string webWSA;
  std::string webBrowser;
  std::string webStandalone;

  // Opens the address for this platform; nothing when it is empty.
  void Proved();
  // Browser windows do not exist on this platform: nothing.
  void ProvedBrowserNoveOkno() {}
  void ProvedBrowserStejneOkno() {}
  // "GUIOtevriWeb_" + object name + "_" + parent name (empty without a parent).
  std::string GenerujKlic() const;

  void Awake() override;

 private:
  void TestSchovani();
};

}  // namespace tabletop
