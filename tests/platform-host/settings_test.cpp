/*
 * Checks how the text of parade.ini becomes a Settings, or a SettingsError whose message the user
 * can act on. The fixture writes each text into a temporary root and loads it from there, so the
 * tests go through the real file reading. Accepted texts are compared by the fields they set,
 * refused ones by the message, which is in Dutch and gives the file, mostly also the line and the
 * key. Tables of cases mark the border between good and bad values for the printer and the class
 * server, and the printer's path is checked both through the loader and by PrinterFileInRoot
 * directly.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "shared/host/settings_file.h"
#include "tests/support/platform_fixture.h"

namespace parade {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  // Every call writes the same parade.ini again, so one test can load many texts in turn, but a
  // test of the missing file must do its load before the first call.
  Settings Load(const std::string& text) {
    root_.Write("parade.ini", text);
    return LoadSettings(root_.path() / "parade.ini");
  }
  // The message of the error the text gives, or "" when it loads.
  std::string ErrorOf(const std::string& text) {
    // Only SettingsError is turned into text. Another exception passes through and fails the test
    // instead of looking like a refusal.
    try {
      Load(text);
    } catch (const SettingsError& error) {
      return error.what();
    }
    return "";
  }
  testing::TemporaryRoot root_;
};

TEST_F(SettingsTest, AMissingFileAndTheDefaultTextGiveTheSameDefaults) {
  const Settings missing = LoadSettings(root_.path() / "parade.ini");
  EXPECT_EQ(missing.code_key, 'W');
  EXPECT_NE(missing.supplier.find("0800"), std::string::npos);
  EXPECT_FALSE(missing.credit.empty());
  EXPECT_EQ(missing.printer, "pdf");
  EXPECT_EQ(missing.pacing, Pacing::kPeriod);
  EXPECT_FALSE(missing.read_aloud);

  // The default text must spell out the same values that the loader uses without a file. If a
  // default changes in one place only, the comparisons below fail.
  const Settings written = Load(DefaultSettingsText());
  EXPECT_EQ(written.code_key, missing.code_key);
  EXPECT_EQ(written.supplier, missing.supplier);
  EXPECT_EQ(written.credit, missing.credit);
  EXPECT_EQ(written.printer, missing.printer);
  EXPECT_EQ(written.pacing, missing.pacing);
  EXPECT_EQ(written.read_aloud, missing.read_aloud);
  EXPECT_EQ(written.class_server, "");
  EXPECT_EQ(written.class_code, "");
  EXPECT_EQ(missing.class_server, "");
  EXPECT_LT(missing.supplier.size(), 80u);  // one line of the error screen
}

TEST_F(SettingsTest, GoodValuesAreTaken) {
  // The text mixes what a hand-edited file may hold: CRLF line ends, comments with either sign,
  // and equals signs with and without spaces. The colon in supplier and the commas in credit
  // belong to the value and must survive.
  const Settings settings = Load(
      "; comment\r\n[parade]\r\ncode_key = Q\r\nsupplier=Bel Jan: 012-3456789\r\n"
      "credit = Methode X, Uitgever Y, 1995\r\n# other comment\r\npacing = fast\r\n"
      "printer = lp:Klas_3.b-2\r\nvoorlezen = aan\r\n");
  EXPECT_EQ(settings.code_key, 'Q');
  EXPECT_EQ(settings.supplier, "Bel Jan: 012-3456789");
  EXPECT_EQ(settings.credit, "Methode X, Uitgever Y, 1995");
  EXPECT_EQ(settings.pacing, Pacing::kFast);
  // The value is kept whole, with its lp: in front. Letters, digits, underscore, dot and hyphen
  // are good in the name after it, while a hyphen at its start is refused further down.
  EXPECT_EQ(settings.printer, "lp:Klas_3.b-2");
  EXPECT_TRUE(settings.read_aloud);
  EXPECT_FALSE(Load("[parade]\nvoorlezen = uit\n").read_aloud);
  for (const std::string printer : {"pdf", "lp"}) {
    EXPECT_EQ(Load("[parade]\nprinter = " + printer + "\n").printer, printer);
  }
}

// parade.ini lies in the root, which every computer of the class writes: the file printer may
// append to a file of the root only, never to a teacher's own files.
TEST_F(SettingsTest, TheFilePrinterWritesOnlyBeneathTheRoot) {
  const std::string root = root_.path().string();
  // An accepted path is expected back relative to the root and with its dots resolved:
  // root/./afdrukken/../printer.txt becomes printer.txt. The refused ones include the root itself,
  // a path ending in a slash, and a neighbouring directory whose name merely begins with the
  // root's, which a plain comparison of prefixes would let through.
  const struct {
    std::string path;
    std::optional<std::string> file_in_root;
  } cases[] = {
      {"printer.txt", "printer.txt"},
      {"afdrukken/printer.txt", "afdrukken/printer.txt"},
      {root + "/printer.txt", "printer.txt"},
      {root + "/./afdrukken/../printer.txt", "printer.txt"},
      {root + "//afdrukken/printer.txt", "afdrukken/printer.txt"},
      {root_.path().parent_path().string() + "/.bashrc", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"../.bashrc", std::nullopt},
      {"afdrukken/../../.bashrc", std::nullopt},
      {root + "/../Parade-elsewhere/printer.txt", std::nullopt},
      {root + "-elsewhere/printer.txt", std::nullopt},
      {root, std::nullopt},
      {root + "/", std::nullopt},
      {".", std::nullopt},
      {"afdrukken/", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const std::optional<std::filesystem::path> file = PrinterFileInRoot(root_.path(), c.path);
    EXPECT_EQ(file.has_value(), c.file_in_root.has_value());
    // Guards the dereference: when only one side has a value, the line above has already recorded
    // the failure.
    if (file && c.file_in_root) {
      EXPECT_EQ(file->string(), *c.file_in_root);
    }
    const std::string error = ErrorOf("[parade]\nprinter = file:" + c.path + "\n");
    if (c.file_in_root) {
      EXPECT_EQ(error, "");
    } else {
      EXPECT_NE(error.find("regel 2: printer = \"file:" + c.path +
                           "\": file: mag alleen naar een bestand in de map " + root),
                std::string::npos)
          << error;
    }
  }
}

TEST_F(SettingsTest, BadFilesAreRefusedNamingFileLineAndKey) {
  const struct {
    const char* text;
    const char* message;  // what follows "<file>, "
  } cases[] = {
      {"[parade]\ncode_key = w\n", "regel 2: code_key = \"w\": moet precies een hoofdletter"},
      {"[parade]\ncode_key = WX\n", "regel 2: code_key"},
      {"[parade]\ncode_key = 1\n", "regel 2: code_key"},
      {"[parade]\n\ncolour = red\n", "regel 3: colour = \"red\": is geen instelling"},
      {"code_key = W\n", "regel 1: code_key staat niet onder [parade]"},
      {"[parade]\n[kleuren]\nrood = 4\n", "regel 2: onbekende sectie [kleuren]"},
      {"[parade]\nprinter = PDF\n", "regel 2: printer"},
      {"[parade]\nprinter = lp:\n", "regel 2: printer"},
      {"[parade]\nprinter = lp:-o evil\n", "regel 2: printer"},
      {"[parade]\nprinter = lp:a;b\n", "regel 2: printer"},
      {"[parade]\nprinter = file:/tmp/printer.txt\n", "regel 2: printer"},
      {"[parade]\npacing = slow\n", "regel 2: pacing = \"slow\": moet period of fast zijn"},
      {"[parade]\nvoorlezen = ja\n", "regel 2: voorlezen = \"ja\": moet uit of aan zijn"},
      {"[parade]\nvoorlezen = Aan\n", "regel 2: voorlezen"},
      {"[parade]\nsupplier =\n", "regel 2: supplier = \"\": mag niet leeg zijn"},
      {"[parade]\ncredit = Caf\xc3\xa9\n", "regel 2: credit"},
      {"[parade]\npacing = fast\npacing = period\n", "regel 3: pacing staat er twee keer"},
      {"[parade]\nsupplier = a\n  b\n", "regel 3: supplier staat er twee keer"},
      {"[parade]\njust words\n", "regel 2: geen instelling of sectie"},
      {"[parade\n", "regel 1: geen instelling of sectie"},
  };
  for (const auto& c : cases) {
    const std::string expected = (root_.path() / "parade.ini").string() + ", " + c.message;
    // Only the start of the message is compared, so a case may stop after the key. A text that
    // loads gives "", which can never equal the expected start.
    EXPECT_EQ(ErrorOf(c.text).substr(0, expected.size()), expected) << c.text;
  }
  // The line is 311 characters long: 11 for the key and equals sign, and 300 for the value.
  const std::string long_line = "[parade]\nsupplier = " + std::string(300, 'x') + "\n";
  EXPECT_NE(ErrorOf(long_line).find("regel 2: regel is te lang"), std::string::npos);
}

// Passwords and children's names go to the class server: in the clear only to this computer.
TEST_F(SettingsTest, TheClassServerIsAnHttpsAddressOrThisComputer) {
  const struct {
    const char* value;
    const char* taken;  // nullptr when refused
  } cases[] = {
      {"https://klas.school.nl", "https://klas.school.nl"},
      {"https://klas.school.nl/", "https://klas.school.nl"},
      {"https://10.0.0.5:8443", "https://10.0.0.5:8443"},
      {"https://[2001:db8::1]:443", "https://[2001:db8::1]:443"},
      {"http://localhost:8080", "http://localhost:8080"},
      {"http://127.0.0.1:8080/", "http://127.0.0.1:8080"},
      {"http://[::1]:8080", "http://[::1]:8080"},
      {"http://klas.school.nl", nullptr},
      {"http://10.0.0.5:8080", nullptr},
      {"http://localhost.evil.nl", nullptr},
      {"ftp://klas.school.nl", nullptr},
      {"klas.school.nl", nullptr},
      {"https://", nullptr},
      {"https://klas.school.nl/api", nullptr},
      {"https://user@klas.school.nl", nullptr},
      {"https://klas.school.nl:0", nullptr},
      {"https://klas.school.nl:65536", nullptr},
      {"https://klas.school.nl:80x", nullptr},
      {"https://klas..nl", nullptr},
      {"https://klas.school.nl?x=1", nullptr},
  };
  for (const auto& c : cases) {
    // The class is given as well because a server without one is an error in itself, which would
    // hide the answer about the address.
    const std::string text = std::string("[parade]\nklasserver = ") + c.value + "\nklas = g7\n";
    if (c.taken != nullptr) {
      EXPECT_EQ(Load(text).class_server, c.taken) << c.value;
    } else {
      EXPECT_NE(ErrorOf(text).find("regel 2: klasserver"), std::string::npos) << c.value;
    }
  }
}

TEST_F(SettingsTest, TheClassIsItsCodeAndGoesWithAServer) {
  const Settings linked = Load("[parade]\nklasserver = https://k.nl\nklas = Groep-7B\n");
  // The code is stored in lower case, so Groep-7B and groep-7b are one class.
  EXPECT_EQ(linked.class_code, "groep-7b");
  EXPECT_EQ(Load("[parade]\nklas = groep7\n").class_server, "");
  // Refused are a hyphen in front, a space, an underscore and a code of 33 characters.
  for (const std::string& code : {std::string("-groep7"), std::string("groep 7"),
                                  std::string("groep_7"), std::string(33, 'a')}) {
    EXPECT_NE(ErrorOf("[parade]\nklas = " + code + "\n").find("regel 2: klas = "),
              std::string::npos)
        << code;
  }
  EXPECT_NE(ErrorOf("[parade]\nklasserver = https://k.nl\n").find("klasserver is gezet, maar klas"),
            std::string::npos);
  // An empty klas counts as none at all and gives the same complaint as leaving the line out.
  EXPECT_NE(ErrorOf("[parade]\nklasserver = https://k.nl\nklas =\n").find("maar klas niet"),
            std::string::npos);
}

TEST_F(SettingsTest, AnUnreadableFileIsAnError) {
  // A directory of that name exists but cannot be read as a file. It must not be taken for a
  // missing file, which quietly gives the defaults.
  std::filesystem::create_directory(root_.path() / "parade.ini");
  EXPECT_THROW(LoadSettings(root_.path() / "parade.ini"), SettingsError);
}

}  // namespace
}  // namespace parade
