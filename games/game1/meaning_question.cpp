/*
 * Asks what the sign of a found pair means, with the right meaning among three drawn from the
 * other signs, then logs the answer, counts it and shows the feedback. The caller gets back a
 * cleared main area and must redraw its board.
 */
#include <array>
#include <string>

#include "games/game1/game1.h"
#include "shared/input/input.h"
#include "shared/pupilfiles/pupilfiles.h"
#include "shared/screen/screen.h"

namespace parade::game1 {

namespace {
// Four lines "1) ..." to "4) ..." with their meanings, joined by "/".
std::string ChoiceText(const std::array<std::string, 4>& meanings) {
  std::string text;
  for (std::size_t line = 0; line < meanings.size(); ++line) {
    if (line > 0) text += "/";
    text += std::to_string(line + 1) + ") ..." + meanings[line];
  }
  return text;
}
}  // namespace

void MeaningQuestion(Platform& platform, const GameProgram& program, State& state,
                     const SignRow& sign) {
  state.AnswerPos = RandomDraw(platform, 4);
  std::array<std::string, 4> meanings;
  // Put in before the others are drawn, so that the loop below also rejects the right meaning.
  meanings[static_cast<std::size_t>(state.AnswerPos - 1)] = sign.meaning;
  for (const int line : kOtherLinesOrder[static_cast<std::size_t>(state.AnswerPos - 1)]) {
    std::string meaning;
    do {
      // Draws again while the meaning already occurs in the text so far, even as part of a longer
      // one.
      meaning = kSigns[static_cast<std::size_t>(RandomDraw(platform, kSignCount) - 1)].meaning;
    } while (ChoiceText(meanings).find(meaning) != std::string::npos);
    meanings[static_cast<std::size_t>(line - 1)] = meaning;
  }
  CentredBox(platform, 9, 1, "En wat betekent dit bord:/ / / /Pas op.../" + ChoiceText(meanings));
  ShowFramedSign(platform, sign, 100);

  const std::string answer = ChooseKey(platform, 4, "", "");
  ClearMain(platform);
  // The key is compared as text: with AnswerPos 3 only "3" is right.
  const bool right = answer == std::to_string(state.AnswerPos);
  LogAnswer(platform, program.pupil, 1, sign.at.code, right);
  if (right) {
    ++state.Correct;
    CentredBox(platform, 1, 1, DrawPraise(platform));
  } else {
    ++state.Wrong;
    // The sign was cleared with the question, so it is drawn again beside the right answer.
    ShowFramedSign(platform, sign, 60);
    CentredBox(platform, 2, 1,
               std::string("Nee, het goede antwoord is:/PAS OP... ") + sign.meaning);
  }
  ShowTurns(platform, kTurnCounter, state.Turns);
  WaitSpace(platform);
  ClearMain(platform);
}

}  // namespace parade::game1
