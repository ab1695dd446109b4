/*
 * Reads a zip-based Office package into memory and writes one back. Reading checks the archive's
 * names and sizes, decompresses each part into a map keyed by the lower-cased name, and then loads
 * the content type list that later lookups depend on. Relationship parts are parsed when asked
 * for, and their internal targets are resolved to part names, which is how the main document is
 * found. For writing, parts and relationships are collected first, and the archive is built in a
 * memory buffer by a single final call. XML taken from a package goes through one checked parser,
 * and broken input ends in one kind of error that names the part where it can.
 */
#include "platform/word/format/package.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <sstream>

#include "platform/unicode/unicode.h"
#include "platform/word/word_errors.h"

namespace eword::format {

namespace {

// Part names and extensions are compared through this form. The cast matters: tolower is undefined
// for a negative char, which a byte from 0x80 up can be.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::u16string u16(std::string_view s) {
  return text::utf16(std::string(s));
}

[[noreturn]] void badPart(std::string_view part, std::u16string_view what) {
  raiseBadPackage(u"Its part " + u16(part) + u" " + std::u16string(what));
}

// A part name as the zip holds it: segments of at least one character separated by "/", none of
// them "." or "..", no backslash, no leading slash, no control character.
bool plainPartName(std::string_view name) {
  // Outer slashes are refused first; a doubled slash inside, as in "a//b", is caught below as an
  // empty segment.
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  size_t start = 0;
  // The last segment ends at name.size(), which sets start to size + 1 and ends the loop.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view seg = name.substr(start, end - start);
    if (seg.empty() || seg == "." || seg == "..") return false;
    // A colon is refused as well, so a name with a drive or scheme prefix such as "c:" never
    // becomes a part name.
    for (char c : seg)
      if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == ':') return false;
    start = end + 1;
  }
  return true;
}

// Discarding closes the archive without writing anything, which suits one opened only for reading.
struct ZipCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// The dot must come after the last slash: "_rels/.rels" gives "rels", while "a.b/c" has no
// extension and gives an empty string.
std::string extensionOf(std::string_view name) {
  size_t slash = name.rfind('/');
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return lower(name.substr(dot + 1));
}

// Local name of an element or attribute, without its prefix.
std::string_view localName(const char* name) {
  // "Types" and "ct:Types" both give "Types", so callers do not depend on the prefix a producer
  // chose.
  std::string_view n(name);
  size_t colon = n.find(':');
  return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

std::string percentDecoded(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // An escape is decoded only when two hex digits follow: "%20" becomes a space, while "%zz" or
    // a "%4" at the end stays as written.
    if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
      // Skips the two digits; the loop's own increment passes the percent sign.
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// The part an internal target names, relative to the folder of its source; refused when it
// climbs above the package's root.
std::string resolveTarget(std::string_view source, std::string_view target) {
  // Decoding comes before the split into segments, so that "%2E%2E" is seen as ".." and meets the
  // same root check as a plain one.
  std::string t = percentDecoded(target);
  size_t cut = t.find_first_of("#?");
  if (cut != std::string::npos) t.resize(cut);
  std::vector<std::string> segs;
  // A target with a leading slash starts at the root; another one starts in the source's folder.
  // From "word/document.xml", "../customXml/item1.xml" starts with [word], drops it and gives
  // "customXml/item1.xml". An empty source stands for the package itself and has no folder.
  if (!t.empty() && t.front() != '/') {
    size_t slash = source.rfind('/');
    if (slash != std::string_view::npos) {
      std::string folder(source.substr(0, slash));
      std::stringstream ss(folder);
      for (std::string seg; std::getline(ss, seg, '/');) segs.push_back(seg);
    }
  }
  std::stringstream ss(t);
  for (std::string seg; std::getline(ss, seg, '/');) {
    if (seg.empty() || seg == ".") continue;
    if (seg == "..") {
      // With no segment left, ".." would step above the root. The check must precede pop_back,
      // which is undefined on an empty vector.
      if (segs.empty())
        raiseBadPackage(u"A relationship of " +
                        (source.empty() ? std::u16string(u"the package") : u16(source)) +
                        u" names a part outside the package (" + u16(target) + u").");
      segs.pop_back();
      continue;
    }
    segs.push_back(seg);
  }
  std::string out;
  for (const auto& s : segs) {
    if (!out.empty()) out += '/';
    out += s;
  }
  return out;
}

bool entityNameAllowed(std::string_view name) {
  // Takes the text between "&" and ";". These five names are predefined by XML and need no
  // declaration.
  if (name == "lt" || name == "gt" || name == "amp" || name == "apos" || name == "quot")
    return true;
  if (name.size() >= 2 && name[0] == '#') {
    // Only a lower-case x marks hexadecimal, as XML requires; "#X41" is taken as decimal and fails
    // on the X.
    bool hex = name[1] == 'x';
    std::string_view digits = name.substr(hex ? 2 : 1);
    // Eight digits at most keep stoul in range even where unsigned long has 32 bits: the largest
    // values are FFFFFFFF and 99999999.
    if (digits.empty() || digits.size() > 8) return false;
    for (char c : digits)
      if (!(hex ? std::isxdigit(static_cast<unsigned char>(c))
                : std::isdigit(static_cast<unsigned char>(c))))
        return false;
    // A character XML allows: tab, line feed, carriage return, and from the space on.
    unsigned long v = std::stoul(std::string(digits), nullptr, hex ? 16 : 10);
    // "#x41" is 65 and passes; "#0" and the surrogate "#xD800" do not.
    return v == 0x9 || v == 0xA || v == 0xD || (v >= 0x20 && v <= 0xD7FF) ||
           (v >= 0xE000 && v <= 0xFFFD) || (v >= 0x10000 && v <= 0x10FFFF);
  }
  return false;
}

}  // namespace

// Accepts a local file header (3, 4) or the end record that starts an empty archive (5, 6). An
// empty archive passes here but is refused by Package::read, since it holds no content type list.
bool looksLikeZip(std::string_view bytes) {
  return bytes.size() >= 4 && bytes[0] == 'P' && bytes[1] == 'K' &&
         ((bytes[2] == 3 && bytes[3] == 4) || (bytes[2] == 5 && bytes[3] == 6));
}

void raiseBadPackage(std::u16string_view detail) {
  raiseWordError(WordError::FileCorrupted,
                 u"The file appears to be corrupted. " + std::u16string(detail));
}

Package Package::read(std::string_view bytes, const PackageLimits& limits) {
  if (!looksLikeZip(bytes)) raiseBadPackage(u"It is not a zip archive.");
  zip_error_t error;
  zip_error_init(&error);
  // The 0 tells libzip not to free the buffer. It is borrowed, not copied, so bytes must stay
  // valid until the archive is closed at the end of this function.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (!source) {
    // Raising does not return, so the error object is released before it, here and below.
    zip_error_fini(&error);
    raiseBadPackage(u"Its zip archive cannot be read.");
  }
  std::unique_ptr<zip_t, ZipCloser> zip(zip_open_from_source(source, ZIP_RDONLY, &error));
  if (!zip) {
    // The archive takes over the source only when the open succeeds; after a failure it still has
    // to be freed here.
    zip_source_free(source);
    zip_error_fini(&error);
    raiseBadPackage(u"Its zip archive is damaged or incomplete.");
  }
  zip_error_fini(&error);
  zip_int64_t count = zip_get_num_entries(zip.get(), 0);
  if (count < 0) raiseBadPackage(u"Its zip archive is damaged or incomplete.");
  // The cast to unsigned is sound because a negative count was refused just above.
  if (static_cast<uint64_t>(count) > limits.maxParts)
    raiseBadPackage(u"It holds more parts than a document may (" + u16(std::to_string(count)) +
                    u").");
  Package pkg;
  uint64_t total = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0 ||
        !(st.valid & ZIP_STAT_NAME))
      raiseBadPackage(u"Its zip archive is damaged or incomplete.");
    std::string name = st.name;
    if (!name.empty() && name.back() == '/') continue;  // a folder entry holds nothing
    if (!plainPartName(name))
      raiseBadPackage(u"It has a part whose name is not a part name (" + u16(name) + u").");
    // Names that differ only in case are the same part, so "word/a.xml" and "Word/A.xml" together
    // count as a duplicate.
    std::string key = lower(name);
    if (pkg.parts_.count(key)) badPart(name, u"is in it twice.");
    // A first check on the recorded size refuses an oversized part before any of it is
    // decompressed. The part limit is tested first, so an excessive st.size is not added to total.
    if ((st.valid & ZIP_STAT_SIZE) &&
        (st.size > limits.maxPartBytes || total + st.size > limits.maxTotalBytes))
      badPart(name, u"is larger than a document may hold.");
    std::unique_ptr<zip_file_t, ZipFileCloser> file(
        zip_fopen_index(zip.get(), static_cast<zip_uint64_t>(i), 0));
    if (!file)
      badPart(name, u"cannot be read (damaged, encrypted or compressed in an unknown way).");
    std::string data;
    char buf[65536];
    for (;;) {
      // A negative count is an error, such as a failed checksum, and zero is the end of the part.
      // The limits are tested before the append, so data never grows past them.
      zip_int64_t n = zip_fread(file.get(), buf, sizeof buf);
      if (n < 0) badPart(name, u"is damaged.");
      if (n == 0) break;
      // The sizes the archive records are not trusted: what decompresses is counted.
      if (data.size() + static_cast<uint64_t>(n) > limits.maxPartBytes ||
          total + data.size() + static_cast<uint64_t>(n) > limits.maxTotalBytes)
        badPart(name, u"is larger than a document may hold.");
      data.append(buf, static_cast<size_t>(n));
    }
    // Adds what was really decompressed, not the recorded size, so the limit on the whole package
    // holds across parts.
    total += data.size();
    // order_ keeps the archive's own spelling and sequence, which the lower-cased keys of parts_
    // lose.
    pkg.order_.push_back(name);
    pkg.parts_.emplace(std::move(key), std::move(data));
  }
  const std::string* types = pkg.find(kContentTypesPart);
  if (!types) raiseBadPackage(u"It is not an Office document: it has no [Content_Types].xml.");
  pugi::xml_document doc;
  parseXml(doc, *types, kContentTypesPart);
  pugi::xml_node root = doc.document_element();
  if (localName(root.name()) != "Types") badPart(kContentTypesPart, u"is not a list of types.");
  for (pugi::xml_node n : root.children()) {
    if (n.type() != pugi::node_element) continue;
    std::string_view kind = localName(n.name());
    std::string type = n.attribute("ContentType").as_string();
    if (kind == "Default") {
      // Keyed in lower case to match extensionOf. When an extension is listed twice, the later
      // entry replaces the earlier one.
      pkg.defaults_[lower(n.attribute("Extension").as_string())] = type;
    } else if (kind == "Override") {
      std::string part = n.attribute("PartName").as_string();
      // PartName is written with a leading slash and part names in the zip have none, so
      // "/word/document.xml" is stored as "word/document.xml".
      if (!part.empty() && part.front() == '/') part.erase(0, 1);
      pkg.overrides_[lower(percentDecoded(part))] = type;
    }
  }
  return pkg;
}

// The pointer leads into parts_, so it must not be used after the package is gone. Null means
// there is no such part; part() raises instead.
const std::string* Package::find(std::string_view name) const {
  auto it = parts_.find(lower(name));
  return it == parts_.end() ? nullptr : &it->second;
}

const std::string& Package::part(std::string_view name) const {
  const std::string* p = find(name);
  if (!p) badPart(name, u"is missing.");
  return *p;
}

std::string Package::contentType(std::string_view name) const {
  // An Override for the exact part wins over the Default of its extension. With neither, the
  // result is empty, which wordMainPart reports as "none".
  if (auto it = overrides_.find(lower(name)); it != overrides_.end()) return it->second;
  if (auto it = defaults_.find(extensionOf(name)); it != defaults_.end()) return it->second;
  return {};
}

// "word/document.xml" gives "word/_rels/document.xml.rels"; the empty source, meaning the package
// itself, gives "_rels/.rels".
std::string Package::relationshipsPartOf(std::string_view source) {
  if (source.empty()) return "_rels/.rels";
  size_t slash = source.rfind('/');
  std::string folder =
      slash == std::string_view::npos ? "" : std::string(source.substr(0, slash + 1));
  std::string file(slash == std::string_view::npos ? source : source.substr(slash + 1));
  return folder + "_rels/" + file + ".rels";
}

std::vector<Relationship> Package::relationships(std::string_view source) const {
  std::vector<Relationship> out;
  std::string relsName = relationshipsPartOf(source);
  const std::string* rels = find(relsName);
  // A part without a relationships part simply has no relationships; that is not an error.
  if (!rels) return out;
  pugi::xml_document doc;
  parseXml(doc, *rels, relsName);
  pugi::xml_node root = doc.document_element();
  if (localName(root.name()) != "Relationships")
    badPart(relsName, u"is not a list of relationships.");
  for (pugi::xml_node n : root.children()) {
    if (n.type() != pugi::node_element || localName(n.name()) != "Relationship") continue;
    Relationship r;
    // pugixml returns an empty string for a missing attribute, so a relationship without an Id
    // comes back with an empty id, which RelationshipsWriter::keep replaces.
    r.id = n.attribute("Id").as_string();
    r.type = n.attribute("Type").as_string();
    r.external = std::string_view(n.attribute("TargetMode").as_string()) == "External";
    r.target = n.attribute("Target").as_string();
    // An external target is left exactly as written, since it names something outside the package;
    // an internal one becomes a part name that find() accepts.
    if (!r.external) r.target = resolveTarget(source, r.target);
    out.push_back(std::move(r));
  }
  return out;
}

std::string wordMainPart(const Package& package) {
  static constexpr std::string_view kStrictOfficeDocument =
      "http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument";
  static constexpr std::string_view kMainTypes[] = {
      "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml",
      "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml",
      "application/vnd.ms-word.document.macroEnabled.main+xml",
      "application/vnd.ms-word.template.macroEnabledTemplate.main+xml"};
  // The first relationship of the main document type decides: its part is either returned or
  // refused, and later ones are not looked at.
  for (const Relationship& r : package.relationships("")) {
    if (r.type == kStrictOfficeDocument)
      raiseBadPackage(
          u"It is saved in the Strict form of the Office format, which this version "
          u"of Word cannot read.");
    if (r.type != kOfficeDocumentRelationship) continue;
    // External is tested first, because an external target is not a part name and must not be
    // looked up.
    if (r.external || !package.has(r.target))
      raiseBadPackage(u"Its main document part (" + u16(r.target) + u") is missing.");
    std::string type = package.contentType(r.target);
    if (std::find(std::begin(kMainTypes), std::end(kMainTypes), type) == std::end(kMainTypes))
      raiseBadPackage(u"Its main part " + u16(r.target) +
                      u" is not a Word document (content type " +
                      (type.empty() ? std::u16string(u"none") : u16(type)) + u").");
    return r.target;
  }
  raiseBadPackage(u"It is a package that holds no main document part.");
}

void parseXml(pugi::xml_document& out, std::string_view text, std::string_view partName) {
  // Entity references, outside comments and CDATA sections: XML's five and character
  // references only. A declaration that would define others is refused below.
  for (size_t i = 0; i < text.size(); ++i) {
    // Ampersands inside a comment or CDATA section are plain text, so both are skipped whole.
    // Setting i to end + 2 puts it on the closing ">", and the loop steps past it. One that never
    // closes ends the scan and is left for the parser to refuse.
    if (text.compare(i, 4, "<!--") == 0) {
      size_t end = text.find("-->", i + 4);
      if (end == std::string_view::npos) break;
      i = end + 2;
    } else if (text.compare(i, 9, "<![CDATA[") == 0) {
      size_t end = text.find("]]>", i + 9);
      if (end == std::string_view::npos) break;
      i = end + 2;
    } else if (static_cast<unsigned char>(text[i]) < 0x20 && text[i] != '\t' && text[i] != '\n' &&
               text[i] != '\r') {
      // This also stops UTF-16 text, where each ASCII character carries a zero byte, so the
      // byte-wise scan for entities cannot be bypassed by another encoding.
      badPart(partName, u"is not well-formed XML (it holds a control character).");
    } else if (text[i] == '&') {
      // The longest reference accepted, "&#x" with eight digits, has its semicolon 11 characters
      // on. The bound of 12 turns away longer names before they are examined.
      size_t semi = text.find(';', i + 1);
      if (semi == std::string_view::npos || semi - i > 12 ||
          !entityNameAllowed(text.substr(i + 1, semi - i - 1)))
        badPart(partName, u"refers to an entity, which a document never does.");
    }
  }
  // parse_doctype is needed for the check below: without it pugixml skips a declaration and leaves
  // no node to find. parse_ws_pcdata keeps text made only of white space, which the default flags
  // drop.
  pugi::xml_parse_result r = out.load_buffer(
      text.data(), text.size(),
      pugi::parse_default | pugi::parse_doctype | pugi::parse_ws_pcdata | pugi::parse_declaration,
      pugi::encoding_auto);
  if (!r) badPart(partName, u"is not well-formed XML.");
  for (pugi::xml_node n : out.children())
    if (n.type() == pugi::node_doctype)
      badPart(partName, u"has a document type declaration, which a document never has.");
  if (!out.document_element()) badPart(partName, u"holds no XML element.");
}

void PackageWriter::addDefault(std::string extension, std::string contentType) {
  defaults_.emplace_back(std::move(extension), std::move(contentType));
}

// The name is given without a leading slash; finish() adds the one that PartName needs. Nothing is
// checked here, so a bad or repeated name shows up only in finish().
void PackageWriter::add(std::string name, std::string bytes, std::string contentType,
                        bool compress) {
  parts_.push_back(Part{std::move(name), std::move(bytes), std::move(contentType), compress});
}

// The content type list is built first, then the archive is written to a memory buffer and read
// back as a string. Each failure of libzip ends in CommandFailed, after the references still held
// are released.
std::string PackageWriter::finish() const {
  std::string types =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">";
  for (const auto& [ext, type] : defaults_)
    types +=
        "<Default Extension=\"" + xmlEscape(ext) + "\" ContentType=\"" + xmlEscape(type) + "\"/>";
  // A part whose type is the Default of its extension needs no Override.
  auto defaultOf = [&](const std::string& name) -> std::string {
    size_t dot = name.rfind('.');
    // A dot followed by a slash belongs to a folder name, so the part has no extension and gets no
    // default type.
    if (dot == std::string::npos || name.find('/', dot) != std::string::npos) return {};
    std::string ext = name.substr(dot + 1);
    for (const auto& [e, type] : defaults_)
      if (e.size() == ext.size() && std::equal(e.begin(), e.end(), ext.begin(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) ==
                   std::tolower(static_cast<unsigned char>(b));
          }))
        return type;
    return {};
  };
  // With "xml" defaulting to "application/xml", a part "a.xml" of that type adds nothing, while
  // one of another type gets an Override. A part with an empty type is stored but not listed here.
  for (const auto& p : parts_)
    if (!p.contentType.empty() && p.contentType != defaultOf(p.name))
      types += "<Override PartName=\"/" + xmlEscape(p.name) + "\" ContentType=\"" +
               xmlEscape(p.contentType) + "\"/>";
  types += "</Types>";

  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!out) raiseWordError(WordError::CommandFailed);
  // A successful zip_close drops the archive's reference to the buffer. This second reference
  // keeps the written bytes alive to be read afterwards.
  zip_source_keep(out);
  zip_t* zip = zip_open_from_source(out, ZIP_TRUNCATE, &error);
  zip_error_fini(&error);
  if (!zip) {
    // A failed open takes no reference, so both are still held here, one from the creation and one
    // from zip_source_keep, and each needs its own free.
    zip_source_free(out);
    zip_source_free(out);
    raiseWordError(WordError::CommandFailed);
  }
  bool ok = true;
  auto put = [&](const std::string& name, const std::string& bytes, bool compress) {
    // The bytes are borrowed again, and libzip reads them only in zip_close. Both types and parts_
    // must therefore stay unchanged until then.
    zip_source_t* s = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    if (!s) return false;
    // Without the overwrite flag libzip refuses a name already in the archive, so a part added
    // twice makes the whole write fail.
    zip_int64_t idx = zip_file_add(zip, name.c_str(), s, ZIP_FL_ENC_GUESS);
    if (idx < 0) {
      // The archive owns s only once the add has succeeded.
      zip_source_free(s);
      return false;
    }
    auto i = static_cast<zip_uint64_t>(idx);
    // 1980-01-01 00:00, the first time a zip records: the same bytes whenever it is written.
    return zip_set_file_compression(zip, i, compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                    compress ? 6 : 0) == 0 &&
           zip_file_set_dostime(zip, i, 0, (0 << 9) | (1 << 5) | 1, 0) == 0 &&
           zip_file_set_external_attributes(zip, i, 0, ZIP_OPSYS_DOS, 0) == 0;
  };
  // The content type list becomes the first entry, followed by the parts in the order they were
  // added.
  ok = put(std::string(kContentTypesPart), types, true);
  // After the first failure, put is not called again.
  for (const auto& p : parts_) ok = ok && put(p.name, p.bytes, p.compress);
  // zip_close frees the archive only when it succeeds. After a failed close or put it is still
  // open and must be discarded before our own reference to the buffer is released.
  if (!ok || zip_close(zip) != 0) {
    zip_discard(zip);
    zip_source_free(out);
    raiseWordError(WordError::CommandFailed);
  }
  std::string bytes;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_source_stat(out, &st) != 0 || zip_source_open(out) != 0) {
    zip_source_free(out);
    raiseWordError(WordError::CommandFailed);
  }
  bytes.resize(static_cast<size_t>(st.size));
  zip_int64_t n = zip_source_read(out, bytes.data(), bytes.size());
  zip_source_close(out);
  zip_source_free(out);
  // Checked after the source is closed and freed, so raising here leaks nothing. A short read
  // counts as a failure, since it would return a truncated archive.
  if (n < 0 || static_cast<size_t>(n) != bytes.size()) raiseWordError(WordError::CommandFailed);
  return bytes;
}

std::string RelationshipsWriter::add(std::string_view type, std::string_view target,
                                     bool external) {
  Relationship r;
  // Starts just past the number of entries and skips ids that are taken or reserved: with two
  // entries and "rId3" reserved, the new one is "rId4".
  for (size_t n = entries_.size() + 1;; ++n) {
    r.id = "rId" + std::to_string(n);
    if (!used_.count(r.id) && !reserved_.count(r.id)) break;
  }
  r.type = type;
  r.target = target;
  r.external = external;
  used_.insert(r.id);
  entries_.push_back(r);
  return r.id;
}

// Adds a relationship under its existing id where possible. The caller must use the id returned,
// as it can differ from r.id.
std::string RelationshipsWriter::keep(const Relationship& r) {
  if (r.id.empty()) return add(r.type, r.target, r.external);
  if (used_.count(r.id)) {
    // The same id with the same content is already written and is not repeated. The same id with
    // other content gets a fresh one, because ids must be unique within a relationships part.
    for (const Relationship& e : entries_)
      if (e.id == r.id && e.type == r.type && e.target == r.target && e.external == r.external)
        return r.id;
    return add(r.type, r.target, r.external);
  }
  used_.insert(r.id);
  entries_.push_back(r);
  return r.id;
}

std::string RelationshipsWriter::xml() const {
  std::string x =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  for (const auto& r : entries_) {
    x += "<Relationship Id=\"" + xmlEscape(r.id) + "\" Type=\"" + xmlEscape(r.type) +
         "\" Target=\"" + xmlEscape(r.target) + "\"";
    // Internal is the default mode, so only external targets carry the attribute;
    // Package::relationships reads its absence the same way.
    if (r.external) x += " TargetMode=\"External\"";
    x += "/>";
  }
  x += "</Relationships>";
  return x;
}

// Escapes for both element text and double-quoted attribute values. It works byte by byte on
// UTF-8: bytes from 0x80 up fall to the default case and pass unchanged, so multi-byte characters
// stay whole.
std::string xmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      // Kept as they are through a reader's normalisation of line ends and attribute values.
      case '\r':
        out += "&#13;";
        break;
      case '\n':
        out += "&#10;";
        break;
      case '\t':
        out += "&#9;";
        break;
      default:
        // A control character XML cannot hold becomes the replacement character.
        if (static_cast<unsigned char>(c) < 0x20)
          out += "\xEF\xBF\xBD";
        else
          out += c;
    }
  }
  return out;
}

}  // namespace eword::format
