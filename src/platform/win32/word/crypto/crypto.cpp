#include "platform/word/crypto/crypto.h"

// clang-format off
#include <windows.h>
#include <bcrypt.h>
// clang-format on

#include <climits>

// The cryptography on the system's bcrypt. The algorithm providers are opened once and kept for
// the life of the process, as the system recommends.
namespace eword::crypto {

namespace {

bool ok(NTSTATUS status) {
  return status >= 0;
}

bool fits(size_t n) {
  return n <= ULONG_MAX;
}

BCRYPT_ALG_HANDLE open(const wchar_t* name, ULONG flags) {
  BCRYPT_ALG_HANDLE h = nullptr;
  return ok(BCryptOpenAlgorithmProvider(&h, name, nullptr, flags)) ? h : nullptr;
}

// The provider of the digest, plain or for HMAC.
BCRYPT_ALG_HANDLE provider(Digest d, bool forHmac) {
  static const BCRYPT_ALG_HANDLE plain[] = {
      open(BCRYPT_SHA1_ALGORITHM, 0), open(BCRYPT_SHA256_ALGORITHM, 0),
      open(BCRYPT_SHA384_ALGORITHM, 0), open(BCRYPT_SHA512_ALGORITHM, 0)};
  static const BCRYPT_ALG_HANDLE keyed[] = {
      open(BCRYPT_SHA1_ALGORITHM, BCRYPT_ALG_HANDLE_HMAC_FLAG),
      open(BCRYPT_SHA256_ALGORITHM, BCRYPT_ALG_HANDLE_HMAC_FLAG),
      open(BCRYPT_SHA384_ALGORITHM, BCRYPT_ALG_HANDLE_HMAC_FLAG),
      open(BCRYPT_SHA512_ALGORITHM, BCRYPT_ALG_HANDLE_HMAC_FLAG)};
  return (forHmac ? keyed : plain)[static_cast<int>(d)];
}

BCRYPT_ALG_HANDLE aesProvider(const wchar_t* mode) {
  BCRYPT_ALG_HANDLE h = open(BCRYPT_AES_ALGORITHM, 0);
  if (h && !ok(BCryptSetProperty(h, BCRYPT_CHAINING_MODE,
                                 reinterpret_cast<PUCHAR>(const_cast<wchar_t*>(mode)),
                                 static_cast<ULONG>((wcslen(mode) + 1) * sizeof(wchar_t)), 0))) {
    BCryptCloseAlgorithmProvider(h, 0);
    h = nullptr;
  }
  return h;
}

// H(a + b) or HMAC(key, a + b) into out, with a hash object made for this one computation.
bool hashOnce(BCRYPT_ALG_HANDLE alg, const uint8_t* key, size_t keyBytes, const uint8_t* a,
              size_t an, const uint8_t* b, size_t bn, uint8_t* out, size_t outBytes) {
  if (!alg || !fits(keyBytes) || !fits(an) || !fits(bn)) return false;
  BCRYPT_HASH_HANDLE h = nullptr;
  if (!ok(BCryptCreateHash(alg, &h, nullptr, 0, const_cast<PUCHAR>(key),
                           static_cast<ULONG>(keyBytes), 0)))
    return false;
  bool done =
      (an == 0 || ok(BCryptHashData(h, const_cast<PUCHAR>(a), static_cast<ULONG>(an), 0))) &&
      (bn == 0 || ok(BCryptHashData(h, const_cast<PUCHAR>(b), static_cast<ULONG>(bn), 0))) &&
      ok(BCryptFinishHash(h, out, static_cast<ULONG>(outBytes), 0));
  BCryptDestroyHash(h);
  return done;
}

}  // namespace

Hasher::Hasher(Digest digest) : digest_(digest) {
  // A reusable hash object serves every computation; a system without them makes one for each.
  BCRYPT_ALG_HANDLE alg = provider(digest, false);
  BCRYPT_HASH_HANDLE h = nullptr;
  if (alg && ok(BCryptCreateHash(alg, &h, nullptr, 0, nullptr, 0, BCRYPT_HASH_REUSABLE_FLAG)))
    state_ = h;
}

Hasher::~Hasher() {
  if (state_) BCryptDestroyHash(static_cast<BCRYPT_HASH_HANDLE>(state_));
}

bool Hasher::hash(const uint8_t* a, size_t an, const uint8_t* b, size_t bn, uint8_t* out) {
  const ULONG size = static_cast<ULONG>(digestBytes(digest_));
  if (!state_) return hashOnce(provider(digest_, false), nullptr, 0, a, an, b, bn, out, size);
  if (!fits(an) || !fits(bn)) return false;
  auto h = static_cast<BCRYPT_HASH_HANDLE>(state_);
  return (an == 0 || ok(BCryptHashData(h, const_cast<PUCHAR>(a), static_cast<ULONG>(an), 0))) &&
         (bn == 0 || ok(BCryptHashData(h, const_cast<PUCHAR>(b), static_cast<ULONG>(bn), 0))) &&
         ok(BCryptFinishHash(h, out, size, 0));
}

bool hmac(Digest digest, const uint8_t* key, size_t keyBytes, const uint8_t* data, size_t n,
          uint8_t* out) {
  return hashOnce(provider(digest, true), key, keyBytes, data, n, nullptr, 0, out,
                  digestBytes(digest));
}

bool aes(bool encrypt, const uint8_t* key, size_t keyBytes, const uint8_t* iv, const uint8_t* in,
         size_t n, uint8_t* out) {
  static const BCRYPT_ALG_HANDLE cbc = aesProvider(BCRYPT_CHAIN_MODE_CBC);
  static const BCRYPT_ALG_HANDLE ecb = aesProvider(BCRYPT_CHAIN_MODE_ECB);
  BCRYPT_ALG_HANDLE alg = iv ? cbc : ecb;
  if (!alg || (keyBytes != 16 && keyBytes != 24 && keyBytes != 32) || n % 16 || !fits(n))
    return false;
  if (n == 0) return true;
  BCRYPT_KEY_HANDLE k = nullptr;
  if (!ok(BCryptGenerateSymmetricKey(alg, &k, nullptr, 0, const_cast<PUCHAR>(key),
                                     static_cast<ULONG>(keyBytes), 0)))
    return false;
  // The system writes the chaining value back into the IV it is given: a copy of it.
  UCHAR chain[16];
  if (iv) memcpy(chain, iv, sizeof chain);
  ULONG written = 0;
  const ULONG len = static_cast<ULONG>(n);
  NTSTATUS s = encrypt
                   ? BCryptEncrypt(k, const_cast<PUCHAR>(in), len, nullptr, iv ? chain : nullptr,
                                   iv ? sizeof chain : 0, out, len, &written, 0)
                   : BCryptDecrypt(k, const_cast<PUCHAR>(in), len, nullptr, iv ? chain : nullptr,
                                   iv ? sizeof chain : 0, out, len, &written, 0);
  BCryptDestroyKey(k);
  SecureZeroMemory(chain, sizeof chain);
  return ok(s) && written == len;
}

bool pbkdf2(Digest digest, const uint8_t* password, size_t passwordBytes, const uint8_t* salt,
            size_t saltBytes, uint32_t iterations, uint8_t* out, size_t n) {
  BCRYPT_ALG_HANDLE alg = provider(digest, true);
  if (!alg || !fits(passwordBytes) || !fits(saltBytes) || !fits(n) || iterations == 0) return false;
  return ok(BCryptDeriveKeyPBKDF2(alg, const_cast<PUCHAR>(password),
                                  static_cast<ULONG>(passwordBytes), const_cast<PUCHAR>(salt),
                                  static_cast<ULONG>(saltBytes), iterations, out,
                                  static_cast<ULONG>(n), 0));
}

bool randomBytes(uint8_t* out, size_t n) {
  return n == 0 || (fits(n) && ok(BCryptGenRandom(nullptr, out, static_cast<ULONG>(n),
                                                  BCRYPT_USE_SYSTEM_PREFERRED_RNG)));
}

bool equalInConstantTime(const void* a, const void* b, size_t n) {
  const volatile uint8_t* x = static_cast<const volatile uint8_t*>(a);
  const volatile uint8_t* y = static_cast<const volatile uint8_t*>(b);
  uint8_t diff = 0;
  for (size_t i = 0; i < n; ++i) diff |= static_cast<uint8_t>(x[i] ^ y[i]);
  return diff == 0;
}

void cleanse(void* p, size_t n) {
  if (n) SecureZeroMemory(p, n);
}

}  // namespace eword::crypto
