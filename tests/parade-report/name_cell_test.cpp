// A name in the class's tables stays inside its cell, by the extents Pango lays it out in.
#include <gtest/gtest.h>
#include <pango/pango.h>

#include "tools/parade-report/report_pages.h"

namespace parade::report {
namespace {

TEST(NameCell, TheLongestNameStaysInItsCellAndAnOrdinaryOneIsWhole) {
  const Document document;
  struct Case {
    const char* name;
    bool whole;  // shown without an ellipsis
  };
  for (const Case& name : {
           Case{"WWWWWWWWWWWWWWWWW", false},  // 17 of the widest letter
           Case{"MMMMMMMMMMMMMMMMM", false},
           Case{"LOTTE VAN DE BERG", true},
           Case{"MOHAMMED EL AMRAN", true},
           Case{"Z\u00d6\u00cb N\u00d6\u00cbL \u00c7ELIK", true},
           // A name record of 30 characters, written outside the register.
           Case{"ABCDEFGHIJKLMNOPQRSTUVWXYZABCD", false},
       }) {
    const Layout cell = NameCell(document, name.name);
    PangoRectangle ink{}, logical{};
    pango_layout_get_extents(cell.get(), &ink, &logical);
    const double limit = (kNameWidth - 2 * kCellPadding) * PANGO_SCALE;
    EXPECT_LE(logical.x + logical.width, limit) << name.name;
    EXPECT_LE(ink.x + ink.width, limit) << name.name;
    EXPECT_EQ(pango_layout_get_line_count(cell.get()), 1) << name.name;
    EXPECT_EQ(pango_layout_is_ellipsized(cell.get()) == FALSE, name.whole) << name.name;
  }
}

}  // namespace
}  // namespace parade::report
