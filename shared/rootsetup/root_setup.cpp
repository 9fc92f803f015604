#include "shared/rootsetup/root_setup.h"

#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <string>
#include <system_error>

#include "shared/host/settings_file.h"
#include "shared/machine/dos_path.h"
#include "shared/machine/failure.h"
#include "shared/machine/file_io.h"

namespace parade {
namespace {

namespace fs = std::filesystem;

constexpr int kPictureCount = 24;

enum class Flush { kToDisk, kLater };

// Writes the bytes to a file opened with the flags (O_CREAT and O_EXCL or O_TRUNC). Returns
// false when O_EXCL found one there, which is left alone.
bool WriteWholeFile(const fs::path& path, std::string_view bytes, int create_flags, Flush flush) {
  const int descriptor = open(path.c_str(), O_WRONLY | O_CLOEXEC | create_flags, 0644);
  if (descriptor < 0) {
    if (errno == EEXIST && (create_flags & O_EXCL) != 0) return false;
    throw fs::filesystem_error("cannot create", path,
                               std::error_code(errno, std::generic_category()));
  }
  int error = 0;
  while (!bytes.empty()) {
    const ssize_t count = write(descriptor, bytes.data(), bytes.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  if (error == 0 && flush == Flush::kToDisk && fsync(descriptor) != 0) error = errno;
  if (close(descriptor) != 0 && error == 0) error = errno;
  if (error != 0) {
    unlink(path.c_str());
    throw fs::filesystem_error("cannot write", path,
                               std::error_code(error, std::generic_category()));
  }
  return true;
}

// Creates the file with the text, or leaves an existing one alone. Returns whether it wrote.
bool WriteNewFile(const fs::path& path, std::string_view text) {
  return WriteWholeFile(path, text, O_CREAT | O_EXCL, Flush::kToDisk);
}

// Copies a file whole, unflushed (in the browser a flush writes the whole root to the page's
// storage). The library's copy_file would do, but in the browser it copies through the C++
// streams and brings their whole machinery into the page's module.
void CopyWholeFile(const fs::path& from, const fs::path& to) {
  const Descriptor source(open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (source.get() < 0) {
    throw fs::filesystem_error("cannot read", from,
                               std::error_code(errno, std::generic_category()));
  }
  WriteWholeFile(to, ReadAtMost(source.get(), std::numeric_limits<std::size_t>::max()),
                 O_CREAT | O_TRUNC, Flush::kLater);
}

// "WP-" and six digits from the moment of creation.
std::string NewUserNumber() {
  timeval now{};
  gettimeofday(&now, nullptr);
  const unsigned long long micro = static_cast<unsigned long long>(now.tv_sec) * 1000000ULL +
                                   static_cast<unsigned long long>(now.tv_usec);
  const unsigned long long mixed = (micro ^ (micro >> 20)) * 2654435761ULL;
  std::string digits = std::to_string(mixed % 1000000ULL);
  digits.insert(0, 6 - digits.size(), '0');
  return "WP-" + digits;
}

// The host name for a name below the root, matching what is there in any case.
fs::path Existing(const fs::path& root, std::string_view dos_rest) {
  return MapDosPath(root, std::string("C:\\Parade\\") + std::string(dos_rest));
}

void CopyPictures(const fs::path& root, const fs::path& source,
                  const std::function<void(std::string_view)>& report) {
  const fs::path folder = Existing(root, "pictures");
  fs::create_directory(folder);
  int copied = 0;
  int refreshed = 0;
  std::string missing;
  for (int number = 1; number <= kPictureCount; ++number) {
    const std::string name = "WDPLB" + std::to_string(number) + ".EXE";
    const fs::path from = source / name;
    const fs::path to = Existing(root, "pictures\\" + name);
    std::error_code error;
    if (!fs::is_regular_file(from, error)) {
      missing += " " + std::to_string(number);
      continue;
    }
    const bool present = fs::exists(to);
    if (present && fs::last_write_time(to) >= fs::last_write_time(from)) continue;
    // Through a temporary name, so a picture is never half there.
    const fs::path temporary = folder / (".new-" + name);
    CopyWholeFile(from, temporary);
    fs::rename(temporary, to);
    ++(present ? refreshed : copied);
  }
  report("afbeeldingen: " + std::to_string(copied) + " gekopieerd, " + std::to_string(refreshed) +
         " vernieuwd\n");
  if (!missing.empty()) {
    report("waarschuwing: in " + source.string() + " ontbreken de afbeeldingen" + missing + "\n");
  }
}

}  // namespace

void SetUpRoot(const fs::path& root, const fs::path& pictures_source,
               const std::function<void(std::string_view)>& report) {
  if (fs::create_directories(root)) report("map gemaakt: " + root.string() + "\n");
  CopyPictures(root, pictures_source, report);
  fs::create_directory(Existing(root, "data"));
  if (WriteNewFile(Existing(root, "VOLID"), NewUserNumber() + "\n")) {
    report("gebruikersnummer geschreven in VOLID\n");
  }
  const fs::path ini = root / "parade.ini";
  if (WriteNewFile(ini, DefaultSettingsText())) {
    report("instellingen geschreven in " + ini.string() + "\n");
  } else {
    try {
      LoadSettings(ini);
    } catch (const SettingsError& error) {
      report(std::string("waarschuwing: ") + error.what() + "\n");
    }
  }
}

}  // namespace parade
