#pragma once
// The renderer's two programs: "lit" for mesh renderers (lights, ambient, fog) and "batch"
// for everything drawn from immediate vertex lists (UI, text, particles, dots, shadows).
#include <map>
#include <string>
#include <utility>

namespace eng::gl {

// Compiles and links a program; 0 (and a logged error) when it does not build.
unsigned Link(const char* vertex, const char* fragment, const char* name);
// The outline program (GlOutline.cpp): positions through uMvp, one colour uColor.
unsigned LinkOutline();

struct Programs {
  unsigned lit = 0;
  unsigned batch = 0;
  unsigned outline = 0;
  bool Build();
  void Destroy();
  // Cached uniform location (-1 when the program has no such uniform).
  int Loc(unsigned program, const char* name);

 private:
  std::map<std::pair<unsigned, std::string>, int> locations;
};

}  // namespace eng::gl
