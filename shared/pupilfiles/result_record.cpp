/*
 * Works out the day and play time of a game from clock texts, and packs a played game into its
 * fixed-length record and back.
 */
#include "shared/pupilfiles/result_record.h"

#include <algorithm>

namespace parade {

namespace {
// Checks nothing: the caller must supply two digits at this position.
int TwoDigits(std::string_view text, std::size_t position) {
  return (text[position] - '0') * 10 + (text[position + 1] - '0');
}

char Byte(int value) {
  return static_cast<char>(static_cast<unsigned char>(value & 0xFF));
}
}  // namespace

PlayedGame PlayedOn(std::string_view date_text, std::string_view start_time,
                    std::string_view end_time) {
  int eh = TwoDigits(end_time, 0), em = TwoDigits(end_time, 3), es = TwoDigits(end_time, 6);
  const int sh = TwoDigits(start_time, 0), sm = TwoDigits(start_time, 3),
            ss = TwoDigits(start_time, 6);
  // Borrows as in written subtraction. From 23:59:50 to 00:01:20 the seconds become 80 - 50 = 30,
  // the minutes drop to 0 and become 60 - 59 = 1.
  if (es < ss) {
    es += 60;
    --em;
  }
  if (em < sm) {
    em += 60;
    --eh;
  }
  if (eh < sh) eh += 24;  // the hours are not stored
  PlayedGame game;
  game.month = TwoDigits(date_text, 0);
  game.day = TwoDigits(date_text, 3);
  game.year = TwoDigits(date_text, date_text.size() - 2);
  game.minutes = em - sm;
  game.seconds = es - ss;
  return game;
}

std::string EncodeResultRecord(const PlayedGame& game) {
  std::string record(kResultRecordLength, '\0');
  record[0] = Byte(game.month);
  record[1] = Byte(game.day);
  record[2] = Byte(game.year);
  record[3] = Byte(game.minutes);
  record[4] = Byte(game.seconds);
  record[5] = Byte(game.game_number);
  // Clamped before Byte, which keeps only the low eight bits: 300 is stored as 255 where Byte
  // alone would give 44.
  for (std::size_t i = 0; i < 3; ++i) record[6 + i] = Byte(std::clamp(game.counts[i], 0, 255));
  record[9] = game.end_marker;
  return record;
}

PlayedGame DecodeResultRecord(std::string_view record) {
  const auto byte = [record](std::size_t position) {
    // Read as unsigned, so that a count of 200 does not come back negative where char is signed.
    return position < record.size() ? static_cast<unsigned char>(record[position]) : 0;
  };
  PlayedGame game;
  game.month = byte(0);
  game.day = byte(1);
  game.year = byte(2);
  game.minutes = byte(3);
  game.seconds = byte(4);
  game.game_number = byte(5);
  for (std::size_t i = 0; i < 3; ++i) game.counts[i] = byte(6 + i);
  game.end_marker = static_cast<char>(byte(9));
  return game;
}

}  // namespace parade
