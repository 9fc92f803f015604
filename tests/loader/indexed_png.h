#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace parade::testing {

// The pixel values of an indexed PNG, row after row; empty when it cannot be read.
struct IndexedPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> values;
};

IndexedPixels ReadIndexedPng(const std::filesystem::path& file);

}  // namespace parade::testing
