#pragma once
// How the preference helpers write a float into their log lines: the shortest text that reads
// back as the same float ("0.5", "2", "-0.001").
#include <charconv>
#include <string>

namespace tabletop {

inline std::string PlayerPrefsText(float value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace tabletop
