// The flow of game 4: start-up, 17 turns of meaning, running sign and check, and the end.
#include "games/game4/game4.h"

#include <string>

#include "shared/input/input.h"
#include "shared/pupilfiles/pupilfiles.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade {

namespace {

// Three praises of 15 characters each, taken by a draw of 1..3.
constexpr std::string_view kPraise = "Prima.....     Heel goed..... Uitstekend.....";
// Pieces are cut by position, so each praise must fill exactly 15 characters, blanks included; a
// shorter one would shift those after it.
constexpr int kPraiseLength = 15;

// The sign table must be filled before the explanation is offered, and the counters must be zero
// before ShowScoreBoxes draws them.
void StartUp(Platform& platform, KijkHierState& state) {
  ProgramInit(platform, "KIJKHIER", state.program);
  ShowPicture(platform, 11, 20, 20, 600, 240, 20, 20);
  FillSignTable(state);
  WaitSpace(platform);
  // Before the shuffle: the demonstration shows the signs in table order.
  OfferExplanation(platform, [&] { Explanation(platform, state); });
  ShuffleSigns(platform, state);
  ShowTitle(platform, "Kijk hier is....." + std::string(29, ' ') + "Nog 17 beurten");
  ClearMain(platform);
  state.turn = 0;
  state.points = 0;
  state.correct = 0;
  state.wrong = 0;
  ShowScoreBoxes(platform, state);
}

// Counts the right answer, adds points by the place where the sign was stopped, and shows both new
// totals.
void PraiseRight(Platform& platform, KijkHierState& state) {
  ++state.correct;
  // The cast drops the fraction: a draw of 0.5 gives 1.5, so piece 2, and the text is cut from
  // position 15, "Heel goed.....".
  const int piece = static_cast<int>(platform.Rnd() * 3) + 1;
  std::string message(kPraise.substr((piece - 1) * kPraiseLength, kPraiseLength));
  message += "/Je krijgt er ";
  // An earlier stop earns more: place 1 gives 3 points, place 2 gives 2, and any other value still
  // gives 1.
  switch (state.hit_place) {
    case 1:
      state.points += 3;
      message += "3 punten bij.";
      break;
    case 2:
      state.points += 2;
      message += "2 punten bij.";
      break;
    default:
      state.points += 1;
      message += "1 punt bij.";
      break;
  }
  TextBox(platform, 342, 200, 2, 1, message);
  // Only the number is painted over and redrawn; without the fill the new digits would land on top
  // of the old ones. The label beside it stays.
  platform.Fill(93, 50, 120, 67, kBlue);
  FontText(platform, std::to_string(state.correct), 2, 95, 50);
  platform.Fill(349, 50, 375, 67, kBlue);
  FontText(platform, std::to_string(state.points), 2, 351, 50);
}

// The counterpart of PraiseRight: it raises the wrong count, leaves the points alone and shows the
// sign that belonged to the meaning.
void ShowRightSign(Platform& platform, KijkHierState& state) {
  ++state.wrong;
  platform.Fill(590, 50, 620, 67, kBlue);
  FontText(platform, std::to_string(state.wrong), 2, 592, 50);
  // The blanks of the last line leave room for the sign in its frame.
  TextBox(platform, 342, 200, 3, 1, "Nee, dit is/het juiste/bord....                  ");
  platform.Fill(495, 208, 601, 293, kDarkGrey);
  platform.Outline(495, 208, 601, 293, kBlack);
  platform.Outline(602, 210, 603, 295, kBlack);
  platform.Outline(497, 294, 601, 295, kBlack);
  const SignRow& sign = kSigns[RightSign(state)];
  // Pasted at 502, 216, the image ends at 595, 287, which keeps it inside the frame from 495, 208
  // to 601, 293.
  CopyRegion(platform, sign.x, sign.y, sign.x + 93, sign.y + 71, 502, 216);
}

// One turn; false when the pupil stops after it.
bool PlayTurn(Platform& platform, KijkHierState& state) {
  // Raised before anything is drawn, so turns count from 1, and a turn after which the pupil stops
  // is included in the result.
  ++state.turn;
  ShowMeaning(platform, state);
  StatusText(platform, "Start met de Spatiebalk.....");
  WaitKeyFrom(platform, " ");

  EnterLocation(platform, 2);
  ShowTurns(platform, state.turn);
  StatusText(platform, "Stop het bord met de Spatiebalk.....");
  RunSign(platform, state);

  EnterLocation(platform, 3);
  ClearStatus(platform);
  // Judged once, so that the log and the feedback agree. The log is written before the stop
  // question, so the last answer is kept even if the pupil stops there.
  const bool right = state.stopped_sign == RightSign(state);
  LogAnswer(platform, state.program.pupil_number_text, 4, kSigns[RightSign(state)].code, right);
  if (right) {
    PraiseRight(platform, state);
  } else {
    ShowRightSign(platform, state);
  }
  platform.Fill(0, 95, 639, 166, kDarkGrey);
  // The feedback box goes as soon as the pupil has answered.
  return !StopQuestion(platform, SpaceBarWord::kLowerCase,
                       [&platform] { platform.Fill(342, 200, 639, 320, kDarkGrey); });
}

// The slash ends the points line, and the KnownSigns text follows it. Only exactly 1 point takes
// the singular; 0 gives "0 punten".
std::string Summary(const KijkHierState& state) {
  std::string text = state.points == 1
                         ? "Je hebt 1 punt...../"
                         : "Je hebt " + std::to_string(state.points) + " punten...../";
  return text + KnownSigns(state.correct, state.wrong);
}

void EndOfGame(Platform& platform, const KijkHierState& state) {
  EnterLocation(platform, 4);
  ClearStatus(platform);
  ClearTurnCounter(platform);
  platform.Fill(0, 100, 639, 320, kDarkGrey);
  // Each judged turn raises either correct or wrong by one, so the sum tells how many turns were
  // played. Stopping after 10 turns gives 10 and not finished; stopping after the last one still
  // counts as finished.
  const bool finished = state.correct + state.wrong == kSignCount;
  if (finished) {
    CentredBox(platform, 3, 1, Summary(state));
  } else {
    ShowNotFinished(platform);
  }
  Farewell(platform, state.program,
           GameOutcome{4, {state.turn, state.correct, state.wrong}, finished});
}

}  // namespace

// Both ways out of the loop, all signs asked or the pupil stopping, lead to EndOfGame, so a result
// is always passed on when the loop ends. Location 1 is entered before the turn count is tested,
// so it is also entered once after the last turn.
void RunGame4(Platform& platform, std::span<char* const> /*arguments*/) {
  KijkHierState state;
  StartUp(platform, state);
  for (;;) {
    EnterLocation(platform, 1);
    if (state.turn >= kSignCount) break;
    if (!PlayTurn(platform, state)) break;
  }
  EndOfGame(platform, state);
}

}  // namespace parade
