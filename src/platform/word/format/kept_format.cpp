// Kept content in the JSON text of earlier versions of this Word. A package writes it where it
// stood (format/docx.cpp) and has no part of it.
#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/unicode/unicode.h"
#include "platform/word/format/base64.h"
#include "platform/word/format/part_codec.h"
#include "platform/word/model/kept_content.h"

namespace eword::format {

namespace {

using model::KeptContent;
using model::KeptItem;
using model::KeptPackagePart;
using model::KeptRelationship;
using nlohmann::json;

json relationshipsJson(const std::vector<KeptRelationship>& rels) {
  // Starting from an explicit array makes an empty list come out as [] rather than null.
  json out = json::array();
  for (const auto& r : rels)
    out.push_back({{"id", r.id}, {"type", r.type}, {"target", r.target}, {"external", r.external}});
  return out;
}

// Reads back what relationshipsJson writes. All four keys are required: at() throws on a missing
// one and get() on a value of the wrong type, so a malformed relationship fails the load.
std::vector<KeptRelationship> relationshipsOf(const json& j) {
  std::vector<KeptRelationship> out;
  for (const auto& r : j)
    out.push_back({r.at("id").get<std::string>(), r.at("type").get<std::string>(),
                   r.at("target").get<std::string>(), r.at("external").get<bool>()});
  return out;
}

// Gives JSON null when the document has no kept part or when media is passed, and otherwise an
// object of items, package parts and styles.
json save(const model::Document& doc, const PartMedia* media) {
  const auto* kept = dynamic_cast<const KeptContent*>(doc.findPart(KeptContent::kPartName));
  if (!kept || media) return nullptr;  // a package holds it where it stands
  std::vector<model::ObjectId> ids;
  for (const auto& [id, item] : kept->items()) ids.push_back(id);
  // Sorting makes the order of items in the text depend on the ids alone, whatever order the
  // container iterates in.
  std::sort(ids.begin(), ids.end());
  json items = json::array();
  for (model::ObjectId id : ids) {
    const KeptItem& i = kept->items().at(id);
    items.push_back({{"id", i.id},
                     {"block", i.block},
                     {"inParagraph", i.inParagraph},
                     {"xml", i.xml},
                     {"runProperties", i.runProperties},
                     {"text", text::utf8(i.text)},
                     {"relationships", relationshipsJson(i.relationships)},
                     {"unresolvedIds", i.unresolvedIds},
                     {"styleIds", i.styleIds}});
  }
  json parts = json::array();
  for (const auto& [name, p] : kept->packageParts())
    parts.push_back({{"name", p.name},
                     {"contentType", p.contentType},
                     {"bytes", base64Encode(p.bytes)},
                     {"relationships", relationshipsJson(p.relationships)}});
  // nlohmann turns a braced list of pairs that begin with strings into an object, here with the
  // three keys load asks for.
  return {{"items", items}, {"parts", parts}, {"styles", kept->styles()}};
}

void load(model::Document& doc, const json& j, const PartMedia*) {
  KeptContent& kept = doc.part<KeptContent>();
  for (const auto& i : j.at("items")) {
    KeptItem item;
    item.id = number<model::ObjectId>(i.at("id"));
    // Ids must be positive and distinct, because units refer to items by id: a second item with id
    // 7 stops the load here, before it reaches put.
    if (item.id <= 0 || kept.item(item.id)) throw std::runtime_error("kept item id");
    item.block = i.at("block").get<bool>();
    // The one item field with a default: text without this key loads as false, where a missing
    // other key throws.
    item.inParagraph = i.value("inParagraph", false);
    item.xml = i.at("xml").get<std::string>();
    item.runProperties = i.at("runProperties").get<std::string>();
    item.text = text::utf16(i.at("text").get<std::string>());
    item.relationships = relationshipsOf(i.at("relationships"));
    item.unresolvedIds = i.at("unresolvedIds").get<std::vector<std::string>>();
    item.styleIds = i.at("styleIds").get<std::vector<std::string>>();
    kept.put(std::move(item));
  }
  for (const auto& p : j.at("parts"))
    kept.addPackagePart(KeptPackagePart{
        p.at("name").get<std::string>(), p.at("contentType").get<std::string>(),
        base64Decode(p.at("bytes").get<std::string>()), relationshipsOf(p.at("relationships"))});
  // Styles have to be in place before the last check below, which looks them up with hasStyle.
  for (const auto& [id, xml] : j.at("styles").items()) kept.addStyle(id, xml.get<std::string>());
  // Every position standing for kept content names an item, and every style an item names is
  // there.
  for (model::StoryId s : doc.storyIds())
    for (const model::Unit& u : doc.story(s).units())
      if (u.ch == model::kKeptContent && !kept.item(u.object))
        throw std::runtime_error("kept content missing");
  for (const auto& [id, item] : kept.items())
    for (const std::string& style : item.styleIds)
      if (!kept.hasStyle(style)) throw std::runtime_error("kept style missing");
}

// Initialising this constant runs the lambda during static initialisation, which registers save
// and load under the part's name. The value itself carries no information.
const bool registered = [] {
  registerPartCodec(PartCodec{KeptContent::kPartName, save, load});
  return true;
}();

}  // namespace

}  // namespace eword::format
