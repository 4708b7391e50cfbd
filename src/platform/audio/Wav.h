#pragma once
// WAV (RIFF/WAVE) reading and writing. Reads PCM 8, 16, 24 and 32 bit, IEEE float 32 and 64
// bit, plain or in the extensible format, 1 to 8 channels; unknown chunks are skipped. A broken
// or unsupported file is reported as an error value, never thrown.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace eng {

struct WavResult {
  AudioClipPtr clip;  // null on failure
  std::string error;
  explicit operator bool() const { return clip != nullptr; }
};

WavResult DecodeWav(const uint8_t* data, size_t size, const std::string& clipName);
WavResult DecodeWav(const std::vector<uint8_t>& bytes, const std::string& clipName);
// Reads a file; the clip is named after the file name without folder and extension.
WavResult LoadWav(const std::string& path);

// 16-bit PCM (or 32-bit float with floatSamples) WAV bytes of the clip; samples are clamped.
std::vector<uint8_t> EncodeWav(const AudioClip& clip, bool floatSamples = false);
bool SaveWav(const AudioClip& clip, const std::string& path, bool floatSamples = false);

}  // namespace eng
