#pragma once

#include <span>
#include <string>
#include <string_view>

namespace parade {

// What is said of a text the programs draw: the lines of a text box (or a single line) as one
// utterance, in UTF-8, as a person reads them aloud. Trailing dots go, "(j/n)" is "ja of nee",
// "a.u.b." "alstublieft", "t/m" "tot en met", numbers are Dutch words, a choice "1)" is said
// "één:", words in capitals are said as words, the blanks that lay out a line are a pause, and
// the lines run on where a sentence does. The lines hold the characters as the picture font
// draws them (the ij ligature as one character); "" when nothing is left to say.
std::string SpeakableText(std::span<const std::string_view> lines);

}  // namespace parade
