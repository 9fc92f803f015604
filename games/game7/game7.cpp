/*
 * Runs a game in which the pupil picks two traffic signs that may stand on one pole. After the
 * opening screens PlayTurns repeats ChooseUpper, ChooseLower and JudgeCombination until a limit is
 * reached or the pupil stops. They all work on one PoleGame, which holds the two chosen signs, the
 * pairs already tried and the score. ShowOutcome and Farewell read the same counters at the end,
 * so nothing may reset them after the last turn.
 */
#include "games/game7/game7.h"

#include "shared/input/input.h"
#include "shared/pupilfiles/pupilfiles.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade {

namespace {

const std::string kChoiceKeys = " " + kRightArrowKey + kLeftArrowKey + kUpArrowKey + kDownArrowKey;

void ShowTurns(Platform& platform, int n) {
  SubId sub(platform, 100);
  // Turn 1 shows 10 and turn 10 shows 1: the current turn counts as still available.
  DrawTurnCounter(platform, 540, 559, std::to_string(kPoleTurns + 1 - n));
  if (n == kPoleTurns) platform.Fill(610, 1, 629, 27, kDarkGrey);  // "kansen" becomes "kans"
}

int RandomSign(Platform& platform) {
  // The cast cuts off the fraction: with twelve signs a draw of 0.5 gives 6 and so sign 7. Draws
  // from 0 up to but not including 1 give 1 to 12.
  return static_cast<int>(platform.Rnd() * kPoleSigns) + 1;
}

// MoveUpperSign and MoveLowerSign: the cursor follows the arrow, the pole shows its sign.
void MoveSign(Platform& platform, const std::string& key, int& sign, PolePlace place) {
  SubId sub(platform, place == PolePlace::kUpper ? 903 : 904);
  const int moved = MovedSign(key, sign);
  // An arrow that leads nowhere, such as right on sign 12, gives back the same number, and the
  // picture stays untouched.
  if (moved == sign) return;
  FrameSign(platform, sign, kDarkGrey);
  sign = moved;
  PutOnPole(platform, sign, place);
  FrameSign(platform, sign, kYellow);
}

void ChooseUpper(Platform& platform, PoleGame& game) {
  game.Upper = RandomSign(platform);
  game.Lower = 0;
  for (;;) {
    PutOnPole(platform, game.Upper, PolePlace::kUpper);
    FrameSign(platform, game.Upper, kYellow);
    const std::string key = WaitKeyFrom(platform, kChoiceKeys);
    if (key == " ") break;
    MoveSign(platform, key, game.Upper, PolePlace::kUpper);
  }
  FrameSign(platform, game.Upper, kDarkGrey);
}

void ChooseLower(Platform& platform, PoleGame& game) {
  game.Lower = RandomSign(platform);
  for (;;) {
    // Drawn at the top of the pass, so a refused sign gets back the frame taken away below.
    FrameSign(platform, game.Lower, kYellow);
    PutOnPole(platform, game.Lower, PolePlace::kLower);
    const std::string key = WaitKeyFrom(platform, kChoiceKeys);
    if (key != " ") {
      MoveSign(platform, key, game.Lower, PolePlace::kLower);
      continue;
    }
    // Equal signs are refused here, whether the pupil moved there or the random start fell on the
    // upper sign.
    if (game.Lower != game.Upper) break;
    platform.Beep();  // one sign cannot stand on the pole twice
    FrameSign(platform, game.Lower, kDarkGrey);
  }
  FrameSign(platform, game.Lower, kDarkGrey);
}

std::string Combination(int first, int second) {
  // The stars close off a pair, so a search finds whole pairs and not the end of one with the
  // start of the next.
  return {'*', SignLetter(first), SignLetter(second), '*'};
}

// False when the pupil had this combination before, in either order: the turn is used up.
bool JudgeCombination(Platform& platform, PoleGame& game) {
  EnterLocation(platform, 3);
  // Both orders are stored, so one search is enough. On a hit neither Correct nor Wrong changes
  // and nothing is logged, though the turn was already counted.
  if (game.HadCombos.find(Combination(game.Upper, game.Lower)) != std::string::npos) {
    platform.Beep();
    StatusText(platform, "Deze kombinatie heb je al gehad  Verder met de Spatiebalk");
    WaitKeyFrom(platform, " ");
    return false;
  }
  // With letters C and F the text grows by *CF*FC*.
  game.HadCombos +=
      Combination(game.Upper, game.Lower) + SignLetter(game.Lower) + SignLetter(game.Upper) + '*';
  const std::string_view reason = PoleRules(game.Upper, game.Lower);
  // One answer about two signs: the log names the pair, upper sign first.
  LogAnswer(platform, game.program.pupil_number_text, 7,
            std::string(SignCode(game.Upper)) + "+" + SignCode(game.Lower), reason.empty());
  if (reason.empty()) {
    ++game.Correct;
    TextBox(platform, 20, 50, 2, 1, "Prima...../deze 2 borden kunnen op een paal voorkomen.");
  } else {
    ++game.Wrong;
    // The slashes end lines, and the blank between two of them gives an empty line; ShowNoMatch
    // breaks the longer parts itself.
    ShowNoMatch(platform, "Het bovenste bord betekent: " + SignMeanings(game.Upper) + "/" +
                              "Het onderste bord betekent: " + SignMeanings(game.Lower) + "/ /" +
                              std::string(reason));
  }
  return true;
}

// The turns, until five combinations are found, ten turns are used or the pupil stops.
void PlayTurns(Platform& platform, PoleGame& game) {
  for (;;) {
    EnterLocation(platform, 1);
    // Tested before a turn is counted, so Turns stops at ten and Correct at five.
    if (game.Correct >= kCombinationsToFind || game.Turns >= kPoleTurns) return;
    PutOnPole(platform, 0, PolePlace::kWipe);
    DrawSignGrid(platform);
    ++game.Turns;
    EnterLocation(platform, 2);
    ShowTurns(platform, game.Turns);
    StatusText(platform, "Bewegen met de Pijltjestoetsen      Kiezen met de Spatiebalk");
    ChooseUpper(platform, game);
    ChooseLower(platform, game);
    // A repeated pair skips the question about stopping and goes back to the limits above.
    if (!JudgeCombination(platform, game)) continue;
    EnterLocation(platform, 4);
    if (StopQuestion(platform, SpaceBarWord::kCapital)) {
      platform.Fill(0, 30, 514, 300, kDarkGrey);
      return;
    }
  }
}

std::string N(int count) {
  return std::to_string(count);
}

void ShowOutcome(Platform& platform, const PoleGame& game) {
  // Five finds take at least five turns, so "beurten" needs no singular in this branch.
  if (game.Correct == kCombinationsToFind) {
    CentredBox(platform, 3, 1,
               "Heel goed...../je hebt 5 kombinaties gevonden./Je had " + N(game.Turns) +
                   " beurten nodig.....");
  } else {
    const std::string found = game.Correct == 1
                                  ? "Je hebt 1 kombinatie gevonden./"
                                  : "Je hebt " + N(game.Correct) + " kombinaties gevonden./";
    const std::string turns = game.Turns == 1 ? "Je had 1 beurt nodig....."
                                              : "Je had " + N(game.Turns) + " beurten nodig.....";
    CentredBox(platform, 2, 1, found + turns);
  }
}

void ExplanationPages(Platform& platform) {
  ClearMain(platform);
  CentredBox(platform, 5, 1,
             "Paalklimmen met twee borden...../ /"
             "Zoals je weet komen er in het/"
             "verkeer vaak twee borden op een /"
             "paal voor.....");
  WaitSpace(platform);
  DrawPole(platform);
  PutOnPole(platform, 7, PolePlace::kUpper);
  PutOnPole(platform, 9, PolePlace::kLower);
  CentredBox(platform, 8, 1,
             "Deze twee borden zul je nooit op/"
             "een paal zien: / /"
             "- Het bovenste bord zegt JE MAG /"
             "  hier NIET fietsen./ /"
             "- Het onderste bord zegt dat je/"
             "  hier MOET fietsen.");
  WaitSpace(platform);
  // Without this wipe, parts of signs 7 and 9 could show around the next pair.
  PutOnPole(platform, 0, PolePlace::kWipe);
  PutOnPole(platform, 3, PolePlace::kUpper);
  PutOnPole(platform, 7, PolePlace::kLower);
  CentredBox(platform, 8, 1,
             "Deze twee borden kunnen best op/"
             "een paal voorkomen:/ /"
             "- Het bovenste bord zegt JE MAG /"
             "  hier NIET lopen./ /"
             "- Het andere bord zegt dat je de/"
             "  straat ook NIET MAG in fietsen.");
  WaitSpace(platform);
  PutOnPole(platform, 0, PolePlace::kWipe);
  CentredBox(platform, 9, 1,
             "Je moet proberen om 2 borden te /"
             "kiezen die op een paal kunnen/"
             "voorkomen./ /"
             "Je krijgt 10 kansen. Als het je /"
             "5 keer lukt, ben je klaar./ /"
             "Eerder stoppen mag ook./" +
                 std::string(19, ' ') + "Succes.....");
  WaitSpace(platform);
  ClearMain(platform);
}

}  // namespace

void RunGame7(Platform& platform, std::span<char* const>) {
  PoleGame game;
  ProgramInit(platform, "PAALklim", game.program);
  ShowPicture(platform, 20, 0, 0, 540, 143, 0, 0);
  WaitSpace(platform);
  OfferExplanation(platform, [&platform] { ExplanationPages(platform); });
  ShowTitle(platform, "Paalklimmen.....");
  ClearMain(platform);
  // The dots keep room for the figure that ShowTurns writes there.
  FontText(platform, "Nog .. kansen", 2, 500, 5);
  PlayTurns(platform, game);
  EnterLocation(platform, 5);
  ClearStatus(platform);
  ClearMain(platform);
  ClearTurnCounter(platform);
  ShowOutcome(platform, game);
  // Ten turns with three finds count as finished, four turns with three finds do not.
  const bool finished = game.Correct == kCombinationsToFind || game.Turns == kPoleTurns;
  Farewell(platform, game.program, {7, {game.Turns, game.Correct, game.Wrong}, finished});
}

}  // namespace parade
