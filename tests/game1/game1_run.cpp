/*
 * Foretells a run of the sign-matching game and checks its screens. Draws turns a sequence of
 * random numbers into the board and the questions, Pairs turns those into a script of keys and
 * screenshots, and the Expect functions compare a screen with the Question foretold. The draws
 * must be taken in the game's own order: one too many or too few shifts all that follow.
 */
#include "tests/game1/game1_run.h"

#include <cstdint>
#include <utility>

#include "shared/host/native/native_launcher.h"
#include "shared/png/indexed_png.h"
#include "shared/screen/screen.h"
#include "tests/support/screen_facts.h"
#include "shared/png/indexed_png.h"

namespace parade::testing {

// The place in this table is the card's letter, 'a' first, so the order matters. The numbers
// locate the sign in picture 7: for 'a', 387 and 4 lead to columns 384 to 480 and rows 5 to 75.
const std::array<WarningSign, 12> kWarningSigns{{
    {387, 4, "een gevaarlijk kruispunt"},
    {195, 77, "hier is gevaar"},
    {195, 4, "hier zitten hobbels in de weg"},
    {99, 4, "hier is een overweg met spoorbomen"},
    {99, 77, "de weg wordt smaller"},
    {387, 77, "voor rukwinden"},
    {291, 77, "voor tegemoetkomers"},
    {3, 4, "hier steken vaak mensen over"},
    {195, 150, "hier kun je in het water vallen"},
    {99, 150, "hier kunnen steentjes opspatten"},
    {483, 77, "een zebrapad"},
    {291, 150, "hier wordt aan de weg gewerkt"},
}};

namespace {
std::string ChoiceText(const std::array<std::string, 4>& meanings) {
  std::string text;
  for (int line = 1; line <= 4; ++line) {
    if (line > 1) text += "/";
    text += std::to_string(line) + ") ..." + meanings[static_cast<std::size_t>(line - 1)];
  }
  return text;
}

std::string Key(const char* key) {
  return std::string("key ") + key + "\n";
}

}  // namespace

std::string Draws::ShuffledBoard() {
  std::string board = "abcdefghijklabcdefghijkl";
  for (int i = 1; i <= 24; ++i) {
    // Each place is swapped with one of the first 14, not of all 24; another range would foretell
    // another board.
    const int j = Next(14);
    std::swap(board[static_cast<std::size_t>(i - 1)], board[static_cast<std::size_t>(j - 1)]);
  }
  return board;
}

Question Draws::NextQuestion(char letter) {
  static constexpr int kOrder[4][3] = {{2, 3, 4}, {1, 3, 4}, {2, 1, 4}, {3, 2, 1}};
  Question question;
  question.answer_pos = Next(4);
  question.meanings[static_cast<std::size_t>(question.answer_pos - 1)] =
      kWarningSigns[static_cast<std::size_t>(letter - 'a')].meaning;
  for (const int line : kOrder[question.answer_pos - 1]) {
    for (;;) {
      const std::string meaning = kWarningSigns[static_cast<std::size_t>(Next(12) - 1)].meaning;
      // Searches all four lines, the right answer included, so no meaning appears twice. A repeat
      // costs another draw and is counted in `redraws`.
      if (ChoiceText(question.meanings).find(meaning) == std::string::npos) {
        question.meanings[static_cast<std::size_t>(line - 1)] = meaning;
        break;
      }
      ++question.redraws;
    }
  }
  return question;
}

// Goes to the column first, then the row, on a board 6 wide, and leaves `cursor` at `to`. From 1
// to 15: right twice to 3, down twice to 15.
std::string Walk(int& cursor, int to) {
  std::string keys;
  for (; (cursor - 1) % 6 < (to - 1) % 6; ++cursor) keys += Key("right");
  for (; (cursor - 1) % 6 > (to - 1) % 6; --cursor) keys += Key("left");
  for (; cursor < to; cursor += 6) keys += Key("down");
  for (; cursor > to; cursor -= 6) keys += Key("up");
  return keys;
}

std::string Pairs(Draws& draws, const std::string& board, const std::string& answers, bool miss,
                  std::array<Question, 12>& questions) {
  std::string script;
  // The first and the second card of a turn have their own cursors, and each stays where its last
  // turn left it.
  int cursor1 = 1;
  int cursor2 = 1;
  if (miss) {
    int other = 1;
    while (board[static_cast<std::size_t>(other - 1)] == 'a') ++other;
    script += Walk(cursor1, static_cast<int>(board.find('a')) + 1) + Key("space") +
              Walk(cursor2, other) + Key("space") + Key("space");
  }
  for (int k = 0; k < 12; ++k) {
    const char letter = static_cast<char>('a' + k);
    const std::string name(1, letter);
    const int first = static_cast<int>(board.find(letter)) + 1;
    // `first` counts from 1, so as an index from 0 it is already the place after the first card.
    const int second = static_cast<int>(board.find(letter, static_cast<std::size_t>(first))) + 1;
    script += Walk(cursor1, first) + Key("space") + Walk(cursor2, second) + Key("space");
    script += Key("space");  // go on at the stop question
    Question& question = questions[static_cast<std::size_t>(k)];
    question = draws.NextQuestion(letter);
    const bool right = answers[static_cast<std::size_t>(k)] == 'r';
    // The next line, with 4 going round to 1, is a wrong answer.
    const int chosen = right ? question.answer_pos : question.answer_pos % 4 + 1;
    script += "shot @/question-" + name + "\n" + Key(std::to_string(chosen).c_str());
    // Only a right answer takes a draw for praise, and it does so before the next question's
    // draws.
    if (right) question.praise = draws.Next(3);
    script += "shot @/feedback-" + name + "\n" + Key("space");
  }
  return script;
}

namespace {
// The sign of picture 7 in its frame with a shadow, at (272, y): rows y and y + 72 and three
// columns of the frame lie over the image.
void ExpectFramedSign(const ScreenImage& screen, char letter, int y) {
  const WarningSign& sign = kWarningSigns[static_cast<std::size_t>(letter - 'a')];
  EXPECT_TRUE(ShowsPicture(screen, 7, sign.x - 3, sign.y + 1, sign.x + 93, sign.y + 71, 272, y + 1))
      << "sign " << letter;
  EXPECT_TRUE(ShowsFill(screen, 271, y, 370, y, kBlack));
  EXPECT_TRUE(ShowsFill(screen, 271, y + 72, 370, y + 72, kBlack));
  EXPECT_TRUE(ShowsFill(screen, 271, y, 271, y + 72, kBlack));
  EXPECT_TRUE(ShowsFill(screen, 369, y, 370, y + 72, kBlack));
  // The shadow lies two pixels right of and below the frame, so it starts at y + 2 and ends at y +
  // 74.
  EXPECT_TRUE(ShowsFill(screen, 371, y + 2, 372, y + 74, kBlack));
  EXPECT_TRUE(ShowsFill(screen, 273, y + 73, 372, y + 74, kBlack));
}
}  // namespace

void ExpectQuestion(const ScreenImage& screen, char letter, const Question& question) {
  // The framed sign lies over the box, and over the end of its lines when the box is narrow.
  EXPECT_TRUE(ShowsText(
      screen, "En wat betekent dit bord:/ / / /Pas op.../" + ChoiceText(question.meanings),
      {{271, 100, 372, 174}}));
  ExpectFramedSign(screen, letter, 100);
  EXPECT_TRUE(ShowsTextAt(screen, "Kies 1, 2, 3, 4", 20, 326));
}

void ExpectWrongAnswer(const ScreenImage& screen, char letter) {
  ExpectFramedSign(screen, letter, 60);
  EXPECT_TRUE(ShowsText(screen, std::string("Nee, het goede antwoord is:/PAS OP... ") +
                                    kWarningSigns[static_cast<std::size_t>(letter - 'a')].meaning));
  EXPECT_TRUE(ShowsTextAt(screen, "Verder met de spatiebalk.....", 20, 326));
}

void ExpectFarewell(const ScreenImage& screen) {
  EXPECT_TRUE(ShowsPicture(screen, 18, 0, 0, 200, 192, 320, 40));
  EXPECT_TRUE(
      ShowsTextAt(screen, "Even wachten,/we zijn zo weer terug op de parade.....", 125, 252));
}

// Returns the place, 1 to 24, of the one card with a yellow frame, and 0 when there is none or
// more than one. Card 8 is in row 1, column 2, so its corner is at 119, 104.
int Game1Run::FramedCard(const std::string& shot) const {
  const ScreenImage image = ReadIndexedPng(shots() / (shot + ".png"));
  const auto pixel = [&image](int x, int y) {
    return image[static_cast<std::size_t>(y * kScreenWidth + x)];
  };
  int framed = 0;
  for (int p = 1; p <= 24; ++p) {
    const int r = (p - 1) / 6;
    const int c = p - 6 * r;
    const int left = 99 * c - 79;
    const int top = 72 * r + 32;
    // Looks at the middle of all four sides: neighbouring cards share an edge, so one yellow side
    // may belong to the card beside it.
    if (pixel(left + 50, top) == kYellow && pixel(left + 50, top + 72) == kYellow &&
        pixel(left, top + 36) == kYellow && pixel(left + 99, top + 36) == kYellow) {
      if (framed != 0) return 0;
      framed = p;
    }
  }
  return framed;
}

}  // namespace parade::testing
