#include "platform/word/model/password_hash.h"

#include <stdexcept>
#include <string>

#include "platform/unicode/unicode.h"
#include "platform/word/crypto/crypto.h"
#include "platform/word/word_object.h"

namespace eword::model {

PasswordHash::PasswordHash(uint32_t iterations, std::vector<uint8_t> salt,
                           std::vector<uint8_t> hash)
    : iterations_(iterations), salt_(std::move(salt)), hash_(std::move(hash)) {}

std::vector<uint8_t> PasswordHash::derive(std::u16string_view password, uint32_t iterations,
                                          const std::vector<uint8_t>& salt) {
  std::string bytes = text::utf8(password);
  std::vector<uint8_t> out(kHashBytes);
  const bool ok =
      crypto::pbkdf2(crypto::Digest::Sha256, reinterpret_cast<const uint8_t*>(bytes.data()),
                     bytes.size(), salt.data(), salt.size(), iterations, out.data(), out.size());
  crypto::cleanse(bytes.data(), bytes.size());
  if (!ok) raiseWordError(WordError::CommandFailed);
  return out;
}

PasswordHash PasswordHash::of(std::u16string_view password, uint32_t iterations) {
  if (iterations < kMinIterations || iterations > kMaxIterations)
    throw std::invalid_argument("password hash: iteration count out of range");
  std::vector<uint8_t> salt(kSaltBytes);
  if (!crypto::randomBytes(salt.data(), salt.size())) raiseWordError(WordError::CommandFailed);
  std::vector<uint8_t> hash = derive(password, iterations, salt);
  return PasswordHash(iterations, std::move(salt), std::move(hash));
}

PasswordHash PasswordHash::stored(uint32_t iterations, std::vector<uint8_t> salt,
                                  std::vector<uint8_t> hash) {
  if (iterations < kMinIterations || iterations > kMaxIterations)
    throw std::invalid_argument("password hash: iteration count out of range");
  if (salt.size() < kMinSaltBytes || salt.size() > kMaxSaltBytes)
    throw std::invalid_argument("password hash: salt length");
  if (hash.size() != kHashBytes) throw std::invalid_argument("password hash: hash length");
  return PasswordHash(iterations, std::move(salt), std::move(hash));
}

bool PasswordHash::matches(std::u16string_view password) const {
  std::vector<uint8_t> offered = derive(password, iterations_, salt_);
  return crypto::equalInConstantTime(offered.data(), hash_.data(), kHashBytes);
}

}  // namespace eword::model
