// The flow of the test: start-up, 22 turns, the end.
#include "games/game5/game5.h"

#include <string>

#include "shared/input/input.h"
#include "shared/pupilfiles/pupilfiles.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade {

namespace game5 {
namespace {
// Eight lines, matching the 8 that ShowExplanation passes: a slash ends a line, and "/ /" leaves a
// blank one.
constexpr const char* kExplanation =
    "OverHoring...../ /"
    "Er komt langzaam een bord tevoorschijn./"
    "Het bord blijft maar even staan./"
    "Daarna moet jij de juiste betekenis van/"
    "het bord aangeven. Je kunt steeds kiezen/"
    "uit vier mogelijkheden./"
    "                        Veel succes.....";

// The title is 50 characters up to the number, so that ShowTurns draws it at x 520.
constexpr const char* kTitle = "Overhoring.....                               Nog 22 beurten";

// Makes a working copy of the constant table, since asking a sign reorders its row. The right
// meaning starts in the first place of each row, which is where AskWhichSign takes it from.
void FillChoices(OverHoorState& state) {
  for (std::size_t row = 0; row < kSigns.size(); ++row) {
    for (std::size_t e = 0; e < 4; ++e) state.choices[row][e] = kSigns[row].choices[e];
  }
}

void ShowExplanation(Platform& platform) {
  CentredBox(platform, 8, 1, kExplanation);
  WaitSpace(platform);
  ClearMain(platform);
}

// The numbers in the score boxes, two places wide.
void ShowCorrect(Platform& platform, const OverHoorState& state) {
  // Without this wipe the old digits could show through the new ones. The field is 20 pixels wide,
  // enough for two characters of 10.
  platform.Fill(113, 65, 132, 82, kBlue);
  game5::FontText(platform, std::to_string(state.correct), 2, 113, 65);
}

void ShowWrong(Platform& platform, const OverHoorState& state) {
  platform.Fill(563, 65, 582, 82, kBlue);
  game5::FontText(platform, std::to_string(state.wrong), 2, 563, 65);
}

void WaitForSpaceBar(Platform& platform, const char* prompt) {
  StatusText(platform, prompt);
  WaitKeyFrom(platform, " ");
  ClearStatus(platform);
}

// Runs once, before the first turn. ProgramInit comes first because it is handed state.program,
// which PlayTurn and EndOfTest read later; the sheet and the choices must also be there before a
// sign can grow and be asked.
void StartUp(Platform& platform, OverHoorState& state) {
  ProgramInit(platform, "OverHoor", state.program);
  UseOwnNumbering(platform);
  ShowPicture(platform, 15, 0, 0, 630, 297, 0, 0);
  FillChoices(state);
  WaitSpace(platform);
  OfferExplanation(platform, [&platform] { ShowExplanation(platform); });
  ShowTitle(platform, kTitle);
  ClearMain(platform);
  // Reset before the score boxes below are drawn, as their texts are built from these counters.
  state.turn = 0;
  state.correct = 0;
  state.wrong = 0;

  EnterLocation(platform, 1);
  TextBox(platform, 40, 50, 1, 2, "Goed: " + std::to_string(state.correct));
  TextBox(platform, 490, 50, 1, 2, "Fout: " + std::to_string(state.wrong));
  WaitForSpaceBar(platform, "Start met de Spatiebalk.....");
}

// Plays one whole turn, from the growing sign to the space bar after the feedback. The caller must
// have checked that turn is below kSignCount, because the number is raised here and then used to
// pick a row.
void PlayTurn(Platform& platform, OverHoorState& state) {
  state.turn += 1;
  ShowTurns(platform, state.turn);
  GrowSign(platform, state.turn);
  AskWhichSign(platform, state, state.turn);
  const std::string key = ChooseKey(platform);

  EnterLocation(platform, 3);
  ClearStatus(platform);
  // Compares texts: ChooseKey returns "1" to "4", so answer number 2 is right only for the key
  // "2".
  const bool right = key == std::to_string(state.answer_number);
  // Turns count from 1 and rows from 0, so turn 22 logs the code of row 21.
  LogAnswer(platform, state.program.pupil_number_text, 5,
            game5::kSigns[static_cast<std::size_t>(state.turn - 1)].code, right);
  if (right) {
    state.correct += 1;
    ShowCorrect(platform, state);
    WaitForSpaceBar(platform, "Prima..... druk op de spatiebalk");
  } else {
    state.wrong += 1;
    ShowWrong(platform, state);
    WaitForSpaceBar(platform, "Jammer, dit is niet goed..... druk op de spatiebalk");
  }
}

void EndOfTest(Platform& platform, const OverHoorState& state) {
  EnterLocation(platform, 6);
  ClearStatus(platform);
  ClearTurnCounter(platform);
  ShowCorrect(platform, state);
  ShowWrong(platform, state);
  if (state.correct == kSignCount) {
    CentredBox(platform, 1, 1, "Hoera....., je had alle vragen goed.");
  } else {
    CentredBox(platform, 1, 1,
               "Je had " + std::to_string(state.correct) + " van de 22 borden goed.....");
  }
  // The counts are turns, right and wrong answers; the last two add up to the first.
  Farewell(platform, state.program, {5, {state.turn, state.correct, state.wrong}, true});
  // Done after the last texts, because drawing one with FontText uses up the upper glyph strip
  // that this puts back.
  RestorePictureFont(platform);
}
}  // namespace
}  // namespace game5

void RunGame5(Platform& platform, std::span<char* const> /*arguments*/) {
  game5::OverHoorState state;
  // Set up before StartUp and kept until the function returns, so the start-up and closing texts
  // use this font routine as well.
  const OwnFontText own_font_text(platform, game5::FontText);
  game5::StartUp(platform, state);
  for (;;) {
    // Stands before the test for the end, so location 2 is entered 23 times for 22 turns; the last
    // time leads straight to EndOfTest.
    EnterLocation(platform, 2);
    if (state.turn >= game5::kSignCount) break;
    game5::PlayTurn(platform, state);
  }
  game5::EndOfTest(platform, state);
}

}  // namespace parade
