// The steps of stall 3 as the frame runs them: start-up, the rounds and the end.
#include <string>
#include <utility>

#include "games/game3/game3.h"
#include "games/games.h"
#include "shared/input/input.h"
#include "shared/pupilfiles/pupilfiles.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade {

namespace game3 {
namespace {
constexpr int kGameNumber = 3;

// Looks up the text for the held reels, where fixed has one '0' or '1' per reel; the result is
// empty if no pattern matches.
std::string_view WrongPart(const std::string& fixed) {
  for (const auto& [pattern, part] : kWrongParts) {
    if (pattern == fixed) return part;
  }
  return {};
}

// The number of signs still to come after this round; with 12 signs, round 11 leaves 1 and takes
// the singular.
std::string Tail(int round) {
  const int n = kSignCount - round;
  if (n == 1) return "/ /Nog 1 bord.....";
  return "/ /Nog " + std::to_string(n) + " borden.....";
}

// Signs and meanings are swapped with the same j, so each meaning keeps the index of its own sign.
// Separate draws would make the question of a round ask for a different sign than its target.
void Shuffle(Platform& platform, State& state) {
  for (std::size_t i = 0; i < kSignCount; ++i) {
    const auto j = static_cast<std::size_t>(RandomDraw(platform, kSignCount) - 1);
    std::swap(state.Signs[i], state.Signs[j]);
    std::swap(state.Meanings[i], state.Meanings[j]);
  }
}

// Spins until the pupil fixes at least one reel.
void SpinAndFix(Platform& platform, State& state) {
  state.Reels = state.Signs.substr(0, kReelCount);
  for (int reel = 1; reel <= kReelCount; ++reel)
    ShowReel(platform, reel, state.Reels[static_cast<std::size_t>(reel - 1)]);
  for (;;) {
    EnterLocation(platform, 2);
    // Every spin counts as a turn, so a round in which the pupil twice holds nothing costs at
    // least three.
    ++state.Turns;
    ShowTurns(platform, kTurnCounter, state.Turns);
    StatusText(platform, "Stop de Jackpot met de Spatiebalk.....");
    SpinReels(platform, state);
    ChooseReels(platform, state);
    if (state.Fixed != "000") return;
    ++state.Spins;
  }
}

// Only the fixed reels are judged: each of them must show the sign looked for.
bool FixedReelsRight(const State& state) {
  // With "101" only reels 1 and 3 are compared with the target; a matching reel left loose does
  // not count against the pupil. "000" would pass as right, so call this only after SpinAndFix,
  // which returns once a reel is held.
  for (std::size_t k = 0; k < kReelCount; ++k) {
    if (state.Fixed[k] == '1' && state.Reels[k] != state.Target) return false;
  }
  return true;
}

// A game started without a pupil keeps its result and its answers in the files of pupil 35,
// the one after the last of the register.
std::string ResultPupil(const std::string& pupil_number_text) {
  if (pupil_number_text.empty() || pupil_number_text[0] == '\0' || pupil_number_text[0] == ' ')
    return "35";
  return pupil_number_text;
}

// The steps share state_: StartUp fills the signs and meanings in table order, the explanation
// reads them, and SetUpPlay shuffles them and resets the counts before the first round.
class Game final : public Stall {
 public:
  Game() : Stall({.module_name = "JeMoet", .end_location = 6}) {}

  void StartUp(Platform& platform) override {
    // Done before any answer is logged, so that the answers go under the same pupil number from
    // the first round on.
    program.pupil.pupil_number_text = ResultPupil(program.pupil.pupil_number_text);
    ShowSheet(platform, kSheet);
    ClearAssemblyStrip(platform);
    state_.Signs = "abcdefghijkl";
    for (std::size_t i = 0; i < kSignCount; ++i)
      state_.Meanings[i] = std::string(kSigns[i].meaning);
  }

  // Before the shuffle, so the demonstration always plays on the table order.
  void ExplanationPages(Platform& platform) override { game3::ExplanationPages(platform, state_); }

  void SetUpPlay(Platform& platform) override {
    Shuffle(platform, state_);
    // The count comes after 17 + 25 + 16 = 58 characters, the same place as in the title of game
    // 2.
    ShowTitle(platform, "Je moet hier....." + std::string(25, ' ') + "Aantal beurten: 0");
    ClearMain(platform);
    DrawJackpot(platform);
    // Round and Turns start at 0 because PlayTurn and SpinAndFix raise them before use.
    state_.Round = 0;
    state_.Turns = 0;
    state_.Correct = 0;
    state_.Wrong = 0;
  }

  bool GameOver() const override { return state_.Round >= kSignCount; }

  // One round.
  TurnEnd PlayTurn(Platform& platform) override {
    EnterLocation(platform, 1);
    ++state_.Round;
    platform.Fill(323, 189, 595, 304, kDarkGrey);
    ShowQuestion(platform, state_);
    for (int reel = 1; reel <= kReelCount; ++reel) ReelFrame(platform, reel, kYellow);
    state_.Spins = 0;
    state_.Fixed = "000";
    // Must follow the raising of Round: round 1 takes index 0 of the shuffled signs.
    state_.Target = state_.Signs[static_cast<std::size_t>(state_.Round - 1)];
    StatusText(platform, "Start de Jackpot met de Spatiebalk.....");
    WaitKeyFrom(platform, " ");

    SpinAndFix(platform, state_);
    StatusText(platform, "We gaan kijken of je gelijk hebt.....");
    RevealReels(platform, state_);
    JudgeRound(platform, state_);
    // JudgeRound leaves the reels, marks and target alone, so the log uses the same verdict as the
    // counts. Logging comes before the stop question, so a round is kept even if the pupil then
    // stops.
    LogAnswer(platform, program.pupil, kGameNumber, SignOf(state_.Target).at.code,
              FixedReelsRight(state_));

    if (StopQuestion(platform) == TurnEnd::kStop) return TurnEnd::kStop;
    platform.Fill(20, 50, 290, 320, kDarkGrey);
    return TurnEnd::kGoOn;
  }

  GameResult EndOfGame(Platform& platform) override {
    // Each judged round adds one to either Correct or Wrong, so stopping after the last round
    // still counts as finished.
    const bool finished = state_.Correct + state_.Wrong == kSignCount;
    ShowEndBox(platform, finished,
               "Je had " + std::to_string(state_.Turns) + " beurten nodig...../", state_.Correct,
               state_.Wrong);
    return {.game_number = kGameNumber,
            .counts = {state_.Turns, state_.Correct, state_.Wrong},
            .finished = finished};
  }

 private:
  State state_;
};
}  // namespace

// Expects the reels to be held already, and uses Round to tell how many signs remain.
void JudgeRound(Platform& platform, State& state) {
  EnterLocation(platform, 3);
  ClearStatus(platform);
  if (!FixedReelsRight(state)) {
    EnterLocation(platform, 4);
    ++state.Wrong;
    TextBox(
        platform, 20, 50, 4, 1,
        "Het is niet goed. Wel/goed " + std::string(WrongPart(state.Fixed)) + Tail(state.Round));
  } else {
    EnterLocation(platform, 5);
    ++state.Correct;
    TextBox(platform, 50, 50, 3, 1, DrawPraise(platform) + Tail(state.Round));
  }
}
}  // namespace game3

void RunGame3(Platform& platform, std::span<char* const> /*arguments*/) {
  game3::Game game;
  RunStall(platform, game);
}

}  // namespace parade
