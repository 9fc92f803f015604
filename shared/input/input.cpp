/*
 * Puts questions to the user and waits for keys or for time to pass. The questions all end in
 * WaitKeyFrom, which ignores keys outside the set it is given. Prompts go to the status strip
 * before the wait, and ChooseKey and WaitSpace clear them afterwards.
 */
#include "shared/input/input.h"

#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade {

namespace {
constexpr double kSecondsPerDay = 86400.0;

// A substring search, so an extended key matches where its two characters stand together. An empty
// key would match any set; WaitKeyFrom never passes one.
bool InKeySet(std::string_view key_set, const std::string& key) {
  return key_set.find(key) != std::string_view::npos;
}
}  // namespace

std::string WaitKeyFrom(Platform& platform, std::string_view key_set) {
  SubId sub(platform, platform.trace().wait_key_from_sub_id);
  platform.OfferKeys(key_set);
  while (!platform.Inkey().empty()) {
  }
  for (;;) {
    std::string key;
    while (key.empty()) key = platform.Inkey();
    if (key_set.empty() || InKeySet(key_set, key)) return key;
  }
}

std::string AskYesNo(Platform& platform) {
  SubId sub(platform, 113);
  // In the case the prompts print them: an on-screen keyboard labels a letter by its first case.
  const std::string key = WaitKeyFrom(platform, "jJnN");
  return key == "J" || key == "j" ? "j" : "n";
}

std::string ChooseKey(Platform& platform, int n) {
  return ChooseKey(platform, n, " of 0.....", "0");
}

std::string ChooseKey(Platform& platform, int n, std::string_view prompt_end,
                      std::string_view other_keys) {
  SubId sub(platform, 114);
  // n must be 1 to 9, since the prompt needs a last digit; 3 gives "123" and "Kies 1, 2, 3" before
  // the ending.
  const std::string digits = std::string("123456789").substr(0, static_cast<std::size_t>(n));
  std::string prompt = "Kies ";
  for (int i = 0; i < n - 1; ++i)
    prompt += std::string(1, digits[static_cast<std::size_t>(i)]) + ", ";
  prompt += std::string(1, digits.back()) + std::string(prompt_end);
  StatusText(platform, prompt);
  const std::string key = WaitKeyFrom(platform, digits + std::string(other_keys));
  ClearStatus(platform);
  return key;
}

void WaitSpace(Platform& platform) {
  SubId sub(platform, 121);
  StatusText(platform, "Verder met de spatiebalk.....");
  WaitKeyFrom(platform, " ");
  ClearStatus(platform);
}

void Delay(Platform& platform, int n) {
  SubId sub(platform, 125);
  const double start = platform.Timer();
  const double end = start + n / 100.0;
  for (;;) {
    double now = platform.Timer();
    // The clock restarts at midnight: from 86399.9 with n = 50 the end is 86400.4, and a reading
    // of 0.2 counts as 86400.2.
    if (now < start) now += kSecondsPerDay;
    if (now > end) return;
    // The extra microsecond carries the clock past the end, as the strict comparison above
    // requires.
    platform.Sleep(std::min(end - now, 0.01) + 1e-6);
  }
}

void PupilNumberEntry(Platform& platform, PupilChoice& choice) {
  SubId sub(platform, 702);
  choice.pupil_number_text.clear();
  ClearStatus(platform);
  StatusText(platform,
             "Kies 1 t/m " + std::to_string(choice.pupil_count) + " of 0 om te stoppen.....");
  const std::string key = WaitKeyFrom(platform, "1234567890");
  if (key == "0") {
    choice.pupil_number_text = "0";
    return;
  }
  choice.pupil_number_text = key;
  // Only 1, 2 or 3 can begin a two-digit number, so 39 is the highest.
  if (choice.pupil_count > 9 && key < "4") {
    StatusText(platform,
               "Nummer: " + key + ".   " + "(Als dit het gewenste nummer is, druk op RETURN)");
    const std::string second = WaitKeyFrom(platform, std::string("1234567890") + kEnter);
    if (second[0] != kEnter) choice.pupil_number_text += second;
  }
}

}  // namespace parade
