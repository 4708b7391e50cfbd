/*
 * Composes the game's songs as scores and turns them into the clips of the menu and sandbox
 * collections. Each song function fills parts from note text and pattern helpers, with every note
 * placed at an absolute beat, so parts line up without knowing of each other. One chord list per
 * song, an entry per bar, drives the pads, bass and broken chords, so changing a chord moves them
 * together, while the melodies are written out separately. The finished scores pass by position
 * from HerniSkore to HerniHudba, which renders them on its first call.
 */
#include "content/HudbaSkladby.h"

#include <string>

namespace tabletop::content {

namespace {

using eng::Instrument;
using eng::Note;
using eng::Part;

// The notes of a text that starts at bar `bar` (bars of `takt` beats).
std::vector<Note> Od(int bar, double takt, const std::string& text, float velocity = 1) {
  // The bar number becomes an absolute start beat: bar 8 of a 4-beat song starts at 8 * 4 = 32.
  return eng::ParseNotes(text, bar * takt, 1, velocity).notes;
}

// A pattern of one bar, played in `count` bars from bar `from`.
std::vector<Note> Opakuj(const std::string& vzor, double takt, int from, int count, float velocity = 1) {
  std::vector<Note> out;
  for (int i = 0; i < count; ++i) {
    // Parsed anew for each bar, so the notes carry that bar's own start beat. The repeats are one
    // bar apart whatever the text's length, so a pattern longer than a bar would overlap its next
    // repeat.
    std::vector<Note> n = Od(from + i, takt, vzor, velocity);
    out.insert(out.end(), n.begin(), n.end());
  }
  return out;
}

void Pridej(std::vector<Note>& to, const std::vector<Note>& from) { to.insert(to.end(), from.begin(), from.end()); }

// A chord cycle (one chord per bar, as "C4,E4,G4"), repeated over `bars` bars from bar 0.
std::vector<std::string> Cyklus(const std::vector<std::string>& akordy, int bars) {
  std::vector<std::string> out;
  // The remainder wraps round the cycle: with four chords, bar 5 gets chord 1. The cycle must not
  // be empty, or this would divide by zero.
  for (int i = 0; i < bars; ++i) out.push_back(akordy[static_cast<size_t>(i) % akordy.size()]);
  return out;
}

// The keys of a chord's tones. Basa takes the first one as the lowest and Arpeggio rises from it,
// so chords are written from the lowest tone up.
std::vector<int> Tony(const std::string& akord) {
  std::vector<int> keys;
  for (const Note& n : eng::ParseNotes(akord).notes) keys.push_back(n.key);
  return keys;
}

// Held chords, one per bar.
Part Plocha(const std::vector<std::string>& takty, double takt, float gain) {
  Part p{Instrument::Pad, gain, 0.2f, {}};
  // The bar's length is appended as the chord's duration, so it sounds until the next chord:
  // "C4,E4,G4" becomes "C4,E4,G4:4.000000" in a 4-beat bar.
  for (size_t i = 0; i < takty.size(); ++i)
    Pridej(p.notes, Od(static_cast<int>(i), takt, takty[i] + ":" + std::to_string(takt)));
  return p;
}

// A bass line: per bar, the chord's lowest tone two octaves down, through a rhythm of
// (semitones above the root, beats) steps; a negative step is a rest.
Part Basa(const std::vector<std::string>& takty, double takt, const std::vector<std::pair<int, double>>& rytmus,
          float gain, int from = 0, int to = -1) {
  Part p{Instrument::Bass, gain, 0, {}};
  // A negative end means up to the last bar. An explicit end is exclusive and must not exceed the
  // number of chords.
  if (to < 0) to = static_cast<int>(takty.size());
  for (int i = from; i < to; ++i) {
    const int koren = Tony(takty[static_cast<size_t>(i)])[0] - 24;
    // Each bar restarts from its own first beat, so a rhythm that doesn't add up to `takt` can't
    // shift later bars, but it would leave a gap or run into the next bar.
    double beat = i * takt;
    for (auto [o, d] : rytmus) {
      // A note sounds for 90% of its step, which separates repeated tones: a 2-beat step sounds
      // for 1.8 beats. Time still advances by the whole step, for rests too.
      if (o >= 0) p.notes.push_back({beat, d * 0.9, koren + o, 1});
      beat += d;
    }
  }
  return p;
}

// Broken chords: the chord's tones an octave up, rising and falling, in steps of `krok` beats.
Part Arpeggio(const std::vector<std::string>& takty, double takt, double krok, Instrument nastroj, float gain, int from,
              int to, float pan = -0.3f) {
  Part p{nastroj, gain, pan, {}};
  for (int i = from; i < to; ++i) {
    std::vector<int> t = Tony(takty[static_cast<size_t>(i)]);
    // For a triad a, b, c the row becomes a, b, c, a+12, c, b. The lowest tone isn't repeated at
    // the end, since wrapping round to the start plays it next.
    std::vector<int> rada = t;
    rada.push_back(t[0] + 12);
    for (size_t k = t.size() - 1; k >= 1; --k) rada.push_back(t[k]);
    // Rounded down, so `krok` should divide the bar evenly. A 4-beat bar in steps of 0.5 has 8
    // notes: the six of a triad's row, then its first two again. In steps of 1 it has 4 and only
    // rises.
    const int kroku = static_cast<int>(takt / krok);
    // Every bar starts the row again from its chord's first tone, and every other note is softer,
    // which gives a light accent on the even steps.
    for (int k = 0; k < kroku; ++k)
      p.notes.push_back(
          {i * takt + k * krok, krok, rada[static_cast<size_t>(k) % rada.size()] + 12, k % 2 == 0 ? 1.0f : 0.75f});
  }
  return p;
}

// A percussion part from a one-bar pattern. Unlike Arpeggio, which takes an exclusive end bar,
// this takes a number of bars: 4, 20 here means bars 4 to 23.
Part Bici(Instrument nastroj, const std::string& vzor, double takt, int from, int count, float gain, float pan = 0) {
  return Part{nastroj, gain, pan, Opakuj(vzor, takt, from, count)};
}

// ---- Menu 1: "Garage Morning", 96 bpm, C major, 16 bars --------------------------------------
eng::Score GarazRano() {
  const double takt = 4;
  const auto takty = Cyklus({"C4,E4,G4", "A3,C4,E4", "F3,A3,C4", "G3,B3,D4"}, 16);
  // Both phrases are four bars long, so a, b, a, b fills the 16 bars. A phrase of another length
  // would put the melody out of step with the chords.
  const std::string a = "E5:1 D5:0.5 C5:0.5 D5:1 E5:1 | C5:2 A4:2 | A4:1 C5:1 F5:1 E5:1 | D5:3 r:1";
  const std::string b = "E5:0.5 F5:0.5 G5:1 E5:1 C5:1 | A4:1 C5:1 E5:2 | F5:1 E5:1 D5:1 C5:1 | D5:2 B4:1 G4:1";
  // The length is given in beats: 16 bars of 4 are 64 beats, which last 40 seconds at 96 bpm.
  eng::Score s{"Garage Morning", 96, 16 * takt, {}};
  Part melodie{Instrument::Piano, 0.8f, -0.15f, {}};
  Pridej(melodie.notes, Od(0, takt, a + " | " + b + " | " + a + " | " + b));
  s.parts.push_back(melodie);
  s.parts.push_back(Plocha(takty, takt, 0.3f));
  s.parts.push_back(Basa(takty, takt, {{0, 2}, {7, 2}}, 0.55f));
  // The song builds up in layers: hi-hat and kick join at bar 4, these bells at bar 8.
  s.parts.push_back(Arpeggio(takty, takt, 1, Instrument::Bell, 0.18f, 8, 16, 0.4f));
  s.parts.push_back(
      Bici(Instrument::HiHat, "r:0.5 x:0.5 r:0.5 x:0.5 r:0.5 x:0.5 r:0.5 x:0.5", takt, 4, 12, 0.2f, 0.3f));
  s.parts.push_back(Bici(Instrument::Kick, "x:2 x:2", takt, 4, 12, 0.35f));
  return s;
}

// ---- Menu 2: "Paper Towns", 84 bpm, F major, a waltz of 24 bars ------------------------------
eng::Score PapiroveMesto() {
  const double takt = 3;
  const auto takty = Cyklus({"F4,A4,C5", "D4,F4,A4", "Bb3,D4,F4", "C4,E4,G4"}, 24);
  const std::string a =
      "C5:2 A4:1 | D5:2 F5:1 | D5:1.5 C5:0.5 Bb4:1 | C5:3 | A4:1 C5:1 F5:1 | F5:2 E5:1 | D5:1 F5:1 D5:1 | C5:3";
  const std::string b =
      "A5:2 G5:1 | F5:2 A5:1 | G5:1 F5:1 D5:1 | E5:3 | F5:1 E5:1 C5:1 | D5:2 A4:1 | Bb4:1 D5:1 G5:1 | E5:3";
  eng::Score s{"Paper Towns", 84, 24 * takt, {}};
  Part melodie{Instrument::Bell, 0.7f, 0.1f, {}};
  // The phrases have eight bars each here, so a, b, a fills the 24 bars.
  Pridej(melodie.notes, Od(0, takt, a + " | " + b + " | " + a));
  s.parts.push_back(melodie);
  // Oom-pah-pah: the root on the first beat, the chord on the other two.
  s.parts.push_back(Basa(takty, takt, {{0, 1}, {-1, 2}}, 0.6f));
  Part doprovod{Instrument::Piano, 0.35f, -0.25f, {}};
  for (size_t i = 0; i < takty.size(); ++i)
    Pridej(doprovod.notes, Od(static_cast<int>(i), takt, "r:1 " + takty[i] + ":1 " + takty[i] + ":1", 0.8f));
  s.parts.push_back(doprovod);
  s.parts.push_back(Plocha(takty, takt, 0.15f));
  return s;
}

// ---- Sandbox 1: "Cardboard Circuit", 132 bpm, G major, 24 bars -------------------------------
eng::Score KartonovyOkruh() {
  const double takt = 4;
  const auto takty = Cyklus({"G3,B3,D4", "E3,G3,B3", "C4,E4,G4", "D4,F#4,A4"}, 24);
  const std::string tema =
      "B4:1 D5:1 G5:1.5 F#5:0.5 | E5:1 D5:1 B4:2 | C5:1 E5:1 G5:1 E5:1 | D5:2 A4:2 | "
      "B4:0.5 C5:0.5 D5:1 G5:1 B5:1 | A5:1 G5:1 E5:2 | E5:1 G5:1 C5:1 E5:1 | F#5:2 D5:2";
  eng::Score s{"Cardboard Circuit", 132, 24 * takt, {}};
  // The eight-bar theme enters at bar 8 and plays twice, up to bar 23. The piano's broken chords
  // fill the eight bars before it, and the bells join for its second round.
  s.parts.push_back(Part{Instrument::Lead, 0.55f, 0.1f, Od(8, takt, tema + " | " + tema)});
  s.parts.push_back(Arpeggio(takty, takt, 0.5, Instrument::Piano, 0.4f, 0, 8));
  s.parts.push_back(Arpeggio(takty, takt, 1, Instrument::Bell, 0.15f, 16, 24, 0.5f));
  s.parts.push_back(Plocha(takty, takt, 0.22f));
  s.parts.push_back(
      Basa(takty, takt, {{0, 0.5}, {0, 0.5}, {12, 0.5}, {0, 0.5}, {0, 0.5}, {0, 0.5}, {12, 0.5}, {7, 0.5}}, 0.6f));
  s.parts.push_back(Bici(Instrument::Kick, "x x x x", takt, 0, 24, 0.7f));
  s.parts.push_back(Bici(Instrument::Snare, "r x r x", takt, 4, 20, 0.4f, -0.1f));
  s.parts.push_back(Bici(Instrument::HiHat, "x:0.5 x x x x x x x", takt, 0, 24, 0.25f, 0.3f));
  return s;
}

// ---- Sandbox 2: "Tiny Turbo", 124 bpm, A minor, 20 bars --------------------------------------
eng::Score MalyTurbo() {
  const double takt = 4;
  const auto takty = Cyklus({"A3,C4,E4", "F3,A3,C4", "C4,E4,G4", "G3,B3,D4"}, 20);
  const std::string a =
      "A4:0.5 C5:0.5 E5:1 D5:0.5 C5:0.5 A4:1 | F4:1 A4:1 C5:1.5 A4:0.5 | E5:1 G5:1 E5:0.5 D5:0.5 C5:1 | D5:2 B4:1 G4:1";
  const std::string b =
      "E5:0.5 E5:0.5 A5:1 G5:0.5 E5:0.5 C5:1 | F5:1 E5:0.5 C5:0.5 A4:2 | G4:0.5 C5:0.5 E5:1 G5:1 E5:1 | D5:1.5 C5:0.5 "
      "B4:2";
  eng::Score s{"Tiny Turbo", 124, 20 * takt, {}};
  s.parts.push_back(Part{Instrument::Lead, 0.55f, -0.1f, Od(4, takt, a + " | " + b + " | " + a + " | " + b)});
  // The melody's second time round gets a bell an octave above it.
  Part zvonek{Instrument::Bell, 0.12f, 0.45f, {}};
  // The melody starts at bar 4 and one round of a and b takes eight bars, so the second round
  // starts at bar 12. If the melody's start moves, this bar must move with it. Each note is a
  // copy, so raising its key leaves the melody alone.
  for (Note n : Od(12, takt, a + " | " + b)) {
    n.key += 12;
    zvonek.notes.push_back(n);
  }
  s.parts.push_back(zvonek);
  s.parts.push_back(Plocha(takty, takt, 0.25f));
  s.parts.push_back(Basa(takty, takt, {{0, 0.75}, {0, 0.25}, {-1, 0.5}, {0, 0.5}, {7, 1}, {0, 1}}, 0.65f));
  s.parts.push_back(Bici(Instrument::Kick, "x:1.5 x:0.5 x:1 r:1", takt, 0, 20, 0.7f));
  s.parts.push_back(Bici(Instrument::Snare, "r:1 x:1 r:1 x:1", takt, 0, 20, 0.4f, -0.1f));
  s.parts.push_back(
      Bici(Instrument::HiHat, "r:0.5 x:0.5 r:0.5 x:0.5 r:0.5 x:0.5 r:0.5 x:0.5", takt, 0, 20, 0.3f, 0.3f));
  return s;
}

// ---- Sandbox 3: "Along the Rim", 140 bpm, D major, 24 bars -----------------------------------
eng::Score PoOkraji() {
  const double takt = 4;
  const auto takty = Cyklus({"D4,F#4,A4", "B3,D4,F#4", "G3,B3,D4", "A3,C#4,E4"}, 24);
  const std::string tema =
      "F#5:1 A5:1 F#5:0.5 E5:0.5 D5:1 | B4:1 D5:1 F#5:2 | G5:1 F#5:0.5 E5:0.5 D5:1 B4:1 | C#5:1 E5:1 A4:2 | "
      "D5:0.5 E5:0.5 F#5:1 A5:1 D6:1 | B5:1 A5:0.5 F#5:0.5 D5:2 | E5:1 G5:1 B5:1 G5:1 | A5:2 C#5:1 E5:1";
  eng::Score s{"Along the Rim", 140, 24 * takt, {}};
  // Three sections of eight bars: the theme on the piano, the same theme on the lead from bar 8,
  // then broken chords without a melody from bar 16.
  s.parts.push_back(Part{Instrument::Piano, 0.7f, -0.1f, Od(0, takt, tema)});
  s.parts.push_back(Part{Instrument::Lead, 0.5f, 0.1f, Od(8, takt, tema)});
  s.parts.push_back(Arpeggio(takty, takt, 0.5, Instrument::Piano, 0.4f, 16, 24));
  s.parts.push_back(Plocha(takty, takt, 0.2f));
  s.parts.push_back(
      Basa(takty, takt, {{0, 0.5}, {0, 0.5}, {0, 0.5}, {0, 0.5}, {0, 0.5}, {0, 0.5}, {7, 0.5}, {5, 0.5}}, 0.6f));
  s.parts.push_back(Bici(Instrument::Kick, "x:2 x:1.5 x:0.5", takt, 0, 24, 0.7f));
  s.parts.push_back(Bici(Instrument::Snare, "r:1 x:1 r:1 x:1", takt, 0, 24, 0.45f, -0.1f));
  s.parts.push_back(Bici(Instrument::HiHat, "x:0.5 x x x x x x x", takt, 0, 24, 0.25f, 0.3f));
  return s;
}

}  // namespace

// The order matters: HerniHudba picks the clips by their index in this list, so a score inserted
// in the middle shifts those after it into other places.
std::vector<eng::Score> HerniSkore() {
  return {GarazRano(), PapiroveMesto(), KartonovyOkruh(), MalyTurbo(), PoOkraji()};
}

const std::vector<HudbaManager::KolekceSkladeb>& HerniHudba() {
  // A local static is initialised once, on the first call, so that call bears the cost of
  // rendering all the songs. Later calls return the same collections, and the reference stays
  // valid until the program's static objects are destroyed.
  static const std::vector<HudbaManager::KolekceSkladeb> hudba = [] {
    std::vector<eng::AudioClipPtr> klipy;
    for (const eng::Score& s : HerniSkore()) klipy.push_back(eng::RenderScore(s));
    // Clips 0 and 1 are the menu's songs, 2 to 4 the sandbox's. A score added to HerniSkore is
    // rendered but belongs to no collection until its index is listed here.
    return std::vector<HudbaManager::KolekceSkladeb>{{kKolekceMenu, {klipy[0], klipy[1]}},
                                                     {kKolekceSandbox, {klipy[2], klipy[3], klipy[4]}}};
  }();
  return hudba;
}

}  // namespace tabletop::content
