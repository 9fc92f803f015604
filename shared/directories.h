#pragma once

namespace parade {

// The fixed directories of every program, as DOS paths below the root.
inline constexpr const char* kBaseDirectory = "C:\\Parade\\";
inline constexpr const char* kPicturesDirectory = "C:\\Parade\\pictures\\";
inline constexpr const char* kDataDirectory = "C:\\Parade\\data\\";

}  // namespace parade
