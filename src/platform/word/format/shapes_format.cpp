#include "platform/word/format/shapes_format.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <map>
#include <stdexcept>

#include "platform/unicode/unicode.h"
#include "platform/word/format/base64.h"
#include "platform/word/format/part_codec.h"
#include "platform/word/model/document.h"

namespace eword::format {
namespace {

using nlohmann::json;
using namespace eword::model;

// The text of a shape is a text frame's story, and no chain of shapes anchored in the text of
// another comes back to its start (a text box's text would hold the text box itself): else the
// part is damaged.
void checkShapeTexts(const Document& doc, const Drawing& drawing) {
  const auto& shapes = drawing.shapes();
  std::map<StoryId, size_t> owner;  // a text frame's story -> the shape that shows it
  for (size_t i = 0; i < shapes.size(); ++i) {
    StoryId t = shapes[i].textStory;
    if (t == -1) continue;
    if (!doc.hasStory(t) || doc.story(t).kind() != StoryKind::TextFrame)
      throw std::runtime_error("a shape's text is no text frame");
    owner.emplace(t, i);
  }
  for (const auto& s : shapes) {
    if (s.textStory == -1) continue;
    StoryId at = s.anchorStory;
    for (size_t steps = 0; owner.count(at); ++steps) {
      if (at == s.textStory || steps > shapes.size())
        throw std::runtime_error("a shape anchored in its own text");
      at = shapes[owner[at]].anchorStory;
    }
  }
}

std::string u8(const std::u16string& s) {
  return text::utf8(s);
}
std::u16string u16(const json& j) {
  return text::utf16(j.get<std::string>());
}

// A single-precision value is written as the shortest decimal that reads back to the same
// float ("28.35", not the double 28.350000381469727), so that a size compares equal, bit for bit,
// after a reload.
json f32(float v) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  double d = std::strtod(std::string(buf, res.ptr).c_str(), nullptr);
  if (static_cast<float>(d) == v) return d;
  return static_cast<double>(v);
}
float readF32(const json& j) {
  return number<float>(j);
}

json pictureToJson(const Picture& p, const PartMedia* media) {
  json j = {{"linked", p.linked},
            {"pixelWidth", p.pixelWidth},
            {"pixelHeight", p.pixelHeight},
            {"dpiX", p.dpiX},
            {"dpiY", p.dpiY},
            {"contrast", f32(p.contrast)},
            {"brightness", f32(p.brightness)},
            {"cropLeft", f32(p.cropLeft)},
            {"cropRight", f32(p.cropRight)},
            {"cropTop", f32(p.cropTop)},
            {"cropBottom", f32(p.cropBottom)},
            {"colorType", p.colorType}};
  if (!p.linkPath.empty()) j["linkPath"] = u8(p.linkPath);
  if (!p.bytes.empty()) {
    std::string part = media ? media->partOf(p.bytes) : std::string();
    if (!part.empty())
      j["media"] = part;
    else
      j["bytes"] = base64Encode(p.bytes);
  }
  return j;
}

Picture pictureFromJson(const json& j, const PartMedia* media) {
  Picture p;
  p.linked = j.at("linked").get<bool>();
  p.pixelWidth = number<int32_t>(j.at("pixelWidth"));
  p.pixelHeight = number<int32_t>(j.at("pixelHeight"));
  p.dpiX = j.value("dpiX", 96.0);
  p.dpiY = j.value("dpiY", 96.0);
  p.contrast = readF32(j.at("contrast"));
  p.brightness = readF32(j.at("brightness"));
  p.cropLeft = readF32(j.at("cropLeft"));
  p.cropRight = readF32(j.at("cropRight"));
  p.cropTop = readF32(j.at("cropTop"));
  p.cropBottom = readF32(j.at("cropBottom"));
  if (j.contains("colorType")) p.colorType = number<int32_t>(j.at("colorType"));
  if (j.contains("linkPath")) p.linkPath = u16(j["linkPath"]);
  if (j.contains("media")) {
    if (!media) throw std::runtime_error("a picture's bytes in a part of a package");
    p.bytes = media->bytesOf(j["media"].get<std::string>());
  } else if (j.contains("bytes")) {
    p.bytes = base64Decode(j["bytes"].get<std::string>());
  }
  return p;
}

json effectToJson(const TextEffect& e) {
  return {{"preset", e.preset},          {"text", u8(e.text)}, {"fontName", u8(e.fontName)},
          {"fontSize", f32(e.fontSize)}, {"bold", e.bold},     {"italic", e.italic}};
}

TextEffect effectFromJson(const json& j) {
  TextEffect e;
  e.preset = number<int32_t>(j.at("preset"));
  e.text = u16(j.at("text"));
  e.fontName = u16(j.at("fontName"));
  e.fontSize = readF32(j.at("fontSize"));
  e.bold = j.at("bold").get<bool>();
  e.italic = j.at("italic").get<bool>();
  return e;
}

json shapeToJson(const FloatingShape& s, const PartMedia* media) {
  json j = {{"id", s.id},
            {"name", u8(s.name)},
            {"type", s.type},
            {"autoShapeType", s.autoShapeType},
            {"left", f32(s.left)},
            {"top", f32(s.top)},
            {"width", f32(s.width)},
            {"height", f32(s.height)},
            {"relativeHorizontal", s.relativeHorizontal},
            {"relativeVertical", s.relativeVertical},
            {"rotation", f32(s.rotation)},
            {"fill", {{"visible", s.fill.visible}, {"foreColor", s.fill.foreColor.rgb}}},
            {"line",
             {{"visible", s.line.visible},
              {"weight", f32(s.line.weight)},
              {"foreColor", s.line.foreColor.rgb}}},
            {"wrapType", s.wrapType},
            {"anchorStory", s.anchorStory},
            {"anchor", s.anchor},
            {"textStory", s.textStory},
            {"textOrientation", s.textOrientation}};
  if (s.picture) j["picture"] = pictureToJson(*s.picture, media);
  if (s.textEffect) j["textEffect"] = effectToJson(*s.textEffect);
  // Format AutoShape / Picture beyond the above (left out by earlier files: Word's defaults).
  json more = {{"fillTransparency", f32(s.fill.transparency)},
               {"lineBackColor", s.line.backColor.rgb},
               {"lineDashStyle", s.line.dashStyle},
               {"lineStyle", s.line.style},
               {"lineTransparency", f32(s.line.transparency)},
               {"flippedHorizontally", s.flippedHorizontally},
               {"flippedVertically", s.flippedVertically},
               {"behindText", s.behindText},
               {"wrapSide", s.wrapSide},
               {"wrapDistances",
                {f32(s.wrapDistanceTop), f32(s.wrapDistanceBottom), f32(s.wrapDistanceLeft),
                 f32(s.wrapDistanceRight)}},
               {"allowOverlap", s.allowOverlap},
               {"lockAnchor", s.lockAnchor},
               {"layoutInCell", s.layoutInCell},
               {"textMargins",
                {f32(s.textMarginLeft), f32(s.textMarginRight), f32(s.textMarginTop),
                 f32(s.textMarginBottom)}}};
  if (s.lockAspectRatio) more["lockAspectRatio"] = *s.lockAspectRatio;
  j["format"] = std::move(more);
  return j;
}

FloatingShape shapeFromJson(const json& j, const PartMedia* media) {
  FloatingShape s;
  s.id = number<ShapeId>(j.at("id"));
  s.name = u16(j.at("name"));
  s.type = number<int32_t>(j.at("type"));
  s.autoShapeType = number<int32_t>(j.at("autoShapeType"));
  s.left = model::Twips::fromPoints(readF32(j.at("left")));
  s.top = model::Twips::fromPoints(readF32(j.at("top")));
  s.width = model::Twips::fromPoints(readF32(j.at("width")));
  s.height = model::Twips::fromPoints(readF32(j.at("height")));
  s.relativeHorizontal = number<int32_t>(j.at("relativeHorizontal"));
  s.relativeVertical = number<int32_t>(j.at("relativeVertical"));
  s.rotation = readF32(j.at("rotation"));
  const json& fill = j.at("fill");
  s.fill.visible = fill.at("visible").get<bool>();
  s.fill.foreColor.rgb = number<int32_t>(fill.at("foreColor"));
  const json& line = j.at("line");
  s.line.visible = line.at("visible").get<bool>();
  s.line.weight = readF32(line.at("weight"));
  s.line.foreColor.rgb = number<int32_t>(line.at("foreColor"));
  s.wrapType = number<int32_t>(j.at("wrapType"));
  s.anchorStory = number<StoryId>(j.at("anchorStory"));
  s.anchor = number<Pos>(j.at("anchor"));
  s.textStory = number<StoryId>(j.at("textStory"));
  s.textOrientation = number<int32_t>(j.at("textOrientation"));
  if (j.contains("picture")) s.picture = pictureFromJson(j["picture"], media);
  if (j.contains("textEffect")) s.textEffect = effectFromJson(j["textEffect"]);
  if (j.contains("format")) {
    const json& f = j.at("format");
    s.fill.transparency = readF32(f.at("fillTransparency"));
    s.line.backColor.rgb = number<int32_t>(f.at("lineBackColor"));
    s.line.dashStyle = number<int32_t>(f.at("lineDashStyle"));
    s.line.style = number<int32_t>(f.at("lineStyle"));
    s.line.transparency = readF32(f.at("lineTransparency"));
    s.flippedHorizontally = f.at("flippedHorizontally").get<bool>();
    s.flippedVertically = f.at("flippedVertically").get<bool>();
    s.behindText = f.at("behindText").get<bool>();
    s.wrapSide = number<int32_t>(f.at("wrapSide"));
    const json& d = f.at("wrapDistances");
    if (!d.is_array() || d.size() != 4) throw std::invalid_argument("wrapDistances");
    s.wrapDistanceTop = readF32(d[0]);
    s.wrapDistanceBottom = readF32(d[1]);
    s.wrapDistanceLeft = readF32(d[2]);
    s.wrapDistanceRight = readF32(d[3]);
    s.allowOverlap = f.at("allowOverlap").get<bool>();
    s.lockAnchor = f.at("lockAnchor").get<bool>();
    s.layoutInCell = f.at("layoutInCell").get<bool>();
    if (f.contains("lockAspectRatio")) s.lockAspectRatio = f.at("lockAspectRatio").get<bool>();
    if (f.contains("textMargins")) {
      const json& m = f.at("textMargins");
      if (!m.is_array() || m.size() != 4) throw std::invalid_argument("textMargins");
      s.textMarginLeft = readF32(m[0]);
      s.textMarginRight = readF32(m[1]);
      s.textMarginTop = readF32(m[2]);
      s.textMarginBottom = readF32(m[3]);
    }
  }
  return s;
}

// A fill and an outline as the file keeps them.
json fillToJson(const model::ShapeFill& f) {
  return {{"visible", f.visible},
          {"foreColor", f.foreColor.rgb},
          {"transparency", f32(f.transparency)}};
}
model::ShapeFill fillFromJson(const json& j) {
  model::ShapeFill f;
  f.visible = j.at("visible").get<bool>();
  f.foreColor.rgb = number<int32_t>(j.at("foreColor"));
  f.transparency = readF32(j.at("transparency"));
  return f;
}
json lineToJson(const model::ShapeLine& l) {
  return {{"visible", l.visible},
          {"weight", f32(l.weight)},
          {"foreColor", l.foreColor.rgb},
          {"backColor", l.backColor.rgb},
          {"dashStyle", l.dashStyle},
          {"style", l.style},
          {"transparency", f32(l.transparency)}};
}
model::ShapeLine lineFromJson(const json& j) {
  model::ShapeLine l;
  l.visible = j.at("visible").get<bool>();
  l.weight = readF32(j.at("weight"));
  l.foreColor.rgb = number<int32_t>(j.at("foreColor"));
  l.backColor.rgb = number<int32_t>(j.at("backColor"));
  l.dashStyle = number<int32_t>(j.at("dashStyle"));
  l.style = number<int32_t>(j.at("style"));
  l.transparency = readF32(j.at("transparency"));
  return l;
}

json objectToJson(const InlineObject& o, const PartMedia* media) {
  json j = {{"id", o.id}, {"type", o.type}, {"width", f32(o.width)}, {"height", f32(o.height)}};
  if (o.picture) j["picture"] = pictureToJson(*o.picture, media);
  if (o.textEffect) j["textEffect"] = effectToJson(*o.textEffect);
  // Format Picture's settings (left out by earlier files: none, and the ratio locked).
  j["fill"] = fillToJson(o.fill);
  j["line"] = lineToJson(o.line);
  if (o.lockAspectRatio) j["lockAspectRatio"] = *o.lockAspectRatio;
  return j;
}

InlineObject objectFromJson(const json& j, const PartMedia* media) {
  InlineObject o;
  o.id = number<ObjectId>(j.at("id"));
  o.type = number<int32_t>(j.at("type"));
  o.width = readF32(j.at("width"));
  o.height = readF32(j.at("height"));
  if (j.contains("picture")) o.picture = pictureFromJson(j["picture"], media);
  if (j.contains("textEffect")) o.textEffect = effectFromJson(j["textEffect"]);
  if (j.contains("fill")) o.fill = fillFromJson(j.at("fill"));
  if (j.contains("line")) o.line = lineFromJson(j.at("line"));
  if (j.contains("lockAspectRatio")) o.lockAspectRatio = j.at("lockAspectRatio").get<bool>();
  return o;
}

// The drawing's entry in the file, registered once when the library loads.
const bool registered = [] {
  registerPartCodec(PartCodec{Drawing::kPartName,
                              [](const model::Document& doc, const PartMedia* media) -> json {
                                const DocumentPart* part = doc.findPart(Drawing::kPartName);
                                if (!part) return nullptr;
                                const auto& d = static_cast<const Drawing&>(*part);
                                if (d.shapes().empty() && d.objects().empty() &&
                                    d.nextNumber() == 2)
                                  return nullptr;
                                return drawingToJson(d, media);
                              },
                              [](model::Document& doc, const json& j, const PartMedia* media) {
                                drawingFromJson(doc.part<Drawing>(), j, media);
                                checkShapeTexts(doc, doc.part<Drawing>());
                              }});
  return true;
}();

}  // namespace

nlohmann::json drawingToJson(const model::Drawing& drawing, const PartMedia* media) {
  auto& d = const_cast<model::Drawing&>(drawing);
  auto raw = d.raw();
  json shapes = json::array();
  for (const auto& s : *raw.shapes) shapes.push_back(shapeToJson(s, media));
  // Inline objects by identity, in identity order so that the file does not depend on hashing.
  std::vector<ObjectId> ids;
  for (const auto& [id, o] : *raw.objects) ids.push_back(id);
  std::sort(ids.begin(), ids.end());
  json objects = json::array();
  for (ObjectId id : ids) objects.push_back(objectToJson(raw.objects->at(id), media));
  return {{"nextNumber", *raw.nextNumber},
          {"nextShape", *raw.nextShape},
          {"nextObject", *raw.nextObject},
          {"shapes", shapes},
          {"inlineObjects", objects}};
}

void drawingFromJson(model::Drawing& drawing, const nlohmann::json& j, const PartMedia* media) {
  auto raw = drawing.raw();
  raw.shapes->clear();
  raw.objects->clear();
  for (const auto& s : j.at("shapes")) raw.shapes->push_back(shapeFromJson(s, media));
  for (const auto& o : j.at("inlineObjects")) {
    InlineObject obj = objectFromJson(o, media);
    ObjectId id = obj.id;
    raw.objects->emplace(id, std::move(obj));
  }
  *raw.nextNumber = number<int32_t>(j.at("nextNumber"));
  *raw.nextShape = number<ShapeId>(j.at("nextShape"));
  *raw.nextObject = number<ObjectId>(j.at("nextObject"));
}

}  // namespace eword::format
