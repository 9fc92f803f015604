#pragma once

#include <optional>
#include <string>

namespace parade {

// Why the print queue that a `printer` setting names cannot take a printout, in words for the
// user, or nothing when it can or the setting names no queue: `lp:QUEUE` needs that queue and
// `lp` a default one. The print server is asked with lpstat, as the teacher would ask it.
std::optional<std::string> PrintQueueProblem(const std::string& destination);

}  // namespace parade
