// parade-report end to end: pupils play under parade-play, one is deleted in the teacher
// menu, the report is made and its CSV and PDF are read back.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/parade-report/report_run.h"

namespace parade::testing {
namespace {

class Played : public Report {
 protected:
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
};

// What the slides ask about, slide 1 to 8.
const char* const kSlideSigns[] = {"G5", "C2-except-bicycles", "C2", "G11", "G7", "J11", "D4",
                                   "G7"};

TEST_F(Played, ClassPlaysOnePupilIsDeletedAndTheReportCountsEachSignPerPupil) {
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
  // Every pupil has a row for every sign; those asked, in the order of the catalogue. G7 is
  // asked by slides 5 and 8. A sign is known when its last two answers were right.
  EXPECT_EQ(CsvLines().size(), 1 + 3 * 52u);
  const std::vector<std::string> expected = {
      "Nummer;Naam;Bord;Betekenis;Stand;Goed;Fout;Goed (%);Laatste antwoord;Kraam",
      "1;ANNA;C2;van deze kant niet inrijden;kent het;1;0;100;27-03-1995;6 Diashow",
      "1;ANNA;G7;voetpad;kent het;2;0;100;27-03-1995;6 Diashow",
      "1;ANNA;G11;fietspad;kent het;1;0;100;27-03-1995;6 Diashow",
      "1;ANNA;D4;fietsers rechtdoor;kent het;1;0;100;27-03-1995;6 Diashow",
      "1;ANNA;G5;woonerf;kent het;1;0;100;27-03-1995;6 Diashow",
      "1;ANNA;C2 met onderbord: uitgezonderd fietsers;C2 met onderbord: uitgezonderd "
      "fietsers;kent het;1;0;100;27-03-1995;6 Diashow",
      "1;ANNA;J11;overweg zonder spoorbomen;kent het;1;0;100;27-03-1995;6 Diashow",
      "2;COR;C2;van deze kant niet inrijden;kent het;2;0;100;29-03-1995;6 Diashow",
      "2;COR;G7;voetpad;kent het;3;1;75;29-03-1995;6 Diashow",
      "2;COR;G11;fietspad;oefent nog;1;1;50;29-03-1995;6 Diashow",
      "2;COR;D4;fietsers rechtdoor;kent het;2;0;100;29-03-1995;6 Diashow",
      "2;COR;G5;woonerf;oefent nog;1;1;50;29-03-1995;6 Diashow",
      "2;COR;C2 met onderbord: uitgezonderd fietsers;C2 met onderbord: uitgezonderd "
      "fietsers;oefent nog;1;1;50;29-03-1995;6 Diashow",
      "2;COR;J11;overweg zonder spoorbomen;kent het;2;0;100;29-03-1995;6 Diashow",
      "3;DIRK;C2;van deze kant niet inrijden;kent het;1;0;100;28-03-1995;6 Diashow",
      "3;DIRK;G7;voetpad;oefent nog;1;1;50;28-03-1995;6 Diashow",
      "3;DIRK;G11;fietspad;kent het;1;0;100;28-03-1995;6 Diashow",
      "3;DIRK;D4;fietsers rechtdoor;kent het;1;0;100;28-03-1995;6 Diashow",
      "3;DIRK;G5;woonerf;kent het;1;0;100;28-03-1995;6 Diashow",
      "3;DIRK;C2 met onderbord: uitgezonderd fietsers;C2 met onderbord: uitgezonderd "
      "fietsers;kent het;1;0;100;28-03-1995;6 Diashow",
      "3;DIRK;J11;overweg zonder spoorbomen;kent het;1;0;100;28-03-1995;6 Diashow",
  };
  EXPECT_EQ(AskedLines(), expected);

  const std::string pdf = PdfText();
  EXPECT_EQ(pdf.find("BERT"), std::string::npos);
  for (const char* text : {"2. COR", "2\u00d7 gespeeld, speeltijd", "27-03-1995", "29-03-1995",
                           "2\u00d7 af", "beste: 8 van 8", "beste: 7 van 8", "6 Diashow",
                           // COR knows 4 of the 7 signs asked; DIRK 6.
                           "Kent 4 van de 52 borden.", "Kent 6 van de 52 borden.",
                           // G7: 6 of 8 right and the most wrong answers: the weakest sign.
                           "G7 voetpad", "75% goed: 6 van 8 antwoorden.",
                           "Vaakst fout: COR (1\u00d7), DIRK (1\u00d7).", "F7 niet keren",
                           "Nog door niemand gevraagd."}) {
    EXPECT_NE(pdf.find(text), std::string::npos) << text;
  }
  EXPECT_LT(pdf.find("75% goed: 6 van 8"), pdf.find("75% goed: 3 van 4"));
  EXPECT_LT(pdf.find("75% goed: 3 van 4"), pdf.find("100% goed: 4 van 4"));
}

TEST_F(Played, ADamagedLogIsReadAsFarAsItCanBeAndWhatWasSkippedIsSaid) {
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
  EXPECT_EQ(AskedLines(),
            (std::vector<std::string>{
                "Nummer;Naam;Bord;Betekenis;Stand;Goed;Fout;Goed (%);Laatste antwoord;Kraam",
                "1;ANNA;C2;van deze kant niet inrijden;oefent nog;0;1;0;27-03-1995;6 Diashow",
                "1;ANNA;G5;woonerf;kent het;1;0;100;27-03-1995;6 Diashow",
            }));
  std::string pdf = PdfText();
  std::replace(pdf.begin(), pdf.end(), '\n', ' ');
  EXPECT_NE(pdf.find("regels 2, 4 beschadigd"), std::string::npos) << pdf;
  // The report only reads: the log is as it was.
  EXPECT_TRUE(Read("data/1.log").ends_with("6 G1"));
}

// Stall 2 writes 8 right and 0 wrong into every record, also for a game stopped before any
// pair was judged: the report does not show them as eight right answers.
TEST_F(Played, StallTwoStoppedBeforeAnyPairShowsNoRightAnswers) {
  Write("naam.dat", NameRecords({"ANNA"}));
  Write("data/1.dat", "");
  // Both squares of the first turn opened, then stopped.
  ASSERT_EQ(PlayGame("WDSPEL2", 1,
                     "key space\nkey n\nkey space\nkey space\nkey S\nkey j\n"
                     "key space\n"),
            0)
      << harness_output();
  ASSERT_EQ(Read("data/1.dat"), ResultBytes(3, 27, 95, 0, 0, 2, 1, 8, 0, 'n'));
  MakeReport();
  std::string pdf = PdfText(3);
  // The game's row: its date, stall, end, time and turns, and no count of right answers.
  const std::size_t row = pdf.find("27-03-1995");
  ASSERT_NE(row, std::string::npos) << pdf;
  const std::string line = pdf.substr(row, pdf.find('\n', row) - row);
  EXPECT_NE(line.find("geen telling"), std::string::npos) << line;
  EXPECT_EQ(line.find('8'), std::string::npos) << line;
  std::replace(pdf.begin(), pdf.end(), '\n', ' ');
  EXPECT_NE(pdf.find("die getallen zeggen dus niets"), std::string::npos) << pdf;
  // No answer was logged, so no sign counts as asked.
  EXPECT_EQ(AskedLines().size(), 1u);
}

}  // namespace
}  // namespace parade::testing
