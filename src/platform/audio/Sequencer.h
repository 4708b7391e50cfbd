#pragma once
// A small music sequencer beside the synthesiser: a score of parts (an instrument, a gain, a
// stereo position and timed notes) rendered into one stereo clip, so the program ships music
// of its own without any sample data.
//
// A rendered clip loops seamlessly: it is exactly the score's length, and the tails of notes
// that ring past the end (releases, decays) are folded back onto its start. Rendering is
// deterministic (noise for the drums comes from a fixed seed per part) and never changes the
// world's random stream. The clip is normalised so its loudest sample is `peak`.
//
// Notes are written in a compact text (ParseNotes): tokens separated by spaces, each a note,
// a chord or a rest with an optional duration in beats after a colon; a token without a
// duration keeps the previous one.
//   C4  F#3  Bb2        a note: letter, optional # or b, octave (C4 is middle C, key 60)
//   C4,E4,G4:2          a chord of three notes, two beats long
//   x  x:0.5            a hit (drum parts; key 60)
//   r  r:2  -           a rest
//   |                   a bar line: ignored, for the reader
// A token that is none of these is skipped and counted in NoteList::errors.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace eng {

enum class Instrument {
  Piano,  // a bright struck tone that decays (melodies)
  Bell,   // a glassy tone with a long ring (counter-melodies, sparkle)
  Bass,   // a round plucked low tone
  Pad,    // a soft sustained tone with a slow swell (chords)
  Lead,   // a mellow square-like tone with a little vibrato (tunes over drums)
  Kick,   // a falling low thump
  Snare,  // a noise crack with a body tone
  HiHat,  // a short bright tick of noise
};

struct Note {
  double beat = 0;     // start, in beats from the score's start
  double beats = 1;    // length, in beats (a struck note may ring longer: see the instrument)
  int key = 60;        // MIDI key number, 69 = A4 = 440 Hz
  float velocity = 1;  // 0..1
};

struct Part {
  Instrument instrument = Instrument::Piano;
  float gain = 1;  // linear
  float pan = 0;   // -1 left .. 1 right
  std::vector<Note> notes;
};

struct Score {
  std::string name;
  float bpm = 120;
  double beats = 64;  // the loop's length
  std::vector<Part> parts;
  double Seconds() const { return beats * 60.0 / bpm; }
};

struct NoteList {
  std::vector<Note> notes;
  double end = 0;  // the beat after the last token
  int errors = 0;  // tokens that could not be read (skipped)
};

// Reads the text from beat `start`; durations default to `defaultBeats` until a token names one.
NoteList ParseNotes(std::string_view text, double start = 0, double defaultBeats = 1, float velocity = 1);

// The frequency of a MIDI key in Hz.
float KeyFrequency(int key);

// Renders the score into a stereo clip named after it at sampleRate Hz, peak-normalised.
AudioClipPtr RenderScore(const Score& score, int sampleRate = 22050, float peak = 0.2f);

}  // namespace eng
