/*
 * Carries a game from program start to the saving of its result, and offers drawing and question
 * routines for a game's own steps. RunStall fixes the order: ProgramInit fills stall.program with
 * the pupil and the start time, the stall's virtual steps set up and play the turns, and the end
 * copies those two fields into the result that Farewell saves. A pupil's stop leaves only the turn
 * loop, so a stopped game passes through the same ending as a finished one.
 */
#include "shared/gameframe/gameframe.h"

#include <cstdio>

#include "shared/input/input.h"
#include "shared/pupilfiles/pupilfiles.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade {

namespace {
// Three pieces of 15 characters each, trailing blanks included.
constexpr std::string_view kPraise = "Prima.....     Heel goed..... Uitstekend.....";
constexpr std::size_t kPraiseLength = 15;

// The graphics mode with both pages kept, the random generator from the clock, the start
// time, the failure trap and the pupil from the hand-off file.
void ProgramInit(Platform& platform, const char* module_name, GameProgram& program) {
  SubId sub(platform, 122);
  platform.trace().kind = ProgramKind::kGame;
  EnterModule(platform, module_name, 0);
  platform.SetGraphicsMode(kVisiblePage, kVisiblePage);
  platform.Randomize(platform.Timer());
  program.start_time = platform.TimeText();
  // Set before the hand-off file is read, so that a failure in reading it already reaches
  // ErrorScreen.
  platform.SetFailureTrap(ErrorScreen);
  program.pupil = ReadHandOff(platform);
}

// On "j" the "Uitleg" label in the title strip, then the game's pages.
void OfferExplanation(Platform& platform, Stall& stall) {
  SubId sub(platform, 124);
  ClearStatus(platform);
  CentredBox(platform, 1, 1, "Wil je uitleg over het spel? (j/n)");
  // Only "n" declines; any other answer from AskYesNo leads to the pages.
  if (AskYesNo(platform) == "n") return;
  platform.Fill(501, 2, 574, 24, kBlue);
  platform.Outline(500, 1, 575, 25, kBlack);
  platform.Outline(502, 26, 577, 27, kBlack);
  platform.Outline(576, 3, 577, 27, kBlack);
  FontText(platform, "Uitleg", 2, 510, 3);
  stall.ExplanationPages(platform);
}

// The first step of every end: the status strip and the turn counter in the title cleared.
void ClearForTheEnd(Platform& platform) {
  ClearStatus(platform);
  platform.Fill(400, 1, 639, 27, kDarkGrey);
}

// The farewell picture, the "Even wachten" box and the result record.
void Farewell(Platform& platform, const GameResult& result, FarewellWait wait) {
  if (wait == FarewellWait::kBeforePicture) WaitSpace(platform);
  // The picture is loaded out of sight first and copied into view after ClearMain, so the game's
  // last screen stays up during the load and the wait.
  ShowPicture(platform, 18, 0, 0, 200, 192, 0, 0);
  if (wait == FarewellWait::kAfterPicture) WaitSpace(platform);
  ClearMain(platform);
  CopyRegion(platform, 0, 0, 200, 192, 320, 40);
  TextBox(platform, 110, 237, 2, 1, "Even wachten,/we zijn zo weer terug op de parade.....");
  switch (SaveResult(platform, result)) {
    case Kept::kNoPupil:
      // Started on its own, not from the fair: nobody to keep the result for.
      std::fprintf(stderr, "%s: geen leerling gekozen, de uitslag is niet bewaard.\n",
                   platform.trace().module_name.c_str());
      break;
    // The name is read through the hand-off's pupil, so this outcome requires that there is one;
    // an empty name becomes "de leerling".
    case Kept::kPupilGone: {
      const std::string& name = result.pupil.pupil->name;
      std::fprintf(stderr,
                   "%s: %s staat niet meer in de namenlijst (verwijderd op een andere computer), "
                   "de uitslag is niet bewaard.\n",
                   platform.trace().module_name.c_str(),
                   name.empty() ? "de leerling" : name.c_str());
      break;
    }
    case Kept::kKept:
      break;
  }
}

std::string KnownSigns(int correct, int wrong) {
  const auto boards = [](int count) {
    return count == 1 ? std::string("1 bord") : std::to_string(count) + " borden";
  };
  return boards(correct) + " wist je,/" + boards(wrong) + " wist je nog niet.....";
}
}  // namespace

void RunStall(Platform& platform, Stall& stall) {
  ProgramInit(platform, stall.card.module_name, stall.program);
  stall.StartUp(platform);
  WaitSpace(platform);
  OfferExplanation(platform, stall);
  stall.SetUpPlay(platform);
  // GameOver is asked before each turn, the first included, so a game without turns goes straight
  // to its end.
  while (!stall.GameOver()) {
    if (stall.PlayTurn(platform) == TurnEnd::kStop) break;
  }
  EnterLocation(platform, stall.card.end_location);
  ClearForTheEnd(platform);
  GameResult result = stall.EndOfGame(platform);
  // Overwrites whatever EndOfGame left in these two fields, so a game need not fill them.
  result.pupil = stall.program.pupil;
  result.start_time = stall.program.start_time;
  Farewell(platform, result, stall.card.farewell_wait);
}

int RandomDraw(Platform& platform, int n) {
  // The cast drops the fraction: n = 3 and a draw of 0.5 give 1.5, then 1, then 2. The result
  // stays within n as long as Rnd stays below 1.
  return static_cast<int>(platform.Rnd() * n) + 1;
}

void ShowSheet(Platform& platform, const signs::Sheet& sheet) {
  const signs::Rect& w = sheet.window;
  ShowPicture(platform, sheet.picture, w.x1, w.y1, w.x2, w.y2, w.x1, w.y1);
}

void DemonstrateWalk(Platform& platform, std::string_view text, FrameRoutine frame, int from,
                     int to) {
  StatusText(platform, text);
  frame(platform, from, kYellow);
  // Walks either way: from 3 to 1 the step is -1 and the frame moves 3, 2, 1. When both ends are
  // equal the loop is skipped and the frame just stands there.
  const int step = to > from ? 1 : -1;
  for (int k = from; k != to; k += step) {
    Delay(platform, 100);
    // The old frame is painted over first, so an edge shared with the next square ends up yellow.
    frame(platform, k, kDarkGrey);
    frame(platform, k + step, kYellow);
  }
  Delay(platform, 400);
}

TurnEnd StopQuestion(Platform& platform, SpaceBarWord word,
                     const std::function<void()>& after_the_key) {
  StatusText(platform, word == SpaceBarWord::kCapital
                           ? "Verder met de Spatiebalk of S om te stoppen....."
                           : "Verder met de spatiebalk of S om te stoppen.....");
  const std::string key = WaitKeyFrom(platform, "Ss ");
  // Runs for each accepted key, S included, before the prompt is cleared; an empty function is
  // skipped.
  if (after_the_key) after_the_key();
  ClearStatus(platform);
  if (key == " ") return TurnEnd::kGoOn;
  StatusText(platform, "Wil je echt stoppen (j/n).....");
  const bool stop = AskYesNo(platform) == "j";
  ClearStatus(platform);
  return stop ? TurnEnd::kStop : TurnEnd::kGoOn;
}

void ShowTurns(Platform& platform, const TurnCounter& counter, int turn) {
  SubId sub(platform, 100);
  const bool counts_down = counter.last_turn > 0;
  // With last_turn 20, turn 1 shows 20 and turn 20 shows 1.
  const int shown = counts_down ? counter.last_turn + 1 - turn : turn;
  platform.Fill(counter.x, 1, counter.x_right, 27, kDarkGrey);
  FontText(platform, std::to_string(shown), 2, counter.x, 5);
  if (counts_down && turn == counter.last_turn)
    platform.Fill(counter.plural_x1, 1, counter.plural_x2, 27, kDarkGrey);
}

std::string DrawPraise(Platform& platform) {
  // A draw of 2 gives piece 1, characters 15 to 29: "Heel goed....." and its trailing blank.
  const auto piece = static_cast<std::size_t>(RandomDraw(platform, 3) - 1);
  return std::string(kPraise.substr(piece * kPraiseLength, kPraiseLength));
}

void ShowNotFinished(Platform& platform) {
  CentredBox(platform, 1, 1, "Je hebt het spel niet afgemaakt.....");
}

void ShowEndBox(Platform& platform, bool finished, const std::string& first_line, int correct,
                int wrong) {
  if (finished) {
    CentredBox(platform, 3, 1, first_line + KnownSigns(correct, wrong));
  } else {
    ShowNotFinished(platform);
  }
}

}  // namespace parade
