#include "platform/audio/Sequencer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace eng {
namespace {

TEST(Sequencer, ParsesNotesChordsRestsAndDurations) {
  struct Case {
    const char* text;
    std::vector<Note> notes;  // beat, beats, key
    double end;
    int errors;
  };
  const Case cases[] = {
      {"C4 D4", {{0, 1, 60}, {1, 1, 62}}, 2, 0},
      {"A4:0.5 r B3", {{0, 0.5, 69}, {1.0, 0.5, 59}}, 1.5, 0},
      {"C4,E4,G4:2 | F#3 Bb2:1", {{0, 2, 60}, {0, 2, 64}, {0, 2, 67}, {2, 2, 54}, {4, 1, 46}}, 5, 0},
      {"x - x:0.25 x", {{0, 1, 60}, {2, 0.25, 60}, {2.25, 0.25, 60}}, 2.5, 0},
      // Unreadable tokens are skipped without taking time.
      {"H4 C4:zero C4:-1 C4:0 Q C,E4 C4", {{0, 1, 60}}, 1, 6},
      {"", {}, 0, 0},
  };
  for (const Case& c : cases) {
    NoteList l = ParseNotes(c.text);
    ASSERT_EQ(l.notes.size(), c.notes.size()) << c.text;
    for (size_t i = 0; i < c.notes.size(); ++i) {
      EXPECT_DOUBLE_EQ(l.notes[i].beat, c.notes[i].beat) << c.text << " #" << i;
      EXPECT_DOUBLE_EQ(l.notes[i].beats, c.notes[i].beats) << c.text << " #" << i;
      EXPECT_EQ(l.notes[i].key, c.notes[i].key) << c.text << " #" << i;
    }
    EXPECT_DOUBLE_EQ(l.end, c.end) << c.text;
    EXPECT_EQ(l.errors, c.errors) << c.text;
  }
  EXPECT_NEAR(KeyFrequency(69), 440.0f, 1e-3f);
  EXPECT_NEAR(KeyFrequency(60), 261.63f, 0.01f);
}

Score Probe() {
  Score s;
  s.name = "probe";
  s.bpm = 120;
  s.beats = 8;  // 4 s
  Part piano{Instrument::Piano, 1, -0.5f, ParseNotes("C4 E4 G4 C5 G4 E4 C4 G3:1").notes};
  Part pad{Instrument::Pad, 0.5f, 0.5f, ParseNotes("C3,G3,E4:8").notes};
  Part kick{Instrument::Kick, 1, 0, ParseNotes("x x x x x x x x").notes};
  s.parts = {piano, pad, kick};
  return s;
}

TEST(Sequencer, RendersAStereoLoopOfTheScoresLengthAtThePeakAsked) {
  AudioClipPtr clip = RenderScore(Probe(), 22050, 0.3f);
  EXPECT_EQ(clip->Name(), "probe");
  EXPECT_EQ(clip->Channels(), 2);
  EXPECT_EQ(clip->Frames(), 4 * 22050);
  EXPECT_NEAR(clip->Peak(), 0.3f, 1e-5f);
  for (float v : clip->Samples()) ASSERT_TRUE(std::isfinite(v));
  // The pan puts the piano left and the pad right: the channels differ.
  double diff = 0;
  for (int f = 0; f < clip->Frames(); f += 7) diff += std::fabs(clip->Sample(f, 0) - clip->Sample(f, 1));
  EXPECT_GT(diff, 1.0);
  // Deterministic.
  EXPECT_EQ(RenderScore(Probe(), 22050, 0.3f)->Samples(), clip->Samples());
}

TEST(Sequencer, TailsRingingPastTheEndFoldOntoTheStartSoTheLoopPointIsSmooth) {
  // One long pad chord that starts on the last beat: its release rings into the next loop.
  Score s;
  s.name = "tail";
  s.bpm = 60;
  s.beats = 4;
  s.parts = {{Instrument::Pad, 1, 0, ParseNotes("r:3 C4:1").notes}};
  AudioClipPtr clip = RenderScore(s, 8000, 0.5f);
  // Sound at the very start comes from the folded tail: the step across the loop point is no
  // bigger than a step inside the clip.
  float start = 0;
  for (int f = 0; f < 200; ++f) start = std::max(start, std::fabs(clip->Sample(f, 0)));
  EXPECT_GT(start, 0.01f);
  float maxStep = 0;
  for (int f = 1; f < clip->Frames(); ++f)
    maxStep = std::max(maxStep, std::fabs(clip->Sample(f, 0) - clip->Sample(f - 1, 0)));
  const float seam = std::fabs(clip->Sample(0, 0) - clip->Sample(clip->Frames() - 1, 0));
  EXPECT_LE(seam, maxStep * 1.01f);
}

}  // namespace
}  // namespace eng
