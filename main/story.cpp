/*
 * Tells the story of the family page by page, each press of the space bar leading on. Pictures are
 * loaded on the hidden page while earlier text is still in view, and pieces of them are then
 * copied to the screen, so the pieces of one picture must be copied before the next is loaded over
 * it. Picture 3 supplies the parents, the children and their four signs, which ShowSignPage plays
 * from a table.
 */
#include "main/main_program.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade {

namespace {
struct Rectangle {
  int x1, y1, x2, y2;
};

// The four sign families as the parents and the children tell them: a sign of picture 3 shown
// at y 220, a box on what its shape and colour mean, its box cleared, then a box on the sign
// itself with a red line under what it says.
struct FamilySignPage {
  Rectangle sign;  // on the hidden page
  int sign_x;
  int box_x;
  // One more than the slashes in the text: 5 lines have 4 slashes. The same holds for
  // meaning_lines.
  int family_lines;
  const char* family;
  // Must stay clear of the sign. The children's sign stands under their text, at x 20 and y 220,
  // so the clearing stops at 219; the parents' text starts at x 250, right of a sign that ends
  // before x 100, and can be cleared to 290.
  Rectangle family_box;  // cleared after the first box
  int meaning_lines;
  const char* meaning;
  // The height follows the last line of the second text: 137 with 3 lines, 162 with 4.
  int line_x1, line_y, line_x2;
};

// Story takes these by index, 0 and 1 with the parents, 2 and 3 with the children, so their order
// matters.
constexpr FamilySignPage kFamilySignPages[] = {
    {{0, 173, 85, 250},
     10,
     250,
     3,
     "Een rond bord met een rode rand/betekent altijd bij ons in de tuin/dat je iets NIET "
     "MAG.....",
     {250, 50, 639, 290},
     3,
     "Wat je niet mag, hebben we in het/bord getekend. Dit bord betekent:/Je mag hier niet "
     "graven.",
     260,
     137,
     375},
    {{86, 173, 172, 250},
     10,
     250,
     2,
     "Een rond blauw bord in de tuin/betekent dat je iets MOET.....",
     {250, 50, 639, 290},
     3,
     "Wat je moet, hebben we in het/bord getekend. Dit bord betekent:/Je moet hier het hek "
     "dicht doen.",
     260,
     137,
     335},
    {{174, 173, 272, 251},
     20,
     20,
     5,
     "Een driehoekig bord met de punt/naar boven en een rode rand/betekent bij ons in de "
     "tuin/altijd dat je ergens voor moet/OPPASSEN.....",
     {20, 50, 419, 219},
     4,
     "Waar je voor moet oppassen hebben we/in het bord getekend./Dit bord betekent:/Pas op "
     "voor de bijen.",
     30,
     162,
     95},
    {{273, 173, 362, 251},
     20,
     20,
     3,
     "Een blauw vierkant bord betekent/bij ons in de tuin altijd dat er iets/aan de hand "
     "is.....",
     {20, 50, 419, 219},
     3,
     "Wat er aan de hand is hebben we in het/bord getekend. Dit bord betekent:/Kijk hier is "
     "een zandbak.",
     30,
     137,
     155},
};

// WaitSpace, then remove the box just read.
void WaitAndClear(Platform& platform, int x1, int y1, int x2, int y2) {
  WaitSpace(platform);
  platform.Fill(x1, y1, x2, y2, kDarkGrey);
}

// The page's wait for the space bar after its second box is the caller's, as the pages end in
// different ways.
void ShowSignPage(Platform& platform, const FamilySignPage& page) {
  CopyRegion(platform, page.sign.x1, page.sign.y1, page.sign.x2, page.sign.y2, page.sign_x, 220);
  TextBox(platform, page.box_x, 50, page.family_lines, 1, page.family);
  WaitAndClear(platform, page.family_box.x1, page.family_box.y1, page.family_box.x2,
               page.family_box.y2);
  TextBox(platform, page.box_x, 50, page.meaning_lines, 1, page.meaning);
  platform.Line(page.line_x1, page.line_y, page.line_x2, page.line_y, kRed);
}

// The first wait belongs to the text the caller has just shown, so the caller does not wait before
// it; the picture is loaded during that reading time.
void ShowGarden(Platform& platform) {
  ShowPicture(platform, 4, 0, 0, 639, 283, 0, 0);
  WaitSpace(platform);
  ClearMain(platform);
  // Three strips of 91 rows each move 40 down: rows 0..90 land on 40..130, 91..181 on 131..221 and
  // 182..272 on 222..312.
  for (const int f : {0, 91, 182}) CopyRegion(platform, 0, f, 639, f + 90, 0, f + 40);
}
}  // namespace

void Story(Platform& platform) {
  SubId sub(platform, 701);
  ShowTitle(platform, "De familie Tamvelde");
  ClearMain(platform);
  CentredBox(platform, 3, 1,
             "Het verhaal van de familie Tamvelde./Iedere keer als je klaar bent met lezen,/moet "
             "je op de Spatiebalk drukken.....");
  ShowPicture(platform, 2, 0, 0, 183, 197, 0, 0);
  WaitSpace(platform);
  ClearMain(platform);
  CopyRegion(platform, 0, 0, 183, 197, 0, 35);
  TextBox(platform, 200, 50, 3, 1,
          "Dit is de familie Tamvelde./Ze hebben een grote tuin./Daar komen vaak andere mensen "
          "in....");
  WaitAndClear(platform, 200, 50, 639, 320);
  TextBox(platform, 200, 50, 6, 1,
          "Ze hebben iets bedacht om de/mensen duidelijk te maken:/   - wat ze niet mogen/   - "
          "wat ze moeten   /   - waar ze voor moeten oppassen/   - wat er te zien is");
  WaitAndClear(platform, 200, 50, 639, 320);
  TextBox(platform, 200, 50, 3, 1,
          "Ze hebben dat gedaan met borden./Die hebben ze zelf gemaakt./Kijk zelf maar.....");
  ShowGarden(platform);
  TextBox(platform, 5, 30, 2, 1, "Dit is de tuin van/de familie Tamvelde.");

  ShowPicture(platform, 3, 0, 0, 571, 251, 0, 0);
  WaitSpace(platform);
  ClearMain(platform);
  CopyRegion(platform, 0, 0, 221, 172, 10, 40);
  TextBox(platform, 250, 50, 3, 1,
          "Dit zijn vader en moeder Tamvelde./Zij gaan nu iets vertellen over de/borden die ze in "
          "hun handen hebben.");
  WaitAndClear(platform, 250, 50, 639, 290);
  ShowSignPage(platform, kFamilySignPages[0]);
  // The first sign may stay: the second, 87 wide against 86, is drawn over it at the same place.
  WaitAndClear(platform, 250, 50, 639, 290);
  ShowSignPage(platform, kFamilySignPages[1]);
  WaitSpace(platform);
  ClearMain(platform);

  CopyRegion(platform, 363, 0, 571, 205, 420, 40);
  TextBox(platform, 20, 50, 2, 1,
          "Dit zijn Wilma en Hans. Zij gaan/ook iets vertellen over borden....");
  // Column 419 is the last before the children's picture, which starts at 420.
  WaitAndClear(platform, 20, 50, 419, 290);
  ShowSignPage(platform, kFamilySignPages[2]);
  // Cleared down to 320 to take the old sign away too: it is 99 wide and the next only 90, so its
  // right edge would remain.
  WaitAndClear(platform, 20, 50, 419, 320);
  ShowSignPage(platform, kFamilySignPages[3]);

  // Picture 3 has overwritten the garden on the hidden page.
  ShowGarden(platform);
  TextBox(platform, 5, 30, 2, 1, "Kijk nog eens welke/borden je hier ziet.....");
  ShowPicture(platform, 18, 0, 0, 200, 192, 0, 0);
  WaitSpace(platform);
  ClearMain(platform);
  CopyRegion(platform, 0, 0, 200, 192, 320, 40);
  TextBox(platform, 25, 50, 2, 1, "Ga mee naar de wimpelparade./Dat wordt vast heel leuk.....");
  ShowPicture(platform, 5, 0, 0, 469, 285, 0, 0);
  ClearMain(platform);
  // The strips share rows 142 and 143, and both put them on 173 and 174, so they join without a
  // gap.
  for (const int f : {0, 142}) CopyRegion(platform, 0, f, 469, f + 143, 85, f + 31);
  ClearAssemblyStrip(platform);
  WaitSpace(platform);
}

}  // namespace parade
