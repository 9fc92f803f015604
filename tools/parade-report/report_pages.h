#pragma once

#include <string>
#include <string_view>

#include "shared/classreport/class_report.h"
#include "tools/parade-report/pdf_document.h"
#include "tools/parade-report/sign_pictures.h"

namespace parade::report {

// The name column of the class's tables, in points: a name of 17 letters, the most the
// register takes, stays inside it.
inline constexpr double kNameWidth = 104.0;
inline constexpr double kCellPadding = 3.0;
inline constexpr Style kNameStyle{.size = 8.0, .one_line = true};
// A pupil's name as a cell of the class's tables lays it out.
Layout NameCell(const Document& document, std::string_view name);

// The class at a glance (pupils by signs, coloured by what each knows), the stalls, and what
// was left out.
void ClassPages(Document& document, const classreport::ClassReport& report, SignPictures& pictures);
// A page for each pupil: the games played and the signs still to practise.
void PupilPages(Document& document, const classreport::ClassReport& report, SignPictures& pictures);
// Every sign, weakest first, with its picture and who answers it wrong.
void SignPages(Document& document, const classreport::ClassReport& report, SignPictures& pictures);

// Helpers of the pages.
void Title(Document& document, std::string_view title, std::string_view subtitle);
// The sign's picture fitted into the box, centred, as tall as an EGA pixel is against its width.
void DrawSign(cairo_t* cr, cairo_surface_t* picture, double x, double y, double width,
              double height);
Colour MasteryColour(classreport::Mastery mastery);
// Practising is marked as well as coloured, for paper printed in grey and for readers who
// cannot tell the colours apart.
void DrawMastery(cairo_t* cr, classreport::Mastery mastery, double x, double y, double width,
                 double height);

}  // namespace parade::report
