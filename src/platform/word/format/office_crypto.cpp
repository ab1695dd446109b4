/*
 * Encrypts a document package with a password into a compound file, and opens such files again.
 * Writing uses the agile scheme: a random package key encrypts the data in segments, an HMAC
 * covers the resulting stream, and the password only wraps that key. Reading looks at the version
 * in EncryptionInfo and takes either the agile path, which checks the password, then the HMAC,
 * then decrypts, or the older standard path, where the key comes straight from the password. Both
 * paths share one salted, iterated password hash. Problems in the file or the password surface as
 * EncryptionError, while a failing crypto call raises a Word error.
 */
#include "platform/word/format/office_crypto.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include <pugixml.hpp>

#include "platform/word/crypto/crypto.h"
#include "platform/word/format/base64.h"
#include "platform/word/format/compound_file.h"
#include "platform/word/word_object.h"

namespace eword::format {

using Bytes = std::vector<uint8_t>;
using Kind = EncryptionError::Kind;

namespace {

// ---- the streams of an encrypted package
constexpr char kEncryptionInfo[] = "EncryptionInfo";
constexpr char kEncryptedPackage[] = "EncryptedPackage";
// The literal is split after the escape because a hex escape takes every hex digit that follows:
// written in one piece, the D and a of DataSpaces would become part of the character code.
constexpr char kDataSpaceVersion[] =
    "\x06"
    "DataSpaces/Version";
constexpr char kDataSpaceMap[] =
    "\x06"
    "DataSpaces/DataSpaceMap";
constexpr char kDataSpaceInfo[] =
    "\x06"
    "DataSpaces/DataSpaceInfo/StrongEncryptionDataSpace";
constexpr char kTransformPrimary[] =
    "\x06"
    "DataSpaces/TransformInfo/StrongEncryptionTransform/\x06"
    "Primary";

// ---- agile encryption
constexpr uint16_t kAgileMajor = 4, kAgileMinor = 4;
// Written after the version numbers by encryptPackage and required to be exactly this by
// decryptPackage.
constexpr uint32_t kAgileReserved = 0x40;
// Each segment is encrypted on its own with its own IV. The size is a multiple of the 16-byte AES
// block, so only the last segment can need padding.
constexpr size_t kSegmentBytes = 4096;
// Length of the salts and the verifier input made here, and the only salt length the standard
// scheme accepts.
constexpr size_t kSaltBytes = 16;
constexpr char kPasswordEncryptorUri[] =
    "http://schemas.microsoft.com/office/2006/keyEncryptor/password";
// The block keys that make the different keys and IVs of one derivation.
const Bytes kVerifierInputBlock = {0xfe, 0xa7, 0xd2, 0x76, 0x3b, 0x4b, 0x9e, 0x79};
const Bytes kVerifierValueBlock = {0xd7, 0xaa, 0x0f, 0x6d, 0x30, 0x61, 0x34, 0x4e};
const Bytes kKeyValueBlock = {0x14, 0x6e, 0x0b, 0xe7, 0xab, 0xac, 0xd0, 0xd6};
// This block and the next are hashed with the keyData salt to make IVs, whereas the three above
// are hashed with the iterated password to make keys.
const Bytes kHmacKeyBlock = {0x5f, 0xb2, 0xad, 0x01, 0x0c, 0xb9, 0xe1, 0xf6};
const Bytes kHmacValueBlock = {0xa0, 0x67, 0x7f, 0x02, 0xb2, 0x2c, 0x84, 0x33};
// Bounds that no sound file passes (a spin count of millions would hang the open).
constexpr uint32_t kMaxSpinCount = 10'000'000;
constexpr uint32_t kMaxSaltBytes = 65536;

// ---- standard encryption
constexpr uint16_t kStandardMinor = 2;
constexpr uint32_t kFlagCryptoApi = 0x04, kFlagAes = 0x20;
constexpr uint32_t kAlgAes128 = 0x660E, kAlgAes192 = 0x660F, kAlgAes256 = 0x6610;
constexpr uint32_t kAlgSha1 = 0x8004;
// The standard scheme does not read a spin count from the file, so this fixed number applies to
// every such document.
constexpr uint32_t kStandardSpinCount = 50000;
constexpr size_t kSha1Bytes = 20;

// Being noreturn, this and the two helpers below let callers go on as if the tested condition
// held, without a return of their own.
[[noreturn]] void damaged(const std::string& what) {
  throw EncryptionError(Kind::Damaged, "damaged encrypted document: " + what);
}
[[noreturn]] void unsupported(const std::string& what) {
  throw EncryptionError(Kind::Unsupported, "unsupported encryption: " + what);
}
// The system's cryptography failing (no random bytes, no memory): the command fails, as a failed
// save does.
[[noreturn]] void failed(const char*) {
  // The argument only labels the call site in the source; it is not passed on.
  raiseWordError(WordError::CommandFailed);
}

crypto::Digest digestOf(HashAlgorithm h) {
  switch (h) {
    case HashAlgorithm::Sha1:
      return crypto::Digest::Sha1;
    case HashAlgorithm::Sha256:
      return crypto::Digest::Sha256;
    case HashAlgorithm::Sha384:
      return crypto::Digest::Sha384;
    case HashAlgorithm::Sha512:
      return crypto::Digest::Sha512;
  }
  // Reached only by a value outside the enumeration.
  return crypto::Digest::Sha512;
}

size_t hashBytes(HashAlgorithm h) {
  return crypto::digestBytes(digestOf(h));
}

// The names written to the descriptor. hashNamed compares against the same strings, so a change
// here alters both what is written and what can be read.
const char* hashName(HashAlgorithm h) {
  switch (h) {
    case HashAlgorithm::Sha1:
      return "SHA1";
    case HashAlgorithm::Sha256:
      return "SHA256";
    case HashAlgorithm::Sha384:
      return "SHA384";
    case HashAlgorithm::Sha512:
      return "SHA512";
  }
  return "SHA512";
}

std::optional<HashAlgorithm> hashNamed(std::string_view name) {
  for (HashAlgorithm h :
       {HashAlgorithm::Sha1, HashAlgorithm::Sha256, HashAlgorithm::Sha384, HashAlgorithm::Sha512})
    if (name == hashName(h)) return h;
  // A second spelling accepted on reading; writing uses SHA1.
  if (name == "SHA-1") return HashAlgorithm::Sha1;
  return std::nullopt;
}

// H(a + b), into out (hash-sized).
void hashInto(crypto::Hasher& hasher, const uint8_t* a, size_t an, const uint8_t* b, size_t bn,
              uint8_t* out) {
  if (!hasher.hash(a, an, b, bn, out)) failed("hash");
}

Bytes hashOf(HashAlgorithm h, const Bytes& a, const Bytes& b = {}) {
  crypto::Hasher hasher(digestOf(h));
  Bytes out(hashBytes(h));
  hashInto(hasher, a.data(), a.size(), b.data(), b.size(), out.data());
  return out;
}

// Lowest byte first, independent of the machine's byte order: 0x01020304 is stored as 04 03 02 01.
void putLe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The password as UTF-16LE bytes.
SecretBytes utf16le(std::u16string_view password) {
  // Two bytes for each UTF-16 code unit, so a surrogate pair takes four. No terminator is added:
  // the password "A" gives 41 00. The result is wiped when it is destroyed.
  SecretBytes out(password.size() * 2);
  for (size_t i = 0; i < password.size(); ++i) {
    out.data()[2 * i] = static_cast<uint8_t>(password[i] & 0xff);
    out.data()[2 * i + 1] = static_cast<uint8_t>(password[i] >> 8);
  }
  return out;
}

// H0 = H(salt + password), then spinCount rounds of H(i + H).
SecretBytes iteratedHash(std::u16string_view password, const Bytes& salt, uint32_t spinCount,
                         HashAlgorithm h) {
  crypto::Hasher hasher(digestOf(h));
  const size_t n = hashBytes(h);
  SecretBytes pw = utf16le(password);
  // The round's input: the counter, then the previous hash.
  SecretBytes buf(4 + n);
  // The first hash goes in behind the four counter bytes, so that the buffer already has the
  // layout each round hashes.
  hashInto(hasher, salt.data(), salt.size(), pw.data(), pw.size(), buf.data() + 4);
  for (uint32_t i = 0; i < spinCount; ++i) {
    putLe32(buf.data(), i);
    // The output replaces the hash inside its own input, which saves a copy per round. This needs
    // a hasher that has consumed all its input before it writes the digest. With a spin count of 0
    // the loop is skipped and the first hash is the result.
    hashInto(hasher, buf.data(), buf.size(), nullptr, 0, buf.data() + 4);
  }
  return SecretBytes(Bytes(buf.data() + 4, buf.data() + 4 + n));
}

// The bytes cut to n, or padded to n with pad.
Bytes fitted(Bytes b, size_t n, uint8_t pad) {
  // A 64-byte SHA-512 digest fitted to 16 keeps its first 16 bytes; an 8-byte salt fitted to 16
  // gains 8 pad bytes.
  b.resize(n, pad);
  return b;
}

// Derives one key from the iterated hash and a block key. Callers run the slow iteratedHash once
// and then call this for each key they need.
SecretBytes finalKey(const SecretBytes& iterated, const Bytes& blockKey, size_t keyBytes,
                     HashAlgorithm h) {
  crypto::Hasher hasher(digestOf(h));
  // The buffer holds the larger of digest and key, prefilled with 0x36, and the digest overwrites
  // its front. SHA-1 with a 32-byte key gives 20 digest bytes and 12 of 0x36; SHA-512 gives 64
  // bytes, of which the resize wipes and drops the last 32.
  SecretBytes out(std::max(hashBytes(h), keyBytes));
  std::fill(out.data(), out.data() + out.size(), uint8_t{0x36});
  hashInto(hasher, iterated.data(), iterated.size(), blockKey.data(), blockKey.size(), out.data());
  out.resize(keyBytes);
  return out;
}

// AES without padding over whole blocks: CBC with an IV, or ECB with none.
void aesInto(bool encrypt, const SecretBytes& key, const uint8_t* iv, const uint8_t* in, size_t n,
             uint8_t* out) {
  if (!crypto::aes(encrypt, key.data(), key.size(), iv, in, n, out)) failed("cipher");
}

// Adds no padding, so n must already be whole blocks, and the IV must be one block long. Writers
// go through blockPadded first where the length can vary.
Bytes aesCbc(bool encrypt, const SecretBytes& key, const Bytes& iv, const uint8_t* in, size_t n) {
  Bytes out(n);
  aesInto(encrypt, key, iv.data(), in, n, out.data());
  return out;
}

// The bytes padded with zeros to whole blocks.
Bytes blockPadded(const uint8_t* p, size_t n, size_t block) {
  Bytes b(p, p + n);
  // Rounds up to the next multiple: 20 bytes become 32 with a block of 16, while 64 stay 64 and 0
  // stay 0.
  b.resize((n + block - 1) / block * block, 0);
  return b;
}

Bytes randomBytes(size_t n) {
  Bytes b(n);
  if (!crypto::randomBytes(b.data(), n)) failed("no random bytes");
  return b;
}

std::string base64(const Bytes& b) {
  return base64Encode(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
}

// A descriptor's value that is empty or not base64 makes the file damaged.
Bytes unbase64(std::string_view s, const char* what) {
  // Declared outside the try so that it outlives it. The handler never returns, so the code after
  // it runs only with decoded bytes.
  std::string bytes;
  try {
    bytes = base64Decode(s);
  } catch (const std::invalid_argument&) {
    damaged(std::string("bad base64 in ") + what);
  }
  if (bytes.empty()) damaged(std::string("bad base64 in ") + what);
  return Bytes(bytes.begin(), bytes.end());
}

// ---- byte streams

class Writer {
 public:
  void u16(uint16_t v) {
    for (int i = 0; i < 2; ++i) s_ += static_cast<char>(v >> (8 * i));
  }
  void u32(uint32_t v) {
    for (int i = 0; i < 4; ++i) s_ += static_cast<char>(v >> (8 * i));
  }
  void u64(uint64_t v) {
    for (int i = 0; i < 8; ++i) s_ += static_cast<char>(v >> (8 * i));
  }
  void raw(std::string_view b) { s_ += b; }
  void raw(const Bytes& b) { s_.append(reinterpret_cast<const char*>(b.data()), b.size()); }
  // A length in bytes, UTF-16LE text, zeros to a multiple of 4 bytes.
  void text(std::string_view ascii) {
    // The length counts the text without its padding. Padding goes by the size of the whole
    // buffer, so a field that is built separately must later be appended at a multiple of 4. From
    // an empty writer, 7 characters give a length of 14, 14 bytes of text and 2 zeros, 20 bytes in
    // all.
    u32(static_cast<uint32_t>(ascii.size() * 2));
    // The cast to uint8_t keeps a negative char from being sign-extended into the high byte.
    for (char c : ascii) u16(static_cast<uint8_t>(c));
    while (s_.size() % 4) s_ += '\0';
  }
  void version() {  // 1.0
    u16(1);
    u16(0);
  }
  size_t size() const { return s_.size(); }
  // Moves the buffer out, so the writer is finished after this call.
  std::string take() { return std::move(s_); }

 private:
  std::string s_;
};

// Reads little-endian fields from a view it does not own; the bytes must outlive it. Each read
// checks the remaining length first and reports a short stream as damaged.
class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}
  uint32_t u32() {
    need(4);
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
      v |= static_cast<uint32_t>(static_cast<uint8_t>(s_[at_ + i])) << (8 * i);
    at_ += 4;
    return v;
  }
  uint16_t u16() {
    need(2);
    uint16_t v = static_cast<uint16_t>(static_cast<uint8_t>(s_[at_]) |
                                       static_cast<uint8_t>(s_[at_ + 1]) << 8);
    at_ += 2;
    return v;
  }
  uint64_t u64() {
    // The low half is read in its own statement because the operands of | have no fixed order of
    // evaluation, and each u32 call moves the position.
    uint64_t lo = u32();
    return lo | static_cast<uint64_t>(u32()) << 32;
  }
  Bytes bytes(size_t n) {
    need(n);
    Bytes b(s_.begin() + static_cast<ptrdiff_t>(at_), s_.begin() + static_cast<ptrdiff_t>(at_ + n));
    at_ += n;
    return b;
  }
  void skip(size_t n) {
    need(n);
    at_ += n;
  }
  std::string_view rest() const { return s_.substr(at_); }

 private:
  void need(size_t n) const {
    // Subtracting rather than adding n to the position cannot overflow for a huge n. The position
    // never passes the end, because it only advances after this check.
    if (s_.size() - at_ < n) damaged("EncryptionInfo is truncated");
  }
  std::string_view s_;
  size_t at_ = 0;
};

// ---- the data spaces storage that tells a reader the package is encrypted

void addDataSpaces(CompoundFile& file) {
  Writer version;
  version.text("Microsoft.Container.DataSpaces");
  version.version();  // reader
  version.version();  // updater
  version.version();  // writer
  file.streams[kDataSpaceVersion] = version.take();

  Writer entry;
  entry.u32(1);  // one reference component
  entry.u32(0);  // a stream
  entry.text(kEncryptedPackage);
  entry.text("StrongEncryptionDataSpace");
  // The entry is built on its own first because its length has to be written in front of it.
  std::string e = entry.take();
  Writer map;
  map.u32(8);  // header length
  map.u32(1);  // entries
  // The length counts its own four bytes too. The entry is 8 bytes of numbers, 36 for the first
  // name and 54 for the second, padded from 98 to 100, so 104 is written.
  map.u32(static_cast<uint32_t>(e.size() + 4));
  map.raw(e);
  file.streams[kDataSpaceMap] = map.take();

  Writer info;
  info.u32(8);  // header length
  info.u32(1);  // transforms
  info.text("StrongEncryptionTransform");
  file.streams[kDataSpaceInfo] = info.take();

  Writer id;
  id.u32(1);  // transform type
  id.text("{FF9A3F03-56EF-4613-BDD5-5A41C1D07246}");
  std::string idBytes = id.take();
  Writer primary;
  // Four bytes for the type, four for the text length and 76 for the 38 characters make 84,
  // already a multiple of 4; with this field itself the value is 88.
  primary.u32(static_cast<uint32_t>(idBytes.size() + 4));  // up to the end of the id
  primary.raw(idBytes);
  primary.text("Microsoft.Container.EncryptionTransform");
  primary.version();
  primary.version();
  primary.version();
  primary.u32(0);  // no encryption name
  primary.u32(0);  // block size
  primary.u32(0);  // cipher mode
  primary.u32(4);  // reserved
  file.streams[kTransformPrimary] = primary.take();
}

// ---- agile: the EncryptionInfo descriptor

struct KeyData {
  // How the package data is encrypted, as opposed to the key encryptor, which wraps the key. Both
  // encryptPackage and parseAgile overwrite all these defaults. The hash size must stay the digest
  // length of the hash, since it sets how much of the HMAC is compared.
  HashAlgorithm hash = HashAlgorithm::Sha512;
  uint32_t keyBits = 256, blockSize = 16, hashSize = 64;
  // Goes into the IV of each segment and into the IVs of the HMAC key and value.
  Bytes salt;
};

std::string descriptorXml(const KeyData& kd, const PackageKey::KeyEncryptor& ke,
                          const Bytes& encryptedHmacKey, const Bytes& encryptedHmacValue) {
  // keyData and encryptedKey carry the same set of attributes, so both are written here, and
  // readParams reads both back.
  auto params = [](uint32_t saltSize, uint32_t blockSize, uint32_t keyBits, uint32_t hashSize,
                   HashAlgorithm h, const Bytes& salt) {
    return "saltSize=\"" + std::to_string(saltSize) + "\" blockSize=\"" +
           std::to_string(blockSize) + "\" keyBits=\"" + std::to_string(keyBits) +
           "\" hashSize=\"" + std::to_string(hashSize) +
           "\" cipherAlgorithm=\"AES\" cipherChaining=\"ChainingModeCBC\" hashAlgorithm=\"" +
           hashName(h) + "\" saltValue=\"" + base64(salt) + "\"";
  };
  // Nothing is escaped: the inserted values are numbers, base64 and fixed names, none of which
  // contain characters special to XML.
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n") +
         "<encryption xmlns=\"http://schemas.microsoft.com/office/2006/encryption\" "
         "xmlns:p=\"http://schemas.microsoft.com/office/2006/keyEncryptor/password\" "
         "xmlns:c=\"http://schemas.microsoft.com/office/2006/keyEncryptor/certificate\">"
         "<keyData " +
         params(static_cast<uint32_t>(kd.salt.size()), kd.blockSize, kd.keyBits, kd.hashSize,
                kd.hash, kd.salt) +
         "/><dataIntegrity encryptedHmacKey=\"" + base64(encryptedHmacKey) +
         "\" encryptedHmacValue=\"" + base64(encryptedHmacValue) +
         "\"/><keyEncryptors><keyEncryptor uri=\"" + kPasswordEncryptorUri +
         "\"><p:encryptedKey spinCount=\"" + std::to_string(ke.spinCount) + "\" " +
         params(static_cast<uint32_t>(ke.salt.size()), ke.blockSize, ke.keyBits, ke.hashSize,
                ke.hash, ke.salt) +
         " encryptedVerifierHashInput=\"" + base64(ke.encryptedVerifierHashInput) +
         "\" encryptedVerifierHashValue=\"" + base64(ke.encryptedVerifierHashValue) +
         "\" encryptedKeyValue=\"" + base64(ke.encryptedKeyValue) +
         "\"/></keyEncryptor></keyEncryptors></encryption>";
}

// Drops a namespace prefix, so p:encryptedKey and encryptedKey match alike and the file may choose
// its own prefixes.
std::string_view localName(const char* name) {
  std::string_view n(name);
  size_t colon = n.find(':');
  return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

pugi::xml_node childNamed(pugi::xml_node parent, std::string_view local) {
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && localName(c.name()) == local) return c;
  // A null node, on which pugixml lets further lookups run and find nothing. Callers can therefore
  // chain calls and test only the final result.
  return {};
}

uint32_t numberAttr(pugi::xml_node n, const char* name, uint32_t lo, uint32_t hi) {
  pugi::xml_attribute a = n.attribute(name);
  if (!a) damaged(std::string("no ") + name);
  std::string_view v = a.value();
  // At most nine digits, so the largest value, 999999999, fits 32 bits and stoul cannot throw.
  // Signs, spaces and an empty value are refused as damage.
  if (v.empty() || v.size() > 9 ||
      !std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; }))
    damaged(std::string("bad ") + name);
  uint32_t x = static_cast<uint32_t>(std::stoul(std::string(v)));
  // A well-formed number outside the range counts as unsupported rather than damaged: a spinCount
  // of 10000001 ends here, while "1e6" fails above.
  if (x < lo || x > hi) unsupported(std::string(name) + " " + std::string(v));
  return x;
}

Bytes base64Attr(pugi::xml_node n, const char* name) {
  pugi::xml_attribute a = n.attribute(name);
  if (!a) damaged(std::string("no ") + name);
  return unbase64(a.value(), name);
}

// The cipher parameters common to keyData and encryptedKey.
void readParams(pugi::xml_node n, HashAlgorithm& hash, uint32_t& keyBits, uint32_t& blockSize,
                uint32_t& hashSize, Bytes& salt) {
  // pugixml gives an empty string for a missing attribute, so an absent cipher, chaining or hash
  // name is also reported as unsupported.
  if (std::string_view(n.attribute("cipherAlgorithm").value()) != "AES")
    unsupported(std::string("cipher ") + n.attribute("cipherAlgorithm").value());
  if (std::string_view(n.attribute("cipherChaining").value()) != "ChainingModeCBC")
    unsupported(std::string("chaining ") + n.attribute("cipherChaining").value());
  auto h = hashNamed(n.attribute("hashAlgorithm").value());
  if (!h) unsupported(std::string("hash ") + n.attribute("hashAlgorithm").value());
  hash = *h;
  keyBits = numberAttr(n, "keyBits", 128, 256);
  // The range alone would let values such as 160 through, which are not AES key sizes.
  if (keyBits != 128 && keyBits != 192 && keyBits != 256)
    unsupported("key of " + std::to_string(keyBits) + " bits");
  blockSize = numberAttr(n, "blockSize", 16, 16);
  hashSize = numberAttr(n, "hashSize", 20, 64);
  // After this the hash size and the digest length are interchangeable, which the HMAC and
  // verifier comparisons rely on when they choose how many bytes to compare.
  if (hashSize != hashBytes(hash)) damaged("hash size does not match the hash");
  const uint32_t saltSize = numberAttr(n, "saltSize", 1, kMaxSaltBytes);
  salt = base64Attr(n, "saltValue");
  if (salt.size() != saltSize) damaged("salt size does not match the salt");
}

// The descriptor after its form has been checked. Neither the password nor the integrity has been
// verified at this point; openAgileKey and decryptAgile do that.
struct AgileInfo {
  KeyData keyData;
  PackageKey::KeyEncryptor encryptor;
  Bytes encryptedHmacKey, encryptedHmacValue;
};

AgileInfo parseAgile(std::string_view xml) {
  pugi::xml_document doc;
  // No DOCTYPE is read (pugixml expands no entities besides the predefined ones).
  if (!doc.load_buffer(xml.data(), xml.size(), pugi::parse_default & ~pugi::parse_doctype))
    damaged("the encryption descriptor is not XML");
  pugi::xml_node root = doc.document_element();
  if (localName(root.name()) != "encryption") damaged("no encryption descriptor");
  AgileInfo info;
  pugi::xml_node kd = childNamed(root, "keyData");
  if (!kd) damaged("no keyData");
  readParams(kd, info.keyData.hash, info.keyData.keyBits, info.keyData.blockSize,
             info.keyData.hashSize, info.keyData.salt);
  pugi::xml_node encryptedKey;
  // There is no break, so the last password encryptor counts if there are several. A missing
  // keyEncryptors element gives an empty loop and ends in the unsupported error below.
  for (pugi::xml_node e = childNamed(root, "keyEncryptors").first_child(); e; e = e.next_sibling())
    if (localName(e.name()) == "keyEncryptor" &&
        std::string_view(e.attribute("uri").value()) == kPasswordEncryptorUri)
      encryptedKey = childNamed(e, "encryptedKey");
  if (!encryptedKey) unsupported("no password key encryptor (certificates only)");
  PackageKey::KeyEncryptor& ke = info.encryptor;
  readParams(encryptedKey, ke.hash, ke.keyBits, ke.blockSize, ke.hashSize, ke.salt);
  // The key that openAgileKey unwraps, cut to the encryptor's size, is used directly on the
  // package data, so the two sizes have to agree.
  if (ke.keyBits != info.keyData.keyBits) damaged("the key sizes differ");
  ke.spinCount = numberAttr(encryptedKey, "spinCount", 0, kMaxSpinCount);
  ke.encryptedVerifierHashInput = base64Attr(encryptedKey, "encryptedVerifierHashInput");
  ke.encryptedVerifierHashValue = base64Attr(encryptedKey, "encryptedVerifierHashValue");
  ke.encryptedKeyValue = base64Attr(encryptedKey, "encryptedKeyValue");
  pugi::xml_node di = childNamed(root, "dataIntegrity");
  if (!di) damaged("no dataIntegrity");
  info.encryptedHmacKey = base64Attr(di, "encryptedHmacKey");
  info.encryptedHmacValue = base64Attr(di, "encryptedHmacValue");
  return info;
}

// AES-CBC decryption of a value that must be whole blocks and at least n bytes, cut to n.
Bytes decryptValue(const SecretBytes& key, const Bytes& iv, const Bytes& value, size_t n,
                   const char* what) {
  // A 20-byte SHA-1 value is stored as 32 bytes: 32 passes with n = 20, 20 fails as no whole
  // number of blocks, and 16 fails as too short.
  if (value.empty() || value.size() % 16 || value.size() < n)
    damaged(std::string("bad length of ") + what);
  Bytes out = aesCbc(false, key, iv, value.data(), value.size());
  // Drops the zeros that filled the last block.
  out.resize(n);
  return out;
}

Bytes hmacOf(HashAlgorithm h, const Bytes& key, std::string_view data) {
  Bytes out(hashBytes(h));
  if (!crypto::hmac(digestOf(h), key.data(), key.size(),
                    reinterpret_cast<const uint8_t*>(data.data()), data.size(), out.data()))
    failed("hmac");
  return out;
}

// The IV is the hash of the keyData salt and the segment number as four little-endian bytes,
// fitted to one block. The data at offset 8192 is segment 2 and hashes 02 00 00 00 after the salt.
// Encryption and decryption must count segments the same way.
Bytes segmentIv(const KeyData& kd, uint32_t segment) {
  Bytes index(4);
  putLe32(index.data(), segment);
  return fitted(hashOf(kd.hash, kd.salt, index), kd.blockSize, 0x36);
}

std::string decryptAgile(const AgileInfo& info, std::string_view encrypted, const PackageKey& key) {
  const KeyData& kd = info.keyData;
  // The integrity of the stream first: a package whose bytes changed is never decrypted.
  Bytes hmacKey = decryptValue(key.secret(),
                               fitted(hashOf(kd.hash, kd.salt, kHmacKeyBlock), kd.blockSize, 0x36),
                               info.encryptedHmacKey, kd.hashSize, "encryptedHmacKey");
  Bytes hmacValue = decryptValue(
      key.secret(), fitted(hashOf(kd.hash, kd.salt, kHmacValueBlock), kd.blockSize, 0x36),
      info.encryptedHmacValue, kd.hashSize, "encryptedHmacValue");
  // The HMAC covers the whole stream, including the eight bytes of size in front of the
  // ciphertext, so a changed size is noticed as well.
  Bytes actual = hmacOf(kd.hash, hmacKey, encrypted);
  if (!crypto::equalInConstantTime(actual.data(), hmacValue.data(), hmacValue.size()))
    damaged("the data does not match its HMAC");

  Reader r(encrypted);
  const uint64_t size = r.u64();
  std::string_view data = r.rest();
  // Ciphertext may be longer than the size because of padding, but not shorter. This also bounds
  // the size before it is cast and used for the resize below.
  if (size > data.size()) damaged("EncryptedPackage is shorter than its size");
  std::string out(data.size(), '\0');
  for (size_t at = 0, segment = 0; at < data.size(); at += kSegmentBytes, ++segment) {
    const size_t n = std::min(kSegmentBytes, data.size() - at);
    // Full segments always divide evenly, so this can only fail on the last one.
    if (n % kd.blockSize) damaged("EncryptedPackage does not end on a block");
    aesInto(false, key.secret(), segmentIv(kd, static_cast<uint32_t>(segment)).data(),
            reinterpret_cast<const uint8_t*>(data.data() + at), n,
            reinterpret_cast<uint8_t*>(out.data() + at));
  }
  // Cuts the padding. A package of 5000 bytes is stored as segments of 4096 and 912, and the 5008
  // decrypted bytes go back to 5000.
  out.resize(static_cast<size_t>(size));
  return out;
}

// ---- standard encryption

std::string decryptStandard(uint16_t major, std::string_view info, std::string_view encrypted,
                            std::u16string_view password) {
  Reader r(info);
  r.skip(4);  // version
  const uint32_t flags = r.u32();
  if (major == 2 && !(flags & kFlagCryptoApi)) damaged("bad flags");
  if (!(flags & kFlagAes)) unsupported("RC4");
  const uint32_t headerSize = r.u32();
  // The subtraction cannot wrap: the three reads above have already taken 12 bytes from info. The
  // minimum of 32 covers the fields read from the header below.
  if (headerSize < 32 || headerSize > info.size() - 12) damaged("bad header size");
  // A second reader limited to the header, so its fields cannot run into the verifier. Offset 12
  // skips the version, flags and header size; r then steps over the same header to reach the salt.
  Reader header(info.substr(12, headerSize));
  r.skip(headerSize);
  header.skip(8);  // flags, size extra
  const uint32_t alg = header.u32();
  const uint32_t algHash = header.u32();
  uint32_t keyBits = header.u32();
  if (alg != kAlgAes128 && alg != kAlgAes192 && alg != kAlgAes256)
    unsupported("algorithm " + std::to_string(alg));
  if (algHash != 0 && algHash != kAlgSha1) unsupported("hash " + std::to_string(algHash));
  const uint32_t expectedBits = alg == kAlgAes128 ? 128 : alg == kAlgAes192 ? 192 : 256;
  // A size of 0 leaves it to the algorithm; any other value must agree with it.
  if (keyBits == 0) keyBits = expectedBits;
  if (keyBits != expectedBits) damaged("key size does not match the algorithm");
  if (r.u32() != kSaltBytes) damaged("bad salt size");
  Bytes salt = r.bytes(kSaltBytes);
  Bytes encryptedVerifier = r.bytes(16);
  if (r.u32() != kSha1Bytes) damaged("bad verifier hash size");
  // The 20-byte SHA-1 hash occupies two AES blocks. The last 12 bytes are left out of the
  // comparison below.
  Bytes encryptedVerifierHash = r.bytes(32);

  // Here the password gives the data key itself, with no wrapped key in between. The null IV in
  // the calls below selects ECB.
  SecretBytes key = standardPasswordKey(password, salt, keyBits / 8);
  Bytes verifier(16), verifierHash(32);
  aesInto(false, key, nullptr, encryptedVerifier.data(), 16, verifier.data());
  aesInto(false, key, nullptr, encryptedVerifierHash.data(), 32, verifierHash.data());
  // The file holds a random verifier and its hash, both encrypted. If the hash of the decrypted
  // verifier matches the decrypted hash, the key is right.
  Bytes expected = hashOf(HashAlgorithm::Sha1, verifier);
  if (!crypto::equalInConstantTime(expected.data(), verifierHash.data(), kSha1Bytes))
    throw EncryptionError(Kind::WrongPassword, "the password does not open the document");

  Reader p(encrypted);
  const uint64_t size = p.u64();
  std::string_view data = p.rest();
  if (size > data.size() || data.size() % 16) damaged("EncryptedPackage has a bad size");
  std::string out(data.size(), '\0');
  // An empty package has only its size field, and the cipher is not called for it.
  if (!data.empty())
    aesInto(false, key, nullptr, reinterpret_cast<const uint8_t*>(data.data()), data.size(),
            reinterpret_cast<uint8_t*>(out.data()));
  out.resize(static_cast<size_t>(size));
  return out;
}

}  // namespace

// ---- SecretBytes

SecretBytes::SecretBytes(SecretBytes&& other) noexcept : bytes_(std::move(other.bytes_)) {
  // Leaves the source explicitly empty, so its destructor has nothing to wipe.
  other.bytes_.clear();
}

// The argument is a separate object, so wiping the old bytes cannot touch the new ones. After the
// swap it holds the wiped buffer and frees it.
SecretBytes& SecretBytes::operator=(SecretBytes other) noexcept {
  if (!bytes_.empty()) crypto::cleanse(bytes_.data(), bytes_.size());
  bytes_.swap(other.bytes_);
  return *this;
}

SecretBytes::~SecretBytes() {
  if (!bytes_.empty()) crypto::cleanse(bytes_.data(), bytes_.size());
}

void SecretBytes::resize(size_t n) {
  // Shrinking a vector keeps its memory, and the destructor wipes only up to the current size, so
  // the cut bytes have to be wiped before they drop out of reach.
  if (n < bytes_.size()) crypto::cleanse(bytes_.data() + n, bytes_.size() - n);
  bytes_.resize(n);
}

// ---- keys

SecretBytes agilePasswordKey(std::u16string_view password, const std::vector<uint8_t>& salt,
                             uint32_t spinCount, const std::vector<uint8_t>& blockKey,
                             size_t keyBytes, HashAlgorithm hash) {
  // Repeats the whole iterated hash on each call. Code that needs several keys from one password
  // calls iteratedHash once and finalKey for each.
  return finalKey(iteratedHash(password, salt, spinCount, hash), blockKey, keyBytes, hash);
}

SecretBytes standardPasswordKey(std::u16string_view password, const std::vector<uint8_t>& salt,
                                size_t keyBytes) {
  SecretBytes h = iteratedHash(password, salt, kStandardSpinCount, HashAlgorithm::Sha1);
  // Four zero bytes take the place that a block key has in the agile scheme.
  Bytes block(4, 0);
  SecretBytes final = finalKey(h, block, kSha1Bytes, HashAlgorithm::Sha1);
  // Two SHA-1 digests side by side give 40 bytes, enough for the longest key of 32.
  SecretBytes out(2 * kSha1Bytes);
  for (int half = 0; half < 2; ++half) {
    SecretBytes buf(64);
    // Each half hashes 64 bytes filled with 0x36 or 0x5c, with the derived hash XORed into the
    // first 20.
    std::fill(buf.data(), buf.data() + 64, half ? uint8_t{0x5c} : uint8_t{0x36});
    for (size_t i = 0; i < kSha1Bytes; ++i) buf.data()[i] ^= final.data()[i];
    crypto::Hasher hasher(crypto::Digest::Sha1);
    hashInto(hasher, buf.data(), buf.size(), nullptr, 0, out.data() + half * kSha1Bytes);
  }
  // A 16-byte key comes from the first digest alone; a 32-byte key takes all 20 bytes of it and 12
  // of the second.
  out.resize(keyBytes);
  return out;
}

PackageKey PackageKey::forPassword(std::u16string_view password) {
  KeyEncryptor e;
  e.salt = randomBytes(kSaltBytes);
  // The package key is random and independent of the password, which only encrypts it. The same
  // key can therefore be kept for later saves.
  SecretBytes secret(randomBytes(e.keyBits / 8));
  // The slow step, done once; the three finalKey calls below differ only in their block key.
  SecretBytes h = iteratedHash(password, e.salt, e.spinCount, e.hash);
  // The encryptor's salt, fitted to a block, also serves as IV for its three values. openAgileKey
  // has to build it the same way.
  const Bytes iv = fitted(e.salt, e.blockSize, 0x36);
  const size_t keyBytes = e.keyBits / 8;
  Bytes verifierInput = randomBytes(kSaltBytes);
  Bytes verifierHash = hashOf(e.hash, verifierInput);
  e.encryptedVerifierHashInput = aesCbc(true, finalKey(h, kVerifierInputBlock, keyBytes, e.hash),
                                        iv, verifierInput.data(), verifierInput.size());
  // CBC needs whole blocks: a 64-byte digest already fits, a 20-byte one is padded to 32.
  Bytes padded = blockPadded(verifierHash.data(), verifierHash.size(), e.blockSize);
  e.encryptedVerifierHashValue = aesCbc(true, finalKey(h, kVerifierValueBlock, keyBytes, e.hash),
                                        iv, padded.data(), padded.size());
  e.encryptedKeyValue =
      aesCbc(true, finalKey(h, kKeyValueBlock, keyBytes, e.hash), iv, secret.data(), secret.size());
  return PackageKey(std::move(e), std::move(secret));
}

// Opens the key encryptor with the password: the package key, or WrongPassword.
PackageKey openAgileKey(const PackageKey::KeyEncryptor& e, std::u16string_view password) {
  SecretBytes h = iteratedHash(password, e.salt, e.spinCount, e.hash);
  const Bytes iv = fitted(e.salt, e.blockSize, 0x36);
  const size_t keyBytes = e.keyBits / 8;
  // The verifier input is taken to be as long as the salt, so the decrypted value is cut to that
  // length before it is hashed.
  Bytes input =
      decryptValue(finalKey(h, kVerifierInputBlock, keyBytes, e.hash), iv,
                   e.encryptedVerifierHashInput, e.salt.size(), "encryptedVerifierHashInput");
  Bytes value =
      decryptValue(finalKey(h, kVerifierValueBlock, keyBytes, e.hash), iv,
                   e.encryptedVerifierHashValue, e.hashSize, "encryptedVerifierHashValue");
  Bytes expected = hashOf(e.hash, input);
  // Checked before the package key is decrypted: a wrong password would otherwise yield a useless
  // key and show up later as a damaged file.
  if (!crypto::equalInConstantTime(expected.data(), value.data(), e.hashSize))
    throw EncryptionError(Kind::WrongPassword, "the password does not open the document");
  Bytes key = decryptValue(finalKey(h, kKeyValueBlock, keyBytes, e.hash), iv, e.encryptedKeyValue,
                           keyBytes, "encryptedKeyValue");
  SecretBytes secret(std::move(key));
  return PackageKey(e, std::move(secret));
}

// ---- packages

std::string encryptPackage(std::string_view package, const PackageKey& key) {
  // The encryptor is written out unchanged, so saving with an existing key needs neither the
  // password nor another iterated hash.
  const PackageKey::KeyEncryptor& e = key.encryptor();
  KeyData kd;
  kd.hash = e.hash;
  kd.keyBits = e.keyBits;
  kd.blockSize = e.blockSize;
  kd.hashSize = e.hashSize;
  // New for each call, so saving again with the same package key gives different IVs.
  kd.salt = randomBytes(kSaltBytes);

  std::string stream;
  stream.reserve(8 + package.size() + kd.blockSize);
  {
    Writer w;
    w.u64(package.size());
    stream = w.take();
  }
  // For 5000 bytes this makes segments of 4096 and 904, the second padded to 912. An empty package
  // makes none, and the stream is just its size field.
  for (size_t at = 0, segment = 0; at < package.size(); at += kSegmentBytes, ++segment) {
    const size_t n = std::min(kSegmentBytes, package.size() - at);
    Bytes plain =
        blockPadded(reinterpret_cast<const uint8_t*>(package.data() + at), n, kd.blockSize);
    Bytes cipher = aesCbc(true, key.secret(), segmentIv(kd, static_cast<uint32_t>(segment)),
                          plain.data(), plain.size());
    stream.append(reinterpret_cast<const char*>(cipher.data()), cipher.size());
  }

  SecretBytes hmacKey(randomBytes(kd.hashSize));
  // Must follow the loop, since it covers the size field and all the ciphertext, and precede the
  // move of the stream into the file.
  Bytes hmacValue = hmacOf(kd.hash, hmacKey.bytes(), stream);
  Bytes paddedKey = blockPadded(hmacKey.data(), hmacKey.size(), kd.blockSize);
  // The HMAC key and value are encrypted under the same package key, and their different block
  // keys give them different IVs.
  Bytes encryptedHmacKey = aesCbc(
      true, key.secret(), fitted(hashOf(kd.hash, kd.salt, kHmacKeyBlock), kd.blockSize, 0x36),
      paddedKey.data(), paddedKey.size());
  // This copy is a plain vector that does not wipe itself, unlike hmacKey.
  crypto::cleanse(paddedKey.data(), paddedKey.size());
  Bytes paddedValue = blockPadded(hmacValue.data(), hmacValue.size(), kd.blockSize);
  Bytes encryptedHmacValue = aesCbc(
      true, key.secret(), fitted(hashOf(kd.hash, kd.salt, kHmacValueBlock), kd.blockSize, 0x36),
      paddedValue.data(), paddedValue.size());

  Writer info;
  info.u16(kAgileMajor);
  info.u16(kAgileMinor);
  info.u32(kAgileReserved);
  info.raw(descriptorXml(kd, e, encryptedHmacKey, encryptedHmacValue));

  CompoundFile file;
  file.streams[kEncryptionInfo] = info.take();
  file.streams[kEncryptedPackage] = std::move(stream);
  addDataSpaces(file);
  return writeCompoundFile(file);
}

// Makes a new package key on every call, at the cost of an iterated hash. To save again with the
// same key, use the overload above.
std::string encryptPackage(std::string_view package, std::u16string_view password) {
  return encryptPackage(package, PackageKey::forPassword(password));
}

DecryptedPackage decryptPackage(std::string_view compoundFile, std::u16string_view password) {
  CompoundFile file;
  try {
    file = readCompoundFile(compoundFile);
  } catch (const CompoundFileError& e) {
    // A broken container is reported in the same way as broken contents, so callers need to handle
    // only EncryptionError for a bad file.
    damaged(e.what());
  }
  if (!file.has(kEncryptionInfo) || !file.has(kEncryptedPackage))
    damaged("no EncryptionInfo or EncryptedPackage");
  const std::string& info = file.stream(kEncryptionInfo);
  const std::string& encrypted = file.stream(kEncryptedPackage);
  Reader r(info);
  const uint16_t major = r.u16();
  const uint16_t minor = r.u16();
  if (major == kAgileMajor && minor == kAgileMinor) {
    if (r.u32() != kAgileReserved) damaged("bad EncryptionInfo reserved field");
    AgileInfo agile = parseAgile(r.rest());
    // The password is checked before the HMAC, so a wrong one is reported as such and not as
    // damage.
    PackageKey key = openAgileKey(agile.encryptor, password);
    std::string package = decryptAgile(agile, encrypted, key);
    // The key goes back with the package so that the caller can encrypt again without asking for
    // the password.
    return {std::move(package), std::move(key)};
  }
  if (major >= 2 && major <= 4 && minor == kStandardMinor) {
    std::string package = decryptStandard(major, info, encrypted, password);
    // The standard scheme has no separate package key, so a new agile one is made from the
    // password. A document opened this way is written as agile when it is encrypted with that key.
    return {std::move(package), PackageKey::forPassword(password)};
  }
  if ((major == 3 || major == 4) && minor == 3) unsupported("extensible encryption");
  // Ends the function for every remaining version; damaged never returns, so no return value is
  // needed.
  damaged("EncryptionInfo version " + std::to_string(major) + "." + std::to_string(minor));
}

}  // namespace eword::format
