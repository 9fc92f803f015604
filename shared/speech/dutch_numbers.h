#pragma once

#include <string>
#include <string_view>

namespace parade {

// A number as a Dutch speaker says it, in UTF-8: "nul", "één", "tweeëntwintig", "honderdeen",
// "tweeduizend vijfhonderd". Digits that are no plain number (a leading zero, more than nine
// digits) are said one by one.
std::string DutchNumber(std::string_view digits);

}  // namespace parade
