#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "shared/signs/sign_catalogue.h"

namespace parade {

// A sign's picture as the stalls show it: the colour numbers of the pixels it covers, row after
// row, kClear where the paper shows through.
struct SignCard {
  static constexpr int kClear = -1;
  int width = 0, height = 0;
  std::vector<int> colours;

  int& at(int x, int y) { return colours[static_cast<std::size_t>(y * width + x)]; }
  int at(int x, int y) const { return colours[static_cast<std::size_t>(y * width + x)]; }
};

// The signs' pictures for the class report: the sheet is loaded by the picture loader into the
// hidden page of a console of its own, as the stall loads it, and the sign's rectangle is cut
// from that page.
class SignCards {
 public:
  SignCards(const std::filesystem::path& root, const std::filesystem::path& program_directory);
  ~SignCards();
  SignCards(const SignCards&) = delete;
  SignCards& operator=(const SignCards&) = delete;
  // The sign's card, on a clear background where its sheet has a card behind it; nothing when
  // the root has no picture for it or the sign covers no pixel of it.
  std::optional<SignCard> Cut(const signs::Sign& sign);

 private:
  struct Machine;
  std::unique_ptr<Machine> machine_;
};

}  // namespace parade
