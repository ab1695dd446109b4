#pragma once
#include <cstddef>
#include <cstdint>

// The cryptography of this Word's documents (Office's encryption of packages, the hashes of
// protection passwords), one implementation for each system: OpenSSL on Linux, bcrypt on
// Windows. Every function returns false when the system's library fails (no memory, no
// entropy, an unknown key size); callers turn that into the failure of their command.
namespace eword::crypto {

enum class Digest { Sha1, Sha256, Sha384, Sha512 };

inline constexpr size_t kMaxDigestBytes = 64;

constexpr size_t digestBytes(Digest d) {
  switch (d) {
    case Digest::Sha1:
      return 20;
    case Digest::Sha256:
      return 32;
    case Digest::Sha384:
      return 48;
    case Digest::Sha512:
      return 64;
  }
  return 64;
}

// A hash computation used many times over (the thousands of rounds of a password's key).
class Hasher {
 public:
  explicit Hasher(Digest digest);
  ~Hasher();
  Hasher(const Hasher&) = delete;
  Hasher& operator=(const Hasher&) = delete;

  // H(a + b) into out, which holds digestBytes(digest); b may be empty (bn 0).
  bool hash(const uint8_t* a, size_t an, const uint8_t* b, size_t bn, uint8_t* out);

 private:
  Digest digest_;
  void* state_ = nullptr;
};

// HMAC of the data with the key, into out (digestBytes(digest)).
bool hmac(Digest digest, const uint8_t* key, size_t keyBytes, const uint8_t* data, size_t n,
          uint8_t* out);

// AES with a key of 16, 24 or 32 bytes, without padding, over n bytes (whole blocks of 16): CBC
// from the 16 bytes of iv, or ECB when iv is null. out may be in.
bool aes(bool encrypt, const uint8_t* key, size_t keyBytes, const uint8_t* iv, const uint8_t* in,
         size_t n, uint8_t* out);

// PBKDF2 with HMAC of the digest, n bytes into out.
bool pbkdf2(Digest digest, const uint8_t* password, size_t passwordBytes, const uint8_t* salt,
            size_t saltBytes, uint32_t iterations, uint8_t* out, size_t n);

// Bytes from the system's cryptographic random source.
bool randomBytes(uint8_t* out, size_t n);

// Whether the n bytes at a and b are equal, in a time that does not depend on where they differ.
bool equalInConstantTime(const void* a, const void* b, size_t n);

// Overwrites n bytes with zeros, in a way the compiler does not drop.
void cleanse(void* p, size_t n);

}  // namespace eword::crypto
