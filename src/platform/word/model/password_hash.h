#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace eword::model {

// What a document keeps of its password to open: never the password itself, only a salted,
// slow hash of it (PBKDF2-HMAC-SHA256), so that the file and the memory of Word give nothing
// away to whoever reads them; the password is checked by hashing what is offered with the same
// salt and count and comparing in constant time.
class PasswordHash {
 public:
  // The count a new hash uses (what current advice asks of PBKDF2-HMAC-SHA256). A stored hash
  // keeps its own count, so that raising this one leaves older files readable.
  static constexpr uint32_t kIterations = 600000;
  // What a stored hash may hold; anything else is not a hash this Word wrote.
  static constexpr uint32_t kMinIterations = 1000;
  static constexpr uint32_t kMaxIterations = 10000000;
  static constexpr size_t kSaltBytes = 16;
  static constexpr size_t kMinSaltBytes = 8;
  static constexpr size_t kMaxSaltBytes = 64;
  static constexpr size_t kHashBytes = 32;

  // The hash of a password (its UTF-8 form) under a new random salt. Raises 4198 when no random
  // salt can be had; throws std::invalid_argument for a count out of the bounds below.
  static PasswordHash of(std::u16string_view password, uint32_t iterations = kIterations);
  // A hash read back from a file; throws std::invalid_argument when its values are out of the
  // bounds above.
  static PasswordHash stored(uint32_t iterations, std::vector<uint8_t> salt,
                             std::vector<uint8_t> hash);

  // Whether the password is the one hashed (case matters, as in Word).
  bool matches(std::u16string_view password) const;

  uint32_t iterations() const { return iterations_; }
  const std::vector<uint8_t>& salt() const { return salt_; }
  const std::vector<uint8_t>& hash() const { return hash_; }

 private:
  PasswordHash(uint32_t iterations, std::vector<uint8_t> salt, std::vector<uint8_t> hash);
  static std::vector<uint8_t> derive(std::u16string_view password, uint32_t iterations,
                                     const std::vector<uint8_t>& salt);

  uint32_t iterations_;
  std::vector<uint8_t> salt_;
  std::vector<uint8_t> hash_;
};

}  // namespace eword::model
