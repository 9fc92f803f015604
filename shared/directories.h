#pragma once

#include <string_view>

#include "shared/machine/dos_path.h"

namespace parade {

// The fixed directories of every program, as DOS paths below the root.
inline constexpr const char* kBaseDirectory = "C:\\Parade\\";
inline constexpr const char* kPicturesDirectory = "C:\\Parade\\pictures\\";
inline constexpr const char* kDataDirectory = "C:\\Parade\\data\\";
static_assert(std::string_view(kBaseDirectory) == kDosRoot);
static_assert(std::string_view(kPicturesDirectory).starts_with(kDosRoot));
static_assert(std::string_view(kDataDirectory).starts_with(kDosRoot));

}  // namespace parade
