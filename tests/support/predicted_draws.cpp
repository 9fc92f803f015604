/*
 * Starts a platform's generator from the given seconds since midnight on a virtual-clock console,
 * so that later draws from it can serve as predictions.
 */
#include "tests/support/predicted_draws.h"

#include "shared/host/native/native_launcher.h"

namespace parade::testing {

PredictedDraws::PredictedDraws(double seconds_since_midnight) {
  ConsoleOptions options;
  options.virtual_clock = true;
  console_ = Console::CreateInProcess(options);
  platform_ = std::make_unique<Platform>(
      *console_, NativeHost(root_.path(), PARADE_PROGRAM_DIRECTORY, Settings{}), "draws");
  platform_->Randomize(seconds_since_midnight);
}

}  // namespace parade::testing
