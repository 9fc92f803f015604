/*
 * Plays a game from a string of keys and gives back the frames filmed, in which ShownInTurn then
 * looks for texts in order. The run has no normal end: the feeder ends the session after the last
 * key, and that exception is the expected way out.
 */
#include "tests/support/frames.h"

#include <array>

#include "loader/picture_loader.h"
#include "shared/machine/run_on_platform.h"
#include "tests/input/key_feeder.h"
#include "tests/support/picture_console.h"
#include "tests/support/screen_facts.h"

namespace parade::testing {

std::vector<ScreenImage> Frames(const InPlaceProgram& game, const std::string& keys,
                                const std::string& time) {
  // The picture loader stands beside the game so that it, too, can be started in this process.
  const std::array<InPlaceProgram, 2> programs = {game, {"WDPL0", RunPictureLoader}};
  PictureConsole console(programs, time);
  console.FilmFrames();
  KeyFeeder feeder(console.console(), Keys(keys), KeyFeeder::AfterTheLastKey::kEndSession);
  const std::vector<char*> no_arguments;
  EXPECT_THROW(RunOnPlatform(
                   console.platform(), game.name(),
                   [&](Platform& platform, std::span<char* const> arguments) {
                     return game.Run(platform, arguments);
                   },
                   no_arguments),
               SessionEnded);
  // A game that ends its session early would leave keys over.
  EXPECT_EQ(feeder.delivered(), keys.size());
  return console.frames();
}

::testing::AssertionResult ShownInTurn(const std::vector<ScreenImage>& screens,
                                       const std::vector<std::string>& texts) {
  std::size_t screen = 0;
  // The index stays put after a match, so the next text may be on the same frame, but never on an
  // earlier one.
  for (const std::string& text : texts) {
    while (screen < screens.size() && !ShowsText(screens[screen], text)) ++screen;
    if (screen == screens.size()) {
      return ::testing::AssertionFailure()
             << "\"" << text << "\" is not shown in turn on the " << screens.size() << " frames";
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace parade::testing
