// The steps of stall 7 as the frame runs them: start-up, at most ten turns and the end.
#include <string>

#include "games/game7/game7.h"
#include "games/games.h"
#include "shared/input/input.h"
#include "shared/pupilfiles/pupilfiles.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade {

namespace game7 {
namespace {
constexpr int kGameNumber = 7;

// MoveUpperSign and MoveLowerSign: the cursor follows the arrow, the pole shows its sign.
void MoveSign(Platform& platform, const std::string& key, int& sign, PolePlace place) {
  SubId sub(platform, place == PolePlace::kUpper ? 903 : 904);
  const int moved = MovedSign(key, sign);
  // Right on sign 12 and left on sign 1 leave the cursor where it is, so there is nothing to
  // redraw.
  if (moved == sign) return;
  // The old frame has to go while sign still holds the old number, since FrameSign works out the
  // place from it.
  FrameSign(platform, sign, kDarkGrey);
  sign = moved;
  PutOnPole(platform, sign, place);
  FrameSign(platform, sign, kYellow);
}

// Starts at a random sign and lets the arrows change state.Upper directly, so the sign under the
// cursor at the space bar is the choice.
void ChooseUpper(Platform& platform, State& state) {
  state.Upper = RandomDraw(platform, kPoleSigns);
  state.Lower = 0;
  for (;;) {
    PutOnPole(platform, state.Upper, PolePlace::kUpper);
    FrameSign(platform, state.Upper, kYellow);
    const std::string key = WaitKeyFrom(platform, kSpaceAndArrowKeys);
    if (key == " ") break;
    MoveSign(platform, key, state.Upper, PolePlace::kUpper);
  }
  FrameSign(platform, state.Upper, kDarkGrey);
}

// Works like ChooseUpper, but the space bar counts only on a sign other than the upper one; the
// random start may be that very sign.
void ChooseLower(Platform& platform, State& state) {
  state.Lower = RandomDraw(platform, kPoleSigns);
  for (;;) {
    FrameSign(platform, state.Lower, kYellow);
    PutOnPole(platform, state.Lower, PolePlace::kLower);
    const std::string key = WaitKeyFrom(platform, kSpaceAndArrowKeys);
    if (key != " ") {
      MoveSign(platform, key, state.Lower, PolePlace::kLower);
      continue;
    }
    if (state.Lower != state.Upper) break;
    platform.Beep();  // one sign cannot stand on the pole twice
    // The next pass frames the sign in yellow again, so the cursor stays put and the pupil can
    // move on.
    FrameSign(platform, state.Lower, kDarkGrey);
  }
  FrameSign(platform, state.Lower, kDarkGrey);
}

std::string Combination(int first, int second) {
  // The stars keep neighbouring pairs apart: without them ABBA followed by CDDC would also contain
  // AC.
  return {'*', SignLetter(first), SignLetter(second), '*'};
}

// False when the pupil had this combination before, in either order: the turn is used up.
bool JudgeCombination(Platform& platform, const GameProgram& program, State& state) {
  EnterLocation(platform, 3);
  if (state.HadCombos.find(Combination(state.Upper, state.Lower)) != std::string::npos) {
    platform.Beep();
    StatusText(platform, "Deze kombinatie heb je al gehad  Verder met de Spatiebalk");
    WaitKeyFrom(platform, " ");
    return false;
  }
  // For letters A and B this adds *AB*BA*. Both orders share the middle star, so a later search
  // for *AB* or *BA* succeeds.
  state.HadCombos += Combination(state.Upper, state.Lower) + SignLetter(state.Lower) +
                     SignLetter(state.Upper) + '*';
  // An empty reason means the two signs may share a pole; the order of the arguments tells which
  // one is on top.
  const std::string_view reason = PoleRules(state.Upper, state.Lower);
  // One answer about two signs: the log names the pair, upper sign first.
  LogAnswer(platform, program.pupil, kGameNumber, SignOf(state.Upper).at.code,
            SignOf(state.Lower).at.code, reason.empty());
  if (reason.empty()) {
    ++state.Correct;
    TextBox(platform, 20, 50, 2, 1, "Prima...../deze 2 borden kunnen op een paal voorkomen.");
  } else {
    ++state.Wrong;
    ShowNoMatch(platform, "Het bovenste bord betekent: " + SignMeanings(state.Upper) + "/" +
                              "Het onderste bord betekent: " + SignMeanings(state.Lower) + "/ /" +
                              std::string(reason));
  }
  return true;
}

std::string N(int count) {
  return std::to_string(count);
}

void ShowOutcome(Platform& platform, const State& state) {
  if (state.Correct == kCombinationsToFind) {
    CentredBox(platform, 3, 1,
               "Heel goed...../je hebt 5 kombinaties gevonden./Je had " + N(state.Turns) +
                   " beurten nodig.....");
  } else {
    // Only 1 takes the singular, so a pupil without a find reads "0 kombinaties".
    const std::string found = state.Correct == 1
                                  ? "Je hebt 1 kombinatie gevonden./"
                                  : "Je hebt " + N(state.Correct) + " kombinaties gevonden./";
    const std::string turns = state.Turns == 1 ? "Je had 1 beurt nodig....."
                                               : "Je had " + N(state.Turns) + " beurten nodig.....";
    CentredBox(platform, 2, 1, found + turns);
  }
}

// One play of the game, cut into steps for the frame; state_ carries the score and the pairs
// already tried from turn to turn.
class Game final : public Stall {
 public:
  Game() : Stall({.module_name = "PAALklim", .end_location = 5}) {}

  // The grid and the pole take their signs from this sheet, so it has to be there before either is
  // drawn.
  void StartUp(Platform& platform) override { ShowSheet(platform, kSheet); }

  // The namespace is needed: a bare ExplanationPages would call this method itself without end.
  void ExplanationPages(Platform& platform) override { game7::ExplanationPages(platform); }

  void SetUpPlay(Platform& platform) override {
    ShowTitle(platform, "Paalklimmen.....");
    ClearMain(platform);
    FontText(platform, "Nog .. kansen", 2, 500, 5);
  }

  bool GameOver() const override {
    return state_.Correct >= kCombinationsToFind || state_.Turns >= kPoleTurns;
  }

  TurnEnd PlayTurn(Platform& platform) override {
    EnterLocation(platform, 1);
    PutOnPole(platform, 0, PolePlace::kWipe);
    DrawSignGrid(platform);
    // Counted before the choice, so a repeated pair costs a chance too.
    ++state_.Turns;
    EnterLocation(platform, 2);
    ShowTurns(platform, kTurnCounter, state_.Turns);
    StatusText(platform, "Bewegen met de Pijltjestoetsen      Kiezen met de Spatiebalk");
    ChooseUpper(platform, state_);
    ChooseLower(platform, state_);
    if (!JudgeCombination(platform, program, state_)) return TurnEnd::kGoOn;
    EnterLocation(platform, 4);
    // Also asked after the fifth find, when GameOver is true whatever the pupil answers.
    if (StopQuestion(platform, SpaceBarWord::kCapital) == TurnEnd::kGoOn) return TurnEnd::kGoOn;
    platform.Fill(0, 30, 514, 300, kDarkGrey);
    return TurnEnd::kStop;
  }

  // Shown also when the pupil stopped: this game has no "niet afgemaakt".
  GameResult EndOfGame(Platform& platform) override {
    ClearMain(platform);
    ShowOutcome(platform, state_);
    // A pupil who stops after three turns with one find gets finished false; stopping right after
    // the fifth find still gives true.
    return {.game_number = kGameNumber,
            .counts = {state_.Turns, state_.Correct, state_.Wrong},
            .finished = state_.Correct == kCombinationsToFind || state_.Turns == kPoleTurns};
  }

 private:
  State state_;
};
}  // namespace
}  // namespace game7

void RunGame7(Platform& platform, std::span<char* const> /*arguments*/) {
  game7::Game game;
  RunStall(platform, game);
}

}  // namespace parade
