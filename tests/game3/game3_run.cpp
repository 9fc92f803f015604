/*
 * Foresees what the reels show and writes the key scripts that play a round. Shuffle yields the
 * order of the signs, a Spin built on it replays the draws made while the pupil waits, and
 * ReelLetter reads a screen back into the same letters for comparison. A Spin needs the number of
 * draws already taken, or its generator starts at the wrong place in the sequence.
 */
#include "tests/game3/game3_run.h"

#include <utility>

#include "tests/support/screen_facts.h"

namespace parade::testing {

std::string Draws::Shuffle() {
  std::string signs = "abcdefghijkl";
  // Each position takes one draw even when a sign swaps with itself, so a shuffle adds 12 to
  // taken().
  for (std::size_t i = 0; i < signs.size(); ++i)
    std::swap(signs[i], signs[static_cast<std::size_t>(Next(12) - 1)]);
  return signs;
}

Spin::Spin(const std::string& order, std::string reels, int draws_taken)
    : order_(order), reels_(std::move(reels)) {
  for (int i = 0; i < draws_taken; ++i) generator_.Rnd();
}

void Spin::Idle() {
  if (phase_ == 4) {
    // Step 12 wraps round to 1, since 12 % 12 + 1 = 1.
    step_ = step_ % 12 + 1;
    phase_ = 0;
    return;
  }
  ++phase_;
  if (phase_ < 2) return;
  const int reel = phase_ - 1;
  ++draws_;
  // The draw is counted above even when the reel stays put.
  if (generator_.Draw(2) != 2) return;
  // With the order "abcdefghijkl", step 1 offers a, l, g to reels 1, 2, 3 and step 7 offers g, f,
  // a.
  const std::string rot = order_.substr(6) + order_.substr(0, 6);
  const int h = step_;
  const char letters[] = {order_[static_cast<std::size_t>(h - 1)],
                          order_[static_cast<std::size_t>(12 - h)],
                          rot[static_cast<std::size_t>(h - 1)]};
  reels_[static_cast<std::size_t>(reel - 1)] = letters[reel - 1];
}

void Spin::OtherKey() {
  // After a key the next read is no wait point: at the throwing away, the read after it; else
  // the pass starts again at its first step, whose read that throws keys away goes by.
  if (phase_ != 0) step_ = 1;
  phase_ = 1;
}

const Point kSignPoints[12] = {{290, 5},  {99, 5},   {3, 5},    {386, 5},  {194, 5}, {3, 77},
                               {194, 77}, {386, 77}, {290, 77}, {481, 77}, {481, 5}, {99, 77}};

char ReelLetter(const ScreenImage& screen, int reel) {
  for (int i = 0; i < 12; ++i) {
    const auto [x, y] = kSignPoints[i];
    if (ShowsPicture(screen, 13, x, y, x + 84, y + 71, 91 * reel + 234, 111))
      return static_cast<char>('a' + i);
  }
  return '?';
}

std::string Round(std::initializer_list<std::string> spins) {
  std::string script = "key space\n";
  for (const std::string& fixes : spins) {
    script += "key space\n";
    for (const char reel : fixes) script += std::string("key ") + reel + "\n";
    script += "key space\n";
  }
  return script;
}

std::string Reel(int reel) {
  return std::to_string(reel);
}

}  // namespace parade::testing
