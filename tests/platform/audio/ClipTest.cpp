/*
 * Checks WAV reading and writing and the generated clips, with no world or mixer involved. One
 * helper assembles files in memory, sound ones and malformed ones, and the decoder's result is
 * tested as a bool first: the clip is examined when it is true, the error text when it is false.
 * The round trip is the part that touches the disk, and it takes its input from the synth.
 * Generated clips are measured against themselves or each other, not against stored samples.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"
#include "platform/audio/Wav.h"

namespace eng {
namespace {

// A minimal WAV file built by hand, so the reader is checked against bytes it did not write.
std::vector<uint8_t> Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                         const std::vector<uint8_t>& data, bool extraChunk = false) {
  std::vector<uint8_t> o;
  auto tag = [&](const char* t) { o.insert(o.end(), t, t + 4); };
  // Writes the low 16 bits, low byte first. u32 builds on it with the low half first, so a rate of
  // 22050 (0x5622) becomes 22 56 00 00.
  auto u16 = [&](uint32_t v) {
    o.push_back(v & 0xFF);
    o.push_back((v >> 8) & 0xFF);
  };
  auto u32 = [&](uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  // Integer division: 4-bit mono gives 0 and 12-bit mono gives 1. The "adpcm" case thus has a zero
  // alignment too, yet must be refused for its format.
  const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
  tag("RIFF");
  u32(0);  // readers must not trust this
  tag("WAVE");
  if (extraChunk) {  // an odd-sized chunk before the format, padded to even
    tag("LIST");
    u32(3);
    o.insert(o.end(), {'a', 'b', 'c', 0});
  }
  tag("fmt ");
  u32(16);
  u16(format);
  u16(channels);
  u32(rate);
  u32(rate * align);
  u16(align);
  u16(bits);
  tag("data");
  u32(static_cast<uint32_t>(data.size()));
  o.insert(o.end(), data.begin(), data.end());
  return o;
}

TEST(Wav, DecodesEverySampleFormat) {
  struct Case {
    const char* what;
    uint16_t format, channels, bits;
    std::vector<uint8_t> data;
    std::vector<float> expected;
    bool extraChunk;
  };
  const float f = 0.25f;
  uint8_t fb[4];
  std::memcpy(fb, &f, 4);
  // Each expected value is the stored integer over half its range. 8-bit samples are unsigned
  // around 128, so 255 gives 127/128. The wider ones are signed and little-endian: 00 00 C0 is
  // -4194304, and over 8388608 that is -0.5.
  const Case cases[] = {
      {"8-bit", 1, 1, 8, {0, 128, 255}, {-1.0f, 0.0f, 127.0f / 128.0f}, false},
      {"16-bit stereo", 1, 2, 16, {0x00, 0x80, 0xFF, 0x7F}, {-1.0f, 32767.0f / 32768.0f}, true},
      {"24-bit", 1, 1, 24, {0x00, 0x00, 0xC0, 0xFF, 0xFF, 0x3F}, {-0.5f, 4194303.0f / 8388608.0f}, false},
      {"32-bit int", 1, 1, 32, {0, 0, 0, 0x40}, {0.5f}, false},
      {"32-bit float", 3, 1, 32, {fb[0], fb[1], fb[2], fb[3]}, {0.25f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WavResult r = DecodeWav(Wav(c.format, c.channels, 22050, c.bits, c.data, c.extraChunk), "x");
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.clip->Channels(), c.channels);
    EXPECT_EQ(r.clip->Frequency(), 22050);
    // Fatal on a mismatch, since the loop below indexes both arrays by the expected size.
    ASSERT_EQ(r.clip->Samples().size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_FLOAT_EQ(r.clip->Samples()[i], c.expected[i]);
  }
}

TEST(Wav, RejectsBrokenFiles) {
  const std::vector<uint8_t> ok = Wav(1, 1, 44100, 16, {0, 0, 1, 0});
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* fragment;
  };
  // Offsets into the plain header: 36 bytes end just before the "data" tag, while 24 bytes leave
  // only 4 of the 16 format bytes. Byte 32 is the low byte of the block alignment, which is 2 for
  // 16-bit mono. Adding a chunk or field to the helper's default output would shift all three.
  std::vector<uint8_t> noData(ok.begin(), ok.begin() + 36);
  std::vector<uint8_t> shortFormat(ok.begin(), ok.begin() + 24);
  std::vector<uint8_t> badAlign = ok;
  badAlign[32] = 3;
  const Case cases[] = {
      {"empty", {}, "not a RIFF"},
      {"not wave", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF"},
      {"no data", noData, "no data chunk"},
      {"short format", shortFormat, "truncated format"},
      {"adpcm", Wav(2, 1, 44100, 4, {0}), "unsupported sample format"},
      {"12-bit", Wav(1, 1, 44100, 12, {0, 0}), "bits per sample"},
      {"no channels", Wav(1, 0, 44100, 16, {}), "channel count"},
      {"zero rate", Wav(1, 1, 0, 16, {0, 0}), "sample rate"},
      {"bad align", badAlign, "block alignment"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WavResult r = DecodeWav(c.bytes, "x");
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
  }
}

TEST(Wav, TruncatedDataChunkKeepsTheWholeFrames) {
  std::vector<uint8_t> bytes = Wav(1, 2, 8000, 16, {1, 0, 2, 0, 3, 0, 4, 0});
  // Two stereo 16-bit frames take 8 bytes. Five are left, one whole frame and one stray byte,
  // while the chunk header still announces 8.
  bytes.resize(bytes.size() - 3);  // cut inside the second frame
  WavResult r = DecodeWav(bytes, "x");
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(r.clip->Frames(), 1);
}

TEST(Wav, FileRoundTripKeepsShapeAndSamples) {
  // The process id keeps test processes running at the same time out of each other's directory.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tt_wav_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  AudioClipPtr beep = SynthBeep(440.0f, 0.1f);
  for (bool asFloat : {false, true}) {
    SCOPED_TRACE(asFloat ? "float" : "pcm16");
    const std::string path = (dir / "beep.wav").string();
    ASSERT_TRUE(SaveWav(*beep, path, asFloat));
    WavResult r = LoadWav(path);
    ASSERT_TRUE(r) << r.error;
    // The name comes from the file name without its extension: the generated clip itself is called
    // "Beep".
    EXPECT_EQ(r.clip->Name(), "beep");
    EXPECT_EQ(r.clip->Frames(), beep->Frames());
    EXPECT_EQ(r.clip->Frequency(), beep->Frequency());
    float worst = 0.0f;
    for (size_t i = 0; i < beep->Samples().size(); ++i)
      worst = std::max(worst, std::fabs(r.clip->Samples()[i] - beep->Samples()[i]));
    // 16-bit storage rounds, so two steps of 1/32768 are allowed; float storage must return the
    // samples practically unchanged.
    EXPECT_LT(worst, asFloat ? 1e-7f : 1.0f / 16384.0f);
  }
  EXPECT_FALSE(LoadWav((dir / "missing.wav").string()));
  std::filesystem::remove_all(dir);
}

TEST(Synth, EveryClipIsAudibleBoundedAndDeterministic) {
  struct Case {
    const char* name;
    AudioClipPtr (*make)();
    float minSeconds;
  };
  // Lambdas without captures convert to plain function pointers and let each synth function use
  // its default arguments.
  const Case cases[] = {
      {"EngineHum", [] { return SynthEngineHum(); }, 0.9f}, {"Beep", [] { return SynthBeep(); }, 0.15f},
      {"Applause", [] { return SynthApplause(); }, 2.0f},   {"Explosion", [] { return SynthExplosion(); }, 1.0f},
      {"Click", [] { return SynthClick(); }, 0.01f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioClipPtr a = c.make(), b = c.make();
    EXPECT_EQ(a->Name(), c.name);
    EXPECT_EQ(a->Channels(), 1);
    EXPECT_GE(a->Length(), c.minSeconds);
    EXPECT_GT(a->Peak(), 0.3f);
    EXPECT_LE(a->Peak(), 1.0f);
    // Exact equality, no tolerance: noise must come from a repeatable sequence, not from the clock
    // or from state left by an earlier call.
    EXPECT_EQ(a->Samples(), b->Samples());
  }
  EXPECT_NE(SynthApplause(1.0f, 1)->Samples(), SynthApplause(1.0f, 2)->Samples());
}

TEST(Synth, EngineHumLoopsWithoutAJump) {
  for (float hz : {40.0f, 55.0f, 97.0f}) {
    SCOPED_TRACE(hz);
    AudioClipPtr hum = SynthEngineHum(hz, 0.5f);
    const auto& s = hum->Samples();
    // The step across the loop point is no larger than the largest step inside the clip.
    float largest = 0.0f;
    // The limit is taken from the clip itself because a higher pitch has steeper steps; one fixed
    // threshold would not suit all three. When looped, front() follows back().
    for (size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), largest * 1.01f);
  }
}

}  // namespace
}  // namespace eng
