// The name listing and the pupil choice of the main program, in process.
#include <algorithm>
#include <string>

#include "main/main_program.h"
#include "shared/screen/screen.h"
#include "tests/input/key_feeder.h"
#include "tests/main/main_run.h"
#include "tests/screen/screen_fixture.h"

namespace parade::testing {
namespace {

class NamesTest : public RoutineTest {
 protected:
  MainState state_;
};

// The count starts at 5 so that the 0 afterwards proves ListNames resets it, and the snapshots
// taken beforehand show that neither page was drawn on.
TEST_F(NamesTest, WithoutANameFileNothingIsListed) {
  const auto main_area = Snapshot(kVisiblePage, 0, 29, 639, 320);
  const auto hidden = Snapshot(kHiddenPage, 0, 0, 639, 305);
  state_.pupils.pupil_count = 5;
  ListNames(*platform_, state_);
  EXPECT_EQ(state_.pupils.pupil_count, 0);
  EXPECT_EQ(Snapshot(kVisiblePage, 0, 29, 639, 320), main_area);
  EXPECT_EQ(Snapshot(kHiddenPage, 0, 0, 639, 305), hidden);
}

// One record more than the register takes: the 35th is dropped without an error. Names count from
// 1, so names[34] is the last pupil.
TEST_F(NamesTest, ThirtyFiveFilledRecordsGiveThirtyFourPupils) {
  std::string names;
  for (int k = 1; k <= 35; ++k) names += NameRecords({("PUPIL " + std::to_string(k)).c_str()});
  root_.Write("naam.dat", names);
  ListNames(*platform_, state_);
  EXPECT_EQ(state_.pupils.pupil_count, 34);
  EXPECT_EQ(state_.names[34], "PUPIL 34");
  EXPECT_EQ(platform_->drawing_page(), kVisiblePage);
}

TEST_F(NamesTest, TheRegisterEndsAtTheFirstEmptyRecord) {
  // Thirty zero bytes make the empty third record; DIRK behind it must not be counted, which
  // leaves 2.
  root_.Write("naam.dat",
              NameRecords({"ANNA", "BERT"}) + std::string(30, '\0') + NameRecords({"DIRK"}));
  ListNames(*platform_, state_);
  EXPECT_EQ(state_.pupils.pupil_count, 2);
  // White text (light grey exclusive-or dark grey) in the left column, nothing on the right.
  const auto left = Snapshot(kVisiblePage, 56, 56, 223, 83);
  // Without this check a column left wholly dark grey would also pass the sum below, which only
  // shows that no third colour occurs.
  EXPECT_NE(std::count(left.begin(), left.end(), kWhite), 0);
  EXPECT_EQ(std::count(left.begin(), left.end(), kWhite) +
                std::count(left.begin(), left.end(), kDarkGrey),
            static_cast<long>(left.size()));
  const auto right = Snapshot(kVisiblePage, 376, 56, 543, 293);
  EXPECT_EQ(right, std::vector<std::uint8_t>(right.size(), kDarkGrey));
}

// With twelve pupils a 1 may still become 10, 11 or 12, so the single digit needs Enter, while 12
// is complete at its second digit. The delivered count shows that each key was consumed, the
// refused ones included.
TEST_F(NamesTest, PupilChoiceAsksAgainForANumberBeyondTheRegister) {
  std::string names;
  for (int k = 1; k <= 12; ++k) names += NameRecords({("PUPIL " + std::to_string(k)).c_str()});
  root_.Write("naam.dat", names);
  ListNames(*platform_, state_);
  // "39" is rejected, "12" is refused by the teacher, "1" then Enter is confirmed.
  KeyFeeder feeder(*console_, {'3', '9', '1', '2', 'n', '1', kEnterKey, 'J'});
  EXPECT_TRUE(ChoosePupil(*platform_, state_));
  EXPECT_EQ(feeder.delivered(), feeder.size());
  EXPECT_EQ(state_.pupils.pupil_number_text, "1");
  EXPECT_EQ(ChosenPupil(state_), 1);
  // The status strip was cleared after the answer.
  const auto status = Snapshot(kVisiblePage, 0, 322, 639, 348);
  EXPECT_EQ(status, std::vector<std::uint8_t>(status.size(), kDarkGrey));
}

// With one pupil, 5 lies beyond the register and is dropped, so the text ends as "0" and not "50".
// The 0 needs neither Enter nor a confirmation, and false tells the caller that nobody was chosen.
TEST_F(NamesTest, PupilChoiceZeroLeaves) {
  root_.Write("naam.dat", NameRecords({"ANNA"}));
  ListNames(*platform_, state_);
  KeyFeeder feeder(*console_, Keys("50"));
  EXPECT_FALSE(ChoosePupil(*platform_, state_));
  EXPECT_EQ(state_.pupils.pupil_number_text, "0");
}

}  // namespace
}  // namespace parade::testing
