#pragma once
// A display for processes that have none: when DISPLAY is unset (CI, ssh, tests) and Xvfb is
// installed, starts a private Xvfb server, points DISPLAY at it and asks Mesa for its
// software rasteriser (LIBGL_ALWAYS_SOFTWARE=1, unless already set). The server is stopped
// when the process exits. With DISPLAY already set nothing is started.
#include <string>

namespace eng {

// True when a display is (now) available; false with the reason otherwise.
bool EnsureDisplay(std::string* error);
// True when this process started the server.
bool StartedVirtualDisplay();

}  // namespace eng
