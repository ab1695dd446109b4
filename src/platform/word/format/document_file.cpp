#include "platform/word/format/document_file.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/machine/machine.h"
#include "platform/unicode/unicode.h"
#include "platform/word/files/native_files.h"
#include "platform/word/format/binary_doc.h"
#include "platform/word/format/compound_file.h"
#include "platform/word/format/docx.h"
#include "platform/word/format/office_crypto.h"
#include "platform/word/format/package.h"
#include "platform/word/format/part_codec.h"
#include "platform/word/word_object.h"

namespace eword::format {

using nlohmann::json;
using namespace eword::model;

namespace {

const char* const kFormatName = "eword-document";

// ---- part codecs

std::vector<PartCodec>& codecs() {
  static std::vector<PartCodec> all;
  return all;
}
std::mutex& codecsMutex() {
  static std::mutex m;
  return m;
}

// ---- the save hook lives in the machine, as all simulated state does
struct SaveHooks {
  SaveHook hook;
};

const char* kindName(StoryKind k) {
  switch (k) {
    case StoryKind::Main:
      return "main";
    case StoryKind::PrimaryHeader:
      return "primaryHeader";
    case StoryKind::FirstPageHeader:
      return "firstPageHeader";
    case StoryKind::EvenPagesHeader:
      return "evenPagesHeader";
    case StoryKind::PrimaryFooter:
      return "primaryFooter";
    case StoryKind::FirstPageFooter:
      return "firstPageFooter";
    case StoryKind::EvenPagesFooter:
      return "evenPagesFooter";
    case StoryKind::TextFrame:
      return "textFrame";
  }
  return "main";
}

StoryKind kindOf(const std::string& s) {
  for (int k = 0; k <= static_cast<int>(StoryKind::TextFrame); ++k)
    if (s == kindName(static_cast<StoryKind>(k))) return static_cast<StoryKind>(k);
  throw std::runtime_error("unknown story kind " + s);
}

const char* const kSides[kCellSides] = {"top",   "left",         "bottom",
                                        "right", "diagonalDown", "diagonalUp"};
const char* const kMerges[3] = {"none", "restart", "continue"};

json storyJson(const Story& st) {
  std::u16string text;
  json fonts = json::array(), paras = json::array(), objects = json::array();
  auto runs = [](json& arr, uint32_t v) {
    if (!arr.empty() && arr.back()[0] == v) {
      arr.back()[1] = number<int64_t>(arr.back()[1]) + 1;
    } else {
      arr.push_back(json::array({v, 1}));
    }
  };
  json tables = json::array();
  for (Pos p = 0; p < st.size(); ++p) {
    const Unit& u = st.at(p);
    text += u.ch;
    runs(fonts, u.font);
    runs(paras, u.para);
    if (u.object) objects.push_back(json::array({p, u.object}));
  }
  for (const auto& span : st.layout().tables)
    tables.push_back({{"id", span.id}, {"start", span.start}, {"end", span.end}});
  return {{"id", st.id()},     {"kind", kindName(st.kind())}, {"text", text::utf8(text)},
          {"fonts", fonts},    {"paragraphs", paras},         {"tables", tables},
          {"objects", objects}};
}

json borderJson(const Border& b) {
  return {{"lineStyle", b.lineStyle}, {"lineWidth", b.lineWidth}, {"color", b.color}};
}

json tableJson(const Table& t) {
  json rows = json::array();
  for (const Row& r : t.rows) {
    json cells = json::array();
    for (const Cell& c : r.cells) {
      json borders = json::object();
      for (size_t s = 0; s < kCellSides; ++s)
        if (c.borders[s]) borders[kSides[s]] = borderJson(*c.borders[s]);
      cells.push_back({{"width", c.width.points()},
                       {"verticalAlignment", c.verticalAlignment},
                       {"shading",
                        {{"foreground", c.shading.foreground},
                         {"background", c.shading.background},
                         {"texture", c.shading.texture}}},
                       {"borders", borders},
                       {"verticalMerge", kMerges[static_cast<int>(c.vmerge)]}});
    }
    rows.push_back({{"height", r.height.points()},
                    {"heightRule", r.heightRule},
                    {"alignment", r.alignment},
                    {"leftIndent", r.leftIndent.points()},
                    {"cells", cells}});
  }
  const auto& p = t.styleParts;
  return {{"id", t.id},
          {"story", t.story},
          {"style", text::utf8(t.style)},
          {"styleParts",
           {{"headingRows", p.headingRows},
            {"lastRow", p.lastRow},
            {"firstColumn", p.firstColumn},
            {"lastColumn", p.lastColumn}}},
          {"rows", rows}};
}

constexpr const char* kPasswordAlgorithm = "pbkdf2-sha256";

std::string hexOf(const std::vector<uint8_t>& bytes) {
  static const char* const digits = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

std::vector<uint8_t> bytesOf(const std::string& hex) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    throw std::runtime_error("not a hex digit");
  };
  if (hex.size() % 2) throw std::runtime_error("odd hex length");
  std::vector<uint8_t> out(hex.size() / 2);
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<uint8_t>(digit(hex[2 * i]) * 16 + digit(hex[2 * i + 1]));
  return out;
}

json settingsJson(const DocumentSettings& s) {
  json j = {{"mailMergeMainDocumentType", s.mailMergeMainDocumentType},
            {"attachedTemplate", text::utf8(s.attachedTemplate)},
            {"showSpellingErrors", s.showSpellingErrors},
            {"showGrammaticalErrors", s.showGrammaticalErrors}};
  if (s.password)
    j["password"] = {{"algorithm", kPasswordAlgorithm},
                     {"iterations", s.password->iterations()},
                     {"salt", hexOf(s.password->salt())},
                     {"hash", hexOf(s.password->hash())}};
  return j;
}

DocumentSettings settingsOf(const json& j) {
  DocumentSettings s;
  s.mailMergeMainDocumentType = number<int32_t>(j.at("mailMergeMainDocumentType"));
  if (s.mailMergeMainDocumentType < -1 || s.mailMergeMainDocumentType > 5)
    throw std::runtime_error("mail merge type");
  s.attachedTemplate = text::utf16(j.at("attachedTemplate").get<std::string>());
  s.showSpellingErrors = j.at("showSpellingErrors").get<bool>();
  s.showGrammaticalErrors = j.at("showGrammaticalErrors").get<bool>();
  if (j.contains("password")) {
    const json& p = j.at("password");
    if (p.at("algorithm").get<std::string>() != kPasswordAlgorithm)
      throw std::runtime_error("password algorithm");
    s.password = PasswordHash::stored(number<uint32_t>(p.at("iterations")),
                                      bytesOf(p.at("salt").get<std::string>()),
                                      bytesOf(p.at("hash").get<std::string>()));
  }
  return s;
}

json documentJson(const Document& doc) {
  json j;
  j["format"] = kFormatName;
  j["version"] = kFormatVersion;
  json cf = json::array();
  for (const auto& f : doc.charFormats())
    cf.push_back({{"name", text::utf8(f.name)},
                  {"size", f.size},
                  {"color", f.color},
                  {"bold", f.bold},
                  {"italic", f.italic},
                  {"underline", f.underline}});
  j["characterFormats"] = cf;
  json pf = json::array();
  for (const auto& f : doc.paraFormats()) {
    json one = {{"alignment", f.alignment}, {"hyphenation", f.hyphenation}};
    if (f.style != ParaFormat{}.style) one["style"] = text::utf8(f.style);
    pf.push_back(one);
  }
  j["paragraphFormats"] = pf;
  json stories = json::array();
  std::vector<const Table*> tables;
  for (StoryId id : doc.storyIds()) {
    const Story& st = doc.story(id);
    stories.push_back(storyJson(st));
    for (const auto& span : st.layout().tables) tables.push_back(&doc.table(span.id));
  }
  j["stories"] = stories;
  json tj = json::array();
  for (const Table* t : tables) tj.push_back(tableJson(*t));
  j["tables"] = tj;
  json bj = json::array();
  for (const Bookmark* b : doc.bookmarksByName())
    bj.push_back(
        {{"name", text::utf8(b->name)}, {"story", b->story}, {"start", b->start}, {"end", b->end}});
  j["bookmarks"] = bj;
  json sj = json::array();
  for (const auto& s : doc.sections())
    sj.push_back({{"headers", s.headers}, {"footers", s.footers}});
  j["sections"] = sj;
  j["settings"] = settingsJson(doc.settings());
  json parts = json::object();
  forEachPartCodec([&](const PartCodec& c) {
    json p = c.save(doc, nullptr);
    if (!p.is_null()) parts[c.name] = std::move(p);
  });
  j["parts"] = parts;
  return j;
}

[[noreturn]] void corrupted() {
  raiseWordError(WordError::FileCorrupted);
}

std::vector<uint32_t> expandRuns(const json& runs, size_t n) {
  std::vector<uint32_t> out;
  out.reserve(n);
  for (const auto& r : runs) {
    uint32_t v = number<uint32_t>(r.at(0));
    int64_t count = number<int64_t>(r.at(1));
    if (count <= 0 || out.size() + static_cast<size_t>(count) > n) throw std::runtime_error("runs");
    out.insert(out.end(), static_cast<size_t>(count), v);
  }
  if (out.size() != n) throw std::runtime_error("runs");
  return out;
}

Border borderOf(const json& j) {
  return Border{number<int32_t>(j.at("lineStyle")), number<int32_t>(j.at("lineWidth")),
                number<int32_t>(j.at("color"))};
}

std::unique_ptr<Document> documentOf(const json& j, int version) {
  auto doc = std::make_unique<Document>();
  // Version 1 kept no settings: the document reads with a new document's.
  if (version >= 2) doc->settings() = settingsOf(j.at("settings"));
  auto raw = doc->raw();
  raw.stories->clear();
  doc->sections().clear();
  raw.charFormats->clear();
  for (const auto& f : j.at("characterFormats")) {
    CharFormat c;
    c.name = text::utf16(f.at("name").get<std::string>());
    c.size = number<float>(f.at("size"));
    if (!(c.size >= kMinFontSize && c.size <= kMaxFontSize)) throw std::runtime_error("font size");
    c.color = number<int32_t>(f.at("color"));
    c.bold = f.at("bold").get<bool>();
    c.italic = f.at("italic").get<bool>();
    c.underline = number<int32_t>(f.at("underline"));
    raw.charFormats->push_back(c);
  }
  raw.paraFormats->clear();
  for (const auto& f : j.at("paragraphFormats"))
    raw.paraFormats->push_back(ParaFormat{
        number<int32_t>(f.at("alignment")), f.at("hyphenation").get<bool>(),
        f.contains("style") ? text::utf16(f.at("style").get<std::string>()) : ParaFormat{}.style});
  for (const auto& s : j.at("stories")) {
    StoryId id = number<StoryId>(s.at("id"));
    if (raw.stories->count(id)) throw std::runtime_error("story twice");
    Story st(id, kindOf(s.at("kind").get<std::string>()));
    std::u16string text = text::utf16(s.at("text").get<std::string>());
    auto fonts = expandRuns(s.at("fonts"), text.size());
    auto paras = expandRuns(s.at("paragraphs"), text.size());
    std::vector<Unit> units(text.size());
    for (size_t i = 0; i < text.size(); ++i) units[i] = Unit{text[i], fonts[i], paras[i], 0, 0};
    for (const auto& t : s.at("tables")) {
      Pos a = number<Pos>(t.at("start")), b = number<Pos>(t.at("end"));
      if (a < 0 || b <= a || static_cast<size_t>(b) > units.size())
        throw std::runtime_error("span");
      for (Pos p = a; p < b; ++p) {
        if (units[static_cast<size_t>(p)].table) throw std::runtime_error("overlap");
        units[static_cast<size_t>(p)].table = number<TableId>(t.at("id"));
      }
    }
    for (const auto& o : s.at("objects")) {
      Pos p = number<Pos>(o.at(0));
      if (p < 0 || static_cast<size_t>(p) >= units.size() ||
          (units[static_cast<size_t>(p)].ch != kInlineObject &&
           units[static_cast<size_t>(p)].ch != kKeptContent))
        throw std::runtime_error("object");
      units[static_cast<size_t>(p)].object = number<ObjectId>(o.at(1));
    }
    st.replaceUnits(0, st.size(), units);
    raw.stories->emplace(id, std::move(st));
  }
  for (const auto& t : j.at("tables")) {
    Table tb;
    tb.id = number<TableId>(t.at("id"));
    tb.story = number<StoryId>(t.at("story"));
    tb.style = text::utf16(t.at("style").get<std::string>());
    // Files written before the style parts were kept have the defaults.
    if (t.contains("styleParts")) {
      const auto& p = t.at("styleParts");
      tb.styleParts = {p.at("headingRows").get<bool>(), p.at("lastRow").get<bool>(),
                       p.at("firstColumn").get<bool>(), p.at("lastColumn").get<bool>()};
    }
    for (const auto& r : t.at("rows")) {
      Row row;
      row.height = model::Twips::fromPoints(number<float>(r.at("height")));
      row.heightRule = number<int32_t>(r.at("heightRule"));
      row.alignment = number<int32_t>(r.at("alignment"));
      if (r.contains("leftIndent"))
        row.leftIndent = model::Twips::fromPoints(number<float>(r.at("leftIndent")));
      for (const auto& c : r.at("cells")) {
        Cell cell;
        cell.width = model::Twips::fromPoints(number<float>(c.at("width")));
        cell.verticalAlignment = number<int32_t>(c.at("verticalAlignment"));
        const auto& sh = c.at("shading");
        cell.shading =
            Shading{number<int32_t>(sh.at("foreground")), number<int32_t>(sh.at("background")),
                    number<int32_t>(sh.at("texture"))};
        for (size_t s = 0; s < kCellSides; ++s)
          if (c.at("borders").contains(kSides[s]))
            cell.borders[s] = borderOf(c.at("borders").at(kSides[s]));
        std::string vm = c.at("verticalMerge").get<std::string>();
        bool known = false;
        for (int m = 0; m < 3; ++m)
          if (vm == kMerges[m]) cell.vmerge = static_cast<VMerge>(m), known = true;
        if (!known) throw std::runtime_error("merge");
        row.cells.push_back(cell);
      }
      tb.rows.push_back(std::move(row));
    }
    if (!raw.tables->emplace(tb.id, std::move(tb)).second) throw std::runtime_error("table twice");
  }
  std::set<StoryId> referenced;
  for (const auto& s : j.at("sections")) {
    Section sec;
    sec.headers = numbers<StoryId, 3>(s.at("headers"));
    sec.footers = numbers<StoryId, 3>(s.at("footers"));
    // Each slot holds a story of its own kind (the primary header a primary header story, and
    // so on): a footer slot pointing at a header would be written as a header part.
    for (size_t i = 0; i < 3; ++i) {
      const std::pair<StoryId, StoryKind> slots[] = {
          {sec.headers[i],
           static_cast<StoryKind>(static_cast<size_t>(StoryKind::PrimaryHeader) + i)},
          {sec.footers[i],
           static_cast<StoryKind>(static_cast<size_t>(StoryKind::PrimaryFooter) + i)}};
      for (const auto& [id, kind] : slots) {
        if (id == -1) continue;
        auto it = raw.stories->find(id);
        if (it == raw.stories->end() || it->second.kind() != kind)
          throw std::runtime_error("header or footer");
        referenced.insert(id);
      }
    }
    doc->sections().push_back(sec);
  }
  if (doc->sections().empty()) throw std::runtime_error("sections");
  // A header or footer that no section shows is not a document this Word writes (a package
  // keeps only those the sections refer to).
  for (const auto& [id, st] : *raw.stories)
    if (st.kind() != StoryKind::Main && st.kind() != StoryKind::TextFrame && !referenced.count(id))
      throw std::runtime_error("header or footer of no section");
  if (!doc->finishLoad()) throw std::runtime_error("structure");
  for (const auto& b : j.at("bookmarks")) {
    StoryId s = number<StoryId>(b.at("story"));
    Pos a = number<Pos>(b.at("start")), e = number<Pos>(b.at("end"));
    if (!doc->hasStory(s) || a < 0 || e < a || e > doc->story(s).size())
      throw std::runtime_error("bookmark");
    doc->addBookmark(text::utf16(b.at("name").get<std::string>()), s, a, e);
  }
  for (const auto& [name, data] : j.at("parts").items()) {
    const PartCodec* c = findPartCodec(name);
    if (!c) throw std::runtime_error("unknown part " + name);
    c->load(*doc, data, nullptr);
  }
  return doc;
}

}  // namespace

void registerPartCodec(PartCodec codec) {
  std::lock_guard<std::mutex> lock(codecsMutex());
  for (auto& c : codecs())
    if (c.name == codec.name) {
      c = std::move(codec);
      return;
    }
  codecs().push_back(std::move(codec));
}

const PartCodec* findPartCodec(const std::string& name) {
  std::lock_guard<std::mutex> lock(codecsMutex());
  for (auto& c : codecs())
    if (c.name == name) return &c;
  return nullptr;
}

void forEachPartCodec(const std::function<void(const PartCodec&)>& fn) {
  std::vector<PartCodec> copy;
  {
    std::lock_guard<std::mutex> lock(codecsMutex());
    copy = codecs();
  }
  for (const auto& c : copy) fn(c);
}

std::string serialize(const Document& doc) {
  return documentJson(doc).dump(1, '\t') + "\n";
}

std::unique_ptr<Document> deserialize(const std::string& content) {
  json j;
  try {
    j = json::parse(content);
  } catch (const std::exception&) {
    corrupted();
  }
  if (!j.is_object() || !j.contains("format") || !j["format"].is_string() ||
      j["format"].get<std::string>() != kFormatName || !j.contains("version") ||
      !j["version"].is_number_integer())
    corrupted();
  int version = 0;
  try {
    version = number<int>(j["version"]);
  } catch (const std::exception&) {
    corrupted();
  }
  if (version < kOldestReadableVersion || version > kFormatVersion) {
    raiseWordError(WordError::FileCorrupted,
                   u"The file appears to be corrupted. It was saved in format version " +
                       text::utf16(std::to_string(version)) +
                       u", which this version of Word cannot read.");
  }
  try {
    return documentOf(j, version);
  } catch (const ole::Error&) {
    corrupted();
  } catch (const std::exception&) {
    corrupted();
  }
}

namespace {

// A document of this Word's content formats: a .docx package, or the JSON text of earlier
// versions.
std::unique_ptr<Document> readContent(std::string_view bytes) {
  if (looksLikeZip(bytes)) return readDocx(bytes);
  return deserialize(std::string(bytes));
}

// The document in an encrypted package.
std::unique_ptr<Document> readEncrypted(std::string_view bytes,
                                        std::optional<std::u16string_view> password) {
  if (!password)
    throw EncryptionError(EncryptionError::Kind::WrongPassword, "the document needs a password");
  std::optional<DecryptedPackage> plain;
  try {
    plain = decryptPackage(bytes, *password);
  } catch (const EncryptionError& e) {
    switch (e.kind()) {
      case EncryptionError::Kind::WrongPassword:
        throw;
      case EncryptionError::Kind::Damaged:
        raiseWordError(WordError::FileCorrupted,
                       u"The file appears to be corrupted. Its encrypted content is damaged.");
      case EncryptionError::Kind::Unsupported:
        raiseWordError(WordError::FileCorrupted,
                       u"This document is encrypted in a way this version of Word cannot "
                       u"read (" +
                           text::utf16(e.what()) + u").");
    }
  }
  // What is inside is a document, never another container.
  if (isCompoundFile(plain->package)) corrupted();
  std::unique_ptr<Document> doc = readContent(plain->package);
  // The password that decrypts the file is the document's password, whatever the package says.
  DocumentSettings& s = doc->settings();
  s.password = PasswordHash::of(*password);
  s.packageKey = std::make_shared<const PackageKey>(std::move(plain->key));
  return doc;
}

}  // namespace

std::unique_ptr<Document> loadDocument(const std::string& nativePath,
                                       std::optional<std::u16string_view> password) {
  const std::optional<std::string> read = files::readFile(nativePath);
  if (!read) raiseWordError(WordError::FileNotFound);
  const std::string& bytes = *read;
  switch (compoundContentOf(bytes)) {
    case CompoundContent::EncryptedPackage:
      return readEncrypted(bytes, password);
    case CompoundContent::WordBinary: {
      std::string package = convertBinaryDocument(bytes);
      if (isCompoundFile(package)) corrupted();
      return readContent(package);
    }
    case CompoundContent::Other:
      raiseWordError(WordError::FileCorrupted,
                     u"The file appears to be corrupted. It is a compound file that holds "
                     u"no Word document.");
    case CompoundContent::NotCompound:
      break;
  }
  return readContent(bytes);
}

namespace {

// Whether p is the folder or lies below it (both absolute and canonical).
bool inside(const std::filesystem::path& folder, const std::filesystem::path& p) {
  auto q = p.begin();
  for (const auto& part : folder) {
    if (part.empty()) continue;  // the empty last part of a folder written with a separator
    if (q == p.end() || part != *q) return false;
    ++q;
  }
  return true;
}

}  // namespace

bool flushesBeforeRename(const std::string& nativePath) {
  namespace fs = std::filesystem;
  if (const char* v = std::getenv("K72058_SAVE_FLUSH"); v && *v) {
    if (std::string(v) == "0") return false;
    if (std::string(v) == "1") return true;
  }
  std::error_code ec;
  const fs::path path = files::pathOf(nativePath);
  if (!fs::exists(path, ec)) return false;  // no old file to keep whole
  fs::path temp = fs::temp_directory_path(ec);
  if (ec) return true;
  fs::path folder = fs::weakly_canonical(fs::absolute(path, ec).parent_path(), ec);
  if (ec) return true;
  fs::path tempFolder = fs::weakly_canonical(temp, ec);
  if (ec) return true;
  return !inside(tempFolder, folder);
}

void setSaveHook(SaveHook hook) {
  platform::Machine::current().service<SaveHooks>().hook = std::move(hook);
}

void saveDocument(const Document& doc, const std::string& nativePath) {
  namespace fs = std::filesystem;
  fs::path target = files::pathOf(nativePath);
  fs::path folder = target.parent_path();
  std::error_code ec;
  if (!folder.empty() && !fs::is_directory(folder, ec)) raiseWordError(WordError::BadDocumentName);
  std::string content = writeDocx(doc);
  if (doc.settings().password) {
    if (!doc.settings().packageKey) raiseWordError(WordError::CommandFailed);
    content = encryptPackage(content, *doc.settings().packageKey);
  }
  const bool flush = flushesBeforeRename(nativePath);
  const std::string temp = files::temporaryBeside(nativePath);
  if (!files::writeNewFile(temp, content, flush)) raiseWordError(WordError::CommandFailed);
  auto* machine = platform::Machine::currentOrNull();
  if (machine) {
    auto& hooks = machine->service<SaveHooks>();
    if (hooks.hook) {
      try {
        hooks.hook(SaveStage::TemporaryWritten, temp);
      } catch (...) {
        files::removeFile(temp);
        throw;
      }
    }
  }
  if (!files::replaceFile(temp, nativePath)) {
    files::removeFile(temp);
    raiseWordError(WordError::CommandFailed);
  }
}

}  // namespace eword::format
