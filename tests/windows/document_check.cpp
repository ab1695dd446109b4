// The embedded Word's document layer, driven from the command line, built for Linux and for
// Windows: scripts/test-windows.sh runs both on the same files and compares what they write.
//   document_check dump FILE...                 each document's model as the JSON document text
//   document_check save IN OUT                  opens IN and saves it to OUT
//   document_check protect IN OUT PASSWORD_FILE opens IN and saves it to OUT protected
//   document_check open FILE PASSWORD_FILE      opens a protected document and dumps it, but
//                                               for its protection
//   document_check names IN PICTURE FOLDER      a document and a picture under names beyond the
//                                               ANSI code page, in FOLDER
//   document_check compound-write OUT           writes a compound file of a fixed set of streams
//   document_check compound-read FILE           lists the streams of a compound file
// Called as LibreOffice's converter would be (with "--convert-to"), it stands in for it: it
// checks the arguments it is given (whole, the profile's file: URL in the conversion's folder)
// and writes the package K72058_FAKE_CONVERSION names as the converted document.
// Passwords come from files (UTF-8), so that no code page stands between the systems. A failure
// is written as "error NUMBER" (Word's number), which is what the comparison sees.
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/automation/error.h"
#include "platform/machine/machine.h"
#include "platform/unicode/unicode.h"
#include "platform/word/files/native_files.h"
#include "platform/word/format/compound_file.h"
#include "platform/word/format/document_file.h"
#include "platform/word/format/office_crypto.h"
#include "platform/word/model/document.h"
#include "platform/word/model/password_hash.h"
#include "platform/word/model/shapes/shape_editing.h"
#include "platform/word/word_errors.h"

namespace {

namespace format = eword::format;

std::string out;

void line(const std::string& s) {
  out += s + "\n";
}

std::string baseName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::u16string passwordIn(const std::string& file) {
  std::optional<std::string> bytes = eword::files::readFile(file);
  if (!bytes) throw std::runtime_error("no password file " + file);
  while (!bytes->empty() && (bytes->back() == '\n' || bytes->back() == '\r')) bytes->pop_back();
  return text::utf16(*bytes);
}

// Runs f, writing Word's number of what it raises instead of stopping.
template <class F>
bool reporting(F&& f) {
  try {
    f();
    return true;
  } catch (const ole::Error& e) {
    line("error " + std::to_string(e.number()));
  } catch (const format::EncryptionError& e) {
    // Word refuses a wrong password with its own error, as this Word's application does.
    if (e.kind() == format::EncryptionError::Kind::WrongPassword)
      line("error " + std::to_string(eword::number(eword::WordError::WrongPassword)));
    else
      line(std::string("error encryption: ") + e.what());
  }
  return false;
}

void dump(const eword::model::Document& doc) {
  out += format::serialize(doc);
}

// A Word 97-2003 document's container: streams below and above the 4096 bytes that separate
// the small streams from the others, an empty one, nested storages, names with control
// characters and outside ASCII.
format::CompoundFile fixedCompoundFile() {
  format::CompoundFile f;
  auto pattern = [](size_t n, unsigned seed) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 31 + seed * 7 + i / 251) & 0xff);
    return s;
  };
  f.streams["WordDocument"] = pattern(70000, 1);
  f.streams["1Table"] = pattern(4095, 2);
  f.streams["Data"] = pattern(4096, 3);
  f.streams["\x05SummaryInformation"] = pattern(300, 4);
  f.streams["CompObj"] = "";
  f.streams["ObjectPool/_1234567/\x01Ole"] = pattern(20, 5);
  f.streams["ObjectPool/_1234567/Contents"] = pattern(9000, 6);
  f.streams["Macros/VBA/Module\xc3\xa9"] = pattern(10, 7);
  return f;
}

// FNV-1a, to name a stream's bytes in a line.
std::string digest(const std::string& s) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

const char* contentName(format::CompoundContent c) {
  switch (c) {
    case format::CompoundContent::NotCompound:
      return "not compound";
    case format::CompoundContent::WordBinary:
      return "Word 97-2003 document";
    case format::CompoundContent::EncryptedPackage:
      return "encrypted package";
    case format::CompoundContent::Other:
      return "other";
  }
  return "?";
}

// The path a file: URL names ("file:///C:/Temp/a%20b" is C:/Temp/a b on Windows).
std::string pathOfUrl(std::string url) {
  const std::string scheme = "file://";
  if (url.compare(0, scheme.size(), scheme) != 0) return {};
  std::string path;
  for (size_t i = scheme.size(); i < url.size(); ++i) {
    if (url[i] == '%' && i + 2 < url.size()) {
      path += static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      path += url[i];
    }
  }
#ifdef _WIN32
  // A drive as a file: URL has it, its colon as it is ("file:///C:/"), not escaped.
  if (url.size() < 11 || url[9] != ':' || url[10] != '/') return {};
  path.erase(0, 1);
#endif
  return path;
}

std::string slashed(std::string p) {
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

// LibreOffice's part: soffice -env:UserInstallation=URL --headless --norestore --nologo
// --convert-to "docx:MS Word 2007 XML" --outdir OUT INPUT.
int convertLikeLibreOffice(int argc, char** argv) {
  std::string profile, target, outDir;
  for (int i = 1; i + 1 < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("-env:UserInstallation=", 0) == 0) profile = pathOfUrl(a.substr(22));
    if (a == "--convert-to") target = argv[i + 1];
    if (a == "--outdir") outDir = argv[i + 1];
  }
  const std::string input = argv[argc - 1];
  const std::string folder = slashed(input.substr(0, input.find_last_of("/\\")));
  if (target != "docx:MS Word 2007 XML" || outDir.empty() ||
      slashed(profile) != folder + "/profile" || !eword::files::readFile(input))
    return 3;
  const char* package = std::getenv("K72058_FAKE_CONVERSION");
  std::optional<std::string> bytes = package ? eword::files::readFile(package) : std::nullopt;
  std::error_code ec;
  std::filesystem::create_directories(eword::files::pathOf(outDir), ec);
  if (!bytes || !eword::files::writeNewFile(outDir + "/document.docx", *bytes, false)) return 4;
  return 0;
}

int run(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "dump" && argc > 2) {
    for (int i = 2; i < argc; ++i) {
      line("== " + baseName(argv[i]));
      reporting([&] { dump(*format::loadDocument(argv[i])); });
    }
  } else if (command == "save" && argc == 4) {
    reporting([&] { format::saveDocument(*format::loadDocument(argv[2]), argv[3]); });
  } else if (command == "protect" && argc == 5) {
    reporting([&] {
      std::unique_ptr<eword::model::Document> doc = format::loadDocument(argv[2]);
      const std::u16string password = passwordIn(argv[4]);
      auto& s = doc->settings();
      s.password = eword::model::PasswordHash::of(password);
      s.packageKey =
          std::make_shared<const format::PackageKey>(format::PackageKey::forPassword(password));
      format::saveDocument(*doc, argv[3]);
    });
  } else if (command == "open" && argc == 4) {
    reporting([&] {
      const std::u16string password = passwordIn(argv[3]);
      std::unique_ptr<eword::model::Document> doc = format::loadDocument(argv[2], password);
      // The document keeps its protection: the password that opened it is the one it holds. The
      // rest is the document as it was before it was protected (the hash, salted anew at each
      // protection, is left out).
      auto& s = doc->settings();
      // Word refuses a document whose password hash the password does not match.
      if (s.password && !s.password->matches(password)) {
        line("error " + std::to_string(eword::number(eword::WordError::WrongPassword)));
        return;
      }
      line(s.password ? "protected" : "not protected");
      s.password.reset();
      s.packageKey.reset();
      dump(*doc);
    });
  } else if (command == "names" && argc == 5) {
    // Greek is outside the ANSI code page of a western system, the dash and the accent in it.
    const std::string folder = argv[4];
    const std::string document =
        folder + "/\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1 \xe2\x80\x93 \xc3\xa9.doc";
    const std::string picture = folder + "/\xce\xb5\xce\xb9\xce\xba\xcf\x8c\xce\xbd\xce\xb1.jpg";
    reporting([&] {
      std::unique_ptr<eword::model::Document> doc = format::loadDocument(argv[2]);
      format::saveDocument(*doc, document);
      const std::string first = format::serialize(*format::loadDocument(document));
      line(std::string("saved and read back: ") +
           (first == format::serialize(*doc) ? "same" : "differs"));
      // Saved again: the new file replaces the old one.
      format::saveDocument(*format::loadDocument(document), document);
      line(std::string("saved over it: ") +
           (format::serialize(*format::loadDocument(document)) == first ? "same" : "differs"));
    });
    reporting([&] {
      std::optional<std::string> bytes = eword::files::readFile(argv[3]);
      if (!bytes || !eword::files::writeNewFile(picture, *bytes, false))
        throw std::runtime_error("cannot copy the picture");
      const eword::model::Picture p =
          eword::model::shapes::loadPicture(text::utf16(picture), false, true);
      line("picture: " + std::to_string(p.pixelWidth) + " x " + std::to_string(p.pixelHeight) +
           (p.bytes == *bytes ? ", its bytes" : ", other bytes"));
    });
  } else if (command == "compound-write" && argc == 3) {
    reporting([&] {
      if (!eword::files::writeNewFile(argv[2], format::writeCompoundFile(fixedCompoundFile()),
                                      false))
        throw std::runtime_error(std::string("cannot write ") + argv[2]);
    });
  } else if (command == "compound-read" && argc == 3) {
    std::optional<std::string> bytes = eword::files::readFile(argv[2]);
    if (!bytes) throw std::runtime_error(std::string("cannot read ") + argv[2]);
    line(contentName(format::compoundContentOf(*bytes)));
    const format::CompoundFile read = format::readCompoundFile(*bytes);
    const format::CompoundFile fixed = fixedCompoundFile();
    for (const auto& [path, data] : read.streams) {
      std::string name;
      for (unsigned char c : path)
        name += c < 0x20 ? "\\x" + std::to_string(c) : std::string(1, static_cast<char>(c));
      line(name + " " + std::to_string(data.size()) + " " + digest(data) +
           (fixed.has(path) && fixed.stream(path) == data ? " as written" : " differs"));
    }
  } else {
    std::fprintf(stderr,
                 "usage: document_check dump|save|protect|open|compound-write|compound-read ...\n");
    return 2;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--convert-to") == 0) return convertLikeLibreOffice(argc, argv);
  platform::Machine machine;
  int rc;
  try {
    rc = run(argc, argv);
  } catch (const std::exception& e) {
    line(std::string("failed: ") + e.what());
    rc = 1;
  }
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);  // the lines end as on Linux
#endif
  std::fwrite(out.data(), 1, out.size(), stdout);
  return rc;
}
