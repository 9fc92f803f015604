// What is said of the programs' texts: each case the lines as drawn and the words a reader
// would say.
#include "shared/speech/speakable_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/speech/dutch_numbers.h"

namespace parade {
namespace {

// One row of the table. The pointers and views refer to string literals, which live as long as the
// program, so the copies googletest keeps until the tests run stay valid; a view into a temporary
// string would not.
struct SaidCase {
  // Becomes the last part of the test's name through the lambda at the end of the table, so it
  // must be unique among the rows and hold no blanks or punctuation, as googletest demands.
  const char* name;
  // From top to bottom, blanks included, since the wording depends on them: a wide gap within a
  // line becomes a comma, and a line of one blank adds nothing. The text holds the programs' own
  // bytes, not UTF-8: the single byte 0x98 in "z\x98n" is to come out as the two letters of
  // "zijn".
  std::vector<std::string_view> lines;
  // The whole utterance as one UTF-8 string, with \xC3\xA9 for e acute and \xC3\xAB for e
  // diaeresis. It is empty when the lines hold nothing but blanks and dots.
  const char* said;
};

// Keeps no state of its own: each row runs as a separate test that sees its row through
// GetParam().
class SpeakableTextTest : public ::testing::TestWithParam<SaidCase> {};

// The utterance is compared as a whole, so a row often rests on more rules than its name tells,
// and one changed rule can fail several rows. "Pas op.....", a wide gap and "Aantal beurten: 1",
// for instance, need the dots dropped, the gap turned into a comma and the 1 put into words.
TEST_P(SpeakableTextTest, IsSaidAsAReaderWould) {
  // Labels of choices take part too: "1)" and "0 =" become the number's word and a colon. A comma
  // divides one choice from the next, unless the choice ends in its own full stop, as in "andere
  // kant. twee:".
  EXPECT_EQ(SpeakableText(GetParam().lines), GetParam().said);
}

// What follows a run of dots decides how it is said. At the very end it goes; before a hyphen or a
// comma it goes as well. Before more text on the same line it is a comma, even if a capital
// follows ("Pas op, Aantal"). At a line's end the next line decides: "aan" in lower case gives a
// comma, while "Zoek" or a label such as "1)" gives a full stop. Hyphens depend on place likewise:
// "in-" at a line's end joins "fietsen", but "links-" within a line keeps its hyphen.
INSTANTIATE_TEST_SUITE_P(
    Texts, SpeakableTextTest,
    ::testing::Values(
        SaidCase{"TrailingDotsGo", {"Druk op de Code-toets....."}, "Druk op de Code-toets"},
        SaidCase{"AFullStopAtTheEndGoesToo", {"Pas op, hier is gevaar."}, "Pas op, hier is gevaar"},
        SaidCase{"AQuestionMarkStays",
                 {"Mag je in een woonerf fietsen?"},
                 "Mag je in een woonerf fietsen?"},
        SaidCase{"YesOrNo", {"Wil je echt stoppen (j/n)....."}, "Wil je echt stoppen, ja of nee"},
        SaidCase{"YesOrNoAfterAQuestion",
                 {"Wil je uitleg over het spel? (j/n)"},
                 "Wil je uitleg over het spel? ja of nee"},
        SaidCase{"YesOrNoAskedOnce", {"Kies Ja of Nee (j/n)....."}, "Kies Ja of Nee"},
        SaidCase{"PleaseInCapitals", {"Even geduld A.U.B."}, "Even geduld alstublieft"},
        SaidCase{"UpToAndIncluding",
                 {"Kies 1 t/m 12 of 0 om te stoppen....."},
                 "Kies \xC3\xA9\xC3\xA9n tot en met twaalf of nul om te stoppen"},
        SaidCase{"NumbersAsWords",
                 {"Je had 22 van de 22 borden goed....."},
                 "Je had twee\xC3\xABntwintig van de twee\xC3\xABntwintig borden goed"},
        SaidCase{"KilometresInFull",
                 {"Je mag hier niet harder dan 30 km per uur rijden."},
                 "Je mag hier niet harder dan dertig kilometer per uur rijden"},
        SaidCase{"TheChoicePrompt", {"Kies 1, 2 of 0....."}, "Kies \xC3\xA9\xC3\xA9n, twee of nul"},
        SaidCase{"LettersWithDigitsStayAsTheyAre",
                 {"Geef de naam en druk op RETURN: ................. F1=stoppen"},
                 "Geef de naam en druk op return: F1: stoppen"},
        SaidCase{"CapitalsAreWords",
                 {"Een rond bord met een rode rand", "betekent altijd bij ons in de tuin",
                  "dat je iets NIET MAG....."},
                 "Een rond bord met een rode rand betekent altijd bij ons in de tuin dat je iets "
                 "niet mag"},
        SaidCase{"ACapitalInsideAWord", {"OverHoring....."}, "Overhoring"},
        SaidCase{"ASingleCapitalStays",
                 {"Verder met de spatiebalk of S om te stoppen....."},
                 "Verder met de spatiebalk of S om te stoppen"},
        SaidCase{"AnAbbreviationKeepsItsDots",
                 {"Kijk hier is een E.H.B.O.-post."},
                 "Kijk hier is een E.H.B.O.-post"},
        SaidCase{"TheLigature",
                 {"Dit z\x98n vader en moeder Tamvelde."},
                 "Dit zijn vader en moeder Tamvelde"},
        SaidCase{"LayoutBlanksAreAPause",
                 {"Bewegen met de pijltjes          Omdraaien met de spatiebalk"},
                 "Bewegen met de pijltjes, Omdraaien met de spatiebalk"},
        SaidCase{"TheTitleWithItsCounter",
                 {"Pas op.....                               Aantal beurten: 1"},
                 "Pas op, Aantal beurten: \xC3\xA9\xC3\xA9n"},
        SaidCase{"AnEllipsisInsideIsAPause",
                 {"Prima..... druk op de spatiebalk"},
                 "Prima, druk op de spatiebalk"},
        SaidCase{"AnEllipsisBeforeACommaGoes",
                 {"Hoera....., je had alle vragen goed."},
                 "Hoera, je had alle vragen goed"},
        SaidCase{"AnEllipsisInACompoundGoes", {"Pas op...-borden"}, "Pas op-borden"},
        SaidCase{"BracketsAreAPause",
                 {"Nummer: 1.   (Als dit het gewenste nummer is, druk op RETURN)"},
                 "Nummer: \xC3\xA9\xC3\xA9n. Als dit het gewenste nummer is, druk op return"},
        SaidCase{"SentencesOverLines",
                 {"Ze hebben dat gedaan met borden.", "Die hebben ze zelf gemaakt.",
                  "Kijk zelf maar....."},
                 "Ze hebben dat gedaan met borden. Die hebben ze zelf gemaakt. Kijk zelf maar"},
        SaidCase{"DotsAtALineEndCloseTheSentence",
                 {"Dit is dus niet goed.....", "Zoek twee dezelfde borden."},
                 "Dit is dus niet goed. Zoek twee dezelfde borden"},
        SaidCase{"DotsBeforeALineThatGoesOnAreAPause",
                 {"Je moet hier...", "aan de rechterkant passeren."},
                 "Je moet hier, aan de rechterkant passeren"},
        SaidCase{"EmptyLinesAreNotHeard",
                 {"Op de parade leer je alles over borden:", " ", "kraam 1 = Pas op...-borden",
                  "kraam 2 = Je mag hier niet...-borden", "      0 = Terug naar het hoofdmenu"},
                 "Op de parade leer je alles over borden: kraam \xC3\xA9\xC3\xA9n: Pas op-borden, "
                 "kraam twee: Je mag hier niet-borden, nul: Terug naar het hoofdmenu"},
        SaidCase{"AMenu",
                 {"1)  Starten met verkeersprogramma", "2)  Leerkrachtenmenu", "0)  Stoppen"},
                 "\xC3\xA9\xC3\xA9n: Starten met verkeersprogramma, twee: Leerkrachtenmenu, nul: "
                 "Stoppen"},
        SaidCase{"AMeaningQuestion",
                 {"En wat betekent dit bord:", " ", " ", " ", "Pas op...",
                  "1) ...een gevaarlijk kruispunt", "2) ...hier is gevaar", "3) ...voor rukwinden",
                  "4) ...een zebrapad"},
                 "En wat betekent dit bord: Pas op. \xC3\xA9\xC3\xA9n: een gevaarlijk kruispunt, "
                 "twee: hier is gevaar, drie: voor rukwinden, vier: een zebrapad"},
        SaidCase{
            "AChoiceBrokenOverTwoLines",
            {"Welk bord zag je:", " ", "1) Je mag hier niet de straat infietsen. Ook niet van de",
             "   andere kant.", "2) Je mag hier niet lopen."},
            "Welk bord zag je: \xC3\xA9\xC3\xA9n: Je mag hier niet de straat infietsen. Ook niet "
            "van de andere kant. twee: Je mag hier niet lopen"},
        SaidCase{
            "PointsOfAList",
            {"Ze hebben iets bedacht om de", "mensen duidelijk te maken:", "   - wat ze niet mogen",
             "   - wat ze moeten   "},
            "Ze hebben iets bedacht om de mensen duidelijk te maken: wat ze niet mogen, wat ze "
            "moeten"},
        SaidCase{"APointGoesOnOnTheNextLine",
                 {"- Het bovenste bord zegt JE MAG ", "  hier NIET fietsen."},
                 "Het bovenste bord zegt je mag hier niet fietsen"},
        SaidCase{"AWordBrokenAtALineEnd",
                 {"de straat in-", "fietsen. Ook niet", "van de andere kant"},
                 "de straat infietsen. Ook niet van de andere kant"},
        SaidCase{"AHyphenBeforeAWordThatGoesOnStays",
                 {"Je mag hier niet links- of rechtsaf slaan met je fiets."},
                 "Je mag hier niet links- of rechtsaf slaan met je fiets"},
        SaidCase{"NothingToSay", {" ", "....."}, ""}),
    [](const auto& test) { return std::string(test.param.name); });

// The number is kept as text because its spelling counts: "07" as an integer would lose the zero
// that makes it be read digit by digit.
struct NumberCase {
  const char* digits;
  const char* said;
};

// The groups of millions, thousands and the rest are parted by blanks, while the words within a
// group are joined: 2500001 is "twee miljoen", "vijfhonderdduizend" and a last one. A one standing
// alone in its group has accents, but inside a compound it has none ("honderdeen",
// "eenentwintig"), and 1000 is plain "duizend" without a one. The diaeresis comes only where "en"
// follows twee or drie, so 22 has it and 34 does not.
TEST(DutchNumber, IsSaidAsADutchSpeakerSaysIt) {
  const NumberCase cases[] = {
      {"0", "nul"},
      {"1", "\xC3\xA9\xC3\xA9n"},
      {"7", "zeven"},
      {"13", "dertien"},
      {"20", "twintig"},
      {"21", "eenentwintig"},
      {"22", "twee\xC3\xABntwintig"},
      {"23", "drie\xC3\xABntwintig"},
      {"34", "vierendertig"},
      {"99", "negenennegentig"},
      {"100", "honderd"},
      {"101", "honderdeen"},
      {"250", "tweehonderdvijftig"},
      {"1000", "duizend"},
      {"1995", "duizend negenhonderdvijfennegentig"},
      {"2024", "tweeduizend vierentwintig"},
      {"1000000", "\xC3\xA9\xC3\xA9n miljoen"},
      {"2500001", "twee miljoen vijfhonderdduizend \xC3\xA9\xC3\xA9n"},
      // No plain number: a leading zero, more than nine digits.
      {"07", "nul zeven"},
      {"1234567890", "\xC3\xA9\xC3\xA9n twee drie vier vijf zes zeven acht negen nul"},
  };
  // All rows share one test, so the check is an EXPECT, which lets the rows after a failing one
  // still run.
  for (const NumberCase& number : cases) {
    // The digits are added to the message because each row fails at this same place.
    EXPECT_EQ(DutchNumber(number.digits), number.said) << number.digits;
  }
}

}  // namespace
}  // namespace parade
