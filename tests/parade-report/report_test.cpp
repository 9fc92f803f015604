// parade-report end to end: pupils play under parade-play, one is deleted in the teacher
// menu, the report is made and its CSV and PDF are read back.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/run_and_wait.h"

namespace parade::testing {
namespace {

namespace fs = std::filesystem;

class Report : public ProgramRun {
 protected:
  Report() : ProgramRun(PARADE_GOLDEN_DIR) {}

  // The slide show with these yes/no answers; the right ones are "jjnjjnnn", and every wrong
  // answer is shown once more at the end.
  void PlaySlides(int pupil, const std::string& answers, const std::string& time) {
    std::string script = "key space\nkey n\nkey space\n";
    int wrong = 0;
    for (std::size_t k = 0; k < answers.size(); ++k) {
      script += std::string("key ") + answers[k] + "\n";
      if (answers[k] != std::string("jjnjjnnn")[k]) ++wrong;
    }
    if (wrong > 0) script += "key space\n";
    for (int i = 0; i < wrong; ++i) script += "key space\n";
    script += "key space\n";
    ASSERT_EQ(PlayGame("WDSPEL6", pupil, script, time), 0) << harness_output();
  }

  // Runs parade-report on the root; returns its standard output.
  std::string MakeReport() {
    fs::remove_all(root() / "afdrukken");
    const fs::path output = root() / "report-output.txt";
    EXPECT_EQ(RunAndWait({PARADE_REPORT, root().string()}, output, root() / "report-errors.txt"),
              0);
    return Read("report-output.txt");
  }

  fs::path Made(const std::string& extension) const {
    for (const auto& entry : fs::directory_iterator(root() / "afdrukken")) {
      if (entry.path().extension() == extension) return entry.path();
    }
    return {};
  }

  std::vector<std::string> CsvLines() const {
    std::ifstream in(Made(".csv"), std::ios::binary);
    const std::string csv(std::istreambuf_iterator<char>(in), {});
    EXPECT_TRUE(csv.starts_with("\xEF\xBB\xBF")) << "no byte order mark";
    std::vector<std::string> lines;
    std::size_t at = 3;
    while (at < csv.size()) {
      const std::size_t end = csv.find("\r\n", at);
      EXPECT_NE(end, std::string::npos) << "a line without CRLF";
      if (end == std::string::npos) break;
      lines.push_back(csv.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }

  std::string PdfText() {
    const fs::path text = root() / "report.txt";
    EXPECT_EQ(RunAndWait({"pdftotext", "-layout", Made(".pdf").string(), text.string()},
                         "/dev/null", "/dev/null"),
              0);
    return Read("report.txt");
  }
};

// What the slides ask about, slide 1 to 8.
const char* const kSlideSigns[] = {"G5", "C2-except-bicycles", "C2", "G11", "G7", "J11", "D4",
                                   "G7"};

TEST_F(Report, ClassPlaysOnePupilIsDeletedAndTheReportCountsEachSignPerPupil) {
  Write("naam.dat", NameRecords({"ANNA", "BERT", "COR", "DIRK"}));
  for (int k = 1; k <= 4; ++k) Write("data/" + std::to_string(k) + ".dat", "");
  PlaySlides(1, "jjnjjnnn", "1995-03-27 10:00:00");  // all right
  PlaySlides(2, "jjjjjjjj", "1995-03-27 10:10:00");  // slides 3, 6, 7, 8 wrong
  PlaySlides(3, "nnnnnnnn", "1995-03-27 10:20:00");  // slides 1, 2, 4, 5 wrong
  PlaySlides(4, "jjnjjnnj", "1995-03-28 09:00:00");  // slide 8 wrong
  // Each answer a line: the slide's sign, goed or fout.
  const std::string bert = Read("data/2.log");
  EXPECT_EQ(std::count(bert.begin(), bert.end(), '\n'), 8);
  EXPECT_NE(bert.find(std::string(" 6 ") + kSlideSigns[5] + " fout\n"), std::string::npos);
  const std::string cor = Read("data/3.log");

  // The teacher deletes BERT, pupil 2: COR becomes 2 and DIRK 3, with their logs.
  ASSERT_EQ(Play("key 2\nkey W\nkey 3\nkey 1\nkey 2\nkey j\nkey n\n", "1995-03-28 12:00:00"), 0)
      << harness_output();
  EXPECT_EQ(Read("data/2.log"), cor);
  EXPECT_FALSE(Exists("data/4.log"));
  EXPECT_FALSE(Exists("data/4.dat"));
  PlaySlides(2, "jjnjjnnn", "1995-03-29 11:00:00");  // COR again, all right

  EXPECT_EQ(MakeReport().find("Let op"), std::string::npos);
  // Per pupil, the signs in the order of the stalls' tables; G7 is asked by slides 5 and 8.
  const std::vector<std::string> expected = {
      "Nummer;Naam;Bord;Betekenis;Goed;Fout;Goed (%)",
      "1;ANNA;C2;van deze kant niet inrijden;1;0;100",
      "1;ANNA;G7;voetpad;2;0;100",
      "1;ANNA;G11;fietspad;1;0;100",
      "1;ANNA;D4;fietsers rechtdoor;1;0;100",
      "1;ANNA;G5;woonerf;1;0;100",
      "1;ANNA;C2-except-bicycles;C2 met onderbord: uitgezonderd fietsers;1;0;100",
      "1;ANNA;J11;overweg zonder spoorbomen;1;0;100",
      "2;COR;C2;van deze kant niet inrijden;2;0;100",
      "2;COR;G7;voetpad;3;1;75",
      "2;COR;G11;fietspad;1;1;50",
      "2;COR;D4;fietsers rechtdoor;2;0;100",
      "2;COR;G5;woonerf;1;1;50",
      "2;COR;C2-except-bicycles;C2 met onderbord: uitgezonderd fietsers;1;1;50",
      "2;COR;J11;overweg zonder spoorbomen;2;0;100",
      "3;DIRK;C2;van deze kant niet inrijden;1;0;100",
      "3;DIRK;G7;voetpad;1;1;50",
      "3;DIRK;G11;fietspad;1;0;100",
      "3;DIRK;D4;fietsers rechtdoor;1;0;100",
      "3;DIRK;G5;woonerf;1;0;100",
      "3;DIRK;C2-except-bicycles;C2 met onderbord: uitgezonderd fietsers;1;0;100",
      "3;DIRK;J11;overweg zonder spoorbomen;1;0;100",
  };
  EXPECT_EQ(CsvLines(), expected);

  const std::string pdf = PdfText();
  EXPECT_EQ(pdf.find("BERT"), std::string::npos);
  for (const char* text :
       {"Leerling 2: COR", "2x gespeeld, speeltijd", "27-03-95", "29-03-95", "2x, 2 af", "beste: 8",
        "beste: 7", "6 Diashow",
        // G7: 6 of 8 right and the most wrong answers: the weakest sign.
        "G7 voetpad", "75% goed: 6 van 8 antwoorden", "Vaakst fout: COR (1x), DIRK (1x)",
        "F7 niet keren", "Nog door niemand gevraagd."}) {
    EXPECT_NE(pdf.find(text), std::string::npos) << text;
  }
  EXPECT_LT(pdf.find("75% goed: 6 van 8"), pdf.find("75% goed: 3 van 4"));
  EXPECT_LT(pdf.find("75% goed: 3 van 4"), pdf.find("100% goed: 4 van 4"));
}

TEST_F(Report, ADamagedLogIsReadAsFarAsItCanBeAndWhatWasSkippedIsSaid) {
  Write("naam.dat", NameRecords({"ANNA"}));
  Write("data/1.dat", "");
  Write("data/1.log",
        "1995-03-27 10:00:03 6 G5 goed\n"
        "\x01\xfe\xff\x80garbage\n"
        "1995-03-27 10:00:04 6 C2 fout\n"
        "1995-03-27 10:00:05 6 G1");  // cut off
  const std::string said = MakeReport();
  const std::string skipped =
      "Antwoorden van ANNA (1.log): regels 2, 4 beschadigd en overgeslagen; de rest is meegeteld.";
  EXPECT_NE(said.find("Let op: " + skipped), std::string::npos) << said;
  EXPECT_EQ(CsvLines(), (std::vector<std::string>{
                            "Nummer;Naam;Bord;Betekenis;Goed;Fout;Goed (%)",
                            "1;ANNA;C2;van deze kant niet inrijden;0;1;0",
                            "1;ANNA;G5;woonerf;1;0;100",
                        }));
  std::string pdf = PdfText();
  std::replace(pdf.begin(), pdf.end(), '\n', ' ');
  EXPECT_NE(pdf.find("regels 2, 4 beschadigd"), std::string::npos) << pdf;
  // The report only reads: the log is as it was.
  EXPECT_TRUE(Read("data/1.log").ends_with("6 G1"));
}

}  // namespace
}  // namespace parade::testing
