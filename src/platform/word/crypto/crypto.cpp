/*
 * Wraps libcrypto's hashing, HMAC, AES, PBKDF2, random and memory routines behind plain byte
 * pointers and bool results. Two private lookups turn a Digest or a key size into the OpenSSL
 * algorithm that the public functions then use. Lengths are size_t here but int in much of
 * OpenSSL's interface, so a function that has to narrow one refuses values above INT_MAX first.
 * Only Hasher keeps state between calls, one digest context that it reuses.
 */
#include "platform/word/crypto/crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>

// The cryptography on OpenSSL (libcrypto).
namespace eword::crypto {

namespace {

const EVP_MD* md(Digest d) {
  switch (d) {
    case Digest::Sha1:
      return EVP_sha1();
    case Digest::Sha256:
      return EVP_sha256();
    case Digest::Sha384:
      return EVP_sha384();
    case Digest::Sha512:
      return EVP_sha512();
  }
  // Reached only by a value outside the enumeration. digestBytes gives 64 for it too, so a buffer
  // sized with that function still holds the SHA-512 result.
  return EVP_sha512();
}

const EVP_CIPHER* cipher(size_t keyBytes, bool cbc) {
  switch (keyBytes) {
    case 16:
      return cbc ? EVP_aes_128_cbc() : EVP_aes_128_ecb();
    case 24:
      return cbc ? EVP_aes_192_cbc() : EVP_aes_192_ecb();
    case 32:
      return cbc ? EVP_aes_256_cbc() : EVP_aes_256_ecb();
  }
  // Any other key size ends as false from aes.
  return nullptr;
}

}  // namespace

// A failed allocation leaves state_ null without throwing; hash then returns false.
Hasher::Hasher(Digest digest) : digest_(digest), state_(EVP_MD_CTX_new()) {}

Hasher::~Hasher() {
  EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(state_));
}

bool Hasher::hash(const uint8_t* a, size_t an, const uint8_t* b, size_t bn, uint8_t* out) {
  auto* ctx = static_cast<EVP_MD_CTX*>(state_);
  unsigned int n = 0;
  // The init on each call discards what the previous message left in the context. out is written
  // only by the last step, after both inputs were consumed, so it may be the same buffer as a or b
  // when rounds are chained.
  return ctx && EVP_DigestInit_ex(ctx, md(digest_), nullptr) == 1 &&
         EVP_DigestUpdate(ctx, a, an) == 1 && (bn == 0 || EVP_DigestUpdate(ctx, b, bn) == 1) &&
         EVP_DigestFinal_ex(ctx, out, &n) == 1;
}

bool hmac(Digest digest, const uint8_t* key, size_t keyBytes, const uint8_t* data, size_t n,
          uint8_t* out) {
  if (keyBytes > INT_MAX) return false;
  unsigned int len = 0;
  return HMAC(md(digest), key, static_cast<int>(keyBytes), data, n, out, &len) != nullptr &&
         len == digestBytes(digest);
}

bool aes(bool encrypt, const uint8_t* key, size_t keyBytes, const uint8_t* iv, const uint8_t* in,
         size_t n, uint8_t* out) {
  const EVP_CIPHER* c = cipher(keyBytes, iv != nullptr);
  // With padding off, only whole blocks can be processed: n = 32 passes, n = 20 is refused before
  // the cipher is set up.
  if (!c || n % 16 || n > INT_MAX) return false;
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                      EVP_CIPHER_CTX_free);
  int len = 0, fin = 0;
  return ctx && EVP_CipherInit_ex(ctx.get(), c, nullptr, key, iv, encrypt ? 1 : 0) == 1 &&
         EVP_CIPHER_CTX_set_padding(ctx.get(), 0) == 1 &&
         EVP_CipherUpdate(ctx.get(), out, &len, in, static_cast<int>(n)) == 1 &&
         EVP_CipherFinal_ex(ctx.get(), out + len, &fin) == 1 && static_cast<size_t>(len + fin) == n;
}

bool pbkdf2(Digest digest, const uint8_t* password, size_t passwordBytes, const uint8_t* salt,
            size_t saltBytes, uint32_t iterations, uint8_t* out, size_t n) {
  if (passwordBytes > INT_MAX || saltBytes > INT_MAX || iterations > INT_MAX || n > INT_MAX)
    return false;
  return PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(password), static_cast<int>(passwordBytes),
                           salt, static_cast<int>(saltBytes), static_cast<int>(iterations),
                           md(digest), static_cast<int>(n), out) == 1;
}

bool randomBytes(uint8_t* out, size_t n) {
  // A request for no bytes succeeds without touching out.
  return n == 0 || (n <= INT_MAX && RAND_bytes(out, static_cast<int>(n)) == 1);
}

bool equalInConstantTime(const void* a, const void* b, size_t n) {
  return CRYPTO_memcmp(a, b, n) == 0;
}

void cleanse(void* p, size_t n) {
  if (n) OPENSSL_cleanse(p, n);
}

}  // namespace eword::crypto
