/*
 * Makes and checks the server's secrets with libsodium, which StartSecrets must start first.
 * Passwords get a slow, salted hash that only PasswordMatches can compare. Tokens are long and
 * random, so a fast hash without salt is enough, and equal tokens give equal hashes.
 */
#include "klasserver/secrets.h"

#include <sodium.h>

#include <array>
#include <semaphore>
#include <stdexcept>

#include "shared/classlog/events.h"

namespace parade::klasserver {

namespace {
constexpr std::string_view kPasswordAlphabet = "abcdefghjkmnpqrstuvwxyz23456789";
// Shared by all threads: with 64 MiB a check, four at once take at most 256 MiB, and a fifth waits
// in acquire().
std::counting_semaphore<4> password_checks(4);

std::string RandomHex(std::size_t bytes) {
  std::string raw(bytes, '\0');
  randombytes_buf(raw.data(), raw.size());
  return classlog::ToHex(raw);
}
}  // namespace

bool StartSecrets() {
  return sodium_init() >= 0;
}

std::string NewPassword() {
  std::string password;
  for (int i = 0; i < 16; ++i) {
    if (i > 0 && i % 4 == 0) password += '-';
    // randombytes_uniform picks each of the 31 characters equally often, which a plain remainder
    // of a random byte would not.
    password += kPasswordAlphabet[randombytes_uniform(kPasswordAlphabet.size())];
  }
  return password;
}

std::string HashPassword(std::string_view password) {
  std::array<char, crypto_pwhash_STRBYTES> hash{};
  if (crypto_pwhash_str_alg(hash.data(), password.data(), password.size(),
                            crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                            crypto_pwhash_ALG_ARGON2ID13) != 0) {
    throw std::runtime_error("out of memory for the password's hash");
  }
  return hash.data();
}

bool PasswordMatches(std::string_view password, const std::string& hash) {
  password_checks.acquire();
  // The salt and the costs are read from the stored hash itself. A failure to verify for any
  // reason, lack of memory included, counts as no match.
  const bool matches =
      crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
  password_checks.release();
  return matches;
}

std::string NewToken() {
  return RandomHex(32);
}

std::string TokenHash(std::string_view token) {
  std::array<unsigned char, crypto_generichash_BYTES> hash{};
  crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(token.data()),
                     token.size(), nullptr, 0);
  return classlog::ToHex(std::string_view(reinterpret_cast<const char*>(hash.data()), hash.size()));
}

std::string NewId() {
  // Each byte becomes two hexadecimal digits, hence half the length.
  return RandomHex(classlog::kIdLength / 2);
}

}  // namespace parade::klasserver
