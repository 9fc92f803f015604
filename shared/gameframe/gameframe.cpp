#include "shared/gameframe/gameframe.h"

#include <cstdio>

#include "shared/input/input.h"
#include "shared/pupilfiles/pupilfiles.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade {

void ProgramInit(Platform& platform, const char* module_name, GameProgram& program) {
  SubId sub(platform, 122);
  platform.trace().kind = ProgramKind::kGame;
  EnterModule(platform, module_name, 0);
  platform.SetGraphicsMode(kVisiblePage, kVisiblePage);
  platform.Randomize(platform.Timer());
  program.start_time = platform.TimeText();
  platform.SetFailureTrap(ErrorScreen);
  program.pupil_number_text = ReadHandOff(platform);
}

void OfferExplanation(Platform& platform, const std::function<void()>& explanation_pages) {
  SubId sub(platform, 124);
  ClearStatus(platform);
  CentredBox(platform, 1, 1, "Wil je uitleg over het spel? (j/n)");
  if (AskYesNo(platform) == "n") return;
  platform.Fill(501, 2, 574, 24, kBlue);
  platform.Outline(500, 1, 575, 25, kBlack);
  platform.Outline(502, 26, 577, 27, kBlack);
  platform.Outline(576, 3, 577, 27, kBlack);
  FontText(platform, "Uitleg", 2, 510, 3);
  explanation_pages();
}

void DemonstrateWalk(Platform& platform, std::string_view text, FrameRoutine frame, int from,
                     int to) {
  StatusText(platform, text);
  frame(platform, from, kYellow);
  const int step = to > from ? 1 : -1;
  for (int k = from; k != to; k += step) {
    Delay(platform, 100);
    frame(platform, k, kDarkGrey);
    frame(platform, k + step, kYellow);
  }
  Delay(platform, 400);
}

bool StopQuestion(Platform& platform, SpaceBarWord word,
                  const std::function<void()>& after_the_key) {
  StatusText(platform, word == SpaceBarWord::kCapital
                           ? "Verder met de Spatiebalk of S om te stoppen....."
                           : "Verder met de spatiebalk of S om te stoppen.....");
  const std::string key = WaitKeyFrom(platform, "Ss ");
  if (after_the_key) after_the_key();
  ClearStatus(platform);
  if (key == " ") return false;
  StatusText(platform, "Wil je echt stoppen (j/n).....");
  const bool stop = AskYesNo(platform) == "j";
  ClearStatus(platform);
  return stop;
}

void DrawTurnCounter(Platform& platform, int x_left, int x_right, std::string_view text) {
  platform.Fill(x_left, 1, x_right, 27, kDarkGrey);
  FontText(platform, text, 2, x_left, 5);
}

void ClearTurnCounter(Platform& platform) {
  platform.Fill(400, 1, 639, 27, kDarkGrey);
}

void ShowNotFinished(Platform& platform) {
  CentredBox(platform, 1, 1, "Je hebt het spel niet afgemaakt.....");
}

std::string KnownSigns(int correct, int wrong) {
  const auto boards = [](int count) {
    return count == 1 ? std::string("1 bord") : std::to_string(count) + " borden";
  };
  return boards(correct) + " wist je,/" + boards(wrong) + " wist je nog niet.....";
}

void Farewell(Platform& platform, const GameProgram& program, const GameOutcome& outcome,
              FarewellWait wait) {
  if (wait == FarewellWait::kBeforePicture) WaitSpace(platform);
  ShowPicture(platform, 18, 0, 0, 200, 192, 0, 0);
  if (wait == FarewellWait::kAfterPicture) WaitSpace(platform);
  ClearMain(platform);
  CopyRegion(platform, 0, 0, 200, 192, 320, 40);
  TextBox(platform, 110, 237, 2, 1, "Even wachten,/we zijn zo weer terug op de parade.....");
  const GameResult result{program.pupil_number_text, program.start_time, outcome.game_number,
                          outcome.counts, outcome.finished};
  if (!IsPupilNumberText(result.pupil_number_text)) {
    // Started on its own, not from the fair: nobody to keep the result for.
    std::fprintf(stderr, "%s: geen leerling gekozen, de uitslag is niet bewaard.\n",
                 platform.trace().module_name.c_str());
  }
  SaveResult(platform, result);
}

}  // namespace parade
