#pragma once
#include <string>
// The start-up scenes: "Init" with the persistent system object, and the bootstrap scenes
// "InitMenu" and "InitLevel" that a scene started directly brings up first (through its
// NactiScenu_V2 with kdyzChybi "SYSTEM").
//
// "Init": the root object "SYSTEM", kept across loads by its SystemManager, with (in this
// order, SystemManager first so that a second system object removes itself before the others
// wake) AR_System, PlatformyManager, KonfigurujJoystickyNastaveni, NactiScenuInit (towards
// "Menu"), GUILokalizaceManager (the game's eight languages), KurzorManager and SleepManager
// (the screen stays on while the game runs), and it is the dialog layer too: a canvas above
// every scene's UI with the DialogManager and its two window templates (inactive children
// "DialogOkno" and "DialogOKOkno"). Start-up: frame 1 the system wakes, frame 2
// NactiScenuInit.Init(), two ends of frame later "Menu" is queued and it is loaded at frame 4.
//
// "InitMenu": the UI event system every later scene shares ("EventSystem", kept by
// DontDestroy). Scenes built with the UI kit make their own only while none exists.
// "InitLevel": a dialog layer "Dialogy" (kept by its DialogManager), when no dialog manager
// exists: a level started directly still shows its messages. The system object, whose
// components only the first scene starts, is never made here.
#include "platform/core/World.h"

namespace tabletop {
class DialogManager;
class NactiScenu_V2;
}  // namespace tabletop

namespace tabletop::content {

// A scene started directly (no system object): its "Bootstrap" object brings up the bootstrap
// scenes first, once per run, then the scene itself again. popis says which scene it serves.
NactiScenu_V2& PridejBootstrap(eng::World& world, std::string popis);

void BuildInit(eng::World& world);
void BuildInitMenu(eng::World& world);
void BuildInitLevel(eng::World& world);

// Makes `object` (a root object) the dialog layer: a canvas above every scene's UI, the
// DialogManager (which keeps its object across loads) and its plain and OK window templates
// as inactive children "DialogOkno" and "DialogOKOkno".
DialogManager& BuildDialogy(eng::World& world, eng::SceneObject& object);

// Registers "Init", "InitMenu", "InitLevel" and "Menu", in that build order. Call it first in
// the content's scene registration; the game scenes follow it.
void RegisterStartScenes(eng::World& world);

}  // namespace tabletop::content
