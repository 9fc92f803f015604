#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "shared/machine/platform.h"

namespace parade::testing {

// Where the pupil stops the running sign.
enum class Aim {
  kRightAtLeft,    // the right sign, at the first place
  kRightAtMiddle,  // the right sign, at the middle place
  kRightAtRight,   // the right sign, at the right-hand place
  kFirstWrong,     // the first wrong sign, at the first place
  // The right sign: another key at the first place, then the space bar at the next wait point,
  // which is the right-hand place (a read that finds a key starts the count of empty reads
  // anew, so the middle place's read passes without waiting).
  kAnotherKeyThenRight,
};

// What the pupil did in a turn, and the draws it foresaw.
struct TurnPlay {
  int passes = 0;      // passes run, the stopped one included
  int flush_keys = 0;  // spaces given while a later pass began
  int praise = 0;      // the praise drawn when the sign stopped is the right one, 1..3; else 0
};

// A pupil of game 4 who knows the random draws: the game starts its generator from the clock
// at start-up, so the same generator started from the same seconds gives the same draws in
// the order the game makes them. The pupil writes the script that plays the game that way.
class Pupil {
 public:
  // Start-up: the space bar, then the explanation or not (its shots "explanation" and
  // "demonstration"); then the shuffle.
  Pupil(const std::filesystem::path& root, double start_seconds, bool explanation);
  ~Pupil();

  // The letter of the sign asked in turn t (1..17).
  char Letter(int turn) const { return letters_[turn - 1]; }
  int RightSign(int turn) const { return letters_[turn - 1] - 96; }

  // The next turn: the space bar starts the run, the pupil stops it as aimed. With
  // space_at_pass_starts the pupil also presses the space bar at the start of every later
  // pass that shows a wrong sign (those keys are to be thrown away). Shots, when named:
  // meaning at the start prompt, run_shot + "-1".."-3" of the stopped pass's places that wait
  // for a key, up to the stop, feedback after the stop.
  TurnPlay PlayTurn(Aim aim, bool space_at_pass_starts = false, const std::string& meaning = "",
                    const std::string& run_shot = "", const std::string& feedback = "");
  void GoOn() { script_ += "key space\n"; }
  void Stop() { script_ += "key s\nkey j\n"; }
  // "S", then "n": the game goes on.
  void StopThenGoOn() { script_ += "key s\nkey n\n"; }
  void Add(const std::string& lines) { script_ += lines; }

  const std::string& script() const { return script_; }
  int turn() const { return turn_; }
  // All the waits of the game so far, in hundredths of a second.
  int waited() const { return waited_; }

 private:
  int Draw(int n);

  std::unique_ptr<Console> console_;
  std::unique_ptr<Platform> generator_;
  std::string letters_;
  std::string script_;
  int turn_ = 0;
  int waited_ = 0;
};

}  // namespace parade::testing
