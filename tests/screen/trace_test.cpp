// The error trace that the routines keep, and the line the error screen makes of it.
#include "shared/trace/trace.h"

#include <string>

#include "shared/screen/screen.h"
#include "tests/screen/screen_fixture.h"

namespace parade::testing {
namespace {

using TraceTest = RoutineTest;

// Runs a body that must fail and gives the routine id left in the trace. The id is read after the
// body's own objects are gone, so it must outlive the unwinding. Starting from -1 keeps an older
// id from passing as the answer. The body is a plain function pointer, so its lambda can capture
// nothing.
int FailureSubId(void (*body)(Platform&), Platform& platform) {
  platform.trace().sub_id = -1;
  try {
    body(platform);
  } catch (const PlatformFailure& failure) {
    EXPECT_EQ(failure.number, failure::kIllegalFunctionCall);
    return platform.trace().sub_id;
  }
  ADD_FAILURE() << "no failure";
  return -1;
}

// Zero means that no routine is active; CentredBox must end with it as well, although it draws
// text on the way.
TEST_F(TraceTest, RoutinesClearTheirIdOnReturn) {
  StatusText(*platform_, "Even geduld A.U.B.");
  EXPECT_EQ(platform_->trace().sub_id, 0);
  CentredBox(*platform_, 1, 1, "Druk op de Code-toets.....");
  EXPECT_EQ(platform_->trace().sub_id, 0);
}

TEST_F(TraceTest, FailureInsideFontTextReportsFontText) {
  // 63 characters from x 20 run off the screen: the paste of FontText fails.
  EXPECT_EQ(FailureSubId([](Platform& p) { ShowTitle(p, std::string(63, 'a')); }, *platform_), 108);
  // StatusText shows only sixty characters, so its steps are written out here to let 70 reach
  // FontText: 20 + 700 is past column 639. The inner id 108 must win over the outer 102.
  EXPECT_EQ(FailureSubId(
                [](Platform& p) {
                  SubId status_text(p, 102);
                  ClearStatus(p);
                  FontText(p, std::string(70, 'a'), 2, 20, 326);
                },
                *platform_),
            108);
}

// When FontText returns it sets the id to 0 and does not bring back the caller's 102, so a later
// failure in the caller is reported as 0.
TEST_F(TraceTest, FailureAfterAnInnerRoutineReturnedReportsZero) {
  EXPECT_EQ(FailureSubId(
                [](Platform& p) {
                  SubId status_text(p, 102);
                  ClearStatus(p);
                  FontText(p, "Kies", 2, 20, 326);
                  // Column 640 is one past the last, so this fails outside the inner routine.
                  p.Capture(0, 0, 640, 0);
                },
                *platform_),
            0);
}

// The trace holds the program kind, its name, the module and the routine id; the failure number is
// passed separately.
struct LineCase {
  const char* name;
  ErrorTrace error_trace;
  int failure_number;
  const char* line;
};

class TraceLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(TraceLineTest, PrintsTheThreeValuesAsBasicPrintedThem) {
  EXPECT_EQ(TraceLine(GetParam().error_trace, GetParam().failure_number), GetParam().line);
}

// BASIC prints a number with a blank or a minus sign before it and a blank after it. Hence "module
// 52 SUB" but "module-1 SUB", and a blank at the end of the line. Games add a blank of their own
// before a lower-case "sub", which makes two.
INSTANTIATE_TEST_SUITE_P(
    Programs, TraceLineTest,
    ::testing::Values(LineCase{"MainProgramOneSpaceBeforeSUB",
                               {ProgramKind::kMainProgram, "SPELmenu", 52, 0},
                               53,
                               "In SPELmenu is fout 53 opgetreden in module 52 SUB 0 "},
                      LineCase{"MainProgramInsideARoutine",
                               {ProgramKind::kMainProgram, "WDmonitor", 0, 128},
                               76,
                               "In WDmonitor is fout 76 opgetreden in module 0 SUB 128 "},
                      LineCase{"GameTwoSpacesBeforeSub",
                               {ProgramKind::kGame, "PasOp", 3, 120},
                               61,
                               "In PasOp is fout 61 opgetreden in module 3  sub 120 "},
                      LineCase{"NegativeLocationHasItsMinusSign",
                               {ProgramKind::kMainProgram, "VERW", -1, 0},
                               53,
                               "In VERW is fout 53 opgetreden in module-1 SUB 0 "}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace parade::testing
