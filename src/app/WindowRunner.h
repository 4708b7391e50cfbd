#pragma once
// The window runner (`tabletop play`): the world at the display's rate with the fixed physics
// step, drawn by the GL renderer in a resizable window (540 x 960 portrait, 960 x 540 with
// --landscape), sound through SDL2, the desktop phone controls of platform/window/WindowInput.h.
// F12 saves a screenshot under <data dir>/screenshots; F3 toggles the overlay (frame time,
// tracking state, plane count, the control value).
//
// MakeOffscreenCapture: the headless runner's screenshots through the same renderer, offscreen
// (a virtual display is started when there is none). The renderer is made on first use.
#include <ostream>
#include <string>

#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "platform/ar/ArTypes.h"
#include "platform/window/WindowInput.h"

namespace tabletop {

// Exit code: 0 normally, 1 when the window or the renderer cannot start.
int RunWindow(const Options& options, std::ostream& out);
FrameCapture MakeOffscreenCapture();
// The same, both ways, on one offscreen renderer: to a PNG, and to pixels (for --video).
struct OffscreenFrames {
  FrameCapture capture;
  FrameRender render;
};
OffscreenFrames MakeOffscreenFrames();

// The F3 overlay's lines: frame time, AR session and planes, and the control value when the
// scene has the joystick aggregator.
std::string OverlayText(eng::World& world, double frameMs);

// The phone moved by one frame of the desktop controls: yaw about the world up axis, pitch about
// the phone's right axis (kept within +-85 degrees), the roll it had kept plus the roll keys'
// turn about its view axis, and the movement keys along the floor (Q/E straight up and down).
eng::ArPose MovedPhone(eng::ArPose pose, const eng::PhoneMotion& motion);

}  // namespace tabletop
