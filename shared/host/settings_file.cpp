/*
 * Reads parade.ini into Settings, and supplies the text of a default one. LoadSettings reads the
 * file whole and hands it to inih, which asks ReadLine for lines and gives the names and values to
 * TakeSetting; Apply checks a value and stores it. The callbacks share a Parse, which keeps the
 * first error with its line, and LoadSettings throws that as a SettingsError after parsing.
 * PrinterFileInRoot decides which file a printer setting may name, both here and when the back end
 * is made.
 */
#include "shared/host/settings_file.h"

#include <fcntl.h>
#include <ini.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "shared/classaddress/class_address.h"
#include "shared/machine/failure.h"
#include "shared/machine/file_io.h"

namespace parade {
namespace {

// These defaults serve both LoadSettings, for a missing file or key, and DefaultSettingsText, so
// the two agree.
constexpr char kDefaultCodeKey = 'W';
constexpr std::string_view kDefaultSupplier =
    "Noteer bovenstaande gegevens en bel de leverancier: tel. 0800-0000000.";
constexpr std::string_view kDefaultCredit =
    "Verkeersmethode Wimpelparade, Uitgeverij De Parade, 2026";
constexpr std::string_view kSection = "parade";
// inih's line buffer holds this many characters of a line.
constexpr std::size_t kLongestLine = 196;
// A settings file is a few dozen lines; one far longer is not one.
constexpr std::size_t kLargestFile = 64 * 1024;

// A message shows a byte that is not plain text as "?", so no byte of the file can act on the
// terminal.
std::string Printable(std::string text) {
  for (char& character : text) {
    if (character < ' ' || character > '~') character = '?';
  }
  return text;
}

bool IsPlainText(std::string_view text) {
  for (const char character : text) {
    if (character < ' ' || character > '~') return false;
  }
  return true;
}

bool IsQueueName(std::string_view name) {
  // A leading '-' could be taken for an option on lp's command line.
  if (name.empty() || name.front() == '-') return false;
  for (const char character : name) {
    const bool allowed = (character >= 'A' && character <= 'Z') ||
                         (character >= 'a' && character <= 'z') ||
                         (character >= '0' && character <= '9') || character == '_' ||
                         character == '.' || character == '-';
    if (!allowed) return false;
  }
  return true;
}

// Why the value is not good for the key, or nothing when it is. The root is the settings
// file's folder.
std::optional<std::string> Apply(Settings& settings, const std::filesystem::path& root,
                                 std::string_view key, std::string_view value) {
  if (key == "code_key") {
    if (value.size() != 1 || value[0] < 'A' || value[0] > 'Z') {
      return "moet precies een hoofdletter A..Z zijn";
    }
    settings.code_key = value[0];
  } else if (key == "supplier" || key == "credit") {
    if (value.empty()) return "mag niet leeg zijn";
    if (!IsPlainText(value)) return "mag alleen gewone tekens bevatten (geen accenten)";
    (key == "supplier" ? settings.supplier : settings.credit) = value;
  } else if (key == "printer") {
    // The value is kept with its prefix, since MakePrinterBackEnd splits it again: from
    // file:afdrukken/printer.txt, substr(5) leaves afdrukken/printer.txt. A bare lp: is refused
    // because its queue name is empty; lp alone names the default printer.
    if (value.starts_with("file:")) {
      if (!PrinterFileInRoot(root, value.substr(5))) {
        return "file: mag alleen naar een bestand in de map " + root.string() +
               " schrijven, zoals file:afdrukken/printer.txt";
      }
    } else if (value != "pdf" && value != "lp" &&
               !(value.starts_with("lp:") && IsQueueName(value.substr(3)))) {
      return "moet pdf, lp, lp:WACHTRIJ (letters, cijfers, . _ -) of file:PAD zijn";
    }
    settings.printer = value;
  } else if (key == "pacing") {
    if (value == "period") {
      settings.pacing = Pacing::kPeriod;
    } else if (value == "fast") {
      settings.pacing = Pacing::kFast;
    } else {
      return "moet period of fast zijn";
    }
  } else if (key == "voorlezen") {
    if (value != "uit" && value != "aan") return "moet uit of aan zijn";
    settings.read_aloud = value == "aan";
  } else if (key == "klasserver") {
    if (value.empty()) {
      settings.class_server.clear();
    } else if (const auto address = ParseServerAddress(value)) {
      settings.class_server = address->origin;
    } else {
      return "moet leeg zijn of een adres https://NAAM[:POORT] (http:// alleen voor localhost)";
    }
  } else if (key == "klas") {
    const auto code = ClassCode(value);
    if (!value.empty() && !code) {
      return "moet leeg zijn of 1 tot 32 letters, cijfers en streepjes (niet vooraan)";
    }
    settings.class_code = code.value_or("");
  } else {
    return "is geen instelling (wel: code_key, supplier, credit, printer, pacing, voorlezen, "
           "klasserver, klas)";
  }
  return std::nullopt;
}

// Feeds inih line by line, so that every message can name its line.
struct Parse {
  // A view into the contents held by LoadSettings, which must outlive the parse.
  std::string_view text;  // the file's lines not yet read
  int line = 0;
  std::string first_error;
  // The bars keep one key from matching inside another: |klas| does not occur in |klasserver|.
  std::string seen_keys;  // "|key|" for each key given
  std::filesystem::path root;
  Settings settings;

  void Error(const std::string& message) {
    if (first_error.empty()) {
      first_error = "regel " + std::to_string(line) + ": " + Printable(message);
    }
  }
};

char* ReadLine(char* buffer, int size, void* stream) {
  auto& parse = *static_cast<Parse*>(stream);
  // A line ends at a line feed or at the end of the file. Not read through a string stream,
  // which would set up the C++ locales at the start of every program.
  if (parse.text.empty()) return nullptr;
  // The last line may lack its line feed: find then gives npos, substr takes the rest and the view
  // is emptied, so the next call returns nullptr and inih stops.
  const std::size_t line_end = parse.text.find('\n');
  std::string line(parse.text.substr(0, line_end));
  parse.text.remove_prefix(line_end == std::string_view::npos ? parse.text.size() : line_end + 1);
  ++parse.line;
  // The buffer must hold the line, its line feed and a closing zero: 196 characters need 198
  // bytes.
  if (line.size() > kLongestLine || static_cast<int>(line.size()) + 2 > size) {
    parse.Error("regel is te lang (hoogstens " + std::to_string(kLongestLine) + " tekens)");
    // A refused line goes on as an empty one, so inih's count of lines stays equal to parse.line.
    line.clear();
  }
  // inih would end the line at a zero byte and take what came before it for the value.
  if (line.find('\0') != std::string::npos) {
    parse.Error("regel bevat een nul-teken");
    line.clear();
  }
  // inih calls the handler for settings, not for a section heading, so an unknown section without
  // settings would pass unnoticed if it were not checked here. A heading without ']' is left to
  // inih, which refuses it.
  const std::size_t start = line.find_first_not_of(" \t");
  if (start != std::string::npos && line[start] == '[') {
    const std::size_t end = line.find(']', start);
    const std::string name =
        line.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
    if (end != std::string::npos && name != kSection) {
      parse.Error("onbekende sectie [" + name + "] (alleen [parade])");
    }
  }
  line += '\n';
  std::memcpy(buffer, line.c_str(), line.size() + 1);
  return buffer;
}

int TakeSetting(void* user, const char* section, const char* name, const char* value) {
  auto& parse = *static_cast<Parse*>(user);
  const std::string key = name;
  if (section != kSection) {
    parse.Error(key + " staat niet onder [parade]");
    return 0;
  }
  const std::string marker = "|" + key + "|";
  // inih gives an indented line to the handler again under the name before it, so a continued
  // value ends up here as a second use of the key.
  if (parse.seen_keys.find(marker) != std::string::npos) {
    parse.Error(key + " staat er twee keer (of de regel erna springt in)");
    return 0;
  }
  parse.seen_keys += marker;
  if (const auto problem = Apply(parse.settings, parse.root, key, value)) {
    parse.Error(key + " = \"" + value + "\": " + *problem);
    return 0;
  }
  return 1;
}

}  // namespace

Settings LoadSettings(const std::filesystem::path& ini_file) {
  Parse parse;
  parse.settings.code_key = kDefaultCodeKey;
  parse.settings.supplier = kDefaultSupplier;
  parse.settings.credit = kDefaultCredit;
  parse.root = std::filesystem::absolute(ini_file).parent_path();
  const std::string name = Printable(ini_file.string());
  // Read beneath its folder, so that a link cannot make the settings of any other file.
  const Descriptor file(
      OpenBeneath(ini_file.parent_path(), ini_file.filename(), O_RDONLY | O_NONBLOCK | O_NOCTTY));
  // No file is no error: the defaults hold. errno is read before any other call can change it.
  if (file.get() < 0 && errno == ENOENT) return parse.settings;
  if (file.get() < 0) {
    throw SettingsError(name + ": kan niet gelezen worden (" + std::strerror(errno) + ")");
  }
  // O_NONBLOCK lets a FIFO open without waiting for a writer; here it is refused, as a folder or
  // device is.
  struct stat status {};
  if (fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    throw SettingsError(name + ": is geen gewoon bestand");
  }
  std::string contents;
  try {
    // One byte beyond the limit is asked for, so that a file of exactly 65536 bytes passes and a
    // longer one shows.
    contents = ReadAtMost(file.get(), kLargestFile + 1);
  } catch (const PlatformFailure&) {
    throw SettingsError(name + ": kan niet gelezen worden (" + std::strerror(errno) + ")");
  }
  if (contents.size() > kLargestFile) {
    throw SettingsError(name + ": is te groot (hoogstens " + std::to_string(kLargestFile / 1024) +
                        " kB)");
  }
  parse.text = contents;
  const int result = ini_parse_stream(ReadLine, &parse, TakeSetting, &parse);
  // Both are tested: a line that ReadLine emptied is no error to inih, and a line that inih cannot
  // read as a setting or section never reaches TakeSetting. In that second case result is the
  // number of the first wrong line.
  if (result != 0 || !parse.first_error.empty()) {
    if (parse.first_error.empty()) {
      parse.first_error = "regel " + std::to_string(result) +
                          ": geen instelling of sectie (verwacht naam = waarde, of [parade])";
    }
    throw SettingsError(name + ", " + parse.first_error);
  }
  // Tested after the whole file, because the two keys may come in either order. A klas without
  // klasserver is accepted.
  if (!parse.settings.class_server.empty() && parse.settings.class_code.empty()) {
    throw SettingsError(name + ": klasserver is gezet, maar klas niet (de code van de klas)");
  }
  return parse.settings;
}

std::optional<std::filesystem::path> PrinterFileInRoot(const std::filesystem::path& root,
                                                       std::string_view path) {
  std::filesystem::path file = std::filesystem::path(path).lexically_normal();
  if (file.is_absolute()) {
    std::filesystem::path base = std::filesystem::absolute(root).lexically_normal();
    if (!base.has_filename()) base = base.parent_path();
    file = file.lexically_relative(base);
  }
  // Refuses what names no file below the root: an empty path, the root itself, a path that ends in
  // a slash, such as afdrukken/, and one that climbs out with .. at its front.
  if (file.empty() || !file.has_filename() || file == "." || *file.begin() == "..") {
    return std::nullopt;
  }
  return file;
}

// The text must itself load: lines of at most 196 characters, and each key once under [parade].
// The values of printer, pacing and voorlezen are written out here, while LoadSettings takes its
// defaults for them from Settings, so a change there has to be repeated here.
std::string DefaultSettingsText() {
  std::string text;
  text += "; Instellingen van de Wimpelparade.\n";
  text += "; Een regel die met ; begint is uitleg. Verander alleen wat achter = staat.\n";
  text += "; Een fout in dit bestand wordt bij het starten gemeld; het programma start dan niet.\n";
  text += "; Een ; met een spatie ervoor begint uitleg, ook midden in een regel.\n";
  text += "\n[" + std::string(kSection) + "]\n\n";
  text += "; De toets die het leerkrachtenmenu opent: precies een hoofdletter, A tot en met Z.\n";
  text += "code_key = " + std::string(1, kDefaultCodeKey) + "\n\n";
  text += "; De laatste regel van het foutscherm: wie de gebruiker belt, met telefoonnummer.\n";
  text += "; Alleen gewone tekens, zonder accenten; korter dan 80 tekens past op een regel.\n";
  text += "supplier = " + std::string(kDefaultSupplier) + "\n\n";
  text += "; De tweede regel van de afdruk van de resultaten: de lesmethode, de uitgever en\n";
  text += "; het jaar. Alleen gewone tekens, zonder accenten.\n";
  text += "credit = " + std::string(kDefaultCredit) + "\n\n";
  text += "; Waar een afdruk heen gaat:\n";
  text += ";   pdf           een PDF-bestand in de map afdrukken naast dit bestand\n";
  text += ";   lp            de standaardprinter van deze computer\n";
  text += ";   lp:NAAM       de printer NAAM (letters, cijfers, . _ -)\n";
  text += ";   file:PAD      de tekst achteraan toevoegen aan het bestand PAD in deze map,\n";
  text += ";                 bijvoorbeeld file:afdrukken/printer.txt\n";
  text += "printer = pdf\n\n";
  text += "; De snelheid van de bewegende beelden:\n";
  text += ";   period        zoals op een pc van toen (de draaiende rollen, het oprollende\n";
  text += ";                 scherm en het groeiende bord zijn dan goed te volgen)\n";
  text += ";   fast          zo snel als deze computer kan\n";
  text += "pacing = period\n\n";
  text += "; Voorlezen: elke tekst die een leerling moet lezen wordt in het Nederlands\n";
  text += "; uitgesproken zodra hij verschijnt (uitleg, vragen, keuzes). Met F2 zet u het\n";
  text += "; voorlezen aan of uit tot het programma stopt.\n";
  text += ";   uit           niets wordt voorgelezen\n";
  text += ";   aan           de teksten voor de leerlingen worden voorgelezen\n";
  text += "voorlezen = uit\n\n";
  text += "; Een klas op meer computers of Chromebooks: de klasserver van de school houdt de\n";
  text += "; namen en uitslagen bij, en parade-sync deelt die van deze computer met hem.\n";
  text += "; Leeg: de klas staat alleen op deze computer.\n";
  text += ";   https://NAAM          de klasserver op dat adres (of https://NAAM:POORT)\n";
  text += ";   http://localhost:POORT  een klasserver op deze computer zelf\n";
  text += "; Het wachtwoord van de klas vraagt parade-sync een keer, in een terminal:\n";
  text += ";   wimpelparade --koppelen   (of: parade-sync MAP)\n";
  // Both class keys are given empty, which Apply accepts, so the file loads with no class server.
  text += "klasserver =\n\n";
  text += "; De code van de klas op de klasserver, zoals de school hem gaf (letters, cijfers en\n";
  text += "; streepjes).\n";
  text += "klas =\n";
  return text;
}

}  // namespace parade
