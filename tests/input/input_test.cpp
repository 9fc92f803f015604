// Keyboard routines and the pupil number entry, with keys given at wait points.
#include "shared/input/input.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shared/host/native/native_launcher.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"
#include "tests/input/key_feeder.h"
#include "tests/screen/screen_fixture.h"

namespace parade::testing {
namespace {

class InputTest : public RoutineTest {
 protected:
  // Rows 322 to 348 are kept, 27 rows of kScreenWidth elements each, since the end iterator is
  // exclusive.
  std::vector<std::uint8_t> StatusStrip(const ScreenImage& screen) const {
    return {screen.begin() + 322 * kScreenWidth, screen.begin() + 349 * kScreenWidth};
  }
  // Expects the status strip of a screen to look as StatusText(text) draws it; "" for clear.
  void ExpectStatus(const ScreenImage& screen, const std::string& text) {
    // The expected strip is drawn on the live platform and rendered back, so the comparison is by
    // pixels. This replaces what the routine left there: a test must render its final screen
    // before the first call.
    if (text.empty()) {
      ClearStatus(*platform_);
    } else {
      StatusText(*platform_, text);
    }
    ScreenImage now;
    RenderPage(*console_, kVisiblePage, now);
    EXPECT_EQ(StatusStrip(screen), StatusStrip(now))
        << "the status strip is not \"" << text << "\"";
  }
};

TEST_F(InputTest, WaitKeyFromDiscardsTypeaheadAndIgnoresKeysOutsideTheSet) {
  // 7 belongs to the accepted set, so a result of "7" would show that a key typed before the wait
  // was taken.
  for (const char key : std::string("777")) console_->PushKey(static_cast<unsigned char>(key));
  KeyFeeder feeder(*console_, Keys("xq1"));
  EXPECT_EQ(WaitKeyFrom(*platform_, "1234567"), "1");
  // The refused x and q each use up a wait point of their own, and the 1 uses the third.
  EXPECT_EQ(feeder.delivered(), 3u);
  EXPECT_EQ(platform_->trace().sub_id, 0);
}

TEST_F(InputTest, EmptyKeySetAcceptsTheFirstKeyExtendedOnesIncluded) {
  KeyFeeder feeder(*console_, {kF1});
  // The length is given because a string built from the bare literal would end at the zero byte.
  // An extended key comes back as that zero byte and its scan code as a character; 59 is ";".
  EXPECT_EQ(WaitKeyFrom(*platform_, ""), std::string("\0;", 2));
}

TEST_F(InputTest, ExtendedKeyMatchesItsTwoCharactersInTheSet) {
  // Scan code 60 gives a zero byte and "<". The zero byte alone does occur in the set, but the
  // pair does not, so the key is refused and the wait goes on until F1.
  KeyFeeder feeder(*console_, {'c', kExtendedKey | 60, kF1});
  EXPECT_EQ(WaitKeyFrom(*platform_, std::string("ab\0;", 4)), std::string("\0;", 2));
  EXPECT_EQ(feeder.delivered(), 3u);
}

TEST_F(InputTest, OneCharacterKeyMatchesAnywhereInTheSet) {
  // The set is searched as a text: ";" (scan code 59) stands in it behind F1's zero byte.
  KeyFeeder feeder(*console_, {';'});
  EXPECT_EQ(WaitKeyFrom(*platform_, std::string("ab\0;", 4)), ";");
}

TEST_F(InputTest, AskYesNoGivesLowerCase) {
  // One feeder serves both calls: the first refuses x and takes J, the second takes N.
  KeyFeeder feeder(*console_, Keys("xJN"));
  EXPECT_EQ(AskYesNo(*platform_), "j");
  EXPECT_EQ(AskYesNo(*platform_), "n");
}

// What an on-screen keyboard learns from the console while a routine waits.
struct OfferCase {
  const char* name;
  std::function<void(Platform&)> routine;
  // The last key must be one that ends the routine; otherwise the feeder finds no key for the next
  // wait point and ends the whole test run.
  std::vector<std::uint16_t> keys;
  std::vector<std::string> offered;  // at each wait point
};

class OfferedKeysTest : public InputTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferedKeysTest, TheWaitingRoutineOffersTheKeysItTakes) {
  const OfferCase& c = GetParam();
  KeyFeeder feeder(*console_, c.keys);
  c.routine(*platform_);
  // This has to stop the test on a mismatch, because offered(i) throws for a wait point that was
  // not reached.
  ASSERT_EQ(feeder.delivered(), c.offered.size());
  for (std::size_t i = 0; i < c.offered.size(); ++i) {
    EXPECT_EQ(feeder.offered(i), c.offered[i]) << "wait point " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Routines, OfferedKeysTest,
    ::testing::Values(
        OfferCase{"KeySet",
                  [](Platform& p) { WaitKeyFrom(p, "1234567"); },
                  Keys("x1"),
                  {"1234567", "1234567"}},
        OfferCase{"AnyKey", [](Platform& p) { WaitKeyFrom(p, ""); }, Keys("q"), {""}},
        OfferCase{"YesNoInThePromptsCase", [](Platform& p) { AskYesNo(p); }, Keys("n"), {"jJnN"}},
        OfferCase{"Space", [](Platform& p) { WaitSpace(p); }, Keys(" "), {" "}},
        OfferCase{"DigitsThenReturn",
                  [](Platform& p) {
                    // With 12 pupils a 1 can still become 10, 11 or 12, so a second wait point
                    // follows, and there the return key is offered as well.
                    PupilChoice choice{12, ""};
                    PupilNumberEntry(p, choice);
                  },
                  {'1', kEnterKey},
                  {"1234567890", "1234567890\r"}},
        OfferCase{"ArrowsAsTheirTwoCharacters",
                  [](Platform& p) { WaitKeyFrom(p, kSpaceAndArrowKeys); },
                  {kExtendedKey | kLeftArrowScanCode},
                  {kSpaceAndArrowKeys}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(InputTest, NothingIsOfferedBeforeTheProgramSaysOrWhenTheSetIsTooLongToKeep) {
  // The fixture's platform has just started its program.
  EXPECT_EQ(console_->OfferedKeys(), std::nullopt);
  platform_->OfferKeys("jn");
  EXPECT_EQ(console_->OfferedKeys(), "jn");
  // 65 characters are one more than is kept. The answer must then be nothing at all, not the "jn"
  // of the call before; 64 characters still fit.
  platform_->OfferKeys(std::string(65, 'a'));
  EXPECT_EQ(console_->OfferedKeys(), std::nullopt);
  platform_->OfferKeys(std::string(64, 'a'));
  EXPECT_EQ(console_->OfferedKeys(), std::string(64, 'a'));
  // A program started on the console has said nothing yet.
  Platform child(*console_, platform_->host(), "child");
  // The 64 characters offered just above must be gone as soon as a second Platform exists on the
  // same console.
  EXPECT_EQ(console_->OfferedKeys(), std::nullopt);
}

// n is the highest digit on offer, and 0 is accepted beside it. The keys start with refused ones
// in most cases: for n = 2, "3a9 0" has four before the 0.
struct ChooseCase {
  int n;
  const char* keys;
  const char* result;
  const char* prompt;
};

class ChooseKeyTest : public InputTest, public ::testing::WithParamInterface<ChooseCase> {};

TEST_P(ChooseKeyTest, AsksForTheDigitsAndClearsTheStatusStrip) {
  const ChooseCase& c = GetParam();
  KeyFeeder feeder(*console_, Keys(c.keys));
  EXPECT_EQ(ChooseKey(*platform_, c.n), c.result);
  // Equality shows that no key before the last one was accepted, since the routine would then have
  // returned with keys left over.
  EXPECT_EQ(feeder.delivered(), feeder.size());
  ScreenImage now;
  RenderPage(*console_, kVisiblePage, now);
  ExpectStatus(now, "");
  // screen(0) is a copy made before the first key was pushed, so it still holds the prompt after
  // the strip has been cleared.
  ExpectStatus(feeder.screen(0), c.prompt);
}

INSTANTIATE_TEST_SUITE_P(Prompts, ChooseKeyTest,
                         ::testing::Values(ChooseCase{2, "3a9 0", "0", "Kies 1, 2 of 0....."},
                                           ChooseCase{2, "2", "2", "Kies 1, 2 of 0....."},
                                           ChooseCase{3, "43", "3", "Kies 1, 2, 3 of 0....."},
                                           ChooseCase{7, "87", "7",
                                                      "Kies 1, 2, 3, 4, 5, 6, 7 of 0....."},
                                           ChooseCase{1, "21", "1", "Kies 1 of 0....."}));

TEST_F(InputTest, WaitSpaceTakesOnlyTheSpaceBar) {
  // Return and s are refused and use two wait points; the space at the third ends the wait.
  KeyFeeder feeder(*console_, Keys("\rs "));
  WaitSpace(*platform_);
  EXPECT_EQ(feeder.delivered(), 3u);
  ScreenImage now;
  RenderPage(*console_, kVisiblePage, now);
  ExpectStatus(now, "");
  ExpectStatus(feeder.screen(0), "Verder met de spatiebalk.....");
}

// The start is a local date and time, from which the virtual clock runs, so that a case can begin
// just before midnight.
struct DelayCase {
  const char* name;
  const char* start;
  int hundredths;
};

class DelayTest : public ::testing::TestWithParam<DelayCase> {};

TEST_P(DelayTest, LastsItsTimeAlsoAcrossMidnight) {
  ConsoleOptions options;
  options.virtual_clock = true;
  options.start_time_us = LocalMicroseconds(GetParam().start);
  options.fast_pacing = true;
  const auto console = Console::CreateInProcess(options);
  TemporaryRoot root;
  Platform platform(*console, NativeHost(root.path(), "", Settings{}), "test");
  const std::int64_t before = console->NowMicroseconds();
  Delay(platform, GetParam().hundredths);
  const std::int64_t waited = console->NowMicroseconds() - before;
  // A hundredth is 10000 microseconds: 50 of them must take at least 500000 and, with the
  // allowance below, at most 520000.
  EXPECT_GE(waited, GetParam().hundredths * 10000);
  // Only as fine as the clock: it ends at the clock's next change after the end.
  EXPECT_LE(waited, GetParam().hundredths * 10000 + 20000);
}

// The last case starts one second before midnight and lasts 1.5 seconds, so it ends half a second
// into the next day, when the time of day has started again from zero.
INSTANTIATE_TEST_SUITE_P(Clock, DelayTest,
                         ::testing::Values(DelayCase{"HalfASecond", "2026-12-22 10:00:00", 50},
                                           DelayCase{"TwoHundredths", "2026-12-22 10:00:00", 2},
                                           DelayCase{"AcrossMidnight", "2026-12-22 23:59:59", 150}),
                         [](const auto& test) { return std::string(test.param.name); });

// The keys must fit the routine exactly: one too few ends the test run in the feeder, and one too
// many fails the comparison of delivered() with size().
struct EntryCase {
  const char* name;
  int pupil_count;
  std::vector<std::uint16_t> keys;
  const char* number_text;
  const char* last_prompt;  // what the status strip shows at the end
};

// The second-digit prompt has 61 characters; the status strip shows the first 60.
const char kSecondDigitPrompt[] = "Nummer: 1.   (Als dit het gewenste nummer is, druk op RETURN)";

class PupilNumberEntryTest : public InputTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(PupilNumberEntryTest, ReadsOneOrTwoDigits) {
  const EntryCase& c = GetParam();
  // The text starts as "5", which no case expects, so an entry that left the old text in place
  // would fail.
  PupilChoice choice{c.pupil_count, "5"};
  KeyFeeder feeder(*console_, c.keys);
  PupilNumberEntry(*platform_, choice);
  EXPECT_EQ(feeder.delivered(), feeder.size());
  EXPECT_EQ(choice.pupil_number_text, c.number_text);
  ScreenImage now;
  RenderPage(*console_, kVisiblePage, now);
  // Unlike ChooseKey, the entry leaves its last prompt standing when it returns, so the strip is
  // compared with that prompt and not with a clear one.
  ExpectStatus(now, c.last_prompt);
  ExpectStatus(feeder.screen(0),
               "Kies 1 t/m " + std::to_string(c.pupil_count) + " of 0 om te stoppen.....");
  EXPECT_EQ(platform_->trace().sub_id, 0);
}

// With 12 pupils a 1 or a 3 leads to a second wait point, while 4 and 0 end the entry at once. At
// that second point the letter a is ignored and return settles on the single digit. With 9 pupils
// one digit is enough, so 1 ends the entry too.
INSTANTIATE_TEST_SUITE_P(
    Keys, PupilNumberEntryTest,
    ::testing::Values(
        EntryCase{"TwelvePupilsOneTwo", 12, {'x', '1', '2'}, "12", kSecondDigitPrompt},
        EntryCase{"TwelvePupilsOneEnter", 12, {'1', 'a', kEnterKey}, "1", kSecondDigitPrompt},
        EntryCase{
            "TwelvePupilsFourAtOnce", 12, {'4'}, "4", "Kies 1 t/m 12 of 0 om te stoppen....."},
        EntryCase{"TwelvePupilsThreeNine",
                  12,
                  {'3', '9'},
                  "39",
                  "Nummer: 3.   (Als dit het gewenste nummer is, druk op RETURN)"},
        EntryCase{"TwelvePupilsZeroStops", 12, {'0'}, "0", "Kies 1 t/m 12 of 0 om te stoppen....."},
        EntryCase{"NinePupilsOneDigit", 9, {'1'}, "1", "Kies 1 t/m 9 of 0 om te stoppen....."},
        EntryCase{"NinePupilsNine", 9, {'9'}, "9", "Kies 1 t/m 9 of 0 om te stoppen....."}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace parade::testing
