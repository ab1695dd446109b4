#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

// Office packages (Open Packaging Conventions): a zip of named parts, the content type of each
// part in [Content_Types].xml and the relationships between parts in _rels/*.rels. A package this
// Word cannot read is refused with Word's 5792 and a description of what is wrong; reading never
// writes anything and never trusts a size, a name or a count the file gives.
namespace eword::format {

inline constexpr std::string_view kContentTypesPart = "[Content_Types].xml";
inline constexpr std::string_view kRelationshipsContentType =
    "application/vnd.openxmlformats-package.relationships+xml";
inline constexpr std::string_view kOfficeDocumentRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";

// What a package may hold before it is taken for a zip bomb or a damaged file.
struct PackageLimits {
  size_t maxParts = 4096;
  uint64_t maxPartBytes = uint64_t{64} << 20;    // one part, uncompressed
  uint64_t maxTotalBytes = uint64_t{256} << 20;  // every part together, uncompressed
};

// Whether the bytes begin as a zip archive does (a local file header, or the end record of an
// empty archive).
bool looksLikeZip(std::string_view bytes);

// Raises 5792: "The file appears to be corrupted. " followed by the detail.
[[noreturn]] void raiseBadPackage(std::u16string_view detail);

struct Relationship {
  std::string id;
  std::string type;
  std::string target;  // an internal target as the name of the part it names, else as written
  bool external = false;
};

// A package read into memory. Part names are kept as the zip has them (no leading slash) and
// looked up without regard to case, as the conventions compare them.
class Package {
 public:
  // Reads a zip archive and its content types. Refuses (5792) what is not a zip, a truncated or
  // damaged one, one beyond the limits, part names that are not plain relative names (empty
  // segments, "." or "..", a backslash, a leading slash), two parts of the same name, and a
  // [Content_Types].xml that is missing or not well formed.
  static Package read(std::string_view bytes, const PackageLimits& limits = {});

  bool has(std::string_view name) const { return find(name) != nullptr; }
  const std::string* find(std::string_view name) const;
  // The part's bytes; 5792 naming the part when it is missing.
  const std::string& part(std::string_view name) const;
  // Every part name, in the order of the archive.
  const std::vector<std::string>& names() const { return order_; }
  // The content type of a part: its Override, else the Default of its extension; empty: none.
  std::string contentType(std::string_view name) const;
  // The relationships of a part ("" for the package's own, _rels/.rels); none when it has no
  // relationship part. An internal target that climbs out of the package is refused (5792).
  std::vector<Relationship> relationships(std::string_view source) const;
  // The name of the relationship part of a source part: word/document.xml ->
  // word/_rels/document.xml.rels; "" -> _rels/.rels.
  static std::string relationshipsPartOf(std::string_view source);

 private:
  std::map<std::string, std::string> parts_;  // key: lower-cased name
  std::vector<std::string> order_;
  std::map<std::string, std::string> defaults_;   // lower-cased extension -> content type
  std::map<std::string, std::string> overrides_;  // lower-cased name -> content type
};

// The main part of a WordprocessingML package: the target of the package's officeDocument
// relationship. Refused (5792) when the package names none, when the part is missing, when the
// package is in the Strict form of the format, and when the part's content type is not that of
// the main part of a Word document or template.
std::string wordMainPart(const Package& package);

// Parses the XML of a part. Refuses (5792 naming the part) text that is not well formed, a
// document type declaration (and so any entity it would declare) and references to entities
// other than XML's own five and character references.
void parseXml(pugi::xml_document& out, std::string_view text, std::string_view partName);

// Writes a package: [Content_Types].xml first, then the parts in the order they were added, each
// deflated, with a fixed time stamp, so that the same parts give the same bytes every time.
class PackageWriter {
 public:
  // The content type for every part with that extension.
  void addDefault(std::string extension, std::string contentType);
  // A part; contentType empty: the Default of its extension applies. A part whose bytes are
  // compressed already (a JPEG, a PNG) is better stored as it is: compress = false.
  void add(std::string name, std::string bytes, std::string contentType = {}, bool compress = true);
  // The archive's bytes. Raises 4198 when the archive cannot be made.
  std::string finish() const;

 private:
  std::vector<std::pair<std::string, std::string>> defaults_;
  struct Part {
    std::string name;
    std::string bytes;
    std::string contentType;
    bool compress = true;
  };
  std::vector<Part> parts_;
};

// Relationships written as a .rels part.
class RelationshipsWriter {
 public:
  // Adds a relationship and returns its id ("rId1", "rId2", ...: the first not used or reserved).
  std::string add(std::string_view type, std::string_view target, bool external = false);
  // Adds a relationship under the id it had: the same id when that is free or names the same
  // relationship already, else a new one. Returns the id it has.
  std::string keep(const Relationship& r);
  // Ids that add() does not give (those kept relationships will take).
  void reserve(const std::string& id) { reserved_.insert(id); }
  bool empty() const { return entries_.empty(); }
  std::string xml() const;

 private:
  std::vector<Relationship> entries_;
  std::set<std::string> used_, reserved_;
};

// Text escaped for XML content and attribute values.
std::string xmlEscape(std::string_view text);

}  // namespace eword::format
