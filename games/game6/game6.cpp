/*
 * Runs a slide show of eight yes-or-no questions about traffic. The slides come in pairs, one
 * picture to a pair, and ShowSlide copies single slides out of the hidden page where that picture
 * waits. RunGame6 therefore loads the first picture at the start, and LoadNextPair fetches the
 * next one once the second slide of a pair is on show. One SlideShow goes through the steps:
 * ShowSlides fills in the answers and the score, and EndOfShow reads them to choose between praise
 * and a review.
 */
#include "games/game6/game6.h"

#include "shared/input/input.h"
#include "shared/pupilfiles/pupilfiles.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade {

namespace {

void ShowTurns(Platform& platform, int n) {
  SubId sub(platform, 100);
  // The slide on show counts as still to come: slide 1 gives 8, slide 8 gives 1.
  DrawTurnCounter(platform, 560, 569, std::to_string(kSlideCount + 1 - n));
  if (n == kSlideCount) platform.Fill(610, 1, 619, 27, kDarkGrey);  // "dias" becomes "dia"
}

void ExplanationPage(Platform& platform) {
  CentredBox(platform, 10, 1,
             "Diashow...../ /"
             "Je krijgt 8 dias te zien./"
             "Bij elke dia is een vraag die je met ja of nee/"
             "moet beantwoorden./ /"
             "Als je de vraag niet goed hebt beantwoord,/"
             "krijg je de dia aan het einde van het spel nog/"
             "een keer te zien./" +
                 std::string(35, ' ') + "Succes.....");
  WaitSpace(platform);
  ClearMain(platform);
}

void PrepareRoom(Platform& platform) {
  DrawRoom(platform);
  RollUpScreen(platform);
  TextBox(platform, 260, 120, 2, 1, "Druk op de Spatiebalk/om het licht uit te doen....");
  WaitKeyFrom(platform, " ");
  LightSwitch(platform, 'u');
  // ShowTurns later replaces only the figure, so the whole text has to stand here first.
  FontText(platform, "Nog 8 dias", 2, 520, 5);
  ClearSlideScreen(platform);
}

// The next pair of slides goes into the hidden page before its first slide is needed.
void LoadNextPair(Platform& platform, int slide) {
  // After slides 2, 4 and 6 the hidden page may be overwritten, because the even slide has already
  // been copied to the screen.
  if (slide % 2 == 0 && slide < kSlideCount) {
    ShowPicture(platform, SlidePos(slide + 1).picture, 0, 0, 639, 174, 0, 0);
  }
}

void ShowSlides(Platform& platform, SlideShow& show) {
  for (;;) {
    EnterLocation(platform, 1);
    // Slide still holds the last slide shown, so 8 ends the loop.
    if (show.Slide >= kSlideCount) return;
    ++show.Slide;
    EnterLocation(platform, 2);
    ShowTurns(platform, show.Slide);
    ShowSlide(platform, show.Slide);
    ShowSlideQuestion(platform, Questions(show.Slide));
    LoadNextPair(platform, show.Slide);
    StatusText(platform, "Kies Ja of Nee (j/n).....");
    const char answer = AskYesNo(platform)[0];
    const std::size_t k = static_cast<std::size_t>(show.Slide - 1);
    // ShowReview finds the wrong slides by comparing this letter with the one in RightAnswers.
    show.Given[k] = answer;
    const bool right = show.RightAnswers[k] == answer;
    LogAnswer(platform, show.program.pupil_number_text, 6, SlideSign(show.Slide), right);
    if (right) {
      ++show.Correct;
    } else {
      ++show.Wrong;
    }
    ClearStatus(platform);
  }
}

void EndOfShow(Platform& platform, const SlideShow& show) {
  EnterLocation(platform, 3);
  ClearStatus(platform);
  ClearTurnCounter(platform);
  ClearSlideScreen(platform);
  platform.Fill(0, 29, 205, 249, kDarkGrey);
  // One differing letter is enough to lead to the review.
  if (show.Given == show.RightAnswers) {
    TextBox(platform, 280, 120, 2, 1, "Hoera...../je had alle vragen goed.");
  } else {
    TextBox(platform, 257, 120, 2, 1,
            "Je had " + std::to_string(show.Correct) +
                " van de 8 dias goed./Kijk maar wat je mis had.....");
    WaitSpace(platform);
    ShowReview(platform, show);
  }
  // The show cannot be stopped, so it always counts as finished.
  Farewell(platform, show.program, {6, {kSlideCount, show.Correct, show.Wrong}, true});
}

}  // namespace

void RunGame6(Platform& platform, std::span<char* const>) {
  SlideShow show;
  ProgramInit(platform, "Diashow", show.program);
  ShowPicture(platform, SlidePos(1).picture, 0, 0, 639, 174, 0, 0);
  WaitSpace(platform);
  OfferExplanation(platform, [&platform] { ExplanationPage(platform); });
  ShowTitle(platform, "Diashow.....");
  PrepareRoom(platform);
  ShowSlides(platform, show);
  EndOfShow(platform, show);
}

}  // namespace parade
