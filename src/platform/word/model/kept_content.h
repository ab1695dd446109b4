#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/word/model/document_part.h"

namespace eword::model {

// A relationship that kept content names, as the part it came from had it.
struct KeptRelationship {
  std::string id;
  std::string type;
  std::string target;  // internal: the name of the package part it names; external: as written
  bool external = false;
  friend bool operator==(const KeptRelationship&, const KeptRelationship&) = default;
};

// A package part that kept content refers to, directly or through another such part: a chart,
// a diagram's data, a VML shape's image, an embedded object, an imported document.
struct KeptPackagePart {
  std::string name;  // as the package named it
  std::string contentType;
  std::string bytes;                            // untouched
  std::vector<KeptRelationship> relationships;  // the part's own
};

// Content of a file that this Word cannot represent, kept as the file had it so that a save
// writes it back where it stood. Either an element of a run (a shape or an object of VML, a
// drawing that is a group, a chart or a diagram, an alternate content offering one) or a block
// between paragraphs (a table inside a table's cell, an imported document). One position of its
// story (kKeptContent) stands for it.
struct KeptItem {
  ObjectId id = 0;
  bool block = false;
  bool inParagraph = false;   // content of a paragraph outside any run (written without one)
  std::string xml;            // the element, declaring the namespaces it uses
  std::string runProperties;  // a run's element: the run's w:rPr as the file had it
  std::u16string text;        // what Range.Text shows for it
  std::vector<KeptRelationship> relationships;  // those of its part that the element names
  // Ids the element names that its part has no relationship for: given to nothing else, so that
  // the element never comes to name another part.
  std::vector<std::string> unresolvedIds;
  // The styles the element names (with those they are based on), by id: written with the
  // document's styles where this Word writes none of that id.
  std::vector<std::string> styleIds;
};

// The kept content of a document and the package parts it refers to. What is kept is never
// changed; a save writes only the items whose positions are still in a story (deleting the
// position deletes the content whole).
class KeptContent : public DocumentPart {
 public:
  static constexpr const char* kPartName = "kept";

  const KeptItem* item(ObjectId id) const;
  // Keeps an item and gives it its identity; the caller puts its position in a story.
  ObjectId add(KeptItem item);
  // For the file format: keeps an item under the identity it has (positive, not yet used).
  void put(KeptItem item);
  KeptItem* itemForLoad(ObjectId id);
  const std::unordered_map<ObjectId, KeptItem>& items() const { return items_; }
  // The package parts, by name; a part is kept once whatever refers to it.
  const std::map<std::string, KeptPackagePart>& packageParts() const { return parts_; }
  bool hasPackagePart(const std::string& name) const { return parts_.count(name) != 0; }
  void addPackagePart(KeptPackagePart part);
  // The definitions of the styles kept content names (a w:style as the file has it), by id.
  const std::map<std::string, std::string>& styles() const { return styles_; }
  bool hasStyle(const std::string& id) const { return styles_.count(id) != 0; }
  void addStyle(const std::string& id, std::string xml) { styles_.emplace(id, std::move(xml)); }

 private:
  std::unordered_map<ObjectId, KeptItem> items_;
  std::map<std::string, KeptPackagePart> parts_;
  std::map<std::string, std::string> styles_;
  ObjectId next_ = 1;
};

}  // namespace eword::model
