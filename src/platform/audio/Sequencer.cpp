#include "platform/audio/Sequencer.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace eng {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A sine oscillator by rotation: one complex multiply per sample instead of a sin() call,
// which keeps rendering a whole track well under a frame's budget per second of music.
class Oscillator {
 public:
  Oscillator(double hz, int rate) : wc_(std::cos(kTwoPi * hz / rate)), ws_(std::sin(kTwoPi * hz / rate)) {}
  float Next() {
    const float out = static_cast<float>(s_);
    const double c = c_ * wc_ - s_ * ws_;
    s_ = c_ * ws_ + s_ * wc_;
    c_ = c;
    return out;
  }

 private:
  double c_ = 1, s_ = 0;
  double wc_, ws_;
};

class Noise {  // xorshift32: the drums' own deterministic noise
 public:
  explicit Noise(uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
  }

 private:
  uint32_t state_;
};

struct Partial {
  float ratio;  // of the note's frequency
  float amplitude;
};

// An envelope: a linear attack, an exponential decay towards a sustain level while the note
// is held, and an exponential release once it ends.
struct Tone {
  float attack;   // seconds
  float decay;    // 1/s
  float sustain;  // 0..1
  float release;  // 1/s
  std::vector<Partial> partials;
};

const Tone& ToneOf(Instrument instrument) {
  static const Tone piano{0.004f, 3.0f, 0.0f, 10.0f, {{1, 1}, {2, 0.45f}, {3, 0.2f}}};
  static const Tone bell{0.002f, 1.6f, 0.0f, 4.0f, {{1, 1}, {2.76f, 0.35f}, {5.4f, 0.12f}}};
  static const Tone bass{0.008f, 2.5f, 0.35f, 14.0f, {{1, 1}, {2, 0.4f}, {3, 0.15f}}};
  static const Tone pad{0.3f, 0.5f, 0.7f, 5.0f, {{1, 1}, {1.005f, 0.6f}, {2, 0.3f}}};
  static const Tone lead{0.015f, 2.0f, 0.7f, 12.0f, {{1, 1}, {3, 0.28f}, {5, 0.12f}, {7, 0.06f}}};
  switch (instrument) {
    case Instrument::Bell: return bell;
    case Instrument::Bass: return bass;
    case Instrument::Pad: return pad;
    case Instrument::Lead: return lead;
    default: return piano;
  }
}

// The loop being rendered, with room past its end for the tails of the last notes; the room
// is folded back onto the start once every part is in.
struct LoopBuffer {
  static constexpr double kTailSeconds = 4;  // the longest ring after a note's end, and more
  std::vector<float> samples;                // stereo, interleaved: frames + tail room
  int64_t frames = 0;
  float left = 1, right = 1;  // the current part's pan gains
  void Add(int64_t frame, float v) {
    if (frame >= static_cast<int64_t>(samples.size() / 2)) return;
    samples[static_cast<size_t>(2 * frame)] += v * left;
    samples[static_cast<size_t>(2 * frame + 1)] += v * right;
  }
  std::vector<float> Fold() {
    const size_t loop = static_cast<size_t>(2 * frames);
    for (size_t i = loop; i < samples.size(); ++i) samples[i % loop] += samples[i];
    samples.resize(loop);
    return std::move(samples);
  }
};

void RenderTone(LoopBuffer& out, const Tone& tone, const Note& note, int64_t start, double seconds, int rate,
                float gain) {
  const double hz = KeyFrequency(note.key);
  std::vector<Oscillator> osc;
  std::vector<float> amp;
  for (const Partial& p : tone.partials) {
    if (hz * p.ratio >= 0.45 * rate) continue;  // nothing above the band the clip can hold
    osc.emplace_back(hz * p.ratio, rate);
    amp.push_back(p.amplitude);
  }
  const int64_t held = std::max<int64_t>(1, static_cast<int64_t>(seconds * rate));
  // Rings until the release has fallen by 60 dB, at most 3 s past the note's end.
  const int64_t ring = held + static_cast<int64_t>(std::min(3.0, std::log(1000.0) / tone.release) * rate);
  const int64_t attack = std::max<int64_t>(1, static_cast<int64_t>(tone.attack * rate));
  const float decayStep = std::exp(-tone.decay / rate), releaseStep = std::exp(-tone.release / rate);
  float decay = 1, release = 1;
  for (int64_t i = 0; i < ring; ++i) {
    float env = tone.sustain + (1 - tone.sustain) * decay;
    if (i < attack) env *= static_cast<float>(i) / static_cast<float>(attack);
    decay *= decayStep;
    if (i >= held) release *= releaseStep;
    float v = 0;
    for (size_t h = 0; h < osc.size(); ++h) v += amp[h] * osc[h].Next();
    out.Add(start + i, gain * env * release * v);
  }
}

// One drum hit at full gain. Every hit of a part is the same sound, so it is made once.
std::vector<float> DrumHit(Instrument instrument, int rate, Noise& noise) {
  const double dt = 1.0 / rate;
  std::vector<float> hit;
  if (instrument == Instrument::Kick) {
    double phase = 0;
    hit.resize(static_cast<size_t>(0.35 * rate));
    for (size_t i = 0; i < hit.size(); ++i) {
      const double t = static_cast<double>(i) * dt;
      phase += kTwoPi * (45.0 + 75.0 * std::exp(-t * 25.0)) * dt;
      hit[i] = static_cast<float>(std::min(1.0, t / 0.002) * std::exp(-t * 9.0) * std::sin(phase));
    }
  } else if (instrument == Instrument::Snare) {
    Oscillator body(185.0, rate);
    hit.resize(static_cast<size_t>(0.25 * rate));
    for (size_t i = 0; i < hit.size(); ++i) {
      const double t = static_cast<double>(i) * dt;
      hit[i] = 0.7f * noise.Next() * static_cast<float>(std::exp(-t * 18.0)) +
               0.5f * body.Next() * static_cast<float>(std::exp(-t * 20.0));
    }
  } else {
    // Hi-hat: differenced noise tilts it to the highs; a very fast decay.
    float prev = 0;
    hit.resize(static_cast<size_t>(0.08 * rate));
    for (size_t i = 0; i < hit.size(); ++i) {
      const float white = noise.Next();
      hit[i] = 0.6f * (white - prev) * static_cast<float>(std::exp(-static_cast<double>(i) * dt * 60.0));
      prev = white;
    }
  }
  return hit;
}

bool IsDrum(Instrument i) { return i == Instrument::Kick || i == Instrument::Snare || i == Instrument::HiHat; }

// "C4", "F#3", "Bb2" -> MIDI key; false when the text is not a note.
bool ParseKey(std::string_view s, int& key) {
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (s.empty() || s[0] < 'A' || s[0] > 'G') return false;
  int semitone = kSemitone[s[0] - 'A'];
  size_t i = 1;
  if (i < s.size() && (s[i] == '#' || s[i] == 'b')) semitone += (s[i++] == '#') ? 1 : -1;
  int octave = 0;
  auto r = std::from_chars(s.data() + i, s.data() + s.size(), octave);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || i == s.size()) return false;
  key = 12 * (octave + 1) + semitone;
  return key >= 0 && key <= 127;
}

}  // namespace

float KeyFrequency(int key) { return 440.0f * std::pow(2.0f, static_cast<float>(key - 69) / 12.0f); }

NoteList ParseNotes(std::string_view text, double start, double defaultBeats, float velocity) {
  NoteList list;
  double beat = start, length = defaultBeats;
  size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
    size_t end = pos;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    if (end == pos) break;
    std::string_view token = text.substr(pos, end - pos);
    pos = end;
    if (token == "|") continue;
    const size_t colon = token.find(':');
    std::string_view head = token.substr(0, colon);
    if (colon != std::string_view::npos) {
      std::string_view d = token.substr(colon + 1);
      double v = 0;
      auto r = std::from_chars(d.data(), d.data() + d.size(), v);
      if (r.ec != std::errc() || r.ptr != d.data() + d.size() || !(v > 0) || v > 1e4) {
        ++list.errors;
        continue;
      }
      length = v;
    }
    if (head == "r" || head == "-") {
      beat += length;
      continue;
    }
    std::vector<int> keys;
    bool ok = true;
    if (head == "x") {
      keys.push_back(60);
    } else {
      size_t from = 0;
      while (ok && from <= head.size()) {
        const size_t comma = head.find(',', from);
        int key = 0;
        ok = ParseKey(head.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from), key);
        keys.push_back(key);
        if (comma == std::string_view::npos) break;
        from = comma + 1;
      }
    }
    if (!ok) {
      ++list.errors;
      continue;
    }
    for (int key : keys) list.notes.push_back({beat, length, key, velocity});
    beat += length;
  }
  list.end = beat;
  return list;
}

AudioClipPtr RenderScore(const Score& score, int sampleRate, float peak) {
  const double secondsPerBeat = 60.0 / std::max(1.0f, score.bpm);
  LoopBuffer out;
  out.frames = std::max<int64_t>(1, std::llround(score.beats * secondsPerBeat * sampleRate));
  double longest = 0;
  for (const Part& part : score.parts)
    for (const Note& note : part.notes) longest = std::max(longest, note.beats * secondsPerBeat);
  const auto room = static_cast<int64_t>((LoopBuffer::kTailSeconds + longest) * sampleRate);
  out.samples.assign(static_cast<size_t>(2 * (out.frames + room)), 0.0f);
  uint32_t seed = 0x5EED;
  for (const Part& part : score.parts) {
    const float angle = static_cast<float>((std::clamp(part.pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi / 4.0);
    out.left = std::cos(angle);
    out.right = std::sin(angle);
    Noise noise(seed += 0x9E37);
    const std::vector<float> hit =
        IsDrum(part.instrument) ? DrumHit(part.instrument, sampleRate, noise) : std::vector<float>{};
    for (const Note& note : part.notes) {
      // A note past the loop's end wraps round to its start.
      const int64_t start = std::llround(note.beat * secondsPerBeat * sampleRate) % out.frames;
      if (start < 0) continue;
      const float gain = part.gain * std::clamp(note.velocity, 0.0f, 1.0f);
      if (!hit.empty()) {
        for (size_t i = 0; i < hit.size(); ++i) out.Add(start + static_cast<int64_t>(i), gain * hit[i]);
      } else {
        RenderTone(out, ToneOf(part.instrument), note, start, note.beats * secondsPerBeat, sampleRate, gain);
      }
    }
  }
  std::vector<float> samples = out.Fold();
  float loudest = 0;
  for (float v : samples) loudest = std::max(loudest, std::fabs(v));
  if (loudest > 0) {
    const float k = peak / loudest;
    for (float& v : samples) v *= k;
  }
  return std::make_shared<AudioClip>(score.name, std::move(samples), 2, sampleRate);
}

}  // namespace eng
