#include "games/game3/game3.h"

#include <utility>

#include "games/game3/signs.h"
#include "shared/input/input.h"
#include "shared/pupilfiles/pupilfiles.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade {

namespace {
constexpr int kGameNumber = 3;

// What the wrong-answer box names as right: the reels that were not fixed.
constexpr std::pair<std::string_view, std::string_view> kWrongParts[] = {
    {"100", "zijn bord 2 en 3"},
    {"010", "zijn bord 1 en 3"},
    {"001", "zijn bord 1 en 2"},
    {"110", "is bord 3"},
    {"101", "is bord 2"},
    {"011", "is bord 1"},
    {"111", ""},
};

// Three pieces of 15 characters; a right answer gets one of them.
constexpr std::string_view kPraise = "Prima.....     Heel goed..... Uitstekend.....";
constexpr std::size_t kPraiseLength = 15;

std::string_view WrongPart(const std::string& fixed) {
  for (const auto& [pattern, part] : kWrongParts) {
    if (pattern == fixed) return part;
  }
  return {};
}

std::string Tail(int round) {
  const int n = kSignCount - round;
  if (n == 1) return "/ /Nog 1 bord.....";
  return "/ /Nog " + std::to_string(n) + " borden.....";
}

// The count is cleared three digits wide: a pupil may keep spinning past 99, and the picture
// font's exclusive-or paste would mix a new digit into an old one.
void ShowTurns(Platform& platform, int n) {
  SubId sub(platform, 100);
  DrawTurnCounter(platform, 600, 639, std::to_string(n));
}

void Shuffle(Platform& platform, JackpotState& state) {
  for (std::size_t i = 0; i < kSignCount; ++i) {
    const auto j = static_cast<std::size_t>(RandomDraw(platform, kSignCount) - 1);
    std::swap(state.signs[i], state.signs[j]);
    std::swap(state.meanings[i], state.meanings[j]);
  }
}

void StartUp(Platform& platform, JackpotState& state) {
  ProgramInit(platform, "JeMoet", state.program);
  ShowPicture(platform, 13, 0, 0, 570, 149, 0, 0);
  ClearAssemblyStrip(platform);
  state.signs = "abcdefghijkl";
  for (std::size_t i = 0; i < kSignCount; ++i)
    state.meanings[i] = std::string(kSignTable[i].meaning);
  WaitSpace(platform);
  OfferExplanation(platform, [&] { ExplanationPages(platform, state); });
  Shuffle(platform, state);
  ShowTitle(platform, "Je moet hier....." + std::string(25, ' ') + "Aantal beurten: 0");
  ClearMain(platform);
  DrawJackpot(platform);
  state.round = 0;
  state.turns = 0;
  state.correct = 0;
  state.wrong = 0;
}

// Spins until the pupil fixes at least one reel.
void SpinAndFix(Platform& platform, JackpotState& state) {
  state.reels = state.signs.substr(0, 3);
  for (int reel = 1; reel <= 3; ++reel)
    ShowReel(platform, reel, state.reels[static_cast<std::size_t>(reel - 1)]);
  for (;;) {
    EnterLocation(platform, 2);
    ++state.turns;
    ShowTurns(platform, state.turns);
    StatusText(platform, "Stop de Jackpot met de Spatiebalk.....");
    SpinReels(platform, state);
    ChooseReels(platform, state);
    if (state.fixed != "000") return;
    ++state.spins;
  }
}

// Only the fixed reels are judged: each of them must show the sign looked for.
bool FixedReelsRight(const JackpotState& state) {
  for (std::size_t k = 0; k < 3; ++k) {
    if (state.fixed[k] == '1' && state.reels[k] != state.target) return false;
  }
  return true;
}

}  // namespace

void JudgeRound(Platform& platform, JackpotState& state) {
  EnterLocation(platform, 3);
  ClearStatus(platform);
  if (!FixedReelsRight(state)) {
    EnterLocation(platform, 4);
    ++state.wrong;
    TextBox(
        platform, 20, 50, 4, 1,
        "Het is niet goed. Wel/goed " + std::string(WrongPart(state.fixed)) + Tail(state.round));
  } else {
    EnterLocation(platform, 5);
    ++state.correct;
    const auto piece = static_cast<std::size_t>(RandomDraw(platform, 3) - 1);
    TextBox(platform, 50, 50, 3, 1,
            std::string(kPraise.substr(piece * kPraiseLength, kPraiseLength)) + Tail(state.round));
  }
}

namespace {
// A game started without a pupil keeps its result in the file of pupil 35, the one after the
// last of the register.
std::string ResultPupil(const std::string& pupil_number_text) {
  if (pupil_number_text.empty() || pupil_number_text[0] == '\0' || pupil_number_text[0] == ' ')
    return "35";
  return pupil_number_text;
}

// One round; true when the pupil stops the game after it.
bool PlayRound(Platform& platform, JackpotState& state) {
  EnterLocation(platform, 1);
  ++state.round;
  platform.Fill(323, 189, 595, 304, kDarkGrey);
  ShowQuestion(platform, state);
  for (int reel = 1; reel <= 3; ++reel) ReelFrame(platform, reel, kYellow);
  state.spins = 0;
  state.fixed = "000";
  state.target = state.signs[static_cast<std::size_t>(state.round - 1)];
  StatusText(platform, "Start de Jackpot met de Spatiebalk.....");
  WaitKeyFrom(platform, " ");

  SpinAndFix(platform, state);
  StatusText(platform, "We gaan kijken of je gelijk hebt.....");
  RevealReels(platform, state);
  JudgeRound(platform, state);
  LogAnswer(platform, ResultPupil(state.program.pupil_number_text), kGameNumber,
            SignOf(state.target).code, FixedReelsRight(state));

  if (StopQuestion(platform)) return true;
  platform.Fill(20, 50, 290, 320, kDarkGrey);
  return false;
}

void EndOfGame(Platform& platform, const JackpotState& state) {
  EnterLocation(platform, 6);
  ClearStatus(platform);
  ClearTurnCounter(platform);
  const bool finished = state.correct + state.wrong == kSignCount;
  if (finished) {
    CentredBox(platform, 3, 1,
               "Je had " + std::to_string(state.turns) + " beurten nodig...../" +
                   KnownSigns(state.correct, state.wrong));
  } else {
    ShowNotFinished(platform);
  }
  GameProgram program = state.program;
  program.pupil_number_text = ResultPupil(program.pupil_number_text);
  Farewell(platform, program, {kGameNumber, {state.turns, state.correct, state.wrong}, finished});
}
}  // namespace

void RunGame3(Platform& platform, std::span<char* const>) {
  JackpotState state;
  StartUp(platform, state);
  while (state.round < kSignCount) {
    if (PlayRound(platform, state)) break;
  }
  EndOfGame(platform, state);
}

}  // namespace parade
