/*
 * Foresees the random draws of game 4 with a second generator started from the same seconds, and
 * writes the script that plays the game by them. The constructor spends the draws of the start-up
 * and the shuffle, and PlayTurn those of one turn, so turns have to be requested in playing order.
 * Both append to one script and one total of waits. PlayTurn gathers wait points in a list, which
 * ScriptOf turns into lines.
 */
#include "tests/game4/pupil.h"

#include <utility>
#include <vector>

#include "shared/host/native/native_launcher.h"

namespace parade::testing {

namespace {
// What the pupil does at one wait point of the run.
struct WaitPointAction {
  std::string shot;
  std::string key;  // "" lets the wait point go by
};

// Joins neighbouring points without shot or key into one line: two empty points, then a space,
// give "idle 2" and "key space". A point with only a shot still counts as idle after its shot.
// Idle points at the end are dropped, so a list should end with a key.
std::string ScriptOf(const std::vector<WaitPointAction>& actions) {
  std::string script;
  int idle = 0;
  for (const WaitPointAction& action : actions) {
    if (!action.shot.empty() || !action.key.empty()) {
      if (idle > 0) script += "idle " + std::to_string(idle) + "\n";
      idle = 0;
    }
    if (!action.shot.empty()) script += "shot @/" + action.shot + "\n";
    if (action.key.empty()) {
      ++idle;
    } else {
      script += "key " + action.key + "\n";
    }
  }
  return script;
}
}  // namespace

Pupil::Pupil(const std::filesystem::path& root, double start_seconds, bool explanation) {
  console_ = Console::CreateInProcess(ConsoleOptions{});
  generator_ = std::make_unique<Platform>(*console_, NativeHost(root, root, Settings{}), "pupil");
  generator_->Randomize(start_seconds);
  script_ = "key space\n";
  if (explanation) {
    // The demonstration: sign 1 waits at three places, sign 3 at two, then the 4 seconds.
    script_ += "key j\nshot @/explanation\nkey space\nshot @/demonstration\nkey space\n";
    // These draws of 0..49 also bring the generator to where the shuffle begins.
    for (int place = 0; place < 5; ++place) waited_ += Draw(50) - 1;
    waited_ += 400;
  } else {
    script_ += "key n\n";
  }
  letters_ = "abcdefghijklmnopq";
  // The partner comes from the first 12 places only. Swapping keeps the letters a permutation, so
  // no sign is asked twice.
  for (int i = 1; i <= 17; ++i) std::swap(letters_[i - 1], letters_[Draw(12) - 1]);
}

Pupil::~Pupil() = default;

int Pupil::Draw(int n) {
  return static_cast<int>(generator_->Rnd() * n) + 1;
}

TurnPlay Pupil::PlayTurn(Aim aim, bool space_at_pass_starts, const std::string& meaning,
                         const std::string& run_shot, const std::string& feedback) {
  ++turn_;
  if (!meaning.empty()) script_ += "shot @/" + meaning + "\n";
  script_ += "key space\n";

  TurnPlay play;
  const int right_sign = RightSign(turn_);
  std::vector<WaitPointAction> actions;
  for (;;) {
    ++play.passes;
    // Every pass after the first begins with a read of the empty keyboard: a wait point.
    const std::size_t pass_start = actions.size();
    if (play.passes > 1) actions.push_back({});
    int sign = right_sign;
    // One draw in four shows the right sign; otherwise signs are drawn until a wrong one comes,
    // and rejected draws count too.
    if (Draw(4) != 1) {
      while (sign == right_sign) sign = Draw(17);
    }
    if (play.passes > 1 && space_at_pass_starts && sign != right_sign) {
      actions[pass_start].key = "space";
      ++play.flush_keys;
    }
    const bool right = sign == right_sign;
    int stop_place = -1;
    if (aim == Aim::kFirstWrong && !right) stop_place = 0;
    if (aim != Aim::kFirstWrong && right) {
      // The first three aims have the values 0..2, which are the place indexes.
      stop_place = aim == Aim::kAnotherKeyThenRight ? 2 : static_cast<int>(aim);
    }
    std::vector<WaitPointAction> places;
    for (int k = 0; k < 3; ++k) {
      // Drawn before the skip below: the middle place spends its draw even without a wait point.
      waited_ += Draw(50) - 1;
      if (aim == Aim::kAnotherKeyThenRight && stop_place >= 0 && k == 1) continue;
      places.push_back({});
      if (!run_shot.empty()) places.back().shot = run_shot + "-" + std::to_string(k + 1);
      if (aim == Aim::kAnotherKeyThenRight && stop_place >= 0 && k == 0) places.back().key = "x";
      if (k == stop_place) {
        places.back().key = "space";
        break;
      }
    }
    if (stop_place < 0) {
      for (WaitPointAction& place : places) place.shot.clear();
    }
    actions.insert(actions.end(), places.begin(), places.end());
    if (stop_place >= 0) {
      // Drawn for a right stop only; an extra draw would shift all later turns.
      if (right) play.praise = Draw(3);
      break;
    }
  }
  script_ += ScriptOf(actions);
  if (!feedback.empty()) script_ += "shot @/" + feedback + "\n";
  return play;
}

}  // namespace parade::testing
