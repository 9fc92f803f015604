/*
 * Holds the question and the traffic sign for each of the eight slides, looked up by slide number.
 */
#include "games/game6/tables.h"

#include <array>

#include "shared/signs/sign_catalogue.h"

namespace parade::game6 {

namespace {
// The order is that of the slides in the pictures and of the letters in RightAnswers, so moving a
// question means moving its sign, answer and slide too.
const std::array<std::string, kSlideCount> kQuestions = {
    "Mag je in een woonerf fietsen?",
    "Mogen deze kinderen deze straat infietsen?",
    "Mogen deze kinderen de straat van deze kant infietsen?",
    "Hier is geen voetpad. Mag je dan op dit fietspad lopen?",
    "Mogen deze twee kinderen hier lopen?",
    "Dit bord betekent: Pas op hier is een overweg met spoorbomen. Klopt dat?",
    "Deze kinderen willen met de fiets links afslaan. Mogen zij dat?",
    "Mag je hier ook fietsen?",
};

// The sign each question is about; slide 2's C2 carries the sub-sign "uitgezonderd" with a
// bicycle.
constexpr std::array<std::string_view, kSlideCount> kSlideSigns = {
    signs::Named("G5").code, signs::Named("C2-except-bicycles").code,
    signs::Named("C2").code, signs::Named("G11").code,
    signs::Named("G7").code, signs::Named("J11").code,
    signs::Named("D4").code, signs::Named("G7").code,
};
}  // namespace

const std::string& Questions(int k) {
  // k counts from 1 and is not checked here, so it must lie in 1..8.
  return kQuestions[static_cast<std::size_t>(k - 1)];
}

std::string_view SlideSign(int k) {
  return kSlideSigns[static_cast<std::size_t>(k - 1)];
}

}  // namespace parade::game6
