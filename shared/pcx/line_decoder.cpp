#include "shared/pcx/line_decoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "shared/host/host_cpu.h"

#if PARADE_AVX2_BUILDS
#include <immintrin.h>
#endif

namespace parade {

namespace {

// Of the bytes of 0xC0 or more, those that start a run, when byte 0 starts something: in a
// row of such bytes the first is a count, the next its value, and so on by turns.
std::uint64_t RunCounts(std::uint64_t high) {
  constexpr std::uint64_t kOddBits = 0xAAAAAAAAAAAAAAAA;
  return ((((high << 1) | kOddBits) - high) ^ kOddBits) & high;
}

// The bytes written by the literal or run that starts with a byte.
constexpr std::array<std::uint8_t, 256> kCounts = [] {
  std::array<std::uint8_t, 256> counts{};
  for (std::size_t first = 0; first < counts.size(); ++first) {
    counts[first] = static_cast<std::uint8_t>(first >= 0xC0 ? first & 0x3F : 1);
  }
  return counts;
}();

// The fast path stores this many bytes for every literal and run.
constexpr std::size_t kWide = 32;

// Where one line's decoding stands.
struct Decoding {
  std::uint8_t* buffer;
  std::size_t buffer_length;
  std::size_t line_length;
  std::size_t position;
  const std::uint8_t* next;
  const std::uint8_t* end;
  std::uint8_t last_byte;

  // A run that would pass the end of the buffer (only a line shorter than a run) is cut there.
  void WriteRun(std::size_t at, std::size_t count, std::uint8_t value) {
    if (at < buffer_length) std::fill_n(buffer + at, std::min(count, buffer_length - at), value);
  }
};

// A run is at most 63 bytes: two wide stores hold the longest.
static_assert(2 * kWide > 0x3F);

// What the wide decoding asks of the processor, for any processor.
struct AnyProcessor {
  // Bit k set: byte k of the 64 is 0xC0 or more, a run's count if it starts a run.
  static std::uint64_t HighBytes(const std::uint8_t* bytes) {
    static_assert(std::endian::native == std::endian::little, "bytes are read eight to a word");
    std::uint64_t high = 0;
    for (int word = 0; word < 8; ++word) {
      std::uint64_t eight = 0;
      std::memcpy(&eight, bytes + 8 * word, 8);
      // Bit 7 of each byte that has bits 7 and 6, gathered into the low eight bits.
      const std::uint64_t tops = (eight & eight << 1 & 0x8080808080808080) >> 7;
      high |= (tops * 0x0102040810204080 >> 56) << (8 * word);
    }
    return high;
  }

  // Stores kWide bytes of a value.
  static void StoreWide(std::uint8_t* at, std::uint8_t value) { std::memset(at, value, kWide); }
};

#if PARADE_AVX2_BUILDS
// The same for a processor with AVX2: 32 bytes are compared or stored in one instruction (a
// memset of 32 compiles to two halves). Inlined only where the caller is built for AVX2.
struct Avx2Processor {
  [[gnu::target("avx2")]] static std::uint64_t HighBytes(const std::uint8_t* bytes) {
    const __m256i top = _mm256_set1_epi8(static_cast<char>(0xC0));
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 32));
    const auto low_bits = static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_and_si256(low, top), top)));
    const auto high_bits = static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_and_si256(high, top), top)));
    return std::uint64_t{high_bits} << 32 | low_bits;
  }

  [[gnu::target("avx2")]] static void StoreWide(std::uint8_t* at, std::uint8_t value) {
    static_assert(kWide == sizeof(__m256i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), _mm256_set1_epi8(static_cast<char>(value)));
  }
};
#endif

// Decodes 64 bytes of the file at a time up to the end of the line. Which bytes start a
// literal or a run is worked out for all 64 at once, so that no step waits on the byte before
// it, and a literal and a run take the same path: 2 * kWide bytes of the value are stored, more
// than the longest run, and those past the run are written over by what follows. A fresh
// process has not learnt the picture's mix of literals and runs, and a branch on it would miss
// often. The stores may run up to 2 * kWide - 1 bytes past the line's end; the caller puts
// those bytes back.
template <typename Processor>
[[gnu::always_inline]] inline void DecodeWideOn(Decoding& line) {
  std::uint8_t* const buffer = line.buffer;  // locals: a byte store could alias any member
  const std::size_t length = line.line_length;
  std::size_t position = line.position;
  const std::uint8_t* next = line.next;
  while (position < length && line.end - next >= 64) {
    const std::uint64_t counts = RunCounts(Processor::HighBytes(next));
    // A run's value byte starts nothing; a start must have its value within the 64 bytes.
    std::uint64_t starts = ~(counts << 1) & ~(std::uint64_t{1} << 63);
    while (starts != 0 && position < length) {
      const auto start = static_cast<std::size_t>(std::countr_zero(starts));
      starts &= starts - 1;
      const std::uint8_t first = next[start];
      const std::uint8_t value = next[start + ((counts >> start) & 1)];
      const std::size_t count = kCounts[first];
      Processor::StoreWide(buffer + position, value);
      Processor::StoreWide(buffer + position + kWide, value);
      position += count;
    }
    // Up to the first start left, or past the last token of the 64 (bit 0 always starts one,
    // so at least one was taken).
    const std::size_t taken = starts != 0 ? static_cast<std::size_t>(std::countr_zero(starts))
                                          : 63 + ((counts >> 62) & 1);
    line.last_byte = next[taken - 1];
    next += taken;
  }
  line.position = position;
  line.next = next;
}

#if PARADE_AVX2_BUILDS
// The same, built for processors with AVX2 and BMI: finding the next start takes two fewer
// instructions.
[[gnu::target("avx2,bmi,bmi2")]] void DecodeWideAvx2(Decoding& line) {
  DecodeWideOn<Avx2Processor>(line);
}
#endif

void DecodeWide(Decoding& line) {
#if PARADE_AVX2_BUILDS
  static const bool avx2 = HostRunsAvx2AndBmi();
  if (avx2) return DecodeWideAvx2(line);
#endif
  DecodeWideOn<AnyProcessor>(line);
}

}  // namespace

bool DecodeLine(InputFile& file, LineBuffer& line, RunCarry& carry) {
  std::span<const std::uint8_t> block = file.Buffered();
  Decoding decoding{line.bytes.data(), line.buffer_length,          line.line_length, 0,
                    block.data(),      block.data() + block.size(), carry.last_byte};
  if (carry.count > 0) {
    decoding.WriteRun(0, carry.count, carry.last_byte);
    decoding.position = carry.count;
  }
  std::uint8_t* const buffer = decoding.buffer;
  const std::size_t length = decoding.line_length;
  // The wide stores need room behind the line, as a buffer of two lines of 64 or more has.
  constexpr std::size_t kBehind = 2 * kWide;
  const bool wide = decoding.buffer_length >= length + kBehind;
  std::array<std::uint8_t, kBehind> behind{};
  if (wide) {
    std::memcpy(behind.data(), buffer + length, kBehind);
    DecodeWide(decoding);
  }

  // The rest of the line a byte at a time, reading on into the next block.
  const std::uint8_t* next = decoding.next;
  const std::uint8_t* end = decoding.end;
  std::uint8_t last_byte = decoding.last_byte;
  std::size_t position = decoding.position;
  const auto read = [&](std::uint8_t& byte) {
    if (next == end) {
      file.Take(block.size());
      block = file.Buffered();
      next = block.data();
      end = next + block.size();
      if (next == end) return false;
    }
    byte = *next++;
    last_byte = byte;
    return true;
  };

  bool complete = true;
  std::uint8_t byte = 0;
  while (position < length) {
    if (!read(byte)) {
      complete = false;
      break;
    }
    if (byte >= 0xC0) {
      const std::size_t count = byte & 0x3F;
      if (!read(byte)) {
        complete = false;
        break;
      }
      decoding.WriteRun(position, count, byte);
      position += count;
    } else {
      buffer[position++] = byte;
    }
  }
  file.Take(static_cast<std::size_t>(next - block.data()));
  carry.last_byte = last_byte;
  if (!complete) return false;
  // Behind the line only the run that ran past its end counts; the rest is as it was.
  if (wide && position < length + kBehind) {
    std::memcpy(buffer + position, behind.data() + (position - length),
                length + kBehind - position);
  }
  carry.count = static_cast<std::uint16_t>(position - length);
  return true;
}

}  // namespace parade
