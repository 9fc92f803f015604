#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "shared/classreport/class_report.h"
#include "shared/machine/platform.h"
#include "shared/pupilfiles/answer_line.h"

namespace parade::classreport {

// The most of one answer log the report reads: some 60,000 answers, far more than the 50
// games the main program lets a pupil play can write. A larger log was made outside the
// system; the rest of it is left out, and the report says so.
inline constexpr std::size_t kMostAnswerLogBytes = std::size_t{2} << 20;
// A longer line is no line of a log: it is skipped without being kept.
inline constexpr std::size_t kLongestAnswerLine = 128;

// A whole log line without its line end, or nothing when it is not one: cut, garbled, or
// naming a sign no game asks.
std::optional<LoggedAnswer> ParseAnswerLine(std::string_view line);

// The register, the result files and the answer logs of the root, read as the main program
// reads them: 34 names, at most 32,767 records a pupil, each log up to its cap. Nothing is
// written.
ClassReport ReadClassReport(Platform& platform);

}  // namespace parade::classreport
