#include <array>
#include <string>

#include "games/game1/game1.h"
#include "shared/input/input.h"
#include "shared/pupilfiles/pupilfiles.h"
#include "shared/screen/screen.h"

namespace parade {

namespace {
// INT(RND * n) + 1
int Draw(Platform& platform, int n) {
  return static_cast<int>(platform.Rnd() * n) + 1;
}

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

void MeaningQuestion(Platform& platform, Game1State& state, const Sign& sign) {
  state.AnswerPos = Draw(platform, 4);
  std::array<std::string, 4> meanings;
  meanings[static_cast<std::size_t>(state.AnswerPos - 1)] = sign.meaning;
  for (const int line : kOtherLinesOrder[static_cast<std::size_t>(state.AnswerPos - 1)]) {
    std::string meaning;
    do {
      meaning = kSigns[static_cast<std::size_t>(Draw(platform, 12) - 1)].meaning;
    } while (ChoiceText(meanings).find(meaning) != std::string::npos);
    meanings[static_cast<std::size_t>(line - 1)] = meaning;
  }
  CentredBox(platform, 9, 1, "En wat betekent dit bord:/ / / /Pas op.../" + ChoiceText(meanings));
  ShowFramedSign(platform, sign, 100);

  const std::string answer = ChooseKey(platform, 4, "", "");
  ClearMain(platform);
  const bool right = answer == std::to_string(state.AnswerPos);
  LogAnswer(platform, state.program.pupil_number_text, 1, sign.code, right);
  if (right) {
    ++state.Correct;
    const auto piece = static_cast<std::size_t>(Draw(platform, 3) - 1);
    CentredBox(platform, 1, 1, std::string(kPraise).substr(piece * kPraiseLength, kPraiseLength));
  } else {
    ++state.Wrong;
    ShowFramedSign(platform, sign, 60);
    CentredBox(platform, 2, 1,
               std::string("Nee, het goede antwoord is:/PAS OP... ") + sign.meaning);
  }
  ShowTurns(platform, state.Turns);
  WaitSpace(platform);
  ClearMain(platform);
}

}  // namespace parade
