// WDSPEL4 played as a pupil would under the harness, on a virtual clock: the pupil knows the
// random draws and stops the signs where the test asks. Records are checked byte for byte.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "shared/png/indexed_png.h"
#include "tests/game4/pupil.h"
#include "tests/support/program_run.h"
#include "tests/support/screen_facts.h"
#include "shared/png/indexed_png.h"

namespace parade::testing {
namespace {

// The game starts its generator at 10:00:00 of the default play time.
constexpr double kStartSeconds = 10 * 3600;
constexpr int kPupil = 7;

class Game4Run : public ProgramRun {
 protected:
  Game4Run() : ProgramRun(PARADE_GOLDEN_DIR) {}

  std::unique_ptr<ScreenImage> Shot(const std::string& name) const {
    return std::make_unique<ScreenImage>(ReadIndexedPng(shots() / (name + ".png")));
  }

  // The result record for these counts, played on 27 March 1995 for this many hundredths.
  static std::string Record(int waited, int turns, int right, int wrong, char finished) {
    const int seconds = waited / 100;
    return ResultBytes(3, 27, 95, seconds / 60, seconds % 60, 4, turns, right, wrong, finished);
  }

  void PlayAndCheckRecord(const Pupil& pupil, const std::string& record) {
    ASSERT_EQ(PlayGame("WDSPEL4", kPupil, pupil.script()), 0) << harness_output();
    EXPECT_EQ(Read("data/7.dat"), record);
  }
};

int Pixel(const ScreenImage& image, int x, int y) {
  return image[static_cast<std::size_t>(y * 640 + x)];
}

bool SameRegion(const ScreenImage& a, int ax, int ay, const ScreenImage& b, int bx, int by,
                int width, int height) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (Pixel(a, ax + x, ay + y) != Pixel(b, bx + x, by + y)) return false;
    }
  }
  return true;
}

// The far edges of the meaning box at (20, 200): the first pixel that is no longer the blue
// inside along its top row and its left column.
std::pair<int, int> MeaningBoxEdges(const ScreenImage& screen) {
  int x = 21;
  while (Pixel(screen, x, 202) == 1) ++x;
  int y = 201;
  while (Pixel(screen, 22, y) == 1) ++y;
  return {x, y};
}

// A digit of the turn counter, drawn in style 2 on grey: the glyph of the lower strip of the
// hidden page pasted by exclusive-or, two blank columns after it.
bool ShowsDigit(const ScreenImage& screen, const ScreenImage& hidden, int x0, char digit) {
  const int glyph_x = 8 * (52 + (digit - '0'));
  for (int y = 0; y < 22; ++y) {
    for (int x = 0; x < 10; ++x) {
      const int expected = x < 8 ? Pixel(hidden, glyph_x + x, 328 + y) ^ 8 : 8;
      if (Pixel(screen, x0 + x, 5 + y) != expected) return false;
    }
  }
  return true;
}

bool AllGrey(const ScreenImage& screen, int x1, int y1, int x2, int y2) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (Pixel(screen, x, y) != 8) return false;
    }
  }
  return true;
}

// The meaning box of each sign: its text lines and the longest of them. Signs 6, 7, 11 and
// 17 are padded to 16 characters of box text, so their second line is 14 long.
struct MeaningBox {
  int lines;
  int longest;
};
constexpr MeaningBox kMeaningBoxes[18] = {
    {0, 0},  {1, 26}, {2, 30}, {2, 27}, {2, 27}, {2, 29}, {1, 14}, {1, 14}, {1, 20},
    {2, 23}, {2, 28}, {1, 14}, {1, 14}, {1, 18}, {2, 24}, {1, 28}, {1, 18}, {1, 14},
};

// What the meaning box of each sign says under its heading, line by line.
constexpr const char* kMeaningLines[18] = {
    "",
    "het einde van het woonerf.",
    "een eenrichtingsstraat, die/je van deze kant mag inrijden.",
    "een eenrichtingsstraat naar/rechts.",
    "een eenrichtingsstraat naar/links.",
    "het begin van de bebouwde kom/van Ede.",
    "een camping.",
    "een autoweg.",
    "een doodlopende weg.",
    "een tunnel of brug voor/voetgangers.",
    "een weg waar je van 2 kanten/in mag rijden.",
    "een woonerf.",
    "een klaarover.",
    "een E.H.B.O.-post.",
    "een oversteekplaats voor/fietsers.",
    "een niet verplicht fietspad.",
    "een parkeerplaats.",
    "een zebrapad.",
};

TEST_F(Game4Run, EveryRightSignAtTheLeftPlaceGives51PointsAndKeysBeforeAPassAreThrownAway) {
  Pupil pupil(root(), kStartSeconds, true);
  pupil.Add("page 0 " + (shots() / "hidden.png").string() + "\n");
  int flush_keys = 0;
  std::array<int, 18> praises{};
  for (int turn = 1; turn <= 17; ++turn) {
    const std::string n = std::to_string(turn);
    const TurnPlay play =
        pupil.PlayTurn(Aim::kRightAtLeft, true, "meaning-" + n, "run-" + n, "praise-" + n);
    flush_keys += play.flush_keys;
    praises[static_cast<std::size_t>(turn)] = play.praise;
    pupil.GoOn();
  }
  // The end: the summary, then the farewell.
  pupil.Add("shot @/summary-51\nkey space\n");
  // Had a space bar pressed as a pass began counted, a wrong sign would have been stopped.
  ASSERT_GT(flush_keys, 0) << "no pass began with a wrong sign: the draws test nothing here";
  PlayAndCheckRecord(pupil, Record(pupil.waited(), 17, 17, 0, 'j'));

  EXPECT_TRUE(ShowsText(*Shot("explanation"),
                        "Je moet het bord vinden dat bij de tekst hoort./ /"
                        "Je start het spel met de Spatiebalk./"
                        "Dan beweegt er een bord van links naar rechts/"
                        "over het scherm./"
                        "Als je het juiste bord ziet, druk je weer op/"
                        "de Spatiebalk./"
                        "Hoe eerder je drukt, hoe meer punten je krijgt./ /"
                        "Kijk, ik doe het een keer voor....."));
  ExpectGolden("demonstration");
  ExpectGolden("summary-51");
  const auto hidden = Shot("hidden");
  std::array<bool, 3> drawn{};
  for (int turn = 1; turn <= 17; ++turn) {
    SCOPED_TRACE("turn " + std::to_string(turn));
    const std::string n = std::to_string(turn);
    // The meaning box of the sign asked.
    const int sign = pupil.RightSign(turn);
    const auto meaning = Shot("meaning-" + n);
    const auto [right_edge, bottom_edge] = MeaningBoxEdges(*meaning);
    EXPECT_EQ(right_edge, 20 + 10 * kMeaningBoxes[sign].longest + 30) << "sign " << sign;
    EXPECT_EQ(bottom_edge, 200 + 25 * (kMeaningBoxes[sign].lines + 1) + 25) << "sign " << sign;
    EXPECT_TRUE(ShowsTextAt(*meaning, "Kijk hier is...", 35, 210));
    EXPECT_TRUE(ShowsTextAt(*meaning, kMeaningLines[sign], 35, 240)) << "sign " << sign;
    if (sign == 2) ExpectGolden("meaning-" + n);

    // The turns left in the title, and the sign stopped at the left place.
    const auto run = Shot("run-" + n + "-1");
    const std::string left = std::to_string(18 - turn);
    EXPECT_TRUE(ShowsDigit(*run, *hidden, 520, left[0])) << left;
    if (left.size() == 2) {
      EXPECT_TRUE(ShowsDigit(*run, *hidden, 530, left[1])) << left;
    } else {
      EXPECT_TRUE(AllGrey(*run, 530, 1, 539, 27)) << left;
    }
    // "beurten" loses its last two letters in the last turn only.
    EXPECT_EQ(AllGrey(*run, 600, 1, 639, 27), turn == 17);

    // The praise drawn, and the three points of the left place.
    const int praise = praises[static_cast<std::size_t>(turn)];
    drawn[static_cast<std::size_t>(praise - 1)] = true;
    EXPECT_TRUE(ShowsTextAt(*Shot("praise-" + n),
                            std::string(kPraises[praise - 1]) + "/Je krijgt er 3 punten bij.", 357,
                            215));
  }
  EXPECT_EQ(drawn, (std::array<bool, 3>{true, true, true}));
}

// The top-left corners of the signs on picture 11, by sign index.
constexpr std::pair<int, int> kSignPoints[18] = {
    {0, 0},    {38, 25},  {133, 25},  {228, 25},  {323, 25},  {418, 25},
    {513, 25}, {38, 97},  {133, 97},  {228, 97},  {323, 97},  {418, 97},
    {513, 97}, {38, 168}, {133, 168}, {228, 168}, {323, 168}, {418, 168},
};

// The sign that stands at place k (0..2) of a shot, found among the images of picture 11; 0
// when none of them.
int SignAt(const ScreenImage& screen, int k) {
  for (int sign = 1; sign <= 17; ++sign) {
    const auto [x, y] = kSignPoints[sign];
    if (ShowsPicture(screen, 11, x, y, x + 94, y + 71, 250 * k + 20, 95)) return sign;
  }
  return 0;
}

TEST_F(Game4Run, OneRightSignAtTheRightHandPlaceGivesOnePointAndAWrongSignShowsTheRightOne) {
  Pupil pupil(root(), kStartSeconds, false);
  pupil.Add("page 0 " + (shots() / "hidden.png").string() + "\n");
  constexpr int kRightTurn = 5;
  int praise = 0;
  for (int turn = 1; turn <= 17; ++turn) {
    const std::string n = std::to_string(turn);
    if (turn == kRightTurn) {
      praise = pupil.PlayTurn(Aim::kRightAtRight, false, "", "run", "praise").praise;
    } else {
      pupil.PlayTurn(Aim::kFirstWrong, false, "", "stop-" + n, "wrong-" + n);
    }
    pupil.GoOn();
  }
  pupil.Add("shot @/summary-1\nkey space\n");
  PlayAndCheckRecord(pupil, Record(pupil.waited(), 17, 1, 16, 'j'));

  // The right sign running over the three places, and stopped at the last: one point.
  EXPECT_TRUE(
      ShowsText(*Shot("praise"), std::string(kPraises[praise - 1]) + "/Je krijgt er 1 punt bij."));
  ExpectGolden("run-1");
  ExpectGolden("run-2");
  ExpectGolden("run-3");
  ExpectGolden("praise");
  ExpectGolden("wrong-1");
  ExpectGolden("summary-1");
  const auto hidden = Shot("hidden");
  for (int turn = 1; turn <= 17; ++turn) {
    if (turn == kRightTurn) continue;
    const std::string n = std::to_string(turn);
    // The sign stopped at the left place was another than the one asked.
    const int stopped = SignAt(*Shot("stop-" + n + "-1"), 0);
    EXPECT_NE(stopped, 0) << "turn " << turn;
    EXPECT_NE(stopped, pupil.RightSign(turn)) << "turn " << turn;
    // The right sign in its frame, one column narrower than the running sign.
    const auto wrong = Shot("wrong-" + n);
    EXPECT_TRUE(ShowsText(*wrong, "Nee, dit is/het juiste/bord...."));
    const auto [x, y] = kSignPoints[pupil.RightSign(turn)];
    EXPECT_TRUE(SameRegion(*wrong, 502, 216, *hidden, x, y, 94, 72))
        << "turn " << turn << ", sign " << pupil.RightSign(turn);
  }
}

// A key other than the space bar is used up at the place it meets: the sign runs on, and the
// space bar stops it at the right-hand place for one point.
TEST_F(Game4Run, AnotherKeyDoesNotStopTheSign) {
  Pupil pupil(root(), kStartSeconds, false);
  const int praise = pupil.PlayTurn(Aim::kAnotherKeyThenRight, false, "", "run", "praise").praise;
  pupil.Stop();
  pupil.Add("key space\n");
  PlayAndCheckRecord(pupil, Record(pupil.waited(), 1, 1, 0, 'n'));

  const int asked = pupil.RightSign(1);
  EXPECT_EQ(SignAt(*Shot("run-1"), 0), asked);
  const auto last = Shot("run-3");
  EXPECT_EQ(SignAt(*last, 2), asked);
  EXPECT_TRUE(ShowsFill(*last, 20, 95, 364, 166, 8));
  EXPECT_TRUE(
      ShowsText(*Shot("praise"), std::string(kPraises[praise - 1]) + "/Je krijgt er 1 punt bij."));
}

// Stopping after turn n, for a few n: odd turns are right at the middle place, even turns
// wrong; after turn 4 "S" then "n" goes on as the space bar does.
TEST_F(Game4Run, StoppingAfterATurnRecordsTheTurnsAsRightPlusWrong) {
  int pupil_number = 0;
  for (const int turns : {1, 9, 17}) {
    SCOPED_TRACE("stopped after turn " + std::to_string(turns));
    ++pupil_number;
    Pupil pupil(root(), kStartSeconds, false);
    int right = 0;
    int first_praise = 0;
    for (int turn = 1; turn <= turns; ++turn) {
      const bool odd = turn % 2 == 1;
      const int praise = pupil
                             .PlayTurn(odd ? Aim::kRightAtMiddle : Aim::kFirstWrong, false, "", "",
                                       turn == 1 ? "praise-middle" : "")
                             .praise;
      if (turn == 1) first_praise = praise;
      right += odd ? 1 : 0;
      if (turn == turns) {
        pupil.Stop();
      } else if (turn == 4) {
        pupil.StopThenGoOn();
      } else {
        pupil.GoOn();
      }
    }
    const std::string end = "end-after-" + std::to_string(turns);
    pupil.Add("shot @/" + end + "\nkey space\n");
    ASSERT_EQ(PlayGame("WDSPEL4", pupil_number, pupil.script()), 0) << harness_output();
    EXPECT_EQ(Read("data/" + std::to_string(pupil_number) + ".dat"),
              Record(pupil.waited(), turns, right, turns - right, turns == 17 ? 'j' : 'n'));
    ExpectGolden(end);
    // The middle place: two points.
    EXPECT_TRUE(ShowsText(*Shot("praise-middle"),
                          std::string(kPraises[first_praise - 1]) + "/Je krijgt er 2 punten bij."));
  }
}

}  // namespace
}  // namespace parade::testing
