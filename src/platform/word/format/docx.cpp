/*
 * Turns the document model into a WordprocessingML package and back. Writer walks the units of
 * each story, emits paragraphs, runs and tables, and gathers on the way the relationships, styles
 * and pictures that it adds to the package at the end. Reader first gives the XML fixed prefixes,
 * then loads theme, styles and settings, and appends characters to one shared list of units, one
 * story at a time, before it builds shapes, tables and bookmarks. Both sides use the same name
 * tables, and a value without a name travels in an attribute of the k7 namespace. Content the
 * model cannot represent is kept as XML with its relationships and parts, and written back where
 * it stood.
 */
#include "platform/word/format/docx.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/automation/error.h"
#include "platform/unicode/unicode.h"
#include "platform/word/format/package.h"
#include "platform/word/format/part_codec.h"
#include "platform/word/model/kept_content.h"
#include "platform/word/model/shapes/drawing.h"
#include "platform/word/model/shapes/image_size.h"
#include "platform/word/model/table_styles.h"
#include "platform/word/word_errors.h"

namespace eword::format {

using namespace eword::model;

namespace {

// ---------------------------------------------------------------- names of the format

constexpr const char* kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr const char* kR = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kMc = "http://schemas.openxmlformats.org/markup-compatibility/2006";
constexpr const char* kWp =
    "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
constexpr const char* kA = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr const char* kPic = "http://schemas.openxmlformats.org/drawingml/2006/picture";
constexpr const char* kWps = "http://schemas.microsoft.com/office/word/2010/wordprocessingShape";
constexpr const char* kV = "urn:schemas-microsoft-com:vml";
constexpr const char* kO = "urn:schemas-microsoft-com:office:office";
// This Word's own attributes, for what the format has no place for; other programs ignore them.
constexpr const char* kK7 = "urn:k72058:wordprocessingml";

constexpr const char* kRelBase =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
const std::string kRelStyles = std::string(kRelBase) + "styles";
const std::string kRelSettings = std::string(kRelBase) + "settings";
const std::string kRelTheme = std::string(kRelBase) + "theme";
const std::string kRelHeader = std::string(kRelBase) + "header";
const std::string kRelFooter = std::string(kRelBase) + "footer";
const std::string kRelTemplate = std::string(kRelBase) + "attachedTemplate";
// The parts of this Word that the format has no element for (docs/file-format.md).
constexpr const char* kRelTextFrame = "urn:k72058:relationships:textFrame";
constexpr const char* kRelModelPart = "urn:k72058:relationships:modelPart";

constexpr const char* kTypeBase = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
const std::string kTypeMain = std::string(kTypeBase) + "document.main+xml";
const std::string kTypeStyles = std::string(kTypeBase) + "styles+xml";
const std::string kTypeSettings = std::string(kTypeBase) + "settings+xml";
const std::string kTypeHeader = std::string(kTypeBase) + "header+xml";
const std::string kTypeFooter = std::string(kTypeBase) + "footer+xml";
constexpr const char* kTypeTextFrame = "application/vnd.k72058.textframe+xml";

const char* const kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// Each part written here declares the same prefixes, so the functions below can emit elements
// without caring which part they end up in. mc:Ignorable lets a program that does not know k7 pass
// over those attributes instead of refusing the part. The VML prefixes are not declared, as kept
// content brings its own declarations.
std::string rootAttributes() {
  return std::string(" xmlns:w=\"") + kW + "\" xmlns:r=\"" + kR + "\" xmlns:mc=\"" + kMc +
         "\" xmlns:wp=\"" + kWp + "\" xmlns:a=\"" + kA + "\" xmlns:pic=\"" + kPic +
         "\" xmlns:wps=\"" + kWps + "\" xmlns:k7=\"" + kK7 + "\" mc:Ignorable=\"k7\"";
}

// ---------------------------------------------------------------- value tables

template <class T>
struct Named {
  // Two rows may share a value: nameOf takes the first row, so that is the name written, while
  // valueOf reads any of them.
  T value;
  const char* name;
};

// A left alignment is written as "left", whose row comes first, but "left" and "start" both read
// as left. Moving the later rows up would change what is written.
const Named<int32_t> kAlignments[] = {{wd::wdAlignParagraphLeft, "left"},
                                      {wd::wdAlignParagraphCenter, "center"},
                                      {wd::wdAlignParagraphRight, "right"},
                                      {wd::wdAlignParagraphJustify, "both"},
                                      {wd::wdAlignParagraphDistribute, "distribute"},
                                      {wd::wdAlignParagraphJustifyMed, "mediumKashida"},
                                      {wd::wdAlignParagraphJustifyHi, "highKashida"},
                                      {wd::wdAlignParagraphJustifyLow, "lowKashida"},
                                      {wd::wdAlignParagraphThaiJustify, "thaiDistribute"},
                                      // What later versions write for the same.
                                      {wd::wdAlignParagraphLeft, "start"},
                                      {wd::wdAlignParagraphRight, "end"},
                                      {wd::wdAlignParagraphJustify, "justify"}};

// An underline without a row is written as "single" with its number in k7:val, and applyRPr takes
// that number first.
const Named<int32_t> kUnderlines[] = {{wd::wdUnderlineNone, "none"},
                                      {wd::wdUnderlineSingle, "single"},
                                      {wd::wdUnderlineWords, "words"},
                                      {wd::wdUnderlineDouble, "double"},
                                      {wd::wdUnderlineDotted, "dotted"},
                                      {wd::wdUnderlineThick, "thick"},
                                      {wd::wdUnderlineDash, "dash"},
                                      {wd::wdUnderlineDotDash, "dotDash"},
                                      {wd::wdUnderlineDotDotDash, "dotDotDash"},
                                      {wd::wdUnderlineWavy, "wave"},
                                      {wd::wdUnderlineDottedHeavy, "dottedHeavy"},
                                      {wd::wdUnderlineDashHeavy, "dashedHeavy"},
                                      {wd::wdUnderlineDotDashHeavy, "dashDotHeavy"},
                                      {wd::wdUnderlineDotDotDashHeavy, "dashDotDotHeavy"},
                                      {wd::wdUnderlineWavyHeavy, "wavyHeavy"},
                                      {wd::wdUnderlineDashLong, "dashLong"},
                                      {wd::wdUnderlineWavyDouble, "wavyDouble"},
                                      {wd::wdUnderlineDashLongHeavy, "dashLongHeavy"}};

// WdLineStyle 0 to 24, in order.
const char* const kLineStyles[] = {"nil",
                                   "single",
                                   "dotted",
                                   "dashSmallGap",
                                   "dashed",
                                   "dotDash",
                                   "dotDotDash",
                                   "double",
                                   "triple",
                                   "thinThickSmallGap",
                                   "thickThinSmallGap",
                                   "thinThickThinSmallGap",
                                   "thinThickMediumGap",
                                   "thickThinMediumGap",
                                   "thinThickThinMediumGap",
                                   "thinThickLargeGap",
                                   "thickThinLargeGap",
                                   "thinThickThinLargeGap",
                                   "wave",
                                   "doubleWave",
                                   "dashDotStroked",
                                   "threeDEmboss",
                                   "threeDEngrave",
                                   "outset",
                                   "inset"};

const Named<int32_t> kTextures[] = {{wd::wdTextureNone, "clear"},
                                    {wd::wdTextureSolid, "solid"},
                                    {-1, "horzStripe"},
                                    {-2, "vertStripe"},
                                    {-3, "reverseDiagStripe"},
                                    {-4, "diagStripe"},
                                    {-5, "horzCross"},
                                    {-6, "diagCross"},
                                    {-7, "thinHorzStripe"},
                                    {-8, "thinVertStripe"},
                                    {-9, "thinReverseDiagStripe"},
                                    {-10, "thinDiagStripe"},
                                    {-11, "thinHorzCross"},
                                    {-12, "thinDiagCross"},
                                    {50, "pct5"},
                                    {100, "pct10"},
                                    {125, "pct12"},
                                    {150, "pct15"},
                                    {200, "pct20"},
                                    {250, "pct25"},
                                    {300, "pct30"},
                                    {350, "pct35"},
                                    {375, "pct37"},
                                    {400, "pct40"},
                                    {450, "pct45"},
                                    {500, "pct50"},
                                    {550, "pct55"},
                                    {600, "pct60"},
                                    {625, "pct62"},
                                    {650, "pct65"},
                                    {700, "pct70"},
                                    {750, "pct75"},
                                    {800, "pct80"},
                                    {850, "pct85"},
                                    {875, "pct87"},
                                    {900, "pct90"},
                                    {950, "pct95"},
                                    {wd::wdTextureNone, "nil"}};

const Named<int32_t> kMailMergeTypes[] = {{wd::wdFormLetters, "formLetters"},
                                          {wd::wdMailingLabels, "mailingLabels"},
                                          {wd::wdEnvelopes, "envelopes"},
                                          {wd::wdCatalog, "catalog"},
                                          {wd::wdEMail, "email"},
                                          {wd::wdFax, "fax"}};

const Named<int32_t> kVerticalAlignments[] = {{wd::wdCellAlignVerticalTop, "top"},
                                              {wd::wdCellAlignVerticalCenter, "center"},
                                              {wd::wdCellAlignVerticalBottom, "bottom"}};
const Named<int32_t> kRowAlignments[] = {{wd::wdAlignRowLeft, "left"},
                                         {wd::wdAlignRowCenter, "center"},
                                         {wd::wdAlignRowRight, "right"},
                                         {wd::wdAlignRowLeft, "start"},
                                         {wd::wdAlignRowRight, "end"}};
const Named<int32_t> kHeightRules[] = {{wd::wdRowHeightAuto, "auto"},
                                       {wd::wdRowHeightAtLeast, "atLeast"},
                                       {wd::wdRowHeightExactly, "exact"}};

// Null means the value has no name. It must be tested before it is joined to a string, which is
// why the callers choose a replacement and add a k7 attribute.
template <class T, size_t N>
const char* nameOf(const Named<T> (&table)[N], T v) {
  for (const auto& e : table)
    if (e.value == v) return e.name;
  return nullptr;
}
// Compares exactly, upper and lower case included. Nothing found leaves the choice of a default to
// the caller.
template <class T, size_t N>
std::optional<T> valueOf(const Named<T> (&table)[N], std::string_view name) {
  for (const auto& e : table)
    if (name == e.name) return e.value;
  return std::nullopt;
}

// Indexed by the slot number of Section's headers and footers, and the same order in which
// Reader::read turns a type into a slot.
const char* const kHeaderTypes[3] = {"default", "first", "even"};
// A cell's sides in the model's order: the four sides, then the diagonal down (top left to
// bottom right) and the diagonal up.
const char* const kSideNames[kCellSides] = {"top", "left", "bottom", "right", "tl2br", "tr2bl"};

// ---------------------------------------------------------------- small conversions

std::string u8(std::u16string_view s) {
  return text::utf8(std::u16string(s));
}
std::string esc(std::u16string_view s) {
  return xmlEscape(u8(s));
}
std::string num(long long v) {
  return std::to_string(v);
}
long long twips(Twips t) {
  return t.twips();
}
// A length of the file in twips; one no document has is refused.
Twips lengthOf(long long twips) {
  // The limit of 2 to the power 30 also guarantees that the cast to 32 bits below keeps the value.
  if (twips < -(1LL << 30) || twips > (1LL << 30))
    raiseBadPackage(u"It gives a table a length no document has.");
  return Twips::fromTwips(static_cast<int32_t>(twips));
}

// A colour of the model as the format writes it: "auto" or RRGGBB; any other value of the model
// (none that Word shows) in this Word's own attribute beside it.
std::string colorAttr(const char* name, int32_t c) {
  if (c == wd::wdColorAutomatic) return std::string(" w:") + name + "=\"auto\"";
  // The model holds red in the lowest byte while the format writes red first, so the bytes go out
  // from low to high: 255 becomes "FF0000". colorOf turns them round again.
  if (c >= 0 && c <= 0xFFFFFF) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    return std::string(" w:") + name + "=\"" + buf + "\"";
  }
  // Other programs see an automatic colour; colorOf looks at the k7 attribute first and gets the
  // exact number back.
  return std::string(" w:") + name + "=\"auto\" k7:" + name + "=\"" + num(c) + "\"";
}

// ---------------------------------------------------------------- DrawingML of shapes

const std::string kRelImage = std::string(kRelBase) + "image";

// A shape type without a row is drawn as "rect", and a preset without a row is read as a
// rectangle.
const Named<int32_t> kPresetShapes[] = {
    {wd::msoShapeRectangle, "rect"},
    {wd::msoShapeParallelogram, "parallelogram"},
    {wd::msoShapeTrapezoid, "trapezoid"},
    {wd::msoShapeDiamond, "diamond"},
    {wd::msoShapeRoundedRectangle, "roundRect"},
    {wd::msoShapeOctagon, "octagon"},
    {wd::msoShapeIsoscelesTriangle, "triangle"},
    {wd::msoShapeRightTriangle, "rtTriangle"},
    {wd::msoShapeOval, "ellipse"},
    {wd::msoShapeHexagon, "hexagon"},
    {wd::msoShapeCross, "plus"},
    {wd::msoShapeRegularPentagon, "pentagon"},
    {wd::msoShapeCan, "can"},
    {wd::msoShapeCube, "cube"},
    {wd::msoShapeBevel, "bevel"},
    {wd::msoShapeFoldedCorner, "foldedCorner"},
    {wd::msoShapeSmileyFace, "smileyFace"},
    {wd::msoShapeDonut, "donut"},
    {wd::msoShapeNoSymbol, "noSmoking"},
    {wd::msoShapeBlockArc, "blockArc"},
    {wd::msoShapeHeart, "heart"},
    {wd::msoShapeLightningBolt, "lightningBolt"},
    {wd::msoShapeSun, "sun"},
    {wd::msoShapeMoon, "moon"},
    {wd::msoShapeArc, "arc"},
    {wd::msoShapeDoubleBracket, "bracketPair"},
    {wd::msoShapeDoubleBrace, "bracePair"},
    {wd::msoShapePlaque, "plaque"},
    {wd::msoShapeLeftBracket, "leftBracket"},
    {wd::msoShapeRightBracket, "rightBracket"},
    {wd::msoShapeLeftBrace, "leftBrace"},
    {wd::msoShapeRightBrace, "rightBrace"},
    {wd::msoShapeRightArrow, "rightArrow"},
    {wd::msoShapeLeftArrow, "leftArrow"},
    {wd::msoShapeUpArrow, "upArrow"},
    {wd::msoShapeDownArrow, "downArrow"},
    {wd::msoShapeLeftRightArrow, "leftRightArrow"},
    {wd::msoShapeUpDownArrow, "upDownArrow"},
    {wd::msoShapeQuadArrow, "quadArrow"},
    {wd::msoShapeRectangularCallout, "wedgeRectCallout"},
    {wd::msoShapeRoundedRectangularCallout, "wedgeRoundRectCallout"},
    {wd::msoShapeOvalCallout, "wedgeEllipseCallout"},
    {108, "cloudCallout"}};

const Named<int32_t> kRelativeHorizontal[] = {
    {wd::wdRelativeHorizontalPositionMargin, "margin"},
    {wd::wdRelativeHorizontalPositionPage, "page"},
    {wd::wdRelativeHorizontalPositionColumn, "column"},
    {wd::wdRelativeHorizontalPositionCharacter, "character"},
    {wd::wdRelativeHorizontalPositionLeftMarginArea, "leftMargin"},
    {wd::wdRelativeHorizontalPositionRightMarginArea, "rightMargin"},
    {wd::wdRelativeHorizontalPositionInnerMarginArea, "insideMargin"},
    {wd::wdRelativeHorizontalPositionOuterMarginArea, "outsideMargin"}};
const Named<int32_t> kRelativeVertical[] = {
    {wd::wdRelativeVerticalPositionMargin, "margin"},
    {wd::wdRelativeVerticalPositionPage, "page"},
    {wd::wdRelativeVerticalPositionParagraph, "paragraph"},
    {wd::wdRelativeVerticalPositionLine, "line"},
    {wd::wdRelativeVerticalPositionTopMarginArea, "topMargin"},
    {wd::wdRelativeVerticalPositionBottomMarginArea, "bottomMargin"},
    {wd::wdRelativeVerticalPositionInnerMarginArea, "insideMargin"},
    {wd::wdRelativeVerticalPositionOuterMarginArea, "outsideMargin"}};

// There are 914400 EMU and 1440 twips to an inch, so 635 EMU to a twip: 1440 twips give 914400.
// The product is formed in 64 bits because a long length would not fit in 32.
long long emu(Twips t) {
  return static_cast<long long>(t.twips()) * 635;
}
// 914400 EMU over 72 points is 12700 to a point, so a line of 1.5 points is 19050 wide.
long long emuOfPoints(double points) {
  return std::llround(points * 12700.0);
}
// Red comes from the lowest byte: 0xFF8040 is written "4080FF". The bits above the three colour
// bytes are masked off, so the result is six digits and fits the buffer.
std::string hexRgb(int32_t rgb) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
  return buf;
}
// Reverse of hexRgb: "4080FF" parses as 0x4080FF, and swapping the outer bytes gives 0xFF8040.
int32_t rgbOfHex(std::string_view hex) {
  unsigned long v = std::strtoul(std::string(hex).c_str(), nullptr, 16);
  return static_cast<int32_t>(((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16));
}

// The extension a picture's bytes call for.
std::string imageExtension(std::string_view bytes) {
  // Goes by the first bytes, not by a file name. The extension matters beyond the name, as
  // package() derives the content type of the media parts from it; unknown bytes become "bin" and
  // plain binary data.
  if (bytes.substr(0, 3) == "\xFF\xD8\xFF") return "jpeg";
  if (bytes.substr(0, 4) == "\x89PNG") return "png";
  if (bytes.substr(0, 3) == "GIF") return "gif";
  if (bytes.substr(0, 2) == "BM") return "bmp";
  return "bin";
}

// ---------------------------------------------------------------- writing

std::string rPrXml(const CharFormat& f) {
  // Writes only what differs from a default CharFormat. That works because stylesXml puts the same
  // defaults into the styles part, so what is missing here is inherited from there. The elements
  // follow the order the schema fixes for run properties.
  const CharFormat d;
  std::string x;
  if (f.name != d.name) {
    std::string n = esc(f.name);
    x += "<w:rFonts w:ascii=\"" + n + "\" w:hAnsi=\"" + n + "\" w:cs=\"" + n + "\"/>";
  }
  if (f.bold) x += "<w:b/>";
  if (f.italic) x += "<w:i/>";
  if (f.color != d.color) x += "<w:color" + colorAttr("val", f.color) + "/>";
  if (f.size != d.size) {
    // The format counts half points: 10.5 points is 21. A size of 10.3 gives 20.6, so 21 is
    // written for other programs and the exact size goes into k7:pt.
    double half = static_cast<double>(f.size) * 2.0;
    x += "<w:sz w:val=\"" + num(std::llround(half)) + "\"";
    // A size between half points is kept exactly beside the half points the format holds.
    if (std::fabs(half - std::round(half)) > 1e-9) {
      char buf[32];
      // Nine significant digits are enough to bring a float back exactly.
      std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(f.size));
      x += std::string(" k7:pt=\"") + buf + "\"";
    }
    x += "/>";
  }
  if (f.underline != 0) {
    const char* u = nameOf(kUnderlines, f.underline);
    // An underline without a name shows as a single line elsewhere, and its number follows in
    // k7:val.
    x += std::string("<w:u w:val=\"") + (u ? u : "single") + "\"";
    if (!u) x += " k7:val=\"" + num(f.underline) + "\"";
    x += "/>";
  }
  return x.empty() ? x : "<w:rPr>" + x + "</w:rPr>";
}

std::string borderXml(const char* side, const Border& b) {
  // The range test guards the index into kLineStyles. A style outside 0 to 24 is drawn as a single
  // line, with its number beside it for the Reader.
  std::string style = b.lineStyle >= 0 && b.lineStyle <= 24 ? kLineStyles[b.lineStyle] : "single";
  std::string x = std::string("<w:") + side + " w:val=\"" + style + "\" w:sz=\"" +
                  num(b.lineWidth) + "\" w:space=\"0\"" + colorAttr("color", b.color);
  if (b.lineStyle < 0 || b.lineStyle > 24) x += " k7:val=\"" + num(b.lineStyle) + "\"";
  return x + "/>";
}

// One bookmark tag waiting to be written. The order decides between tags at one position: when one
// bookmark ends at 5 and another starts there, the end comes first. An empty bookmark at 5 needs
// its start before its end, which is why its end has the order 2.
struct BookmarkMark {
  Pos at;
  int order;  // 0: ends of bookmarks begun earlier, 1: starts, 2: ends of empty bookmarks
  int id;
  std::u16string name;
};

// Good for one package: counters, names and relationships pile up while it writes and are not
// reset. It holds the document by reference, so the document must outlive it.
class Writer {
 public:
  // Bookmarks are numbered in the order of their names, and keptMark_ goes on from the last
  // number, so the bookmarks inside kept XML cannot collide with them.
  explicit Writer(const Document& doc) : doc_(doc) {
    int id = 0;
    for (const Bookmark* b : doc.bookmarksByName()) {
      auto& list = marks_[b->story];
      list.push_back({b->start, 1, id, b->name});
      list.push_back({b->end, b->end == b->start ? 2 : 0, id, b->name});
      ++id;
    }
    keptMark_ = id;
    for (auto& [story, list] : marks_)
      std::stable_sort(list.begin(), list.end(), [](const BookmarkMark& a, const BookmarkMark& b) {
        return a.at != b.at ? a.at < b.at : a.order < b.order;
      });
    if (const auto* part = doc.findPart(Drawing::kPartName))
      drawing_ = static_cast<const Drawing*>(part);
    if (drawing_)
      for (size_t z = 0; z < drawing_->shapes().size(); ++z) {
        // Shapes are grouped by where they are anchored, but keep their index, which is also their
        // place in the drawing order.
        const FloatingShape& f = drawing_->shapes()[z];
        anchored_[{f.anchorStory, f.anchor}].push_back(z);
      }
    kept_ = dynamic_cast<const KeptContent*>(doc.findPart(KeptContent::kPartName));
  }

  std::string package();

 private:
  // The blocks (paragraphs and tables) of [from, to) of a story.
  void blocks(std::string& out, const Story& st, Pos from, Pos to, bool inTable);
  void paragraph(std::string& out, const Story& st, Pos from, Pos mark);
  void table(std::string& out, const Story& st, const StoryLayout::TableSpan& span);
  void bookmarksAt(std::string& out, StoryId story, Pos at);
  std::string sectPr(size_t section);
  std::string storyPart(StoryId id, const char* root);
  // The shapes anchored at a paragraph, as DrawingML for other programs.
  void anchoredShapes(std::string& out, StoryId story, Pos paragraphStart);
  std::string pictureXml(const Picture& p, int id, const std::u16string& name, Twips w, Twips h,
                         float rotation);
  std::string imageRelationship(const Picture& p);
  // Kept content: the item as the file had it, its relationships added to the part being
  // written; the package parts it leads to, under names free in this package.
  const KeptItem* keptBlock(const Unit& u) const;
  std::string keptXml(const KeptItem& item);
  void planKeptParts(const std::set<std::string>& ours);
  void writeKeptParts();
  std::string keptTarget(const KeptRelationship& r) const;

  const Document& doc_;
  const KeptContent* kept_ = nullptr;
  std::map<StoryId, std::vector<const KeptItem*>> keptIn_;  // the items still in each story
  std::map<std::string, std::string> keptNames_;  // a kept part's name in the file -> in this one
  std::set<std::string> takenNames_;              // lower-cased: the names of every part written
  int keptMark_ = 0;  // the next bookmark id for kept content, after this Word's own
  const Drawing* drawing_ = nullptr;
  std::map<StoryId, std::vector<BookmarkMark>> marks_;
  // For each story, how many of its sorted marks have been written. It only moves forward, so
  // writing a story a second time needs it set back to 0.
  std::map<StoryId, size_t> nextMark_;
  RelationshipsWriter docRels_;
  PackageWriter pkg_;
  // Filled by package() before the body is written, because sectPr looks the ids up there.
  std::map<StoryId, std::string> hfRelIds_;
  std::set<std::u16string> styles_;  // table and paragraph styles used, by local name
  size_t section_ = 0;               // the section the main text is at while it is written
  std::vector<bool> code;            // for each open field: true while its code is being written
  std::map<std::pair<StoryId, Pos>, std::vector<size_t>> anchored_;  // -> z-order indices
  // Points at a local object while a header, footer or text frame is written, and is set back to
  // docRels_ before that object goes away.
  RelationshipsWriter* rels_ = &docRels_;  // the relationships of the part being written
  // Pictures are collected here while stories are written and join the package at the end.
  std::vector<std::pair<std::string, std::string>> media_;  // part name, bytes
  long long imageNumber_ = 0;
};

// Writes the tags due up to and including this position, and remembers how far it got. Positions
// must therefore be asked for in rising order.
void Writer::bookmarksAt(std::string& out, StoryId story, Pos at) {
  auto it = marks_.find(story);
  if (it == marks_.end()) return;
  size_t& next = nextMark_[story];
  const auto& list = it->second;
  // The test is not for equality: a position that was skipped, such as the second half of a
  // surrogate pair, has its tags written at the next call instead of never.
  while (next < list.size() && list[next].at <= at) {
    const BookmarkMark& m = list[next++];
    if (m.order == 1)
      out += "<w:bookmarkStart w:id=\"" + num(m.id) + "\" w:name=\"" + esc(m.name) + "\"/>";
    else
      out += "<w:bookmarkEnd w:id=\"" + num(m.id) + "\"/>";
  }
}

// The id a style of this Word has in the file: its English name without spaces ("Titre 1" is
// "Heading1", "Tableau liste 2" "TableList2").
std::string styleIdOf(std::u16string_view localName) {
  // A name the style table does not know is used as it stands, less everything but letters and
  // digits: "My Style 1" becomes "MyStyle1". Paragraphs, tables and stylesXml all go through here,
  // so that the references match the definitions.
  const TableStyleInfo* info = findTableStyle(localName);
  std::string id;
  for (char c : u8(info ? std::u16string_view(info->name) : localName))
    if (std::isalnum(static_cast<unsigned char>(c))) id += c;
  return id;
}

// The elements follow the order the schema fixes: style, hyphenation, alignment, the format of the
// paragraph mark, then the section. With nothing to say, no element is written at all.
std::string pPrXml(const ParaFormat& f, const CharFormat& mark, const std::string& sect) {
  std::string x;
  if (f.style != ParaFormat{}.style)
    x += "<w:pStyle w:val=\"" + xmlEscape(styleIdOf(f.style)) + "\"/>";
  // Hyphenation is on by default in the styles part, so only switching it off needs an element.
  if (!f.hyphenation) x += "<w:suppressAutoHyphens/>";
  if (f.alignment != 0) {
    const char* a = nameOf(kAlignments, f.alignment);
    x += std::string("<w:jc w:val=\"") + (a ? a : "left") + "\"";
    if (!a) x += " k7:val=\"" + num(f.alignment) + "\"";
    x += "/>";
  }
  x += rPrXml(mark);
  x += sect;
  return x.empty() ? x : "<w:pPr>" + x + "</w:pPr>";
}

// Writes one paragraph of the model, from its first position to the unit that ends it, as one or
// more paragraphs of the file. With "ab" at 0 and 1, a section break at 2, "cd" at 3 and 4 and the
// mark at 5, the first pass ends at 2 and carries the section's properties, and the second runs
// from 3 to 5.
void Writer::paragraph(std::string& out, const Story& st, Pos from, Pos mark) {
  const StoryId sid = st.id();
  const Unit& m = st.at(mark);
  const ParaFormat& pf = doc_.paraFormat(m.para);
  // A section break ends a paragraph of the format, which holds the section's properties; the
  // text after it continues the model's paragraph.
  const bool sections = st.kind() == StoryKind::Main;
  Pos start = from;
  bool first = true;
  while (true) {
    // Blocks kept at the start of the paragraph (a table inside a cell, an imported document)
    // stand before it.
    for (; start < mark; ++start) {
      // Stops at the first unit that is not a kept block. Bookmarks due at the block are written
      // before it, outside any paragraph.
      const KeptItem* block = keptBlock(st.at(start));
      if (!block) break;
      bookmarksAt(out, sid, start);
      out += keptXml(*block);
    }
    Pos end = start;
    while (end < mark && !(sections && st.at(end).ch == kSectionBreak)) ++end;
    const bool sectionBreak = end < mark;
    // The unit that ends this piece, a section break or the paragraph's own mark. Its font becomes
    // the format of the paragraph mark in the file.
    const Unit& last = st.at(end);
    // A block kept further in (after an edit) splits the paragraph there; the section's
    // properties go with the last piece.
    Pos lastBlock = -1;
    for (Pos p = start; p < end; ++p)
      if (keptBlock(st.at(p))) lastBlock = p;
    out += "<w:p>";
    if (pf.style != ParaFormat{}.style) styles_.insert(pf.style);
    // sectPr is called with the counter moved on only when this piece ends a section and has no
    // block inside. With a block, the call is left to the block's case below, so each break uses
    // up exactly one section.
    out += pPrXml(pf, doc_.charFormat(last.font),
                  sectionBreak && lastBlock < 0 ? sectPr(section_++) : "");
    // The shapes anchored at the paragraph's start: at a block kept there or just after it.
    if (first)
      for (Pos a = from; a <= start; ++a) anchoredShapes(out, sid, a);
    first = false;
    int run = -1;         // the font of the open run, -1: none open
    bool inText = false;  // a w:t or w:instrText is open
    auto closeText = [&] {
      // The closing tag depends on whether a field's code is being written. That state cannot
      // change while a text element is open, as the field characters close the run before they
      // touch it.
      if (inText) out += code.empty() || !code.back() ? "</w:t>" : "</w:instrText>";
      inText = false;
    };
    auto closeRun = [&] {
      closeText();
      if (run >= 0) out += "</w:r>";
      run = -1;
    };
    // Units that share a font index share a run; a change of font closes the old run before the
    // new one opens.
    auto openRun = [&](uint32_t font) {
      if (run == static_cast<int>(font)) return;
      closeRun();
      out += "<w:r>" + rPrXml(doc_.charFormat(font));
      run = static_cast<int>(font);
    };
    for (Pos p = start; p < end; ++p) {
      std::string marks;
      bookmarksAt(marks, sid, p);
      // The tags are gathered first so that the run is closed only when there are any. Bookmark
      // elements stand between runs, and closing each time would cut the text into single
      // characters.
      if (!marks.empty()) {
        closeRun();
        out += marks;
      }
      const Unit& u = st.at(p);
      switch (u.ch) {
        case kFieldBegin:
        case kFieldSeparator:
        case kFieldEnd: {
          // A field character gets a run of its own, closed before and after.
          closeRun();
          openRun(u.font);
          const char* type = u.ch == kFieldBegin       ? "begin"
                             : u.ch == kFieldSeparator ? "separate"
                                                       : "end";
          out += std::string("<w:fldChar w:fldCharType=\"") + type + "\"/>";
          closeRun();
          // The stack follows nested fields: a begin pushes "in the code", a separator turns the
          // innermost one to "in the result", an end removes it. After an inner field ends inside
          // an outer field's code, the top says code again and the text goes out as w:instrText. A
          // separator or end without an open field changes nothing.
          if (u.ch == kFieldBegin)
            code.push_back(true);
          else if (u.ch == kFieldSeparator && !code.empty())
            code.back() = false;
          else if (!code.empty())
            code.pop_back();
          break;
        }
        case u'\t':
          openRun(u.font);
          closeText();
          out += "<w:tab/>";
          break;
        // The model's characters 11, 14, 30 and 31 are the line break, column break, non-breaking
        // hyphen and optional hyphen. runContent pushes the same numbers for the same elements, so
        // the two must change together.
        case 11:
          openRun(u.font);
          closeText();
          out += "<w:br/>";
          break;
        case kPageBreak:
        case kSectionBreak:  // outside the main text: a page break
          openRun(u.font);
          closeText();
          out += "<w:br w:type=\"page\"/>";
          break;
        case 14:
          openRun(u.font);
          closeText();
          out += "<w:br w:type=\"column\"/>";
          break;
        case 30:
          openRun(u.font);
          closeText();
          out += "<w:noBreakHyphen/>";
          break;
        case 31:
          openRun(u.font);
          closeText();
          out += "<w:softHyphen/>";
          break;
        case kKeptContent: {
          // A unit whose item cannot be found writes nothing.
          const KeptItem* item = kept_ ? kept_->item(u.object) : nullptr;
          if (!item) break;
          closeRun();
          if (item->block) {
            // A block cannot stand inside a paragraph, so the open one is closed, the block
            // written, and a new one opened with the same properties. The section's properties go
            // only to the paragraph after the last block.
            out += "</w:p>" + keptXml(*item) + "<w:p>" +
                   pPrXml(pf, doc_.charFormat(last.font),
                          sectionBreak && p == lastBlock ? sectPr(section_++) : "");
          } else if (item->inParagraph) {
            out += keptXml(*item);
          } else {
            // An item taken from a run holds only the element, so the run and its saved properties
            // are put round it again.
            out += "<w:r>" + item->runProperties + keptXml(*item) + "</w:r>";
          }
          break;
        }
        case kInlineObject: {
          openRun(u.font);
          closeText();
          float w = 0, h = 0;
          // The object's number becomes the id of wp:docPr. When the package carries this Word's
          // own drawing part, runContent reads that id back to tie the character to its object.
          // Without a drawing object the size stays 0.
          const InlineObject* o = drawing_ ? drawing_->object(u.object) : nullptr;
          if (o) w = o->width, h = o->height;
          out +=
              "<w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\"><wp:extent "
              "cx=\"" +
              num(emuOfPoints(w)) + "\" cy=\"" + num(emuOfPoints(h)) + "\"/><wp:docPr id=\"" +
              num(u.object) + "\" name=\"Object " + num(u.object) + "\"/>";
          if (o && o->picture)
            out += "<wp:cNvGraphicFramePr/>" +
                   pictureXml(*o->picture, u.object, u"Object " + text::utf16(num(u.object)),
                              Twips::fromPoints(w), Twips::fromPoints(h), 0);
          out += "</wp:inline></w:drawing>";
          break;
        }
        default:
          openRun(u.font);
          // Control characters and the two values that are not characters cannot stand in XML,
          // even escaped, so they go out as four hexadecimal digits in a symbol element.
          if (u.ch < 0x20 || u.ch == 0xFFFE || u.ch == 0xFFFF) {
            // A character XML cannot hold, kept as a symbol of no font.
            closeText();
            char buf[8];
            std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(u.ch));
            out += std::string("<w:sym w:font=\"\" w:char=\"") + buf + "\"/>";
            break;
          }
          if (!inText) {
            // Inside a field's code the text must be w:instrText, or other programs would show the
            // code as text. Spaces are preserved because XML readers may otherwise drop them at
            // the ends.
            out += code.empty() || !code.back() ? "<w:t xml:space=\"preserve\">"
                                                : "<w:instrText xml:space=\"preserve\">";
            inText = true;
          }
          // A surrogate pair goes as one character.
          if (u.ch >= 0xD800 && u.ch < 0xDC00 && p + 1 < end && st.at(p + 1).ch >= 0xDC00 &&
              st.at(p + 1).ch < 0xE000 && st.at(p + 1).font == u.font) {
            // The halves of a pair mean nothing alone in UTF-8: U+1F600 is D83D and DE00 in the
            // model and must be converted together. The index then steps over the second half.
            out += xmlEscape(u8(std::u16string{u.ch, st.at(p + 1).ch}));
            ++p;
          } else {
            out += xmlEscape(u8(std::u16string(1, u.ch)));
          }
      }
    }
    closeRun();
    std::string marks;
    // Bookmarks at the mark's own position are written inside this paragraph, before it closes.
    bookmarksAt(marks, sid, end);
    out += marks;
    out += "</w:p>";
    if (!sectionBreak) break;
    start = end + 1;
    // The bookmarks at the position after the break go into the next paragraph.
  }
}

// Writes a table from two sources that must agree: the Table holds the formats of rows and cells,
// the span from the story's layout says where their text lies.
void Writer::table(std::string& out, const Story& st, const StoryLayout::TableSpan& span) {
  const Table& t = doc_.table(span.id);
  // The grid: every cell boundary of every row.
  std::set<long long> bounds{0};
  // Collects the right edge of each cell in each row. Rows of 1000 and 2000 twips, and of 1500 and
  // 1500, give the edges 0, 1000, 1500 and 3000, and so columns of 1000, 500 and 1500.
  for (const Row& r : t.rows) {
    long long x = 0;
    for (const Cell& c : r.cells) bounds.insert(x += twips(c.width));
  }
  std::vector<long long> grid(bounds.begin(), bounds.end());
  out += "<w:tbl><w:tblPr>";
  if (!t.style.empty()) {
    styles_.insert(t.style);
    out += "<w:tblStyle w:val=\"" + xmlEscape(styleIdOf(t.style)) + "\"/>";
  }
  // The file has one indent for the table, taken from the first row. A row with a different one
  // gets an exception element of its own below.
  const Twips indent = t.rows.empty() ? Twips() : t.rows[0].leftIndent;
  out += "<w:tblW w:w=\"0\" w:type=\"auto\"/><w:tblInd w:w=\"" + num(indent.twips()) +
         "\" w:type=\"dxa\"/><w:tblLayout w:type=\"fixed\"/>";
  // The parts of the table its style formats, as the bits of Word 2007 and as attributes.
  const auto& look = t.styleParts;
  char lookBits[8];
  // For heading rows and first column this is 0x20, 0x80 and the fixed 0x400, together "04A0". The
  // attributes after it repeat the same choices for programs that do not read the bits.
  std::snprintf(lookBits, sizeof lookBits, "%04X",
                (look.headingRows ? 0x20 : 0) | (look.lastRow ? 0x40 : 0) |
                    (look.firstColumn ? 0x80 : 0) | (look.lastColumn ? 0x100 : 0) | 0x400);
  out += std::string("<w:tblLook w:val=\"") + lookBits + "\" w:firstRow=\"" +
         (look.headingRows ? "1" : "0") + "\" w:lastRow=\"" + (look.lastRow ? "1" : "0") +
         "\" w:firstColumn=\"" + (look.firstColumn ? "1" : "0") + "\" w:lastColumn=\"" +
         (look.lastColumn ? "1" : "0") +
         "\" w:noHBand=\"0\" w:noVBand=\"1\"/></w:tblPr><w:tblGrid>";
  for (size_t i = 1; i < grid.size(); ++i)
    out += "<w:gridCol w:w=\"" + num(grid[i] - grid[i - 1]) + "\"/>";
  out += "</w:tblGrid>";
  for (size_t r = 0; r < t.rows.size(); ++r) {
    const Row& row = t.rows[r];
    // Row r of the layout belongs to row r of the table, so the two lists must have the same
    // length and order.
    const auto& rs = span.rows[r];
    out += "<w:tr>";
    if (!(row.leftIndent == indent))
      out += "<w:tblPrEx><w:tblInd w:w=\"" + num(row.leftIndent.twips()) +
             "\" w:type=\"dxa\"/></w:tblPrEx>";
    out += "<w:trPr>";
    // A height rule without a name is written as "auto", with the number in k7:hRule for the
    // Reader.
    const char* rule = nameOf(kHeightRules, row.heightRule);
    out += "<w:trHeight w:val=\"" + num(twips(row.height)) + "\" w:hRule=\"" +
           (rule ? rule : "auto") + "\"" +
           (rule ? std::string() : " k7:hRule=\"" + num(row.heightRule) + "\"") + "/>";
    if (row.alignment != 0) {
      const char* a = nameOf(kRowAlignments, row.alignment);
      out += std::string("<w:jc w:val=\"") + (a ? a : "left") + "\"" +
             (a ? std::string() : " k7:val=\"" + num(row.alignment) + "\"") + "/>";
    }
    out += "</w:trPr>";
    long long x = 0;
    for (size_t c = 0; c < row.cells.size(); ++c) {
      const Cell& cell = row.cells[c];
      long long left = x, right = (x += twips(cell.width));
      // Both edges are in the grid, so the search finds them exactly and their distance is the
      // number of columns covered. In the example of the grid above, the cell from 1000 to 3000
      // covers two. A cell of width 0 would give 0 and is raised to 1.
      auto span0 = std::lower_bound(grid.begin(), grid.end(), left);
      auto span1 = std::lower_bound(grid.begin(), grid.end(), right);
      long long gridSpan = std::max<long long>(1, span1 - span0);
      out += "<w:tc><w:tcPr><w:tcW w:w=\"" + num(twips(cell.width)) + "\" w:type=\"dxa\"/>";
      if (gridSpan > 1) out += "<w:gridSpan w:val=\"" + num(gridSpan) + "\"/>";
      if (cell.vmerge == VMerge::Restart) out += "<w:vMerge w:val=\"restart\"/>";
      // The element without a value means that the cell continues the one above it.
      if (cell.vmerge == VMerge::Continue) out += "<w:vMerge/>";
      bool anyBorder = false;
      // The borders element is written only when some side is set, so a cell without borders of
      // its own leaves them to the table's style.
      for (const auto& b : cell.borders) anyBorder = anyBorder || b.has_value();
      if (anyBorder) {
        out += "<w:tcBorders>";
        for (size_t s = 0; s < kCellSides; ++s)
          if (cell.borders[s]) out += borderXml(kSideNames[s], *cell.borders[s]);
        out += "</w:tcBorders>";
      }
      if (!(cell.shading == Shading{})) {
        const char* tex = nameOf(kTextures, cell.shading.texture);
        out += std::string("<w:shd w:val=\"") + (tex ? tex : "clear") + "\"" +
               colorAttr("color", cell.shading.foreground) +
               colorAttr("fill", cell.shading.background) +
               (tex ? std::string() : " k7:val=\"" + num(cell.shading.texture) + "\"") + "/>";
      }
      if (cell.verticalAlignment != 0) {
        const char* v = nameOf(kVerticalAlignments, cell.verticalAlignment);
        out += std::string("<w:vAlign w:val=\"") + (v ? v : "top") + "\"" +
               (v ? std::string() : " k7:val=\"" + num(cell.verticalAlignment) + "\"") + "/>";
      }
      out += "</w:tcPr>";
      // A cell's text runs from just after the previous cell's mark to its own mark, which is
      // included, hence the + 1 on an exclusive end. The flag keeps blocks() from seeing this same
      // table at its start and entering it again.
      Pos from = c == 0 ? rs.start : rs.cellMarks[c - 1] + 1;
      blocks(out, st, from, rs.cellMarks[c] + 1, true);
      out += "</w:tc>";
    }
    // Bookmarks that fall on the end of the row are written before the row closes.
    bookmarksAt(out, st.id(), rs.rowMark);
    out += "</w:tr>";
  }
  out += "</w:tbl>";
}

// Goes through [from, to) one paragraph or table at a time, and jumps past the end of what it has
// written. The range must begin at the start of a paragraph.
void Writer::blocks(std::string& out, const Story& st, Pos from, Pos to, bool inTable) {
  Pos p = from;
  while (p < to) {
    if (!inTable) {
      // Only a table that starts exactly here is written; a caller already inside a table does not
      // ask.
      if (const auto* span = st.tableAt(p); span && span->start == p) {
        table(out, st, *span);
        p = span->end;
        continue;
      }
    }
    // The layout knows where the paragraph at p ends. That mark is the last position paragraph()
    // handles.
    Pos mark = st.layout().marks[st.paragraphAt(p)];
    paragraph(out, st, p, mark);
    p = mark + 1;
  }
}

// The names of package parts are compared without regard to case, so names to be compared are
// first brought to lower case with this.
std::string lowerAscii(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Reserves a part for the picture's bytes and returns the id of its relationship in the part being
// written. Numbers whose name a kept part has taken are skipped, so planKeptParts must have run
// before.
std::string Writer::imageRelationship(const Picture& p) {
  std::string ext = imageExtension(p.bytes);
  std::string name;
  do {
    name = "media/image" + num(static_cast<long long>(++imageNumber_)) + "." + ext;
  } while (takenNames_.count(lowerAscii("word/" + name)));
  media_.emplace_back("word/" + name, p.bytes);
  return rels_->add(kRelImage, name);
}

// ---------------------------------------------------------------- what is kept, written

const KeptItem* Writer::keptBlock(const Unit& u) const {
  // Answers null for anything but a block: ordinary characters, items inside a paragraph, and ids
  // without an item.
  if (u.ch != kKeptContent || !kept_) return nullptr;
  const KeptItem* item = kept_->item(u.object);
  return item && item->block ? item : nullptr;
}

// A part's name as a relationship's target from the package's root: "/" and the name, with
// what a URI cannot hold as it is percent-encoded.
std::string absoluteTarget(std::string_view name) {
  // Letters, digits and the marks a path may hold stay as they are, other bytes become a percent
  // sign and two digits: "word/my chart.xml" gives "/word/my%20chart.xml". Characters beyond ASCII
  // are encoded byte by byte from their UTF-8 form.
  std::string out = "/";
  for (unsigned char c : name) {
    if (std::isalnum(c) || std::string_view("-._~/!$&'()*+,;=:@").find(static_cast<char>(c)) !=
                               std::string_view::npos) {
      out += static_cast<char>(c);
    } else {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}

std::string Writer::keptTarget(const KeptRelationship& r) const {
  // An external target is left alone. One inside the package is given from the root, under the
  // name planKeptParts chose, so it means the same from any folder.
  if (r.external) return r.target;
  auto it = keptNames_.find(r.target);
  return absoluteTarget(it == keptNames_.end() ? r.target : it->second);
}

// Kept XML with the relationship ids that had to change, and its bookmarks numbered after this
// Word's own (their ids are one numbering for the whole document).
std::string rewriteKept(const std::string& xml, const std::map<std::string, std::string>& ids,
                        int& nextMark) {
  // The fragment has the prefixes of its own file, so names are judged by namespace and not by
  // prefix. XML that does not parse is returned as it came.
  pugi::xml_document d;
  if (!d.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata,
                     pugi::encoding_utf8))
    return xml;
  // Maps the old bookmark ids of this fragment to new ones. If the start and the end both say 7
  // and the next free number is 12, both become 12 and the counter moves to 13, so the pair still
  // matches.
  std::map<std::string, int> marks;
  std::vector<std::pair<std::string, std::string>> scope;
  auto uriOf = [&](std::string_view qualified) -> std::string {
    size_t colon = qualified.find(':');
    std::string prefix =
        colon == std::string_view::npos ? "" : std::string(qualified.substr(0, colon));
    // Searched from the back, because an inner declaration of a prefix hides an outer one.
    for (auto it = scope.rbegin(); it != scope.rend(); ++it)
      if (it->first == prefix) return it->second;
    return {};
  };
  auto local = [](std::string_view qualified) {
    size_t colon = qualified.find(':');
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
  };
  std::function<void(pugi::xml_node)> walk = [&](pugi::xml_node n) {
    size_t mark = scope.size();
    for (pugi::xml_attribute a : n.attributes()) {
      std::string_view an = a.name();
      if (an == "xmlns") scope.emplace_back("", a.value());
      if (an.substr(0, 6) == "xmlns:") scope.emplace_back(std::string(an.substr(6)), a.value());
    }
    std::string_view ln = local(n.name());
    bool bookmark = uriOf(n.name()) == kW && (ln == "bookmarkStart" || ln == "bookmarkEnd");
    for (pugi::xml_attribute a : n.attributes()) {
      std::string_view an = a.name();
      // An attribute without a prefix belongs to no namespace, so it cannot be one of those looked
      // for.
      if (an.find(':') == std::string_view::npos) continue;
      std::string uri = uriOf(an);
      if (uri == kR || (uri == kO && local(an) == "relid")) {
        if (auto it = ids.find(a.value()); it != ids.end()) a.set_value(it->second.c_str());
      } else if (bookmark && uri == kW && local(an) == "id") {
        auto [it, added] = marks.emplace(a.value(), nextMark);
        if (added) ++nextMark;
        a.set_value(std::to_string(it->second).c_str());
      }
    }
    for (pugi::xml_node c : n.children())
      if (c.type() == pugi::node_element) walk(c);
    // Forgets the declarations of this element before its next sibling is read.
    scope.resize(mark);
  };
  walk(d.document_element());
  std::ostringstream os;
  d.save(os, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return os.str();
}

// Adds the item's relationships to the part being written, and rewrites the XML only when it must.
std::string Writer::keptXml(const KeptItem& item) {
  std::map<std::string, std::string> ids;  // the ids that had to change
  for (const KeptRelationship& r : item.relationships) {
    // keep() tries to give the relationship its old id and returns the one it got. Only ids that
    // changed are recorded.
    std::string id = rels_->keep(Relationship{r.id, r.type, keptTarget(r), r.external});
    if (id != r.id) ids[r.id] = id;
  }
  // Without changed ids and without the word "bookmark" the XML goes back byte for byte. The word
  // search is deliberately rough: a false hit only costs a parse.
  if (ids.empty() && item.xml.find("bookmark") == std::string::npos) return item.xml;
  return rewriteKept(item.xml, ids, keptMark_);
}

// Names for the kept parts still referred to: each its own, unless this Word writes a part of
// that name (or one like it: its own parts, relationship parts), then the name with a number,
// or else a name of word/kept/.
void Writer::planKeptParts(const std::set<std::string>& ours) {
  if (!kept_) return;
  // The parts that can be reached from kept content still in a story. What only deleted content
  // led to is not found here, and so is not written.
  std::set<std::string> needed;
  std::vector<std::string> todo;
  for (const auto& [story, items] : keptIn_)
    for (const KeptItem* item : items)
      for (const KeptRelationship& r : item->relationships)
        if (!r.external) todo.push_back(r.target);
  while (!todo.empty()) {
    std::string name = todo.back();
    todo.pop_back();
    auto it = kept_->packageParts().find(name);
    // A part already seen is not followed again, which ends the walk when parts refer to each
    // other. A target that was not kept is skipped.
    if (it == kept_->packageParts().end() || !needed.insert(name).second) continue;
    for (const KeptRelationship& r : it->second.relationships)
      if (!r.external) todo.push_back(r.target);
  }
  auto free = [&](const std::string& name) {
    std::string lower = lowerAscii(name);
    // A name is free when neither this Word's own parts nor an earlier choice has it, and when it
    // lies outside the folder and the relationship names this Word writes itself.
    return !ours.count(lower) && !takenNames_.count(lower) && lower.rfind("word/k72058/", 0) != 0 &&
           lower.find("_rels/") == std::string::npos &&
           (lower.size() < 5 || lower.compare(lower.size() - 5, 5, ".rels") != 0);
  };
  for (const std::string& name : needed) {
    std::string chosen = name;
    size_t slash = name.rfind('/');
    size_t dot = name.rfind('.');
    // A dot before the last slash belongs to a folder, not to an extension; the number then goes
    // at the end of the name.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = name.size();
    // A name in one of this Word's folders, or of a relationship part, never becomes free with
    // a number: such a part goes to word/kept/.
    for (int n = 1; !free(chosen); ++n)
      chosen = n <= 16 ? name.substr(0, dot) + "_" + std::to_string(n) + name.substr(dot)
                       : "word/kept/part" + std::to_string(n - 16);
    // If word/charts/chart1.xml is taken, the loop tries chart1_1.xml up to chart1_16.xml and
    // after those word/kept/part1 and on. The new name is marked as taken at once, so two parts
    // cannot be given the same one.
    keptNames_[name] = chosen;
    takenNames_.insert(lowerAscii(chosen));
  }
}

void Writer::writeKeptParts() {
  for (const auto& [name, chosen] : keptNames_) {
    // The lookup cannot fail, as names enter keptNames_ only after they were found among the kept
    // parts.
    const KeptPackagePart& p = kept_->packageParts().at(name);
    pkg_.add(chosen, p.bytes, p.contentType);
    // A fresh set of relationships for each part, so the old ids can all be kept. They have to be:
    // the part's bytes are copied unread, and name them.
    RelationshipsWriter rels;
    for (const KeptRelationship& r : p.relationships)
      if (r.external || keptNames_.count(r.target))  // a missing part stays named by nothing
        rels.keep(Relationship{r.id, r.type, keptTarget(r), r.external});
    if (!rels.empty()) pkg_.add(Package::relationshipsPartOf(chosen), rels.xml());
  }
}

std::string Writer::pictureXml(const Picture& p, int id, const std::u16string& name, Twips w,
                               Twips h, float rotation) {
  std::string x =
      "<a:graphic><a:graphicData "
      "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic><pic:nvPicPr>"
      "<pic:cNvPr id=\"" +
      num(id) + "\" name=\"" + esc(name) + "\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip";
  // A picture can have its bytes in the package, a link to a file, or both. One that is only
  // linked has no bytes and gets no embedded part.
  if (!p.bytes.empty()) x += " r:embed=\"" + imageRelationship(p) + "\"";
  if (p.linked && !p.linkPath.empty()) {
    std::string target = u8(p.linkPath);
    if (target.size() > 1 && target[1] == ':') target = "file:///" + target;
    x += " r:link=\"" + rels_->add(kRelImage, target, true) + "\"";
  }
  x += ">";
  // The model runs from 0 to 1 with 0.5 as neutral, the format from -100000 to 100000 with 0 as
  // neutral: a brightness of 0.7 is written as 40000.
  long long bright = std::llround((static_cast<double>(p.brightness) - 0.5) * 200000.0);
  long long contrast = std::llround((static_cast<double>(p.contrast) - 0.5) * 200000.0);
  if (bright != 0 || contrast != 0)
    x += "<a:lum bright=\"" + num(bright) + "\" contrast=\"" + num(contrast) + "\"/>";
  x += "</a:blip>";
  // The picture's natural size in points, from its pixels and resolution: 200 pixels at 100 per
  // inch are 144 points. Cropping is measured against it, not against the size on the page.
  const double ow = p.pixelWidth > 0 ? p.pixelWidth * 72.0 / p.dpiX : 0;
  const double oh = p.pixelHeight > 0 ? p.pixelHeight * 72.0 / p.dpiY : 0;
  auto share = [](double crop, double whole) {
    // A share in thousandths of a percent: 36 points off a width of 144 are 25000. When the
    // natural size is unknown there is nothing to divide by and no crop is written.
    return whole > 0 ? std::llround(crop / whole * 100000.0) : 0;
  };
  long long l = share(p.cropLeft, ow), r = share(p.cropRight, ow), t = share(p.cropTop, oh),
            b = share(p.cropBottom, oh);
  if (l || r || t || b)
    x += "<a:srcRect l=\"" + num(l) + "\" t=\"" + num(t) + "\" r=\"" + num(r) + "\" b=\"" + num(b) +
         "\"/>";
  x += "<a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm";
  // The format counts in 60000ths of a degree, so 90 degrees are 5400000.
  if (rotation != 0) x += " rot=\"" + num(std::llround(rotation * 60000.0)) + "\"";
  x += "><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" + num(emu(w)) + "\" cy=\"" + num(emu(h)) +
       "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>"
       "</a:graphicData></a:graphic>";
  return x;
}

// Writes each shape anchored at this position as a run of its own, at the start of the paragraph.
// Called once for a position, otherwise the shapes would appear twice.
void Writer::anchoredShapes(std::string& out, StoryId story, Pos paragraphStart) {
  auto it = anchored_.find({story, paragraphStart});
  if (it == anchored_.end()) return;
  for (size_t z : it->second) {
    // The index z also goes into relativeHeight, so a shape drawn later has the larger number.
    // buildDrawing sorts by that number to find the order again.
    const FloatingShape& s = drawing_->shapes()[z];
    // A reference point without a name becomes "column" or "paragraph", the same values
    // buildDrawing falls back to.
    const char* h = nameOf(kRelativeHorizontal, s.relativeHorizontal);
    const char* v = nameOf(kRelativeVertical, s.relativeVertical);
    std::string a =
        "<wp:anchor distT=\"0\" distB=\"0\" distL=\"114300\" distR=\"114300\" "
        "simplePos=\"0\" relativeHeight=\"" +
        num(251658240LL + static_cast<long long>(z)) + "\" behindDoc=\"" +
        (s.wrapType == wd::wdWrapBehind ? "1" : "0") +
        "\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\"><wp:simplePos x=\"0\" "
        "y=\"0\"/><wp:positionH relativeFrom=\"" +
        (h ? h : "column") + "\"><wp:posOffset>" + num(emu(s.left)) +
        "</wp:posOffset></wp:positionH><wp:positionV relativeFrom=\"" + (v ? v : "paragraph") +
        "\"><wp:posOffset>" + num(emu(s.top)) + "</wp:posOffset></wp:positionV><wp:extent cx=\"" +
        num(emu(s.width)) + "\" cy=\"" + num(emu(s.height)) +
        "\"/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/>";
    // Tight and through wrapping need an outline in the file. The model has none, so this is the
    // plain rectangle, in a coordinate space 21600 units wide and high.
    const char* polygon =
        "<wp:wrapPolygon edited=\"0\"><wp:start x=\"0\" y=\"0\"/><wp:lineTo x=\"0\" "
        "y=\"21600\"/><wp:lineTo x=\"21600\" y=\"21600\"/><wp:lineTo x=\"21600\" y=\"0\"/>"
        "<wp:lineTo x=\"0\" y=\"0\"/></wp:wrapPolygon>";
    // A shape behind the text and one in front both get wrapNone; the behindDoc attribute set
    // above tells them apart.
    switch (s.wrapType) {
      case wd::wdWrapSquare:
        a += "<wp:wrapSquare wrapText=\"bothSides\"/>";
        break;
      case wd::wdWrapTight:
        a += std::string("<wp:wrapTight wrapText=\"bothSides\">") + polygon + "</wp:wrapTight>";
        break;
      case wd::wdWrapThrough:
        a += std::string("<wp:wrapThrough wrapText=\"bothSides\">") + polygon + "</wp:wrapThrough>";
        break;
      case wd::wdWrapTopBottom:
        a += "<wp:wrapTopAndBottom/>";
        break;
      default:
        a += "<wp:wrapNone/>";
    }
    // The large offset keeps the ids of floating shapes away from those of inline objects, which
    // use their own small numbers in the same kind of element.
    a += "<wp:docPr id=\"" + num(100000LL + s.id) + "\" name=\"" + esc(s.name) +
         "\"/><wp:cNvGraphicFramePr/>";
    const bool wordProcessingShape = !s.picture;
    if (s.picture) {
      a += pictureXml(*s.picture, 100000 + s.id, s.name, s.width, s.height, s.rotation);
    } else {
      // A WordArt is written as a rectangle holding text, so its preset, fill and line are not
      // taken from the shape.
      const char* prst = nameOf(kPresetShapes, s.autoShapeType);
      a += "<a:graphic><a:graphicData "
           "uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:wsp>"
           "<wps:cNvSpPr";
      if (s.type == wd::msoTextBox) a += " txBox=\"1\"";
      a += "/><wps:spPr><a:xfrm";
      if (s.rotation != 0) a += " rot=\"" + num(std::llround(s.rotation * 60000.0)) + "\"";
      a += "><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" + num(emu(s.width)) + "\" cy=\"" +
           num(emu(s.height)) + "\"/></a:xfrm><a:prstGeom prst=\"" +
           (s.textEffect ? "rect"
            : prst       ? prst
                         : "rect") +
           "\"><a:avLst/></a:prstGeom>";
      a += s.fill.visible && !s.textEffect ? "<a:solidFill><a:srgbClr val=\"" +
                                                 hexRgb(s.fill.foreColor.rgb) + "\"/></a:solidFill>"
                                           : std::string("<a:noFill/>");
      a += s.line.visible && !s.textEffect
               ? "<a:ln w=\"" + num(emuOfPoints(s.line.weight)) +
                     "\"><a:solidFill><a:srgbClr val=\"" + hexRgb(s.line.foreColor.rgb) +
                     "\"/></a:solidFill></a:ln>"
               : std::string("<a:ln><a:noFill/></a:ln>");
      a += "</wps:spPr>";
      // A text box's story is written in here through the same functions as any other story.
      if (s.textStory >= 0 && doc_.hasStory(s.textStory)) {
        // The text box's story, written as it is in its own part.
        std::vector<bool> outerCode = code;
        // The fields open in the surrounding story must not decide how the box's text is tagged,
        // so their stack is put aside and brought back afterwards.
        code.clear();
        // The same story is written again as a part of its own, so its bookmarks start from the
        // first one each time.
        nextMark_[s.textStory] = 0;
        a += "<wps:txbx><w:txbxContent>";
        const Story& frame = doc_.story(s.textStory);
        blocks(a, frame, 0, frame.size(), false);
        a += "</w:txbxContent></wps:txbx>";
        code = outerCode;
      } else if (s.textEffect) {
        const TextEffect& e = *s.textEffect;
        CharFormat f;
        f.name = e.fontName;
        f.size = e.fontSize;
        f.bold = e.bold;
        f.italic = e.italic;
        a += "<wps:txbx><w:txbxContent><w:p><w:r>" + rPrXml(f) + "<w:t xml:space=\"preserve\">" +
             esc(e.text) + "</w:t></w:r></w:p></w:txbxContent></wps:txbx>";
      }
      // 2 is text turned upwards and 3 text turned downwards; buildDrawing reads the same two
      // names back.
      const char* vert = s.textOrientation == 2   ? "vert270"
                         : s.textOrientation == 3 ? "vert"
                                                  : "horz";
      a += std::string("<wps:bodyPr rot=\"0\" vert=\"") + vert + "\" wrap=\"square\">";
      if (s.textEffect) a += "<a:prstTxWarp prst=\"textPlain\"><a:avLst/></a:prstTxWarp>";
      a += "</wps:bodyPr></wps:wsp></a:graphicData></a:graphic>";
    }
    a += "</wp:anchor>";
    // Such shapes belong to a later extension of the format, so they are offered as a choice that
    // requires it. A program without the extension finds no branch to take and passes over the
    // shape. Pictures need no such wrapping.
    if (wordProcessingShape)
      out += "<w:r><mc:AlternateContent><mc:Choice Requires=\"wps\"><w:drawing>" + a +
             "</w:drawing></mc:Choice></mc:AlternateContent></w:r>";
    else
      out += "<w:r><w:drawing>" + a + "</w:drawing></w:r>";
  }
}

std::string Writer::sectPr(size_t index) {
  // The references use ids from hfRelIds_, so the headers and footers must have their
  // relationships before the text is written. An index past the last section gives the page size
  // alone.
  std::string x = "<w:sectPr>";
  if (index < doc_.sections().size()) {
    const Section& s = doc_.sections()[index];
    for (int i = 0; i < 3; ++i)
      if (s.headers[static_cast<size_t>(i)] >= 0)
        x += std::string("<w:headerReference w:type=\"") + kHeaderTypes[i] + "\" r:id=\"" +
             hfRelIds_[s.headers[static_cast<size_t>(i)]] + "\"/>";
    for (int i = 0; i < 3; ++i)
      if (s.footers[static_cast<size_t>(i)] >= 0)
        x += std::string("<w:footerReference w:type=\"") + kHeaderTypes[i] + "\" r:id=\"" +
             hfRelIds_[s.footers[static_cast<size_t>(i)]] + "\"/>";
  }
  // An A4 page with margins of 2.5 cm, as the model's text width has it.
  x += "<w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1417\" w:right=\"1417\" "
       "w:bottom=\"1417\" w:left=\"1417\" w:header=\"708\" w:footer=\"708\" w:gutter=\"0\"/>";
  return x + "</w:sectPr>";
}

// Writes a whole story as a part with the given root element. The field stack and the place in the
// bookmarks are reset first, as both are shared between stories.
std::string Writer::storyPart(StoryId id, const char* root) {
  const Story& st = doc_.story(id);
  code.clear();
  nextMark_[id] = 0;
  std::string x = std::string(kXmlHead) + "<" + root + rootAttributes() + ">";
  blocks(x, st, 0, st.size(), false);
  // Bookmarks that end after the last unit have no paragraph to go in, so they are written here,
  // before the root closes.
  bookmarksAt(x, id, st.size());
  return x + "</" + root + ">";
}

// Writes only what differs from a new document's settings, since loadSettings takes a missing
// element as the default. The template is an external relationship: only its name is stored.
std::string settingsXml(const DocumentSettings& s, RelationshipsWriter& rels) {
  std::string x = std::string(kXmlHead) + "<w:settings" + rootAttributes() + ">";
  if (!s.showSpellingErrors) x += "<w:hideSpellingErrors/>";
  if (!s.showGrammaticalErrors) x += "<w:hideGrammaticalErrors/>";
  if (s.attachedTemplate != u"Normal.dot")
    x += "<w:attachedTemplate r:id=\"" + rels.add(kRelTemplate, u8(s.attachedTemplate), true) +
         "\"/>";
  if (s.mailMergeMainDocumentType != wd::wdNotAMergeDocument) {
    const char* t = nameOf(kMailMergeTypes, s.mailMergeMainDocumentType);
    x += std::string("<w:mailMerge><w:mainDocumentType w:val=\"") + (t ? t : "formLetters") +
         "\"/><w:dataType w:val=\"textFile\"/></w:mailMerge>";
  }
  x += "<w:defaultTabStop w:val=\"708\"/><w:compat/></w:settings>";
  return x;
}

// Writes the default formats, the styles the text has used, and those that kept content names. The
// set of used styles is filled while stories are written, so this must come after all of them.
std::string stylesXml(const std::set<std::u16string>& tableStyles,
                      const std::map<std::string, std::string>& keptStyles) {
  std::string x = std::string(kXmlHead) + "<w:styles" + rootAttributes() + ">";
  // These defaults have to equal those of CharFormat, because rPrXml leaves out whatever matches
  // them.
  const CharFormat d;
  std::string font = esc(d.name);
  x += "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"" + font + "\" w:hAnsi=\"" + font +
       "\" w:eastAsia=\"" + font + "\" w:cs=\"" + font + "\"/><w:sz w:val=\"" +
       num(std::llround(d.size * 2)) + "\"/><w:szCs w:val=\"" + num(std::llround(d.size * 2)) +
       "\"/><w:lang w:val=\"fr-FR\" w:eastAsia=\"fr-FR\" w:bidi=\"ar-SA\"/></w:rPr></w:rPrDefault>"
       "<w:pPrDefault><w:pPr><w:suppressAutoHyphens w:val=\"0\"/></w:pPr></w:pPrDefault>"
       "</w:docDefaults>";
  x += "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name "
       "w:val=\"Normal\"/><w:qFormat/></w:style>";
  x += "<w:style w:type=\"table\" w:default=\"1\" w:styleId=\"TableNormal\"><w:name w:val=\"Normal "
       "Table\"/><w:uiPriority w:val=\"99\"/><w:semiHidden/><w:unhideWhenUsed/><w:tblPr><w:tblInd "
       "w:w=\"0\" w:type=\"dxa\"/><w:tblCellMar><w:top w:w=\"0\" w:type=\"dxa\"/><w:left "
       "w:w=\"108\" "
       "w:type=\"dxa\"/><w:bottom w:w=\"0\" w:type=\"dxa\"/><w:right w:w=\"108\" "
       "w:type=\"dxa\"/></w:tblCellMar></w:tblPr></w:style>";
  // Ids already written. A style id may be defined only once, and different names can shorten to
  // the same id.
  std::set<std::string> written{"Normal", "TableNormal"};
  for (const auto& local : tableStyles) {
    const TableStyleInfo* info = findTableStyle(local);
    std::u16string name = info ? info->name : local;
    std::string id = styleIdOf(local);
    if (!written.insert(id).second) continue;
    bool table = !info || info->table;
    x += std::string("<w:style w:type=\"") + (table ? "table" : "paragraph") + "\" w:styleId=\"" +
         xmlEscape(id) + "\"><w:name w:val=\"" + esc(name) + "\"/>";
    x += table ? "<w:basedOn w:val=\"TableNormal\"/>" : "<w:basedOn w:val=\"Normal\"/>";
    // Gives such a table the four outer borders and the inner ones through its style, so the cells
    // need none of their own.
    if (info && info->gridBorders) {
      x += "<w:tblPr><w:tblBorders>";
      for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"})
        x += std::string("<w:") + side +
             " w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>";
      x += "</w:tblBorders></w:tblPr>";
    }
    x += "</w:style>";
  }
  // The styles kept content names, as the file had them, where this Word writes none of that id.
  for (const auto& [id, xml] : keptStyles)
    if (written.insert(id).second) x += xml;
  return x + "</w:styles>";
}

// The order of steps matters. Ids of kept relationships are reserved before others are handed out,
// headers get ids before the body refers to them, and kept parts get names before pictures look
// for free ones. The styles and the document's relationships are written last, as the stories add
// to them.
std::string Writer::package() {
  pkg_.addDefault("rels", std::string(kRelationshipsContentType));
  pkg_.addDefault("xml", "application/xml");
  pkg_.addDefault("json", "application/json");
  RelationshipsWriter root;
  root.add(kOfficeDocumentRelationship, "word/document.xml");
  // Kept content still in a story keeps its relationships' ids where it can.
  if (kept_)
    for (StoryId id : doc_.storyIds())
      for (const Unit& u : doc_.story(id).units())
        if (u.ch == kKeptContent)
          if (const KeptItem* item = kept_->item(u.object)) keptIn_[id].push_back(item);
  auto reserveKept = [&](StoryId id, RelationshipsWriter& rels) {
    if (auto it = keptIn_.find(id); it != keptIn_.end())
      for (const KeptItem* item : it->second) {
        // An id held back here is not given to a relationship of this Word's own, so kept XML can
        // usually go out unchanged.
        for (const KeptRelationship& r : item->relationships) rels.reserve(r.id);
        // These ids appear in kept XML but lead nowhere. Held back, they cannot come to point at
        // an unrelated part.
        for (const std::string& id : item->unresolvedIds) rels.reserve(id);
      }
  };
  // Must come before the first add on docRels_, which would otherwise take an id that kept content
  // needs.
  reserveKept(kMainStory, docRels_);
  docRels_.add(kRelStyles, "styles.xml");
  docRels_.add(kRelSettings, "settings.xml");
  // Headers and footers, each in its part named by its story.
  std::vector<std::pair<StoryId, std::string>> hfParts;
  std::vector<StoryId> frames;
  for (StoryId id : doc_.storyIds()) {
    StoryKind k = doc_.story(id).kind();
    if (k == StoryKind::Main) continue;
    if (k == StoryKind::TextFrame) {
      frames.push_back(id);
      continue;
    }
    bool header = k == StoryKind::PrimaryHeader || k == StoryKind::FirstPageHeader ||
                  k == StoryKind::EvenPagesHeader;
    // The story's id is part of the name, and storyFor reads it from there, so stories can keep
    // their ids through a save and a load.
    std::string name = (header ? "header" : "footer") + num(id) + ".xml";
    hfRelIds_[id] = docRels_.add(header ? kRelHeader : kRelFooter, name);
    hfParts.emplace_back(id, name);
  }
  // In lower case, as planKeptParts compares names that way.
  std::set<std::string> ours{"[content_types].xml", "word/document.xml", "word/styles.xml",
                             "word/settings.xml"};
  for (const auto& [id, name] : hfParts) ours.insert(lowerAscii("word/" + name));
  // Must run before any story is written: keptXml needs the new names for its targets, and
  // imageRelationship avoids them.
  planKeptParts(ours);
  const Story& main = doc_.mainStory();
  std::string body = std::string(kXmlHead) + "<w:document" + rootAttributes() + "><w:body>";
  section_ = 0;
  code.clear();
  blocks(body, main, 0, main.size(), false);
  bookmarksAt(body, kMainStory, main.size());
  // The last section has no break in the text, so its properties close the body. With three
  // sections the two breaks have used sections 0 and 1, and this writes section 2.
  body += sectPr(doc_.sections().empty() ? 0 : doc_.sections().size() - 1);
  body += "</w:body></w:document>";
  std::vector<std::tuple<std::string, std::string, std::string>> parts;
  for (const auto& [id, name] : hfParts) {
    StoryKind k = doc_.story(id).kind();
    bool header = k == StoryKind::PrimaryHeader || k == StoryKind::FirstPageHeader ||
                  k == StoryKind::EvenPagesHeader;
    RelationshipsWriter partRels;
    reserveKept(id, partRels);
    // Pictures and kept content met while the header or footer is written now add their
    // relationships to this part, where their ids are looked up.
    rels_ = &partRels;
    parts.emplace_back("word/" + name, storyPart(id, header ? "w:hdr" : "w:ftr"),
                       header ? kTypeHeader : kTypeFooter);
    if (!partRels.empty())
      parts.emplace_back(Package::relationshipsPartOf("word/" + name), partRels.xml(), "");
    rels_ = &docRels_;
  }
  // The stories of text frames, and the parts of the model the format has no elements for.
  for (StoryId id : frames) {
    std::string name = "k72058/textframe" + num(id) + ".xml";
    // Nothing in the text refers to this part; the Reader finds it by the kind of its
    // relationship.
    docRels_.add(kRelTextFrame, name);
    RelationshipsWriter partRels;
    rels_ = &partRels;
    parts.emplace_back("word/" + name, storyPart(id, "w:txbxContent"), kTypeTextFrame);
    if (!partRels.empty())
      parts.emplace_back(Package::relationshipsPartOf("word/" + name), partRels.xml(), "");
    rels_ = &docRels_;
  }
  // Bytes the document's pictures put in word/media are named by the model's parts, not copied.
  PartMedia media;
  // Lets a codec store the name of a media part instead of a second copy of the bytes. It has to
  // run after the stories, when media_ is complete; an empty answer means the package does not
  // hold those bytes.
  media.partOf = [&](std::string_view bytes) -> std::string {
    for (const auto& [name, b] : media_)
      if (b == bytes) return name;
    return {};
  };
  forEachPartCodec([&](const PartCodec& c) {
    nlohmann::json j = c.save(doc_, &media);
    if (j.is_null()) return;
    // The codec's name becomes the file name, and Reader::read finds the codec by that name again.
    std::string name = "k72058/" + c.name + ".json";
    docRels_.add(kRelModelPart, name);
    parts.emplace_back("word/" + name, j.dump(1, '\t') + "\n", "");
  });
  RelationshipsWriter settingsRels;
  std::string settings = settingsXml(doc_.settings(), settingsRels);

  // From here on things only go into the package. docRels_ had to wait until the last story and
  // model part had added to it.
  pkg_.add("_rels/.rels", root.xml());
  pkg_.add("word/document.xml", body, kTypeMain);
  pkg_.add("word/_rels/document.xml.rels", docRels_.xml());
  std::map<std::string, std::string> keptStyles;
  for (const auto& [story, items] : keptIn_)
    for (const KeptItem* item : items)
      for (const std::string& id : item->styleIds) keptStyles.emplace(id, kept_->styles().at(id));
  pkg_.add("word/styles.xml", stylesXml(styles_, keptStyles), kTypeStyles);
  pkg_.add("word/settings.xml", settings, kTypeSettings);
  if (!settingsRels.empty()) pkg_.add("word/_rels/settings.xml.rels", settingsRels.xml());
  for (auto& [name, bytes, type] : parts) pkg_.add(name, bytes, type);
  std::set<std::string> extensions;
  for (auto& [name, bytes] : media_) {
    std::string ext = name.substr(name.rfind('.') + 1);
    // The content type is declared once for an extension, however many pictures share it.
    if (extensions.insert(ext).second)
      pkg_.addDefault(ext, ext == "bin" ? "application/octet-stream" : "image/" + ext);
  }
  // Pictures are compressed already: stored as they are.
  for (auto& [name, bytes] : media_) pkg_.add(name, bytes, "", false);
  writeKeptParts();
  return pkg_.finish();
}

// ---------------------------------------------------------------- reading

// Gives every element and attribute of a known namespace the prefix this reader uses, whatever
// prefix the file declared, and marks the branch of each mc:AlternateContent this Word takes.
struct Namespaces {
  std::vector<std::pair<std::string, std::string>> scope;  // prefix -> URI, innermost last

  // Null means a namespace this reader has no use for.
  static const char* canonical(std::string_view uri) {
    static const std::pair<const char*, const char*> known[] = {
        {kW, "w"},     {kR, "r"},     {kMc, "mc"}, {kWp, "wp"}, {kA, "a"},
        {kPic, "pic"}, {kWps, "wps"}, {kV, "v"},   {kO, "o"},   {kK7, "k7"}};
    for (const auto& [u, p] : known)
      if (uri == u) return p;
    return nullptr;
  }
  std::string uriOf(std::string_view prefix) const {
    for (auto it = scope.rbegin(); it != scope.rend(); ++it)
      if (it->first == prefix) return it->second;
    return {};
  }
  // Looks up the declared namespace, not the prefix: if a file calls the main namespace x, "x:p"
  // becomes "w:p". Names of unknown namespaces get "?", which no lookup in this reader asks for,
  // so they cannot be mistaken for known ones. A name without a prefix takes the default
  // namespace.
  std::string rename(std::string_view name) const {
    size_t colon = name.find(':');
    std::string prefix = colon == std::string_view::npos ? "" : std::string(name.substr(0, colon));
    std::string_view local = colon == std::string_view::npos ? name : name.substr(colon + 1);
    const char* c = canonical(uriOf(prefix));
    return c ? std::string(c) + ":" + std::string(local) : "?:" + std::string(local);
  }
  // Whether this reader understands every namespace a choice needed.
  bool understood(std::string_view needed) const {
    // Requires holds prefixes separated by spaces. One that is undeclared or unknown makes the
    // answer no; an empty list is understood.
    size_t i = 0;
    while (i < needed.size()) {
      size_t j = needed.find(' ', i);
      if (j == std::string_view::npos) j = needed.size();
      std::string prefix(needed.substr(i, j - i));
      if (!prefix.empty()) {
        const char* c = canonical(uriOf(prefix));
        if (!c) return false;
      }
      i = j + 1;
    }
    return true;
  }
  void walk(pugi::xml_node n, int depth) {
    // The walk calls itself for each level, so the limit also keeps the depth of the calls
    // bounded.
    if (depth > 256) raiseBadPackage(u"Its XML is nested deeper than a document ever is.");
    size_t mark = scope.size();
    // An attribute given twice is no XML (the parser lets it through): which would count?
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
      for (pugi::xml_attribute b = a.next_attribute(); b; b = b.next_attribute())
        if (std::string_view(a.name()) == b.name())
          raiseBadPackage(u"Its XML gives an element the same attribute twice.");
    for (pugi::xml_attribute a : n.attributes()) {
      std::string_view an = a.name();
      if (an == "xmlns")
        scope.emplace_back("", a.value());
      else if (an.substr(0, 6) == "xmlns:")
        scope.emplace_back(std::string(an.substr(6)), a.value());
    }
    std::string name = n.name();
    // Asked by the canonical name, because the element's own name is changed only after its
    // children are done.
    bool alternate = name.find(':') != std::string::npos && rename(name) == "mc:AlternateContent";
    bool chosen = false;
    for (pugi::xml_node c : n.children()) {
      if (c.type() != pugi::node_element) continue;
      if (alternate && !chosen) {
        std::string cn = rename(c.name());
        // The first branch that fits wins, in the order of the file, as the flag stops later ones
        // from being marked.
        if ((cn == "mc:Choice" && understood(c.attribute("Requires").as_string())) ||
            cn == "mc:Fallback") {
          // The mark has no colon in its name, so the renaming below leaves it alone. Later steps
          // ask only whether it is there.
          c.append_attribute("k7-chosen") = "1";
          chosen = true;
        }
      }
      walk(c, depth + 1);
    }
    for (pugi::xml_attribute a : n.attributes()) {
      std::string_view an = a.name();
      // Only prefixed attributes are renamed: one without a prefix belongs to no namespace, even
      // where a default one is declared. The declarations themselves stay as they are.
      if (an.find(':') != std::string_view::npos && an.substr(0, 6) != "xmlns:")
        a.set_name(rename(an).c_str());
    }
    n.set_name(rename(name).c_str());
    // The declarations of this element end with it.
    scope.resize(mark);
  }
};

// After this the whole part can be read with the fixed prefixes "w:", "r:" and so on. Nodes taken
// from it are handles into d, so d must live as long as they are used.
void parsePart(pugi::xml_document& d, const Package& pkg, const std::string& name) {
  parseXml(d, pkg.part(name), name);
  Namespaces ns;
  ns.walk(d.document_element(), 0);
}

// A switch that is present without a value is on, one that is missing is off. So w:b alone is
// true, and w:b with the value 0 is false.
bool onOff(pugi::xml_node n) {
  if (!n) return false;
  std::string_view v = n.attribute("w:val").as_string("true");
  return !(v == "0" || v == "false" || v == "off");
}

// This Word's exact number comes first. An empty result means that no usable colour was given, and
// the caller decides whether to keep the inherited one or to use the automatic one.
std::optional<int32_t> colorOf(pugi::xml_node n, const char* attr, const char* k7attr) {
  if (pugi::xml_attribute k = n.attribute(k7attr)) return k.as_int();
  pugi::xml_attribute a = n.attribute(attr);
  if (!a) return std::nullopt;
  std::string_view v = a.value();
  if (v == "auto" || v.empty()) return wd::wdColorAutomatic;
  if (v.size() != 6) return std::nullopt;
  unsigned long rgb = std::strtoul(std::string(v).c_str(), nullptr, 16);
  // The format has red first, the model has it in the lowest byte: "FF0000" becomes 255.
  return static_cast<int32_t>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

struct Theme {
  std::u16string majorFont, minorFont;
};

// ---------------------------------------------------------------- what is kept, read

constexpr std::string_view kPictureUri = "http://schemas.openxmlformats.org/drawingml/2006/picture";
constexpr std::string_view kShapeUri =
    "http://schemas.microsoft.com/office/word/2010/wordprocessingShape";

// A drawing this Word does not represent: an inline one that is not a picture (a chart, a
// diagram; this Word's own inline objects have no graphic), an anchored one that is neither a
// picture nor a shape (a group, a canvas, a chart), one that is neither inline nor anchored.
bool unrepresentedDrawing(pugi::xml_node drawing) {
  pugi::xml_node in = drawing.child("wp:inline"), an = drawing.child("wp:anchor");
  pugi::xml_node frame = in ? in : an;
  if (!frame) return true;  // nothing this Word knows: kept rather than dropped
  std::string_view uri =
      frame.child("a:graphic").child("a:graphicData").attribute("uri").as_string();
  // An inline drawing that names no kind of graphic counts as represented, since this Word writes
  // inline objects without a picture that way. An anchored one without a kind matches neither uri
  // and is kept.
  return in ? !uri.empty() && uri != kPictureUri : uri != kPictureUri && uri != kShapeUri;
}

// Whether a run's content holds what this Word keeps without representing it.
bool holdsUnrepresented(pugi::xml_node runContent) {
  // Looks only at the direct children, where the content of a run stands.
  for (pugi::xml_node c : runContent.children()) {
    std::string_view n = c.name();
    if (n == "w:pict" || n == "w:object" || (n == "w:drawing" && unrepresentedDrawing(c)))
      return true;
  }
  return false;
}

// Whether VML content floats (an absolute position): Word shows no character for it.
bool floatsInVml(pugi::xml_node n) {
  for (pugi::xpath_node s : n.select_nodes(".//*[@style]")) {
    std::string style = s.node().attribute("style").as_string();
    // The spaces are taken out first, so "position: absolute" is found as well.
    std::erase(style, ' ');
    if (style.find("position:absolute") != std::string::npos) return true;
  }
  return false;
}

// What Range.Text shows of kept content: the text of a table's cells with their marks, of a
// paragraph its characters (fields by their results, text boxes left out, of an alternate
// content the branch taken).
void keptTextOf(pugi::xml_node c, std::u16string& out);
std::u16string keptText(pugi::xml_node n) {
  std::u16string out;
  keptTextOf(n, out);
  return out;
}

// Appends the text of one element. Elements that are not named here are only entered, so text in
// an unfamiliar container still counts, while field codes, deleted text, text boxes and properties
// are left out.
void keptTextOf(pugi::xml_node c, std::u16string& out) {
  if (c.type() != pugi::node_element) return;
  auto children = [&] {
    for (pugi::xml_node k : c.children()) keptTextOf(k, out);
  };
  std::string_view name = c.name();
  if (name == "w:t") {
    out += text::utf16(c.text().get());
  } else if (name == "w:tab") {
    out += u'\t';
  } else if (name == "w:br" || name == "w:cr") {
    // Character 12 for a page break, 11 for any other break.
    out +=
        std::string_view(c.attribute("w:type").as_string()) == "page" ? char16_t{12} : char16_t{11};
  } else if (name == "w:p") {
    children();
    out += u'\r';
  } else if (name == "w:tc") {
    children();
    // The last paragraph's mark is the cell's end, which reads as 13, 7.
    if (out.empty() || out.back() != u'\r') out += u'\r';
    out += u'\a';
  } else if (name == "w:tr") {
    children();
    // The end of a row reads like one more cell end. A row with the cells a and b becomes a, 13,
    // 7, b, 13, 7, 13, 7.
    out += u"\r\a";
  } else if (name == "mc:AlternateContent") {
    for (pugi::xml_node branch : c.children())
      if (branch.attribute("k7-chosen")) keptTextOf(branch, out);
  } else if (name != "w:txbxContent" && name != "w:instrText" && name != "w:delText" &&
             name != "w:tblPr" && name != "w:trPr" && name != "w:tcPr" && name != "w:pPr" &&
             name != "w:rPr") {
    children();
  }
}

struct StyleDef {
  // The nodes are handles into the styles part, which keep_ holds for as long as the reader lives.
  pugi::xml_node node;
  std::string type, basedOn;
  std::u16string name;
  pugi::xml_node rPr, pPr;
};

// Reads one package once: read() gives the document away at its end. The fields about the story
// being read are shared by all the reading functions, so stories are read one after another, never
// one inside another.
class Reader {
 public:
  explicit Reader(const Package& pkg) : pkg_(pkg) {}
  std::unique_ptr<Document> read();

 private:
  void loadStyles(const std::string& part);
  void loadTheme(const std::string& part);
  void loadSettings(const std::string& part);
  CharFormat applyRPr(CharFormat f, pugi::xml_node rPr) const;
  ParaFormat applyPPr(ParaFormat f, pugi::xml_node pPr) const;
  CharFormat styleChar(const std::string& id, CharFormat base, int depth = 0) const;
  ParaFormat stylePara(const std::string& id, ParaFormat base, int depth = 0) const;

  // A story's content.
  void readStory(StoryId id, StoryKind kind, pugi::xml_node container);
  void blocks(pugi::xml_node container, TableId tableId, bool cell);
  void paragraph(pugi::xml_node p, TableId table, char16_t markChar);
  void inlines(pugi::xml_node parent, const CharFormat& paraChar, const std::string& pStyle);
  void runContent(pugi::xml_node r, uint32_t font);
  void table(pugi::xml_node tbl);
  void bookmarkNode(pugi::xml_node n);
  // The paragraph format is a placeholder that readStory replaces once the paragraph's mark is
  // known. The table is the one being read, or 0 outside tables.
  void push(char16_t ch, uint32_t font) { units_.push_back(Unit{ch, font, 0, table_, 0}); }
  // Content this Word cannot represent, kept as the file has it at a position of its own, with
  // the relationships it names and the parts they lead to.
  void keep(pugi::xml_node n, bool block, uint32_t font, std::u16string text);
  void keepPackageParts(const std::string& first);
  std::string pristineXml(pugi::xml_node renamed, const std::string& part);
  std::string pristineXml(pugi::xml_node renamed) { return pristineXml(renamed, part_); }
  void keepStyles(pugi::xml_node n, KeptItem& item);
  std::string stylesPart_;
  KeptContent& kept() { return doc_->part<KeptContent>(); }
  pugi::xml_node chosen(pugi::xml_node alternate) const {
    for (pugi::xml_node c : alternate.children())
      if (c.attribute("k7-chosen")) return c;
    return {};
  }

  const Package& pkg_;
  std::unique_ptr<Document> doc_;
  std::map<std::string, StyleDef> styles_;
  std::string defaultParaStyle_;
  CharFormat defaultChar_;
  ParaFormat defaultPara_;
  Theme theme_;
  // Owns the parsed parts. Styles, section properties and waiting shapes are only handles to nodes
  // in them, so nothing is dropped before reading is over.
  std::vector<pugi::xml_document> keep_;
  std::string mainPart_;
  // The parts as the file has them, for what is kept (read once, when first needed).
  std::map<std::string, std::unique_ptr<pugi::xml_document>> pristine_;
  std::map<std::string, std::vector<Relationship>> relationships_;  // of a part, read once
  pugi::xml_node run_;  // the run whose content is being read
  // The story being read.
  StoryId story_ = kMainStory;
  StoryKind storyKind_ = StoryKind::Main;
  // The story so far. A position in the story is an index in this list, so its size is the
  // position of the next character.
  std::vector<Unit> units_;
  std::vector<Table> tables_;
  TableId table_ = 0;
  TableId nextTable_ = 1;
  int tableDepth_ = 0;
  // Bookmarks whose end has not come yet, by the id in the file, with their name and start.
  std::map<std::string, std::pair<std::u16string, Pos>> openBookmarks_;
  struct PendingBookmark {
    std::u16string name;
    StoryId story;
    Pos start, end;
  };
  std::vector<PendingBookmark> bookmarks_;
  // Shapes of the file's DrawingML, read when the package has no drawing of this Word's own.
  bool drawingFromFile_ = false;
  std::string part_;  // the part being read, whose relationships its pictures name
  // The start of the paragraph being read, which becomes the anchor of the floating shapes found
  // in it.
  Pos paraStart_ = 0;
  struct PendingShape {
    StoryId story;
    Pos anchor;
    pugi::xml_node node;  // wp:anchor
    std::string part;
    long long z;
  };
  std::vector<PendingShape> pendingShapes_;
  ObjectId nextObject_ = 1;
  std::optional<Picture> pictureOf(pugi::xml_node graphic, const std::string& part) const;
  void buildDrawing();
  // Section breaks of the main text: the sectPr of each, in order.
  std::vector<pugi::xml_node> sectPrs_;
};

// Lays the given properties over a format inherited from elsewhere. What the element does not
// mention stays as it was, which is how styles and runs build on each other.
CharFormat Reader::applyRPr(CharFormat f, pugi::xml_node rPr) const {
  if (!rPr) return f;
  if (pugi::xml_node fonts = rPr.child("w:rFonts")) {
    // A theme font wins over a font given by name, as Word has it. A name such as majorHAnsi
    // selects the major font and any other the minor one; when the theme has none, the inherited
    // font stays.
    std::string_view theme = fonts.attribute("w:asciiTheme").as_string();
    if (!theme.empty()) {
      const std::u16string& t = theme.substr(0, 5) == "major" ? theme_.majorFont : theme_.minorFont;
      if (!t.empty()) f.name = t;
    } else if (pugi::xml_attribute a = fonts.attribute("w:ascii")) {
      f.name = text::utf16(a.value());
    } else if (pugi::xml_attribute h = fonts.attribute("w:hAnsi")) {
      f.name = text::utf16(h.value());
    }
  }
  // The element can also switch a style's bold off, so its value is read and not just its
  // presence.
  if (pugi::xml_node b = rPr.child("w:b")) f.bold = onOff(b);
  if (pugi::xml_node i = rPr.child("w:i")) f.italic = onOff(i);
  if (pugi::xml_node c = rPr.child("w:color"))
    if (auto v = colorOf(c, "w:val", "k7:val")) f.color = *v;
  if (pugi::xml_node sz = rPr.child("w:sz")) {
    // Half points; this Word's exact size beside them when it is between two. A size beyond
    // what Word takes is not read (the style's or the default stays).
    auto inRange = [](float pt) { return pt >= kMinFontSize && pt <= kMaxFontSize; };
    // A missing exact size reads as 0, so falling through to the half points relies on the
    // smallest font size being above 0. A w:val of 21 gives 10.5 points.
    if (float pt = sz.attribute("k7:pt").as_float(); inRange(pt))
      f.size = pt;
    else if (float half = static_cast<float>(sz.attribute("w:val").as_int()) / 2.0f; inRange(half))
      f.size = half;
  }
  if (pugi::xml_node u = rPr.child("w:u")) {
    if (pugi::xml_attribute k = u.attribute("k7:val"))
      f.underline = k.as_int();
    else
      f.underline = valueOf(kUnderlines, u.attribute("w:val").as_string("single"))
                        .value_or(wd::wdUnderlineSingle);
  }
  return f;
}

ParaFormat Reader::applyPPr(ParaFormat f, pugi::xml_node pPr) const {
  if (!pPr) return f;
  // The file says "suppress", the model says "hyphenate", hence the negation.
  if (pugi::xml_node h = pPr.child("w:suppressAutoHyphens")) f.hyphenation = !onOff(h);
  if (pugi::xml_node jc = pPr.child("w:jc")) {
    if (pugi::xml_attribute k = jc.attribute("k7:val"))
      f.alignment = k.as_int();
    else if (auto a = valueOf(kAlignments, jc.attribute("w:val").as_string()))
      f.alignment = *a;
  }
  return f;
}

// Applies the oldest ancestor first and the style itself last, so the nearest definition wins. For
// a style based on another, the other's properties go in and are then overlaid.
CharFormat Reader::styleChar(const std::string& id, CharFormat base, int depth) const {
  auto it = styles_.find(id);
  // An unknown style changes nothing. The depth limit ends a chain of styles that are based on
  // each other in a circle.
  if (it == styles_.end() || depth > 32) return base;
  if (!it->second.basedOn.empty()) base = styleChar(it->second.basedOn, base, depth + 1);
  return applyRPr(base, it->second.rPr);
}

// The same walk as styleChar, for paragraph properties.
ParaFormat Reader::stylePara(const std::string& id, ParaFormat base, int depth) const {
  auto it = styles_.find(id);
  if (it == styles_.end() || depth > 32) return base;
  if (!it->second.basedOn.empty()) base = stylePara(it->second.basedOn, base, depth + 1);
  return applyPPr(base, it->second.pPr);
}

void Reader::loadTheme(const std::string& part) {
  // The fonts read here are used by applyRPr, so the theme has to be loaded before the styles.
  pugi::xml_document& d = keep_.emplace_back();
  parsePart(d, pkg_, part);
  pugi::xml_node fonts = d.document_element().child("a:themeElements").child("a:fontScheme");
  theme_.majorFont =
      text::utf16(fonts.child("a:majorFont").child("a:latin").attribute("typeface").as_string());
  theme_.minorFont =
      text::utf16(fonts.child("a:minorFont").child("a:latin").attribute("typeface").as_string());
}

void Reader::loadStyles(const std::string& part) {
  pugi::xml_document& d = keep_.emplace_back();
  parsePart(d, pkg_, part);
  pugi::xml_node root = d.document_element();
  pugi::xml_node defaults = root.child("w:docDefaults");
  // The file's defaults are laid over the model's own, so a property that the file leaves out has
  // the model's value.
  defaultChar_ = applyRPr(CharFormat{}, defaults.child("w:rPrDefault").child("w:rPr"));
  defaultPara_ = applyPPr(ParaFormat{}, defaults.child("w:pPrDefault").child("w:pPr"));
  for (pugi::xml_node s : root.children("w:style")) {
    StyleDef def;
    def.node = s;
    def.type = s.attribute("w:type").as_string("paragraph");
    def.basedOn = s.child("w:basedOn").attribute("w:val").as_string();
    def.name = text::utf16(s.child("w:name").attribute("w:val").as_string());
    def.rPr = s.child("w:rPr");
    def.pPr = s.child("w:pPr");
    std::string id = s.attribute("w:styleId").as_string();
    std::string_view isDefault = s.attribute("w:default").as_string();
    // If no style claims to be the default, the id stays empty, no style is found under it, and
    // paragraphs fall back to the document defaults.
    if (def.type == "paragraph" && (isDefault == "1" || isDefault == "true" || isDefault == "on"))
      defaultParaStyle_ = id;
    // When an id is defined twice, the later definition replaces the earlier one.
    styles_[id] = def;
  }
}

void Reader::loadSettings(const std::string& part) {
  pugi::xml_document& d = keep_.emplace_back();
  parsePart(d, pkg_, part);
  pugi::xml_node root = d.document_element();
  DocumentSettings& s = doc_->settings();
  // The file states what is hidden, so a missing element means that the errors are shown.
  s.showSpellingErrors = !onOff(root.child("w:hideSpellingErrors"));
  s.showGrammaticalErrors = !onOff(root.child("w:hideGrammaticalErrors"));
  if (pugi::xml_node t = root.child("w:attachedTemplate")) {
    std::string id = t.attribute("r:id").as_string();
    // The element holds only a relationship id; the template's name is the target of that
    // relationship.
    for (const Relationship& r : pkg_.relationships(part))
      if (r.id == id) s.attachedTemplate = text::utf16(r.target);
  }
  if (pugi::xml_node m = root.child("w:mailMerge"))
    s.mailMergeMainDocumentType =
        valueOf(kMailMergeTypes, m.child("w:mainDocumentType").attribute("w:val").as_string())
            .value_or(wd::wdFormLetters);
}

// Pairs starts and ends by their id. The finished bookmark is put aside rather than added, as the
// model takes bookmarks only after finishLoad.
void Reader::bookmarkNode(pugi::xml_node n) {
  std::string_view name = n.name();
  std::string id = n.attribute("w:id").as_string();
  if (name == "w:bookmarkStart") {
    openBookmarks_[id] = {text::utf16(n.attribute("w:name").as_string()),
                          static_cast<Pos>(units_.size())};
  } else if (name == "w:bookmarkEnd") {
    auto it = openBookmarks_.find(id);
    // An end without a start is ignored. A start without an end stays open and is dropped when the
    // next story begins.
    if (it == openBookmarks_.end()) return;
    bookmarks_.push_back(
        {it->second.first, story_, it->second.second, static_cast<Pos>(units_.size())});
    openBookmarks_.erase(it);
  }
}

// The prefixes an element and what it holds use without declaring them themselves: in names,
// and in the markup compatibility attributes that name namespaces by prefix.
void freePrefixes(pugi::xml_node n, std::set<std::string> declared, std::set<std::string>& out) {
  auto prefixOf = [](std::string_view name) {
    size_t colon = name.find(':');
    return std::string(colon == std::string_view::npos ? "" : name.substr(0, colon));
  };
  if (n.type() != pugi::node_element) return;
  // Declarations are gathered before any prefix is judged, because an attribute may use a prefix
  // that is declared further along in the same element. The set is passed by value, so what one
  // child declares does not reach its siblings.
  for (pugi::xml_attribute a : n.attributes()) {
    std::string_view name = a.name();
    if (name == "xmlns") declared.insert("");
    if (name.substr(0, 6) == "xmlns:") declared.insert(std::string(name.substr(6)));
  }
  auto use = [&](const std::string& prefix) {
    // The prefix xml is built into the language and needs no declaration.
    if (!declared.count(prefix) && prefix != "xml") out.insert(prefix);
  };
  use(prefixOf(n.name()));
  for (pugi::xml_attribute a : n.attributes()) {
    std::string_view name = a.name();
    if (name == "xmlns" || name.substr(0, 6) == "xmlns:") continue;
    size_t colon = name.find(':');
    if (colon != std::string_view::npos) use(prefixOf(name));
    std::string_view local = colon == std::string_view::npos ? name : name.substr(colon + 1);
    // These attributes name prefixes in their values, where a plain look at names would miss them.
    // Some list bare prefixes and others prefixed names, so a word with a colon is cut at the
    // colon.
    if (local == "Ignorable" || local == "Requires" || local == "ProcessContent" ||
        local == "PreserveElements" || local == "PreserveAttributes" || local == "MustUnderstand") {
      std::istringstream words(a.value());
      for (std::string w; words >> w;) use(w.find(':') == std::string::npos ? w : prefixOf(w));
    }
  }
  for (pugi::xml_node c : n.children()) freePrefixes(c, declared, out);
}

// The element as the file has it (the reader renamed its prefixes), declaring the namespaces it
// uses that were declared above it, so that it reads the same anywhere.
std::string Reader::pristineXml(pugi::xml_node renamed, const std::string& part) {
  // Finds the same element in an unchanged copy of the part by its place: for each level the
  // number of siblings before it. The indices 0, 0, 4 read from the top lead to the fifth child of
  // the first child of the root. This works only while the reader changes names and attributes and
  // never adds or removes nodes.
  std::vector<size_t> path;
  for (pugi::xml_node n = renamed; n.parent(); n = n.parent()) {
    size_t index = 0;
    for (pugi::xml_node s = n.previous_sibling(); s; s = s.previous_sibling()) ++index;
    path.push_back(index);
  }
  auto& doc = pristine_[part];
  // A part is parsed a second time only when something in it is to be kept, and then once for all
  // its items.
  if (!doc) {
    doc = std::make_unique<pugi::xml_document>();
    parseXml(*doc, pkg_.part(part), part);
  }
  pugi::xml_node n = *doc;
  for (auto it = path.rbegin(); it != path.rend() && n; ++it) {
    n = n.first_child();
    for (size_t i = 0; i < *it && n; ++i) n = n.next_sibling();
  }
  if (!n) raiseBadPackage(u"Its content cannot be read.");
  // A control character the parser let through is no XML character: written, it would be a
  // reference to a character XML does not allow.
  auto allowed = [](std::string_view v) {
    return std::none_of(v.begin(), v.end(), [](char c) {
      return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r';
    });
  };
  // Checks the element and all below it, with a stack of its own instead of calls.
  std::vector<pugi::xml_node> stack{n};
  while (!stack.empty()) {
    pugi::xml_node e = stack.back();
    stack.pop_back();
    bool ok = allowed(e.name()) && allowed(e.value());
    for (pugi::xml_attribute a : e.attributes()) ok = ok && allowed(a.name()) && allowed(a.value());
    if (!ok) raiseBadPackage(u"Its XML holds a control character, which XML does not allow.");
    for (pugi::xml_node c : e.children()) stack.push_back(c);
  }
  pugi::xml_document out;
  pugi::xml_node copy = out.append_copy(n);
  std::set<std::string> used;
  // What the copy uses but does not declare itself. The loop below goes up through the ancestors
  // until nothing is missing.
  freePrefixes(n, {}, used);
  for (pugi::xml_node up = n.parent(); up && !used.empty(); up = up.parent())
    for (pugi::xml_attribute a : up.attributes()) {
      std::string_view name = a.name();
      if (name != "xmlns" && name.substr(0, 6) != "xmlns:") continue;
      std::string prefix(name == "xmlns" ? "" : name.substr(6));
      // erase answers 0 for a prefix that is not needed or has already been found, so the nearest
      // declaration counts and an outer one of the same prefix is passed over.
      if (!used.erase(prefix)) continue;
      if (!allowed(a.value()))
        raiseBadPackage(u"Its XML holds a control character, which XML does not allow.");
      copy.append_attribute(a.name()) = a.value();
    }
  // What it names by a prefix nothing declares would mean another thing wherever it is written.
  used.erase("");
  if (!used.empty())
    raiseBadPackage(u"It uses a prefix its XML does not declare (" + text::utf16(*used.begin()) +
                    u").");
  std::ostringstream os;
  out.save(os, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return os.str();
}

// Keeps a part and everything its relationships lead to, using a list of work still to do.
void Reader::keepPackageParts(const std::string& first) {
  std::vector<std::string> todo{first};
  while (!todo.empty()) {
    std::string name = todo.back();
    todo.pop_back();
    // Parts already kept are skipped, which also ends circles. The main part is left out because
    // the Writer produces its own.
    if (name == mainPart_ || !pkg_.has(name) || kept().hasPackagePart(name)) continue;
    KeptPackagePart p{name, pkg_.contentType(name), pkg_.part(name), {}};
    for (const Relationship& r : pkg_.relationships(name)) {
      p.relationships.push_back({r.id, r.type, r.target, r.external});
      if (!r.external) todo.push_back(r.target);
    }
    kept().addPackagePart(std::move(p));
  }
}

// The styles kept content names, and those they are based on or linked to.
void Reader::keepStyles(pugi::xml_node n, KeptItem& item) {
  std::vector<std::string> todo;
  for (const char* kind : {".//w:pStyle", ".//w:rStyle", ".//w:tblStyle"})
    for (pugi::xpath_node s : n.select_nodes(kind))
      todo.push_back(s.node().attribute("w:val").as_string());
  std::set<std::string> seen;
  while (!todo.empty()) {
    std::string id = todo.back();
    todo.pop_back();
    auto it = styles_.find(id);
    // Ids without a definition are skipped, and ids already seen are not followed again, so styles
    // that name each other do not loop.
    if (it == styles_.end() || !seen.insert(id).second) continue;
    item.styleIds.push_back(id);
    if (!kept().hasStyle(id)) kept().addStyle(id, pristineXml(it->second.node, stylesPart_));
    pugi::xml_node def = it->second.node;
    // A definition that names another style needs that one too, so its links are followed in the
    // same way.
    for (const char* link : {"w:basedOn", "w:link", "w:next"})
      if (pugi::xml_node l = def.child(link)) todo.push_back(l.attribute("w:val").as_string());
  }
}

void Reader::keep(pugi::xml_node n, bool block, uint32_t font, std::u16string text) {
  // A text frame's story is written twice (in its shape and in a part of its own): what it
  // would keep could not name its parts from both.
  if (storyKind_ == StoryKind::TextFrame)
    raiseBadPackage(
        u"It holds, in a text box, content this version of Word cannot represent, which it "
        u"cannot keep there.");
  // Gathers everything that the element needs to be written again elsewhere: its XML, the
  // properties of its run, the styles, the relationships and the parts behind them. Then one
  // character is put into the story to hold its place.
  KeptItem item;
  item.block = block;
  item.xml = pristineXml(n);
  // Only content found inside a run has run properties to save. For a block, or for content
  // between runs, they stay empty.
  if (!block && run_)
    if (pugi::xml_node rPr = run_.child("w:rPr")) item.runProperties = pristineXml(rPr);
  item.text = std::move(text);
  keepStyles(n, item);
  // The relationships the element names (r:id, r:embed, r:link, r:dm ..., VML's o:relid).
  std::set<std::string> ids;
  std::vector<pugi::xml_node> stack{n};
  while (!stack.empty()) {
    pugi::xml_node e = stack.back();
    stack.pop_back();
    for (pugi::xml_attribute a : e.attributes()) {
      std::string_view name = a.name();
      // The prefixes have been made uniform by now, so one test covers whatever prefix the file
      // used for relationships.
      if (name.substr(0, 2) == "r:" || name == "o:relid") ids.insert(a.value());
    }
    for (pugi::xml_node c : e.children())
      if (c.type() == pugi::node_element) stack.push_back(c);
  }
  if (!ids.empty()) {
    auto cached = relationships_.find(part_);
    if (cached == relationships_.end())
      cached = relationships_.emplace(part_, pkg_.relationships(part_)).first;
    for (const Relationship& r : cached->second) {
      // Ids are taken out of the set as their relationships are found, and put back when the
      // relationship is not to be kept. What is left in the end are the ids that lead nowhere,
      // which the Writer holds back from other uses.
      if (!ids.erase(r.id)) continue;
      // A relationship of a kind this Word reads from the part's relationships by its kind
      // would be read as that next time (a header, a text frame of this Word's...): not kept.
      if (r.type == kRelStyles || r.type == kRelSettings || r.type == kRelTheme ||
          r.type == kRelHeader || r.type == kRelFooter || r.type == kRelTextFrame ||
          r.type == kRelModelPart || r.type == kOfficeDocumentRelationship) {
        ids.insert(r.id);
        continue;
      }
      if (!r.external) keepPackageParts(r.target);
      // A part that is missing (or the main part) is named by nothing once written: the id
      // stays the element's, given to no relationship.
      if (!r.external && !kept().hasPackagePart(r.target)) {
        ids.insert(r.id);
        continue;
      }
      item.relationships.push_back({r.id, r.type, r.target, r.external});
    }
    item.unresolvedIds.assign(ids.begin(), ids.end());
  }
  push(kKeptContent, font);
  // The character is pushed first and then tied to its item by the id that add returns.
  units_.back().object = kept().add(std::move(item));
}

// The characters the model's stories hold as structure (marks, fields, objects, breaks): none
// comes from a text or a symbol of the file.
bool holdsStructure(char16_t c) {
  return c == kInlineObject || c == kCellMark || c == kParagraphMark || c == kSectionBreak ||
         c == kFieldBegin || c == kFieldSeparator || c == kFieldEnd || isPrivateMark(c);
}

// Reads the children of a run, or of the branch taken inside one, into units of one font. Elements
// that are not named here add nothing.
void Reader::runContent(pugi::xml_node r, uint32_t font) {
  for (pugi::xml_node c : r.children()) {
    std::string_view n = c.name();
    if (n == "w:t" || n == "w:instrText") {
      std::u16string t = text::utf16(c.text().get());
      for (char16_t ch : t) {
        // A line end in a text is a space. The other control characters are no XML text (the
        // structure of the model's story uses some of them), and the marks the model keeps in
        // the private use area are its own: a file holding one as text is refused rather than
        // read as structure.
        if (ch == u'\n' || ch == u'\r') ch = u' ';
        // The tab is the only control character let through as text; line ends have already become
        // spaces.
        if ((ch < 0x20 && ch != u'\t') || isPrivateMark(ch)) {
          char code[8];
          std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(ch));
          raiseBadPackage(u"Its text holds a character that is not text (U+" + text::utf16(code) +
                          u").");
        }
        push(ch, font);
      }
    } else if (n == "w:tab" || n == "w:ptab") {
      push(u'\t', font);
    } else if (n == "w:br") {
      std::string_view type = c.attribute("w:type").as_string();
      if (type == "page") {
        push(kPageBreak, font);
      } else {
        push(type == "column" ? char16_t{14} : char16_t{11}, font);
      }
    } else if (n == "w:cr") {
      push(11, font);
    } else if (n == "w:noBreakHyphen") {
      push(30, font);
    } else if (n == "w:softHyphen") {
      push(31, font);
    } else if (n == "w:sym") {
      unsigned long v = std::strtoul(c.attribute("w:char").as_string("0"), nullptr, 16);
      // Symbol fonts have their characters in a block of the private use area: F0B7 becomes B7,
      // the character's place in its font.
      if (v >= 0xF000 && v <= 0xF0FF) v -= 0xF000;
      // A symbol is a character of its font (this Word keeps there the control characters XML
      // cannot hold), never one the model holds as structure.
      if (v > 0 && v < 0xFFFF && !holdsStructure(static_cast<char16_t>(v)))
        push(static_cast<char16_t>(v), font);
    } else if (n == "w:fldChar") {
      std::string_view type = c.attribute("w:fldCharType").as_string();
      // A type that is neither begin nor separate counts as the end of a field.
      push(type == "begin" ? kFieldBegin : type == "separate" ? kFieldSeparator : kFieldEnd, font);
    } else if (n == "w:drawing" && unrepresentedDrawing(c)) {
      // A chart, a diagram, a group: kept as it is; an inline one shows as an object does.
      keep(c, false, font, c.child("wp:inline") ? u"\x01" : u"");
    } else if (n == "w:drawing") {
      if (pugi::xml_node in = c.child("wp:inline")) {
        push(kInlineObject, font);
        if (!drawingFromFile_) {
          // This Word's own drawing part is loaded later and holds the object under this id, so
          // only the reference is kept and the size and picture here are ignored.
          units_.back().object = in.child("wp:docPr").attribute("id").as_int();
          continue;
        }
        InlineObject o;
        o.id = nextObject_++;
        // 12700 EMU make a point, so an extent of 914400 is 72 points.
        o.width = static_cast<float>(in.child("wp:extent").attribute("cx").as_llong() / 12700.0);
        o.height = static_cast<float>(in.child("wp:extent").attribute("cy").as_llong() / 12700.0);
        o.picture = pictureOf(in.child("a:graphic"), part_);
        // Only a picture that has a link but no bytes counts as a linked one; with both it keeps
        // the type of an embedded picture.
        if (o.picture && o.picture->linked && o.picture->bytes.empty())
          o.type = wd::wdInlineShapeLinkedPicture;
        units_.back().object = o.id;
        doc_->part<Drawing>().raw().objects->emplace(o.id, o);
      } else if (pugi::xml_node an = c.child("wp:anchor"); an && drawingFromFile_) {
        // A shape may hold a text box, which is a story of its own, and reading that now would
        // clear the units of the story in progress. It waits for buildDrawing, with the part noted
        // because its relationship ids are looked up there.
        pendingShapes_.push_back(
            {story_, paraStart_, an, part_, an.attribute("relativeHeight").as_llong()});
      }
    } else if (n == "w:pict" || n == "w:object") {
      // Shapes and objects of VML (Word 2003's own shapes, OLE objects) are kept as they are;
      // an inline one shows as an object does, a floating one as nothing.
      keep(c, false, font, floatsInVml(c) ? u"" : u"\x01");
    } else if (n == "mc:AlternateContent") {
      // Content whose branch taken this Word does not represent, or that offers no branch it
      // understands, is kept whole, every branch with it.
      pugi::xml_node ch = chosen(c);
      if (ch && !holdsUnrepresented(ch)) {
        // A branch that can be represented is read as if it stood in the run directly.
        runContent(ch, font);
      } else {
        // Collects what the branch would show if it were read: one object character for each
        // inline object, nothing for a floating one, and the text of the rest.
        std::u16string shown;
        if (ch)
          for (pugi::xml_node k : ch.children()) {
            std::string_view kn = k.name();
            if (kn == "w:drawing")
              shown += k.child("wp:inline") ? u"\x01" : u"";
            else if (kn == "w:pict" || kn == "w:object")
              shown += floatsInVml(k) ? u"" : u"\x01";
            else
              keptTextOf(k, shown);
          }
        keep(c, false, font, shown);
      }
    }
  }
}

// Reads what stands between a paragraph's tags. A run's format is built from the paragraph's
// format, then the character style, then the run's own properties, each over the one before.
void Reader::inlines(pugi::xml_node parent, const CharFormat& paraChar, const std::string& pStyle) {
  for (pugi::xml_node c : parent.children()) {
    std::string_view n = c.name();
    if (n == "w:r") {
      pugi::xml_node rPr = c.child("w:rPr");
      CharFormat f = paraChar;
      if (pugi::xml_node rs = rPr.child("w:rStyle"))
        f = styleChar(rs.attribute("w:val").as_string(), f);
      f = applyRPr(f, rPr);
      // Set only while the run's content is read, so that keep() can save the properties of the
      // run it is in.
      run_ = c;
      runContent(c, doc_->internCharFormat(f));
      run_ = {};
    } else if (n == "w:hyperlink" || n == "w:smartTag" || n == "w:customXml" || n == "w:ins" ||
               n == "w:moveTo" || n == "w:dir" || n == "w:bdo") {
      // These containers are opened as if they were not there, so inserted text counts as text.
      // Deleted text has a container that is not named here and is left out.
      inlines(c, paraChar, pStyle);
    } else if (n == "w:sdt") {
      inlines(c.child("w:sdtContent"), paraChar, pStyle);
    } else if (n == "w:fldSimple") {
      uint32_t font = doc_->internCharFormat(paraChar);
      // The short form of a field is spelled out as the long one. A PAGE field showing 3 becomes
      // begin, its code, separator, "3", end, so the model knows one form only.
      push(kFieldBegin, font);
      for (char16_t ch : text::utf16(c.attribute("w:instr").as_string())) push(ch, font);
      push(kFieldSeparator, font);
      inlines(c, paraChar, pStyle);
      push(kFieldEnd, font);
    } else if (n == "w:bookmarkStart" || n == "w:bookmarkEnd") {
      bookmarkNode(c);
    } else if (n == "mc:AlternateContent") {
      if (pugi::xml_node ch = chosen(c)) {
        inlines(ch, paraChar, pStyle);
      } else {
        // No branch this Word understands: kept whole, in the paragraph, outside any run.
        run_ = {};
        keep(c, false, doc_->internCharFormat(paraChar), u"");
        // Tells the Writer that this item stood between runs, so it is not wrapped in one.
        kept().itemForLoad(units_.back().object)->inParagraph = true;
      }
    }
  }
}

// Reads one paragraph of the file and ends it with the mark the caller chose: an ordinary one, or
// the end of a cell.
void Reader::paragraph(pugi::xml_node p, TableId table, char16_t markChar) {
  pugi::xml_node pPr = p.child("w:pPr");
  // A paragraph that names no style has the default paragraph style.
  std::string style = pPr.child("w:pStyle").attribute("w:val").as_string(defaultParaStyle_.c_str());
  CharFormat base = styleChar(style, defaultChar_);
  // The style's properties come first and the paragraph's own are laid over them.
  ParaFormat pf = applyPPr(stylePara(style, defaultPara_), pPr);
  if (style != defaultParaStyle_) {
    // The paragraph's style by the name this Word shows, from the name the file gives it.
    auto it = styles_.find(style);
    std::u16string name =
        it != styles_.end() && !it->second.name.empty() ? it->second.name : text::utf16(style);
    const TableStyleInfo* info = findTableStyleByName(name);
    pf.style = info ? info->localName : name;
  }
  // Must be set before the content is read, as shapes found there take it as their anchor.
  paraStart_ = static_cast<Pos>(units_.size());
  inlines(p, base, style);
  pugi::xml_node sect = pPr.child("w:sectPr");
  CharFormat markFormat = applyRPr(base, pPr.child("w:rPr"));
  uint32_t para = doc_->internParaFormat(pf);
  if (sect && table == 0) {
    // The paragraph ends a section: its mark is the section break, and the model's paragraph
    // goes on with the next one (whose format it takes).
    push(kSectionBreak, doc_->internCharFormat(markFormat));
    // Stored in the order of the text, which is the order of the sections. The early return leaves
    // the paragraph format open, and readStory fills it in from the mark that follows.
    sectPrs_.push_back(sect);
    return;
  }
  push(markChar, doc_->internCharFormat(markFormat));
  units_.back().para = para;
}

void Reader::table(pugi::xml_node tbl) {
  if (tableDepth_ > 0)
    raiseBadPackage(u"It has a table inside a table, which this version of Word cannot represent.");
  Table t;
  // Numbers start at 1, because 0 on a unit means that it is outside tables. They go on through
  // all the stories, so an id names one table in the whole document.
  t.id = nextTable_++;
  t.story = story_;
  std::string styleId = tbl.child("w:tblPr").child("w:tblStyle").attribute("w:val").as_string();
  if (!styleId.empty()) {
    auto it = styles_.find(styleId);
    // Goes by the style's name and falls back to its id; the name is then turned into the one this
    // Word shows, when it knows the style.
    std::u16string name =
        it != styles_.end() && !it->second.name.empty() ? it->second.name : text::utf16(styleId);
    if (name == u"Normal Table") name = u"Table Normal";  // the name later versions give it
    const TableStyleInfo* info = findTableStyleByName(name);
    t.style = info ? info->localName : name;
  }
  // The column widths, needed only for cells that give no width of their own.
  std::vector<long long> grid;
  for (pugi::xml_node g : tbl.child("w:tblGrid").children("w:gridCol"))
    grid.push_back(g.attribute("w:w").as_llong());
  pugi::xml_node tblPr = tbl.child("w:tblPr");
  Twips indent;
  if (pugi::xml_node ind = tblPr.child("w:tblInd"))
    indent = lengthOf(ind.attribute("w:w").as_llong());
  // The table's own alignment (Word and LibreOffice write it there) is every row's, unless the
  // row has one of its own.
  int32_t alignment = wd::wdAlignRowLeft;
  if (pugi::xml_node jc = tblPr.child("w:jc"))
    alignment = valueOf(kRowAlignments, jc.attribute("w:val").as_string()).value_or(alignment);
  if (pugi::xml_node look = tblPr.child("w:tblLook")) {
    unsigned long bits = std::strtoul(look.attribute("w:val").as_string("0"), nullptr, 16);
    auto part = [&](const char* name, unsigned long bit) {
      pugi::xml_attribute a = look.attribute(name);
      // An attribute decides when it is there, otherwise the bit does, for each choice separately.
      // With only the value 04A0, the bits 0x20 and 0x80 are set, which gives heading rows and
      // first column but neither last row nor last column.
      if (!a) return (bits & bit) != 0;
      std::string_view v = a.value();
      return v == "1" || v == "true" || v == "on";
    };
    t.styleParts = {part("w:firstRow", 0x20), part("w:lastRow", 0x40), part("w:firstColumn", 0x80),
                    part("w:lastColumn", 0x100)};
  }
  ++tableDepth_;
  TableId outer = table_;
  // From now on push() stamps this id on the units. The previous value comes back after the last
  // row.
  table_ = t.id;
  for (pugi::xml_node tr : tbl.children()) {
    std::string_view trName = tr.name();
    if (trName == "w:bookmarkStart" || trName == "w:bookmarkEnd") {
      bookmarkNode(tr);
      continue;
    }
    if (trName != "w:tr") continue;
    Row row;
    pugi::xml_node trPr = tr.child("w:trPr");
    // The row begins with the table's indent and alignment, and its own properties replace them
    // where they are given.
    row.leftIndent = indent;
    row.alignment = alignment;
    if (pugi::xml_node ind = tr.child("w:tblPrEx").child("w:tblInd"))
      row.leftIndent = lengthOf(ind.attribute("w:w").as_llong());
    if (pugi::xml_node h = trPr.child("w:trHeight")) {
      row.height = lengthOf(h.attribute("w:val").as_llong());
      if (pugi::xml_attribute k = h.attribute("k7:hRule"))
        row.heightRule = k.as_int();
      else
        row.heightRule = valueOf(kHeightRules, h.attribute("w:hRule").as_string("atLeast"))
                             .value_or(wd::wdRowHeightAtLeast);
      // A height of 0 without a rule asks for nothing, so it reads as automatic.
      if (row.height == 0 && !h.attribute("w:hRule")) row.heightRule = wd::wdRowHeightAuto;
    }
    if (pugi::xml_node jc = trPr.child("w:jc")) {
      if (pugi::xml_attribute k = jc.attribute("k7:val"))
        row.alignment = k.as_int();
      else
        row.alignment = valueOf(kRowAlignments, jc.attribute("w:val").as_string()).value_or(0);
    }
    // The first cell may start some columns in; counting from there keeps the widths of the right
    // columns.
    size_t gridAt = static_cast<size_t>(trPr.child("w:gridBefore").attribute("w:val").as_int());
    for (pugi::xml_node tc : tr.children()) {
      std::string_view tcName = tc.name();
      if (tcName == "w:bookmarkStart" || tcName == "w:bookmarkEnd") {
        bookmarkNode(tc);
        continue;
      }
      if (tcName == "w:sdt") tc = tc.child("w:sdtContent").child("w:tc");
      if (!tc || std::string_view(tc.name()) != "w:tc") continue;
      Cell cell;
      pugi::xml_node tcPr = tc.child("w:tcPr");
      size_t span = std::max(1, tcPr.child("w:gridSpan").attribute("w:val").as_int(1));
      pugi::xml_node w = tcPr.child("w:tcW");
      std::string_view wType = w.attribute("w:type").as_string("dxa");
      if (w && wType == "dxa" && w.attribute("w:w")) {
        cell.width = lengthOf(w.attribute("w:w").as_llong());
      } else {
        long long sum = 0;
        // The width of the columns the cell covers. With columns of 1000, 500 and 1500, a cell
        // that starts at the second and spans two is 2000 wide. Columns missing from the grid add
        // nothing.
        for (size_t g = gridAt; g < gridAt + span && g < grid.size(); ++g) sum += grid[g];
        cell.width = lengthOf(sum);
      }
      gridAt += span;
      if (pugi::xml_node vm = tcPr.child("w:vMerge"))
        cell.vmerge = std::string_view(vm.attribute("w:val").as_string()) == "restart"
                          ? VMerge::Restart
                          : VMerge::Continue;
      if (pugi::xml_node b = tcPr.child("w:tcBorders")) {
        // Later versions write start and end for left and right. The diagonals have no second
        // name, so their entries are empty and are not looked up.
        const char* alt[kCellSides] = {"w:top", "w:start", "w:bottom", "w:end", "", ""};
        for (size_t s = 0; s < kCellSides; ++s) {
          pugi::xml_node side = b.child((std::string("w:") + kSideNames[s]).c_str());
          if (!side && *alt[s]) side = b.child(alt[s]);
          if (!side) continue;
          Border border;
          if (pugi::xml_attribute k = side.attribute("k7:val")) {
            border.lineStyle = k.as_int();
          } else {
            std::string_view v = side.attribute("w:val").as_string("nil");
            // A line style this Word does not know is shown as a single line; "none", like "nil",
            // means no line.
            border.lineStyle = v == "none" ? 0 : 1;
            for (int i = 0; i <= 24; ++i)
              if (v == kLineStyles[i]) border.lineStyle = i;
          }
          border.lineWidth = side.attribute("w:sz").as_int(4);
          border.color = colorOf(side, "w:color", "k7:color").value_or(wd::wdColorAutomatic);
          cell.borders[s] = border;
        }
      }
      if (pugi::xml_node shd = tcPr.child("w:shd")) {
        if (pugi::xml_attribute k = shd.attribute("k7:val"))
          cell.shading.texture = k.as_int();
        else
          cell.shading.texture = valueOf(kTextures, shd.attribute("w:val").as_string()).value_or(0);
        cell.shading.foreground =
            colorOf(shd, "w:color", "k7:color").value_or(wd::wdColorAutomatic);
        cell.shading.background = colorOf(shd, "w:fill", "k7:fill").value_or(wd::wdColorAutomatic);
      }
      if (pugi::xml_node va = tcPr.child("w:vAlign")) {
        if (pugi::xml_attribute k = va.attribute("k7:val"))
          cell.verticalAlignment = k.as_int();
        else
          cell.verticalAlignment =
              valueOf(kVerticalAlignments, va.attribute("w:val").as_string()).value_or(0);
      }
      // The text goes into the shared units, ending with the cell's mark, before the cell joins
      // its row. Units and cells therefore stay in the same order, as finishLoad needs to match
      // them.
      blocks(tc, t.id, true);
      row.cells.push_back(cell);
    }
    // A row without cells has added no text, so leaving it out keeps the table and the units in
    // step.
    if (row.cells.empty()) continue;
    // The end of the row takes the format of the last end of cell.
    Unit last = units_.back();
    last.ch = kRowMark;
    last.object = 0;
    units_.push_back(last);
    t.rows.push_back(std::move(row));
  }
  table_ = outer;
  --tableDepth_;
  // Nothing was added to the text, so there is no table to record.
  if (t.rows.empty()) return;
  tables_.push_back(std::move(t));
}

// Reads the paragraphs and tables of a story or a cell in two passes: first a flat list of what
// there is, then the reading. The list is needed because a cell's last paragraph ends with a
// different mark, and that has to be known before it is read.
void Reader::blocks(pugi::xml_node container, TableId tableId, bool cell) {
  std::vector<pugi::xml_node> items;
  // The block-level content, with content controls and custom XML opened up.
  std::function<void(pugi::xml_node)> collect = [&](pugi::xml_node parent) {
    for (pugi::xml_node c : parent.children()) {
      std::string_view n = c.name();
      if (n == "w:sdt")
        collect(c.child("w:sdtContent"));
      else if (n == "w:customXml")
        collect(c);
      else if (n == "mc:AlternateContent") {
        if (pugi::xml_node ch = chosen(c))
          collect(ch);
        else
          items.push_back(c);  // no branch this Word understands: kept whole
      } else if (n == "w:p" || n == "w:tbl" || n == "w:bookmarkStart" || n == "w:bookmarkEnd" ||
                 n == "w:altChunk")
        items.push_back(c);
    }
  };
  collect(container);
  // A cell's last paragraph ends with the cell's mark, unless content is kept after it.
  size_t lastPara = items.size();
  for (size_t i = 0; i < items.size(); ++i) {
    std::string_view n = items[i].name();
    if (n == "w:p")
      lastPara = i;
    else if (n != "w:bookmarkStart" && n != "w:bookmarkEnd")
      lastPara = items.size();
  }
  const uint32_t plain = doc_->internCharFormat(styleChar(defaultParaStyle_, defaultChar_));
  bool endsWithParagraph = false;
  for (size_t i = 0; i < items.size(); ++i) {
    std::string_view n = items[i].name();
    if (n == "w:p") {
      paragraph(items[i], tableId, cell && i == lastPara ? kCellMark : kParagraphMark);
      endsWithParagraph = true;
    } else if (n == "w:tbl" && !cell) {
      table(items[i]);
      endsWithParagraph = false;
    } else if (n == "w:tbl") {
      // A table inside a table is kept as it is, at the start of the paragraph after it; it
      // shows the text of its cells.
      keep(items[i], true, plain, keptText(items[i]));
      endsWithParagraph = false;
    } else if (n == "w:altChunk" || n == "mc:AlternateContent") {
      // An imported document is kept as it is, and shows nothing.
      keep(items[i], true, plain, u"");
      endsWithParagraph = false;
    } else {
      bookmarkNode(items[i]);
    }
  }
  // A cell, like a story, ends with a mark.
  if (cell && lastPara == items.size()) {
    push(kCellMark, doc_->internCharFormat(styleChar(defaultParaStyle_, defaultChar_)));
    units_.back().para = doc_->internParaFormat(stylePara(defaultParaStyle_, defaultPara_));
  } else if (!cell &&
             (!endsWithParagraph || units_.empty() || units_.back().ch != kParagraphMark)) {
    // A story has to end with a paragraph mark of its own. If it ends with a table, kept content
    // or a section break, one is added, outside any table and in the default style.
    table_ = 0;
    push(kParagraphMark, doc_->internCharFormat(styleChar(defaultParaStyle_, defaultChar_)));
    units_.back().para = doc_->internParaFormat(stylePara(defaultParaStyle_, defaultPara_));
  }
}

// Reads one story from its container into the model, through the shared fields, which are reset
// first. Text that is still in units_ from a story not yet stored would be lost.
void Reader::readStory(StoryId id, StoryKind kind, pugi::xml_node container) {
  story_ = id;
  storyKind_ = kind;
  units_.clear();
  table_ = 0;
  openBookmarks_.clear();
  blocks(container, 0, false);
  // Every position carries the paragraph format of the mark that ends its paragraph.
  uint32_t para = 0;
  // Goes backwards, so that the format of each mark is known before the text it ends. Text, text,
  // a mark of format 5, text, a mark of format 7 becomes 5, 5, 5, 7, 7. The form of the loop
  // avoids counting an unsigned index below 0.
  for (size_t i = units_.size(); i-- > 0;) {
    if (endsParagraph(units_[i].ch))
      para = units_[i].para;
    else
      units_[i].para = para;
  }
  auto raw = doc_->raw();
  Story st(id, kind);
  st.replaceUnits(0, st.size(), units_);
  // emplace would leave an existing story alone, so one under the same id is removed first.
  raw.stories->erase(id);
  raw.stories->emplace(id, std::move(st));
}

// Reads the bytes, link, colours and cropping of a picture. Nothing is returned when the graphic
// is not a picture, and buildDrawing then takes it for a shape.
std::optional<Picture> Reader::pictureOf(pugi::xml_node graphic, const std::string& part) const {
  pugi::xml_node pic = graphic.child("a:graphicData").child("pic:pic");
  if (!pic) return std::nullopt;
  Picture p;
  pugi::xml_node fill = pic.child("pic:blipFill");
  pugi::xml_node blip = fill.child("a:blip");
  std::vector<Relationship> rels = pkg_.relationships(part);
  auto target = [&](const char* attr) -> const Relationship* {
    std::string id = blip.attribute(attr).as_string();
    // An empty id matches nothing, so a missing attribute is the same as a missing relationship.
    for (const Relationship& r : rels)
      if (!id.empty() && r.id == id) return &r;
    return nullptr;
  };
  // A picture whose part is not in the package is read without bytes rather than refused.
  if (const Relationship* r = target("r:embed"); r && !r->external && pkg_.has(r->target))
    p.bytes = pkg_.part(r->target);
  if (const Relationship* r = target("r:link")) {
    std::string path = r->target;
    // Takes off the scheme that pictureXml puts before a path with a drive letter.
    if (path.rfind("file:///", 0) == 0) path.erase(0, 8);
    p.linked = true;
    p.linkPath = text::utf16(path);
  }
  // The size in pixels comes from the bytes themselves. It has to be known before the cropping is
  // read, which the file gives as shares of it.
  if (auto size = readImageSize(p.bytes)) {
    p.pixelWidth = size->pixelWidth;
    p.pixelHeight = size->pixelHeight;
    p.dpiX = size->dpiX;
    p.dpiY = size->dpiY;
  }
  if (pugi::xml_node lum = blip.child("a:lum")) {
    // Reverse of pictureXml: 40000 becomes 0.5 + 0.2 = 0.7, and a missing value stays at the
    // neutral 0.5.
    p.brightness = static_cast<float>(0.5 + lum.attribute("bright").as_llong() / 200000.0);
    p.contrast = static_cast<float>(0.5 + lum.attribute("contrast").as_llong() / 200000.0);
  }
  if (pugi::xml_node crop = fill.child("a:srcRect")) {
    const double ow = p.pixelWidth > 0 ? p.pixelWidth * 72.0 / p.dpiX : 0;
    const double oh = p.pixelHeight > 0 ? p.pixelHeight * 72.0 / p.dpiY : 0;
    auto points = [](pugi::xml_attribute a, double whole) {
      // 25000 of a width of 144 points are 36 points. When the natural size is unknown, the result
      // is 0.
      return static_cast<float>(a.as_llong() / 100000.0 * whole);
    };
    p.cropLeft = points(crop.attribute("l"), ow);
    p.cropRight = points(crop.attribute("r"), ow);
    p.cropTop = points(crop.attribute("t"), oh);
    p.cropBottom = points(crop.attribute("b"), oh);
  }
  return p;
}

// The floating shapes of the file's DrawingML, in their order of drawing, each with its text
// box's story.
void Reader::buildDrawing() {
  // nextObject_ still at 1 means that no inline object was read either, so the document gets no
  // drawing at all.
  if (pendingShapes_.empty() && nextObject_ == 1) return;
  // Sorted from back to front. A stable sort leaves shapes of equal height in the order of the
  // file, and the ids given below follow this order.
  std::stable_sort(pendingShapes_.begin(), pendingShapes_.end(),
                   [](const PendingShape& a, const PendingShape& b) { return a.z < b.z; });
  auto raw = doc_->raw();
  StoryId nextStory = 1;
  // Text boxes become new stories, numbered after the highest id in use.
  for (const auto& [id, st] : *raw.stories) nextStory = std::max(nextStory, id + 1);
  Drawing& drawing = doc_->part<Drawing>();
  auto dr = drawing.raw();
  int32_t number = 1;
  ShapeId id = 0;
  auto lengthOfEmu = [](long long e) {
    // The limit is 2 to the power 40: divided by 635 it is about 1.73 billion, which still fits
    // the 32-bit twips.
    if (e < -(1LL << 40) || e > (1LL << 40))
      raiseBadPackage(u"It gives a shape a length no document has.");
    return Twips::fromTwips(static_cast<int32_t>(e / 635));
  };
  for (const PendingShape& ps : pendingShapes_) {
    pugi::xml_node an = ps.node;
    FloatingShape f;
    f.id = ++id;
    f.name = text::utf16(an.child("wp:docPr").attribute("name").as_string());
    // Finds the number at the end of a name, so that new shapes are numbered after it: "Text Box
    // 12" gives 12. The length test allows at most six digits, which std::stoi can hold.
    size_t digits = f.name.find_last_not_of(u"0123456789");
    if (digits != std::u16string::npos && digits + 1 < f.name.size() && f.name.size() - digits < 8)
      number = std::max(number, std::stoi(text::utf8(f.name.substr(digits + 1))));
    f.anchorStory = ps.story;
    f.anchor = ps.anchor;
    pugi::xml_node h = an.child("wp:positionH"), v = an.child("wp:positionV");
    f.relativeHorizontal = valueOf(kRelativeHorizontal, h.attribute("relativeFrom").as_string())
                               .value_or(wd::wdRelativeHorizontalPositionColumn);
    f.relativeVertical = valueOf(kRelativeVertical, v.attribute("relativeFrom").as_string())
                             .value_or(wd::wdRelativeVerticalPositionParagraph);
    f.left = lengthOfEmu(std::atoll(h.child("wp:posOffset").text().get()));
    f.top = lengthOfEmu(std::atoll(v.child("wp:posOffset").text().get()));
    f.width = lengthOfEmu(an.child("wp:extent").attribute("cx").as_llong());
    f.height = lengthOfEmu(an.child("wp:extent").attribute("cy").as_llong());
    std::string_view behindDoc = an.attribute("behindDoc").as_string();
    bool behind = behindDoc == "1" || behindDoc == "true";
    // A wrapping element decides first. Only without one does the behindDoc attribute tell a shape
    // behind the text from one in front of it.
    f.wrapType = an.child("wp:wrapSquare")         ? wd::wdWrapSquare
                 : an.child("wp:wrapTight")        ? wd::wdWrapTight
                 : an.child("wp:wrapThrough")      ? wd::wdWrapThrough
                 : an.child("wp:wrapTopAndBottom") ? wd::wdWrapTopBottom
                 : behind                          ? wd::wdWrapBehind
                                                   : wd::wdWrapNone;
    pugi::xml_node graphic = an.child("a:graphic");
    pugi::xml_node spPr;
    // Whatever is not a picture is read as a shape, since runContent has already kept the other
    // kinds aside.
    if (auto picture = pictureOf(graphic, ps.part)) {
      f.type = wd::msoPicture;
      f.picture = picture;
      spPr = graphic.child("a:graphicData").child("pic:pic").child("pic:spPr");
      if (f.name.empty()) f.name = u"Picture";
    } else {
      pugi::xml_node wsp = graphic.child("a:graphicData").child("wps:wsp");
      spPr = wsp.child("wps:spPr");
      pugi::xml_node bodyPr = wsp.child("wps:bodyPr");
      pugi::xml_node content = wsp.child("wps:txbx").child("w:txbxContent");
      std::string_view prst = spPr.child("a:prstGeom").attribute("prst").as_string("rect");
      f.autoShapeType = valueOf(kPresetShapes, prst).value_or(wd::msoShapeRectangle);
      std::string_view vert = bodyPr.attribute("vert").as_string("horz");
      f.textOrientation = vert == "vert270" ? 2 : vert == "vert" ? 3 : 1;
      // Warped text marks a WordArt. Its text is joined from all the pieces, and its font is that
      // of the first run, as the model has one format for the whole effect.
      if (bodyPr.child("a:prstTxWarp")) {
        f.type = wd::msoTextEffect;
        TextEffect e;
        std::u16string t;
        for (pugi::xpath_node tn : content.select_nodes(".//w:t"))
          t += text::utf16(tn.node().text().get());
        e.text = t;
        CharFormat cf = applyRPr(defaultChar_, content.child("w:p").child("w:r").child("w:rPr"));
        e.fontName = cf.name;
        e.fontSize = cf.size;
        e.bold = cf.bold;
        e.italic = cf.italic;
        f.textEffect = e;
      } else {
        std::string_view txBox = wsp.child("wps:cNvSpPr").attribute("txBox").as_string();
        f.type = txBox == "1" || txBox == "true" ? wd::msoTextBox : wd::msoAutoShape;
        if (content) {
          f.textStory = nextStory++;
          // Possible only now that the main text, headers and footers are stored: readStory clears
          // the shared units.
          readStory(f.textStory, StoryKind::TextFrame, content);
        }
      }
    }
    if (pugi::xml_node xfrm = spPr.child("a:xfrm"))
      f.rotation = static_cast<float>(xfrm.attribute("rot").as_llong() / 60000.0);
    if (spPr.child("a:noFill")) f.fill.visible = false;
    if (pugi::xml_node c = spPr.child("a:solidFill").child("a:srgbClr"))
      f.fill.foreColor.rgb = rgbOfHex(c.attribute("val").as_string());
    if (pugi::xml_node ln = spPr.child("a:ln")) {
      // Only an explicit "no line" hides it. Without the element the shape keeps the line it was
      // created with.
      if (ln.child("a:noFill")) f.line.visible = false;
      if (pugi::xml_attribute w = ln.attribute("w"))
        f.line.weight = static_cast<float>(w.as_llong() / 12700.0);
      if (pugi::xml_node c = ln.child("a:solidFill").child("a:srgbClr"))
        f.line.foreColor.rgb = rgbOfHex(c.attribute("val").as_string());
    }
    dr.shapes->push_back(std::move(f));
  }
  *dr.nextShape = id + 1;
  *dr.nextNumber = std::max(2, number + 1);
  *dr.nextObject = nextObject_;
}

// The order follows what each step needs: theme before styles, styles before text, stories before
// shapes, stories and tables before finishLoad, and that before bookmarks and model parts.
// Problems with the package are raised as errors that say what is wrong with it.
std::unique_ptr<Document> Reader::read() {
  const std::string main = wordMainPart(pkg_);
  mainPart_ = main;
  doc_ = std::make_unique<Document>();
  auto raw = doc_->raw();
  raw.stories->clear();
  raw.charFormats->clear();
  raw.paraFormats->clear();
  // Index 0 of both lists is the default format. push() gives units the paragraph format 0 until
  // the real one is known, so that entry has to exist.
  raw.charFormats->push_back(CharFormat{});
  raw.paraFormats->push_back(ParaFormat{});
  doc_->sections().clear();
  std::map<std::string, Relationship> rels;
  for (Relationship& r : pkg_.relationships(main)) rels[r.id] = r;
  // The first relationship of the kind that leads to a part really in the package; an empty name
  // if there is none, and the loading of that part is then skipped.
  auto partOf = [&](const std::string& type) -> std::string {
    for (const auto& [id, r] : rels)
      if (r.type == type && !r.external && pkg_.has(r.target)) return r.target;
    return {};
  };
  if (auto t = partOf(kRelTheme); !t.empty()) loadTheme(t);
  if (auto s = partOf(kRelStyles); !s.empty()) {
    stylesPart_ = s;
    loadStyles(s);
  }
  if (auto s = partOf(kRelSettings); !s.empty()) loadSettings(s);

  pugi::xml_document& d = keep_.emplace_back();
  parsePart(d, pkg_, main);
  pugi::xml_node body = d.document_element().child("w:body");
  if (std::string_view(d.document_element().name()) != "w:document" || !body)
    raiseBadPackage(u"Its main part is not a WordprocessingML document.");
  // A package written by this Word may carry its shapes in a part of its own, which holds more
  // than DrawingML can say. If it is there, the shapes in the text are not read, or they would
  // exist twice.
  drawingFromFile_ = true;
  for (const auto& [id, r] : rels)
    if (r.type == kRelModelPart && r.target.size() >= 12 &&
        r.target.compare(r.target.size() - 12, 12, "drawing.json") == 0)
      drawingFromFile_ = false;
  part_ = main;
  readStory(kMainStory, StoryKind::Main, body);

  // Headers and footers: each part is one story, named by the number in its part's name when
  // that number is free, else by the next free one.
  std::map<std::string, StoryId> partStories;
  std::set<StoryId> used{kMainStory};
  StoryId nextFree = 1;
  // Gives a part its story id, the same one each time it is asked for. word/header12.xml gets 12;
  // if header1.xml has taken 1, footer1.xml gets the next free number.
  auto storyFor = [&](const std::string& part) {
    if (auto it = partStories.find(part); it != partStories.end()) return it->second;
    StoryId id = -1;
    // The search starts after the last slash, so digits in a folder's name are not taken for the
    // story's number.
    size_t digits = part.find_first_of("0123456789", part.rfind('/') + 1);
    if (digits != std::string::npos) {
      std::string n;
      for (size_t i = digits; i < part.size() && std::isdigit(static_cast<unsigned char>(part[i]));
           ++i)
        n += part[i];
      // Longer numbers are passed over, which keeps std::stoi within range.
      if (n.size() < 7) id = std::stoi(n);
    }
    if (id <= 0 || used.count(id)) {
      while (used.count(nextFree)) ++nextFree;
      id = nextFree;
    }
    used.insert(id);
    partStories[part] = id;
    return id;
  };
  // Text frames first, so that the drawing's references to them hold.
  std::vector<std::pair<StoryId, std::string>> frames;
  for (const auto& [rid, r] : rels)
    if (r.type == kRelTextFrame && !r.external) frames.emplace_back(storyFor(r.target), r.target);
  sectPrs_.push_back(body.child("w:sectPr"));
  // A copy, because a section break found while a header is read would add to sectPrs_ in the
  // middle of the loop.
  const std::vector<pugi::xml_node> sections = sectPrs_;
  Section previous;
  for (pugi::xml_node sp : sections) {
    Section sec = previous;  // a section without references of its own shows the previous ones
    for (pugi::xml_node ref : sp.children()) {
      std::string_view n = ref.name();
      bool header = n == "w:headerReference";
      if (!header && n != "w:footerReference") continue;
      std::string_view type = ref.attribute("w:type").as_string("default");
      // The slots are 0 for the default, 1 for the first page and 2 for even pages, the order of
      // kHeaderTypes.
      int slot = type == "first" ? 1 : type == "even" ? 2 : 0;
      auto it = rels.find(ref.attribute("r:id").as_string());
      if (it == rels.end() || it->second.external || !pkg_.has(it->second.target)) continue;
      // Only a header relationship names a header, a footer one a footer; a part already read
      // as a text frame, or as the other of the two, is not taken for this one either.
      if (it->second.type != (header ? kRelHeader : kRelFooter)) continue;
      const std::string& part = it->second.target;
      bool known = partStories.count(part) != 0;
      if (known) {
        if (!doc_->hasStory(partStories[part])) continue;  // a text frame's, read below
        StoryKind k = doc_->story(partStories[part]).kind();
        bool isHeader = k == StoryKind::PrimaryHeader || k == StoryKind::FirstPageHeader ||
                        k == StoryKind::EvenPagesHeader;
        bool isFooter = k == StoryKind::PrimaryFooter || k == StoryKind::FirstPageFooter ||
                        k == StoryKind::EvenPagesFooter;
        // Sections may share a part as long as they use it for the same purpose; it is then read
        // once and its story shown by both.
        if (header ? !isHeader : !isFooter) continue;
      }
      StoryId id = storyFor(part);
      if (!known) {
        pugi::xml_document& hd = keep_.emplace_back();
        parsePart(hd, pkg_, part);
        // The kind follows from the slot that names the part first, counting on from the primary
        // kind. It relies on the three kinds of headers, and of footers, being numbered in the
        // order of the slots.
        StoryKind kind =
            header ? static_cast<StoryKind>(static_cast<int>(StoryKind::PrimaryHeader) + slot)
                   : static_cast<StoryKind>(static_cast<int>(StoryKind::PrimaryFooter) + slot);
        part_ = part;
        readStory(id, kind, hd.document_element());
      }
      (header ? sec.headers : sec.footers)[static_cast<size_t>(slot)] = id;
    }
    doc_->sections().push_back(sec);
    previous = sec;
  }
  // Read after the headers because each story uses the shared units, and before buildDrawing,
  // which numbers its text boxes after the stories that exist.
  for (const auto& [id, part] : frames) {
    pugi::xml_document& fd = keep_.emplace_back();
    parsePart(fd, pkg_, part);
    readStory(id, StoryKind::TextFrame, fd.document_element());
  }
  buildDrawing();
  for (Table& t : tables_) {
    // The id is copied first, as the table is moved away in the next statement.
    TableId id = t.id;
    raw.tables->emplace(id, std::move(t));
  }
  // Matches the tables with the marks in the text. Bookmarks and model parts come after it because
  // they refer to finished stories.
  if (!doc_->finishLoad()) raiseBadPackage(u"Its tables do not line up with their text.");
  for (const PendingBookmark& b : bookmarks_) {
    // Word's hidden bookmarks ("_GoBack", "_Toc...") are not bookmarks of the document's
    // collection; they are not kept.
    if (!Document::validBookmarkName(b.name)) continue;
    doc_->addBookmark(b.name, b.story, b.start, b.end);
  }
  PartMedia media;
  // Only pictures may be fetched this way. Another name, or a part that is missing, throws, and
  // the part that asked is then reported as damaged.
  media.bytesOf = [&](const std::string& part) -> std::string {
    if (part.rfind("word/media/", 0) != 0 || !pkg_.has(part))
      throw std::runtime_error("a picture's part is missing");
    return pkg_.part(part);
  };
  for (const auto& [rid, r] : rels) {
    if (r.type != kRelModelPart || r.external) continue;
    std::string file = r.target.substr(r.target.rfind('/') + 1);
    std::string name = file.substr(0, file.rfind('.'));
    // Kept content is in the package where it stands, never in a part of this Word's own.
    const PartCodec* c = name == KeptContent::kPartName ? nullptr : findPartCodec(name);
    // Refused rather than ignored, as saving the document again would lose what the part holds.
    if (!c)
      raiseBadPackage(u"It holds a part this version of Word does not know (" +
                      text::utf16(r.target) + u").");
    nlohmann::json j;
    // A Word error raised by a codec already says what is wrong and passes through; anything else
    // is reported with the name of the part.
    try {
      j = nlohmann::json::parse(pkg_.part(r.target));
      c->load(*doc_, j, &media);
    } catch (const ole::Error&) {
      throw;
    } catch (const std::exception&) {
      raiseBadPackage(u"Its part " + text::utf16(r.target) + u" is damaged.");
    }
  }
  return std::move(doc_);
}

}  // namespace

std::string writeDocx(const Document& doc) {
  // The Writer is made for this one call, since its counters and names belong to a single package.
  return Writer(doc).package();
}

std::unique_ptr<Document> readDocx(std::string_view bytes) {
  Package pkg = Package::read(bytes);
  // A Word error passes with its own text. Other exceptions, such as one from the standard
  // library, would mean nothing to the user and become a general message about the package.
  try {
    return Reader(pkg).read();
  } catch (const ole::Error&) {
    throw;
  } catch (const std::exception&) {
    raiseBadPackage(u"Its content cannot be read.");
  }
}

}  // namespace eword::format
