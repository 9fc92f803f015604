#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "shared/machine/platform.h"
#include "shared/machine/screen_image.h"
#include "tests/support/predicted_draws.h"
#include "tests/support/program_run.h"

namespace parade::testing {

// WDSPEL3 under the harness, its screens held against the golden images of tests/game3.
class Game3Run : public ProgramRun {
 protected:
  Game3Run() : ProgramRun(PARADE_GOLDEN_DIR) {}
};

// The random draws of a game started at 10:00:00.
class Draws : public PredictedDraws {
 public:
  int Next(int n) {
    ++taken_;
    return Draw(n);
  }
  // Passes over draws the game made elsewhere (a spin's, see Spin).
  void Skip(int n) {
    for (int i = 0; i < n; ++i) Next(2);
  }
  int taken() const { return taken_; }
  // The order of the signs after the game's shuffle: swap i with a random j, i = 1..12.
  std::string Shuffle();

 private:
  int taken_ = 0;
};

// A spin of the reels as the game runs it while the pupil waits, foreseen from its draws. In
// each step h = 1..12 of a pass the spin reads the keyboard empty (throwing away any key that
// came), reads it once more, and then for reels 1, 2, 3 in turn draws whether the reel moves on
// (to letter h of the order, letter 13 - h, and letter h + 6 counted round) and reads the
// keyboard again. Every read that finds no key for the second time in a row or more is a wait
// point. The space bar at a wait point stops the reels as they stand; another key starts the
// pass again; the first read after a key is no wait point.
class Spin {
 public:
  // A spin over the order with the reels showing these letters, after the game's first
  // `draws_taken` draws; it stands at its first wait point.
  Spin(const std::string& order, std::string reels, int draws_taken);
  // The letters the reels show at this wait point.
  const std::string& reels() const { return reels_; }
  // Whether this wait point is the read that throws keys away.
  bool ThrowsKeysAway() const { return phase_ == 0; }
  // The pupil lets this wait point go by: the spin goes on to its next one.
  void Idle();
  // The pupil presses a key other than the space bar here.
  void OtherKey();
  // The draws the spin has made so far.
  int draws() const { return draws_; }

 private:
  std::string order_;
  std::string reels_;
  PredictedDraws generator_;
  int step_ = 1;   // h
  int phase_ = 1;  // 0 the read that throws keys away, 1 the next, 2..4 after reel 1..3
  int draws_ = 0;
};

// The top-left corner of each sign's image on picture 13, letters "a".."l"; a reel shows the
// image, 85 x 72 pixels, at (91 k + 234, 111).
struct Point {
  int x, y;
};
extern const Point kSignPoints[12];
// The letter a reel (1..3) of the shot shows, '?' when none.
char ReelLetter(const ScreenImage& screen, int reel);

// The result record of a game played on 27 March 1995 in no time on the virtual clock.
inline std::string Record(int turns, int right, int wrong, char finished) {
  return ResultBytes(3, 27, 95, 0, 0, 3, turns, right, wrong, finished);
}

// Keys of a pupil. The start: the space bar, then "n" to the explanation.
inline const std::string kStart = "key space\nkey n\n";
inline const std::string kGoOn = "key space\n";
inline const std::string kStop = "key s\nkey j\n";
// One round: the space bar starts the machine; for each spin the space bar stops it, the
// reels of the text are fixed and the space bar confirms ("" spins again).
std::string Round(std::initializer_list<std::string> spins);
// A reel number as a key text.
std::string Reel(int reel);

}  // namespace parade::testing
