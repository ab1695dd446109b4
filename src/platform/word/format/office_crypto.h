#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Password-encrypted Office packages: a .docx package encrypted with a key derived from the
// password, inside a compound file (streams "EncryptionInfo" and "EncryptedPackage" and the
// "\x06DataSpaces" storage that names the transform), as Office 2010 and later write them
// ("agile" encryption: SHA-512, 100000 rounds, AES-256-CBC in 4096-byte segments, an HMAC over
// the encrypted stream). Reads the same, with the hash and key size the file names, and the older
// "standard" encryption (AES-128 to 256 in ECB with a SHA-1 key) of Office 2007.
//
// The password never leaves these functions: it is not logged, not kept and not in any message.
// When OpenSSL fails (no random bytes, no memory) they raise Word's 4198 (Command failed).
namespace eword::format {

// Why a package could not be decrypted.
class EncryptionError : public std::runtime_error {
 public:
  enum class Kind {
    WrongPassword,  // the file is sound; the password is not the one it was encrypted with
    Damaged,        // the file is not a sound encrypted package (or its data was changed)
    Unsupported,    // a sound file encrypted in a way this Word does not read (RC4, certificates)
  };
  EncryptionError(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// Bytes that are wiped when they go (keys and everything derived from a password).
class SecretBytes {
 public:
  SecretBytes() = default;
  explicit SecretBytes(size_t n) : bytes_(n) {}
  explicit SecretBytes(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  SecretBytes(const SecretBytes& other) : bytes_(other.bytes_) {}
  SecretBytes(SecretBytes&& other) noexcept;
  SecretBytes& operator=(SecretBytes other) noexcept;
  ~SecretBytes();

  uint8_t* data() { return bytes_.data(); }
  const uint8_t* data() const { return bytes_.data(); }
  size_t size() const { return bytes_.size(); }
  bool empty() const { return bytes_.empty(); }
  void resize(size_t n);  // wipes what a shrink drops
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// The hash functions an encrypted package may name.
enum class HashAlgorithm { Sha1, Sha256, Sha384, Sha512 };

// The key of the agile encryption: H0 = H(salt + password as UTF-16LE), then spinCount rounds
// Hi+1 = H(i as 4 little-endian bytes + Hi), then H(Hn + blockKey) cut, or padded with 0x36, to
// keyBytes. Exposed for the known-answer test.
SecretBytes agilePasswordKey(std::u16string_view password, const std::vector<uint8_t>& salt,
                             uint32_t spinCount, const std::vector<uint8_t>& blockKey,
                             size_t keyBytes, HashAlgorithm hash);

// The key of the standard encryption (SHA-1, 50000 rounds, then the 0x36/0x5c derivation).
SecretBytes standardPasswordKey(std::u16string_view password, const std::vector<uint8_t>& salt,
                                size_t keyBytes);

// What a protected document keeps so that each save encrypts it again without the password: the
// package key (random) and the password's key encryptor (its salt, the verifier and the package
// key, each encrypted under keys derived from the password). Deriving those keys is the slow
// part (100000 rounds); a save only draws a new salt for the data and a new HMAC key.
class PackageKey {
 public:
  // A new package key for the password: new salts, 100000 rounds of SHA-512.
  static PackageKey forPassword(std::u16string_view password);
  // The rounds this Word uses for a new key.
  static constexpr uint32_t kSpinCount = 100000;

  struct KeyEncryptor {
    HashAlgorithm hash = HashAlgorithm::Sha512;
    uint32_t spinCount = kSpinCount;
    uint32_t keyBits = 256;
    uint32_t blockSize = 16;
    uint32_t hashSize = 64;
    std::vector<uint8_t> salt, encryptedVerifierHashInput, encryptedVerifierHashValue,
        encryptedKeyValue;
  };
  const KeyEncryptor& encryptor() const { return encryptor_; }
  const SecretBytes& secret() const { return secret_; }

 private:
  friend PackageKey openAgileKey(const KeyEncryptor&, std::u16string_view);
  PackageKey(KeyEncryptor e, SecretBytes s) : encryptor_(std::move(e)), secret_(std::move(s)) {}
  KeyEncryptor encryptor_;
  SecretBytes secret_;
};

// The compound file (its bytes) that holds the package encrypted under the key.
std::string encryptPackage(std::string_view package, const PackageKey& key);
// The same with a new key for the password.
std::string encryptPackage(std::string_view package, std::u16string_view password);

// A decrypted package and the key that encrypts it again (for a file in the standard
// encryption, a new agile key for the same password: it is saved the way this Word writes).
struct DecryptedPackage {
  std::string package;
  PackageKey key;
};

// Decrypts the compound file (its bytes). Throws EncryptionError: WrongPassword when the password
// does not open it, Damaged when it is not a sound encrypted package (the HMAC of an agile file
// is checked), Unsupported for encryptions this Word does not read.
DecryptedPackage decryptPackage(std::string_view compoundFile, std::u16string_view password);

}  // namespace eword::format
