// WDSPEL3 with its reels spinning: the pupil lets wait points go by (the harness's idle) and
// stops the reels where the random generator, started from a known value, has put them.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/game3/game3_run.h"
#include "tests/support/screen_facts.h"

namespace parade::testing {
namespace {

std::string Reels(const ScreenImage& shot) {
  return {ReelLetter(shot, 1), ReelLetter(shot, 2), ReelLetter(shot, 3)};
}

std::string Idle(int n) {
  return n == 0 ? "" : "idle " + std::to_string(n) + "\n";
}

// Lets the spin go by to a wait point where the space bar is not thrown away.
std::string ToAStop(Spin& spin) {
  int n = 0;
  for (; spin.ThrowsKeysAway(); ++n) spin.Idle();
  return Idle(n);
}

// What the answer box of round 1 says: the praise drawn, or the reels that were right.
std::string AnswerBox(Draws& draws, bool right, const std::string& part) {
  const std::string tail = "/ /Nog 11 borden.....";
  if (right) return kPraises[draws.Next(3) - 1] + tail;
  return "Het is niet goed. Wel/goed " + part + tail;
}

using Spinning = Game3Run;

TEST_F(Spinning, TheReelsStepByTheDrawsAndStopWhereTheSpaceBarComes) {
  Draws draws;
  const std::string order = draws.Shuffle();
  Spin spin(order, order.substr(0, 3), draws.taken());
  std::string script = kStart + "key space\n";
  std::vector<std::string> foreseen;
  const auto look = [&] {
    script += "shot @/point-" + std::to_string(foreseen.size()) + "\n";
    foreseen.push_back(spin.reels());
  };
  // Two steps wait point by wait point, then on into the second pass, where another key starts
  // the pass again.
  for (int i = 0; i < 9; ++i) {
    look();
    script += Idle(1);
    spin.Idle();
  }
  for (int i = 0; i < 60; ++i) spin.Idle();
  script += Idle(60) + ToAStop(spin);
  look();
  script += "key x\n";
  spin.OtherKey();
  for (int i = 0; i < 5; ++i) {
    look();
    script += Idle(1);
    spin.Idle();
  }
  script += ToAStop(spin);
  look();
  const std::string stopped = spin.reels();
  draws.Skip(spin.draws());
  // Reel 1 fixed: the other two are turned to the sign looked for.
  const char target = order[0];
  const bool right = stopped[0] == target;
  script += "key space\nkey 1\nkey space\nshot @/judged\n" + kStop + "key space\n";
  const std::string box = AnswerBox(draws, right, "zijn bord 2 en 3");
  ASSERT_EQ(PlayGame("WDSPEL3", 7, script), 0) << harness_output();

  EXPECT_EQ(Read("data/7.dat"), Record(1, right ? 1 : 0, right ? 0 : 1, 'n'));
  std::set<std::string> shown;
  for (std::size_t i = 0; i < foreseen.size(); ++i) {
    const ScreenImage shot = Screen("point-" + std::to_string(i));
    shown.insert(Reels(shot));
    EXPECT_EQ(Reels(shot), foreseen[i]) << "wait point " << i;
  }
  // The reels did move while the pupil waited.
  EXPECT_GT(shown.size(), 3u);
  EXPECT_EQ(ReadText(Screen("point-0"), 20, 326, 60), "Stop de Jackpot met de Spatiebalk.....");
  const ScreenImage judged = Screen("judged");
  EXPECT_EQ(Reels(judged), (std::string{stopped[0], target, target}));
  EXPECT_TRUE(ShowsTextAt(judged, box, right ? 65 : 35, 65));
}

TEST_F(Spinning, FromTheThirdSpinTheHelpPutsTheSignOnAReelOfTheSpinningMachine) {
  Draws draws;
  const std::string order = draws.Shuffle();
  const char target = order[0];
  std::string script = kStart + "key space\n";
  std::string reels = order.substr(0, 3);
  std::vector<std::string> foreseen;
  int help = 0;
  for (int spin_number = 1; spin_number <= 3; ++spin_number) {
    Spin spin(order, reels, draws.taken());
    for (int i = 0; i < 17 * spin_number; ++i) spin.Idle();
    script += Idle(17 * spin_number) + ToAStop(spin) + "key space\n";
    reels = spin.reels();
    draws.Skip(spin.draws());
    if (spin_number == 3) {
      help = draws.Next(3);
      reels[static_cast<std::size_t>(help - 1)] = target;
    }
    // What the machine shows as the pupil chooses; without a reel fixed it spins again.
    script += "shot @/spin-" + std::to_string(spin_number) + "\n";
    foreseen.push_back(reels);
    if (spin_number < 3) script += "key space\n";
  }
  script += "key " + Reel(help) + "\nkey space\nshot @/judged\n" + kStop + "key space\n";
  const std::string box = AnswerBox(draws, true, "");
  ASSERT_EQ(PlayGame("WDSPEL3", 7, script), 0) << harness_output();

  EXPECT_EQ(Read("data/7.dat"), Record(3, 1, 0, 'n'));
  for (int spin_number = 1; spin_number <= 3; ++spin_number) {
    const ScreenImage shot = Screen("spin-" + std::to_string(spin_number));
    EXPECT_EQ(Reels(shot), foreseen[static_cast<std::size_t>(spin_number - 1)])
        << "spin " << spin_number;
    EXPECT_TRUE(ShowsTextAt(shot, "Aantal beurten: " + std::to_string(spin_number), 440, 5));
    EXPECT_TRUE(ShowsTextAt(shot, "Kies 1, 2, 3 of doorgaan met de Spatiebalk.....", 20, 326));
  }
  const ScreenImage judged = Screen("judged");
  EXPECT_EQ(Reels(judged), std::string(3, target));
  EXPECT_TRUE(ShowsTextAt(judged, box, 65, 65));
}

// Three reels of one sign come up now and then on a spinning machine; fixed all three they
// are not freed, and judged by that sign.
TEST_F(Spinning, ThreeReelsOfOneSignFixedTogetherAreJudgedByThatSign) {
  struct Case {
    const char* what;
    bool right;
  };
  for (const Case c : {Case{"the sign looked for", true}, Case{"another sign", false}}) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(root() / "data/7.dat");
    Draws draws;
    const std::string order = draws.Shuffle();
    const char target = order[0];
    Spin spin(order, order.substr(0, 3), draws.taken());
    int idle = 0;
    const auto three = [&](const std::string& r) {
      return r[0] == r[1] && r[0] == r[2] && (r[0] == target) == c.right;
    };
    for (; !three(spin.reels()) || spin.ThrowsKeysAway(); ++idle) {
      ASSERT_LT(idle, 100000);
      spin.Idle();
    }
    const std::string reels = spin.reels();
    draws.Skip(spin.draws());
    const std::string box = AnswerBox(draws, c.right, "");
    ASSERT_EQ(PlayGame("WDSPEL3", 7,
                       kStart + "key space\n" + Idle(idle) +
                           "key space\nshot @/three\nkey 1\nkey 2\nkey 3\nkey space\n"
                           "shot @/judged\n" +
                           kStop + "key space\n"),
              0)
        << harness_output();
    EXPECT_EQ(Reels(Screen("three")), reels);
    EXPECT_EQ(Reels(Screen("judged")), reels);
    EXPECT_TRUE(ShowsTextAt(Screen("judged"), box, c.right ? 65 : 35, 65));
    EXPECT_EQ(Read("data/7.dat"), Record(1, c.right ? 1 : 0, c.right ? 0 : 1, 'n'));
  }
}

}  // namespace
}  // namespace parade::testing
