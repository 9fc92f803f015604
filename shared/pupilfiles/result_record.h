#pragma once

#include <array>
#include <string>
#include <string_view>

namespace parade {

// The 10-byte record a game appends to its pupil's result file: bytes 1 to 9 each hold a
// number as one byte value, byte 10 a character.
inline constexpr int kResultRecordLength = 10;
// The most records a reader takes from one result file: the count of a DOS integer. A result
// file holds 50 at most unless changed outside the system; a larger one must not fill memory.
inline constexpr long kMostResultRecords = 32767;
// A record is built from "*" characters: a byte no game filled reads 42.
inline constexpr int kUnfilledByte = '*';
inline constexpr char kFinished = 'j';
inline constexpr char kStopped = 'n';

struct PlayedGame {
  int month = 0, day = 0, year = 0;  // the day played; the year within its century
  int minutes = 0, seconds = 0;      // the play time beyond whole hours
  int game_number = 0;
  std::array<int, 3> counts{};  // POGING, GOED, FOUT
  char end_marker = kStopped;   // as the game wrote it; the overview shows it unchanged
  bool finished() const { return end_marker == kFinished; }

  bool operator==(const PlayedGame&) const = default;
};

// The day and play time of a game played on date_text (MM-DD-YYYY) from start_time to
// end_time (HH:MM:SS); the hours are not kept, and a game past midnight counts like any other.
PlayedGame PlayedOn(std::string_view date_text, std::string_view start_time,
                    std::string_view end_time);

// The record's bytes. A count that passes what a byte holds is kept as 255, never wrapped to a
// small number.
std::string EncodeResultRecord(const PlayedGame& game);
// Bytes missing from a short record read as zero bytes, as a record past a file's end does.
PlayedGame DecodeResultRecord(std::string_view record);

}  // namespace parade
