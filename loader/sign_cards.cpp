#include "loader/sign_cards.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "loader/picture_loader.h"
#include "shared/directories.h"
#include "shared/host/in_place_launcher.h"
#include "shared/screen/screen.h"

namespace parade {

namespace {

// A sheet lays its signs on a card of one colour: what of it the border reaches is cleared,
// so that the sign stands on the paper. A slide's sign stands in its scene, which is kept.
SignCard CutCard(Platform& platform, const signs::Picture& where) {
  const signs::Rect& rect = where.rect;
  SignCard card;
  card.width = rect.x2 - rect.x1 + 1;
  card.height = rect.y2 - rect.y1 + 1;
  card.colours.resize(static_cast<std::size_t>(card.width * card.height));
  for (int y = 0; y < card.height; ++y) {
    for (int x = 0; x < card.width; ++x)
      card.at(x, y) = platform.ReadPixel(rect.x1 + x, rect.y1 + y);
  }
  if (where.sheet->kind != signs::Sheet::Kind::kSignSheet) return card;
  const int background = card.at(0, 0);
  std::vector<std::pair<int, int>> pending;
  for (int x = 0; x < card.width; ++x)
    pending.insert(pending.end(), {{x, 0}, {x, card.height - 1}});
  for (int y = 0; y < card.height; ++y)
    pending.insert(pending.end(), {{0, y}, {card.width - 1, y}});
  while (!pending.empty()) {
    const auto [x, y] = pending.back();
    pending.pop_back();
    if (x < 0 || y < 0 || x >= card.width || y >= card.height || card.at(x, y) != background)
      continue;
    card.at(x, y) = SignCard::kClear;
    pending.insert(pending.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
  }
  return card;
}

// The card cut to the pixels the sign covers; nothing when it covers none.
std::optional<SignCard> Trimmed(const SignCard& card) {
  int left = card.width, top = card.height, right = -1, bottom = -1;
  for (int y = 0; y < card.height; ++y) {
    for (int x = 0; x < card.width; ++x) {
      if (card.at(x, y) == SignCard::kClear) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return std::nullopt;
  SignCard trimmed;
  trimmed.width = right - left + 1;
  trimmed.height = bottom - top + 1;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) trimmed.colours.push_back(card.at(x, y));
  }
  return trimmed;
}

constexpr std::array<InPlaceProgram, 1> kLoader = {InPlaceProgram("WDPL0", RunPictureLoader)};

ConsoleOptions QuietOptions() {
  ConsoleOptions options;
  options.fast_pacing = true;
  return options;
}

Settings QuietSettings() {
  Settings settings;
  settings.pacing = Pacing::kFast;
  return settings;
}
}  // namespace

struct SignCards::Machine {
  Machine(const std::filesystem::path& root, const std::filesystem::path& program_directory)
      : console(Console::CreateInProcess(QuietOptions())),
        launcher(*console, root, program_directory, QuietSettings(), kLoader),
        platform(*console, launcher.host(), "parade-report") {
    platform.SetGraphicsMode(kVisiblePage, kVisiblePage);
  }

  std::unique_ptr<Console> console;
  InPlaceLauncher launcher;
  Platform platform;
};

SignCards::SignCards(const std::filesystem::path& root,
                     const std::filesystem::path& program_directory)
    : machine_(std::make_unique<Machine>(root, program_directory)) {}

SignCards::~SignCards() = default;

std::optional<SignCard> SignCards::Cut(const signs::Sign& sign) {
  Platform& platform = machine_->platform;
  const signs::Picture where = signs::PictureOf(sign);
  const std::string file =
      std::string(kPicturesDirectory) + "WDPLB" + std::to_string(where.sheet->picture) + ".EXE";
  if (!platform.files().Exists(file)) return std::nullopt;
  const signs::Rect& w = where.sheet->window;
  ShowPicture(platform, where.sheet->picture, w.x1, w.y1, w.x2, w.y2, w.x1, w.y1);
  platform.SetDrawingPage(kHiddenPage);
  const SignCard card = CutCard(platform, where);
  platform.SetDrawingPage(kVisiblePage);
  return Trimmed(card);
}

}  // namespace parade
