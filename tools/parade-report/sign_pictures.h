#pragma once

#include <cairo.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string_view>

#include "shared/signs/sign_catalogue.h"

namespace parade::report {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// The signs' pictures as the games show them: the built picture is loaded by the picture
// loader into the hidden page of a console of our own, as the stall loads it, and the sign's
// rectangle is cut from that page.
class SignPictures {
 public:
  SignPictures(const std::filesystem::path& root, const std::filesystem::path& program_directory);
  ~SignPictures();
  // The sign's picture in the default EGA colours, one pixel per EGA pixel, on a clear
  // background where its sheet has a card behind it; nullptr when the root has no picture.
  cairo_surface_t* Picture(const signs::Sign& sign);

 private:
  struct Machine;
  std::unique_ptr<Machine> machine_;
  std::map<std::string_view, Surface> pictures_;
};

}  // namespace parade::report
