/*
 * Turns a string of digits into Dutch words by cutting its value into millions, thousands and a
 * rest, each spelled by the same helper for numbers below a thousand and joined by blanks. Strings
 * that don't read as a plain number go digit by digit through Spelled. Both ways turn characters
 * into table indexes unchecked, so the input must hold nothing but '0' to '9'.
 */
#include "shared/speech/dutch_numbers.h"

#include <array>

namespace parade {

namespace {
// The numeral one is "één", to be told from the article "een".
constexpr std::string_view kOne = "\xC3\xA9\xC3\xA9n";
constexpr std::array<std::string_view, 20> kBelowTwenty = {
    "nul",      "een",      "twee",    "drie",      "vier",     "vijf",     "zes",
    "zeven",    "acht",     "negen",   "tien",      "elf",      "twaalf",   "dertien",
    "veertien", "vijftien", "zestien", "zeventien", "achttien", "negentien"};
constexpr std::array<std::string_view, 10> kTens = {
    "", "", "twintig", "dertig", "veertig", "vijftig", "zestig", "zeventig", "tachtig", "negentig"};

// Takes 0 to 99. From 21 on the unit goes before the tens: 42 is "twee" + "ën" + "veertig", 21 is
// "een" + "en" + "twintig".
std::string BelowHundred(int n) {
  if (n < 20) return std::string(kBelowTwenty[static_cast<std::size_t>(n)]);
  const std::string_view unit = kBelowTwenty[static_cast<std::size_t>(n % 10)];
  const std::string_view tens = kTens[static_cast<std::size_t>(n / 10)];
  if (n % 10 == 0) return std::string(tens);
  // "twee" + "en" is written with a diaeresis: "tweeëntwintig".
  return std::string(unit) + (unit.back() == 'e' ? "\xC3\xABn" : "en") + std::string(tens);
}

std::string BelowThousand(int n) {
  const int hundreds = n / 100;
  const int rest = n % 100;
  std::string words;
  // A single hundred has no count before it: 100 is "honderd", 250 is "tweehonderdvijftig".
  if (hundreds > 1) words = std::string(kBelowTwenty[static_cast<std::size_t>(hundreds)]);
  if (hundreds > 0) words += "honderd";
  // Zero is said just when there is no hundred either: 0 gives "nul", 300 stays "driehonderd".
  if (rest > 0 || hundreds == 0) words += BelowHundred(rest);
  return words;
}

std::string Spelled(std::string_view digits) {
  std::string words;
  for (const char digit : digits) {
    if (!words.empty()) words += ' ';
    words += digit == '1' ? kOne : kBelowTwenty[static_cast<std::size_t>(digit - '0')];
  }
  return words;
}
}  // namespace

std::string DutchNumber(std::string_view digits) {
  // Nine digits keep n within a 32-bit long and millions at 999 or less, as BelowThousand needs.
  if (digits.empty() || digits.size() > 9 || (digits.size() > 1 && digits.front() == '0')) {
    return Spelled(digits);
  }
  long n = 0;
  for (const char digit : digits) n = n * 10 + (digit - '0');
  const int millions = static_cast<int>(n / 1000000);
  const int thousands = static_cast<int>(n / 1000 % 1000);
  const int rest = static_cast<int>(n % 1000);
  std::string words;
  const auto append = [&words](const std::string& part) {
    if (!words.empty()) words += ' ';
    words += part;
  };
  if (millions > 0)
    append((millions == 1 ? std::string(kOne) : BelowThousand(millions)) + " miljoen");
  // One thousand is plain "duizend", so 1001 becomes "duizend één".
  if (thousands > 0)
    append((thousands == 1 ? std::string() : BelowThousand(thousands)) + "duizend");
  if (rest > 0 || words.empty()) append(rest == 1 ? std::string(kOne) : BelowThousand(rest));
  return words;
}

}  // namespace parade
