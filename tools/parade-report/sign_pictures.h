#pragma once

#include <cairo.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string_view>

#include "loader/sign_cards.h"
#include "shared/signs/sign_catalogue.h"

namespace parade::report {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// The signs' pictures as the games show them (SignCards), as cairo surfaces.
class SignPictures {
 public:
  SignPictures(const std::filesystem::path& root, const std::filesystem::path& program_directory);
  // The sign's picture in the default EGA colours, one pixel per EGA pixel, on a clear
  // background where its sheet has a card behind it; nullptr when the root has no picture.
  cairo_surface_t* Picture(const signs::Sign& sign);

 private:
  SignCards cards_;
  std::map<std::string_view, Surface> pictures_;
};

}  // namespace parade::report
