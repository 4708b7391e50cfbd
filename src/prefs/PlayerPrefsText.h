#pragma once
// How the preference helpers write values and outcomes into their log lines. A float is the
// shortest text that reads back as the same float ("0.5", "2", "-0.001").
#include <algorithm>
#include <charconv>
#include <string>

#include "platform/prefs/PrefStore.h"

namespace tabletop {

// A write outcome in a log line.
inline const char* PlayerPrefsText(eng::PrefWriteStatus status) {
  switch (status) {
    case eng::PrefWriteStatus::Stored: return "Stored";
    case eng::PrefWriteStatus::MemoryOnly: return "MemoryOnly";
    case eng::PrefWriteStatus::Dropped: return "Dropped";
  }
  return "?";
}

// The worse of two outcomes (Stored < MemoryOnly < Dropped).
inline eng::PrefWriteStatus Horsi(eng::PrefWriteStatus a, eng::PrefWriteStatus b) {
  return static_cast<eng::PrefWriteStatus>(std::max(static_cast<int>(a), static_cast<int>(b)));
}

inline std::string PlayerPrefsText(float value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace tabletop
