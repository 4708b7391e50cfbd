#pragma once
// How the desktop window and the game's screen follow each other (the window runner's part,
// kept apart so that it can be checked without a display).
#include "platform/math/Vec.h"
#include "platform/render/Screen.h"

namespace eng {

// The way of holding the phone after a quarter turn to the left (F4): portrait, landscape
// left, upside down, landscape right, then portrait again. AutoRotation (not a way to hold a
// phone) gives portrait.
ScreenOrientation QuarterTurn(ScreenOrientation o);

// The window's drawable area became `drawable` pixels. A window reshaped across the square is
// the phone turned (TurnDevice to landscape left or portrait); when the screen then stands the
// way the drawable does, it takes the drawable's size (also as its native resolution, at
// `refreshRate`). A screen that does not turn with it (a fixed orientation) keeps its size:
// the runner turns the window back. An empty drawable (a minimised window) changes nothing.
void FitScreenToDrawable(Screen& screen, Vec2Int drawable, int refreshRate);

}  // namespace eng
