// The exercise documents of questions 414 to 423 ("07205814.doc" to "07205823.doc"), written the
// way their author made them in Word: the text of the agency's notice typed, the bookmarks
// added, the shapes drawn beside the text (anchored to their paragraph, so positioned from the
// column and the paragraph as Word does when one draws next to the text), the pictures inserted,
// each document saved. One function a question; `writeShapesExercises` runs them in order.
#include "shapes_exercises.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "exercise_document.h"
#include "platform/automation/error.h"
#include "platform/automation/late.h"
#include "platform/unicode/unicode.h"

namespace make_exercises {
namespace {

namespace fs = std::filesystem;
using ole::Late;
using ole::Named;
using ole::Variant;

// Word's constants the author's actions use.
constexpr int32_t msoShapeRectangle = 1;
constexpr int32_t msoShapeOval = 9;
constexpr int32_t msoShapeRoundedRectangle = 5;
constexpr int32_t msoShapeRightArrow = 33;
constexpr int32_t msoShapeDownArrow = 36;
constexpr int32_t msoShape5pointStar = 92;
constexpr int32_t msoShapeRectangularCallout = 105;
constexpr int32_t msoShapeRoundedRectangularCallout = 106;
constexpr int32_t wdHeaderFooterPrimary = 1;
constexpr int32_t wdWrapInline = 7;

// One notice of the agency being written: the agency's line bookmarked, shapes and pictures
// drawn beside the text.
class Notice : public ExerciseDocument {
 public:
  Notice(const Late& app, const std::vector<std::u16string>& paragraphs)
      : ExerciseDocument(app, paragraphs) {
    // The agency's line carries the bookmark "e01" on its text.
    const Late agency = paragraphStarting(u"Agence");
    bookmark(u"e01", textOf(agency));
  }

  Late shapes() const { return doc()["Shapes"]; }

  // A paragraph's text without its mark.
  Late textOf(const Late& paragraphRange) const {
    return doc().call("Range",
                      {paragraphRange["Start"].toLong(), paragraphRange["End"].toLong() - 1});
  }

  // An AutoShape drawn beside the paragraph `anchor`; sizes and positions in points.
  Late draw(int32_t form, float left, float top, float width, float height,
            const Late& anchor) const {
    return shapes().call("AddShape", {form, Variant(left), Variant(top), Variant(width),
                                      Variant(height), anchor.variant()});
  }

  // A picture from `file`, kept in the document, floating beside the paragraph `anchor`.
  Late picture(const fs::path& file, float left, float top, float width, float height,
               const Late& anchor) const {
    return shapes().call(
        "AddPicture",
        {Variant(text::utf16(file.string())), Variant::boolean(false), Variant::boolean(true),
         Variant(left), Variant(top), Variant(width), Variant(height), anchor.variant()});
  }

  static void write(const Late& shape, const std::u16string& text) {
    shape["TextFrame"]["TextRange"].call("InsertBefore", {text});
  }
};

// What the notices share: the agency's spring tours and their figures.
const std::u16string kTitre = u"Inscriptions aux circuits de printemps";
const std::u16string kAgence =
    u"Agence Horizons Voyages \u2013 point sur les inscriptions aux circuits de printemps au "
    u"1er mars.";
const std::u16string kChiffres =
    u"Marrakech et l'Atlas : 842 inscriptions ; Lisbonne et Sintra : 615 ; Cracovie : 377 ; "
    u"Saint-P\u00e9tersbourg : 296.";
const std::u16string kRendezVous =
    u"Rendez-vous des voyageurs : a\u00e9roport, terminal 2, comptoir Horizons Voyages, deux "
    u"heures avant le d\u00e9part.";
const std::u16string kCloture =
    u"Les derni\u00e8res places restent ouvertes aux agences jusqu'au 20 mars ; les listes "
    u"d\u00e9finitives des voyageurs leur seront envoy\u00e9es le 25.";

// The long-haul tour of questions 420 to 422, with its picture.
const std::u16string kTitreVenezuela =
    u"Inscriptions au circuit \u00ab Venezuela, terre des "
    u"cascades \u00bb";
const std::u16string kAgenceVenezuela =
    u"Agence Horizons Voyages \u2013 inscriptions au circuit de 12 jours au Venezuela, "
    u"d\u00e9parts d'avril et de mai.";
const std::u16string kVenezuelaChiffres =
    u"D\u00e9part du 4 avril : 38 inscriptions sur 40 places ; d\u00e9part du 9 mai : 21 "
    u"inscriptions sur 40.";
const std::u16string kSaltoAngel =
    u"Point fort du circuit : le survol du Salto Angel, la plus haute chute d'eau du monde "
    u"(979 m), puis une nuit au campement de Canaima.";
const std::u16string kVenezuelaCloture =
    u"Les voyageurs inscrits recevront leur carnet de voyage trois semaines avant le d\u00e9part.";

fs::path exercisePicture(const fs::path& out) {
  const fs::path shipped = out / "07205820.jpg";
  if (fs::exists(shipped)) return shipped;
  return fs::path(K72058_SOURCE_DIR) / "data/exercises/07205820.jpg";
}

// 414: the notice without any drawing; the meeting point is to be framed by a rectangle.
void question414(const Late& app, const fs::path& out) {
  Notice n(app, {kTitre, kAgence, kChiffres, kRendezVous, kCloture});
  n.saveAs(out, "07205814.doc");
}

// 415: a banner 2 cm high and 10 cm wide (56.7 by 283.45 pt), too large for the page.
void question415(const Late& app, const fs::path& out) {
  Notice n(app, {kTitre, kAgence, kChiffres, kRendezVous, kCloture});
  Late banner = n.draw(msoShapeRoundedRectangle, 70.9f, 8.5f, 283.45f, 56.7f,
                       n.paragraphStarting(u"Marrakech"));
  Notice::write(banner, u"D\u00e9parts garantis d\u00e8s 20 inscrits");
  n.saveAs(out, "07205815.doc");
}

// 416: a star drawn near the start of the figures (left 53.8 pt, top 14.75 pt from the column
// and the paragraph), to be placed on the page.
void question416(const Late& app, const fs::path& out) {
  Notice n(app, {kTitre, kAgence, kChiffres, kRendezVous, kCloture});
  Late star =
      n.draw(msoShape5pointStar, 53.8f, 14.75f, 70.9f, 70.9f, n.paragraphStarting(u"Marrakech"));
  Notice::write(star, u"Complet !");
  n.saveAs(out, "07205816.doc");
}

// 417: the special offer in a plain rectangle, as Word draws it (white fill, black 0.75 pt
// outline), to become a red cloud callout.
void question417(const Late& app, const fs::path& out) {
  Notice n(app, {kTitre, kAgence, kChiffres, kRendezVous, kCloture});
  Late offer =
      n.draw(msoShapeRectangle, 255.15f, 5.65f, 170.1f, 56.7f, n.paragraphStarting(u"Marrakech"));
  Notice::write(offer, u"Offre sp\u00e9ciale : \u201310 % pour toute inscription avant le 10 mars");
  n.saveAs(out, "07205817.doc");
}

// 418: an empty label of 1 cm by 5 cm (28.35 by 141.75 pt) beside the meeting point, for the
// word "loisirs".
void question418(const Late& app, const fs::path& out) {
  Notice n(app, {kTitre, kAgence, kChiffres, kRendezVous, kCloture});
  n.draw(msoShapeRoundedRectangle, 297.65f, 0.0f, 141.75f, 28.35f,
         n.paragraphStarting(u"Rendez-vous"));
  n.saveAs(out, "07205818.doc");
}

// 419: the author's callout, "AutoShape 4": a rectangle and an oval tried first and deleted
// (their numbers 2 and 3 are not given again). A text box is to be added beside it.
void question419(const Late& app, const fs::path& out) {
  Notice n(app, {kTitre, kAgence, kChiffres, kRendezVous, kCloture});
  const Late figures = n.paragraphStarting(u"Marrakech");
  n.draw(msoShapeRectangle, 283.5f, 5.65f, 141.75f, 56.7f, figures).call("Delete");
  n.draw(msoShapeOval, 283.5f, 5.65f, 141.75f, 56.7f, figures).call("Delete");
  Late callout = n.draw(msoShapeRoundedRectangularCallout, 283.5f, 5.65f, 141.75f, 56.7f, figures);
  Notice::write(callout, u"Cracovie : encore 23 places");
  if (callout["Name"].toString() != u"AutoShape 4")
    throw std::runtime_error("the callout is not named AutoShape 4");
  n.saveAs(out, "07205819.doc");
}

// 420: an empty paragraph after the highlight of the tour, its paragraph mark bookmarked "s01":
// the picture goes there. A callout already points to it.
void question420(const Late& app, const fs::path& out) {
  Notice n(app, {kTitreVenezuela, kAgenceVenezuela, kVenezuelaChiffres, kSaltoAngel, u"",
                 kVenezuelaCloture});
  const Late place = n.paragraph(5);
  n.bookmark(u"s01", place);
  Late callout = n.draw(msoShapeRectangularCallout, 311.85f, 0.0f, 127.55f, 42.5f,
                        n.paragraphStarting(u"Point fort"));
  Notice::write(callout, u"Photo : le Salto Angel vu d'avion");
  n.saveAs(out, "07205820.doc");
}

// 421: the picture of the falls as it was inserted: upright, contrast and brightness untouched,
// not cropped.
void question421(const Late& app, const fs::path& out) {
  Notice n(app,
           {kTitreVenezuela, kAgenceVenezuela, kVenezuelaChiffres, kSaltoAngel, kVenezuelaCloture});
  n.picture(exercisePicture(out), 283.5f, 0.0f, 160.0f, 120.0f, n.paragraphStarting(u"Point fort"));
  n.saveAs(out, "07205821.doc");
}

// 422: an arrow and the picture of the falls, the picture still laid in line with the text; the
// caption of the picture is bookmarked "s01".
void question422(const Late& app, const fs::path& out) {
  Notice n(app, {kTitreVenezuela, kAgenceVenezuela, kVenezuelaChiffres, kSaltoAngel,
                 u"Le Salto Angel depuis le campement de Canaima.", kVenezuelaCloture});
  const Late highlight = n.paragraphStarting(u"Point fort");
  n.draw(msoShapeDownArrow, 396.9f, 0.0f, 28.35f, 42.5f, highlight);
  Late picture = n.picture(exercisePicture(out), 0.0f, 0.0f, 160.0f, 120.0f, highlight);
  picture["WrapFormat"].put("Type", wdWrapInline);
  const Late caption = n.paragraphStarting(u"Le Salto Angel");
  n.bookmark(u"s01", n.textOf(caption));
  n.saveAs(out, "07205822.doc");
}

// 423: the notice with an arrow towards the meeting point and an empty page header, where the
// agency's name is to go as WordArt.
void question423(const Late& app, const fs::path& out) {
  Notice n(app, {kTitre, kAgence, kChiffres, kRendezVous, kCloture});
  n.draw(msoShapeRightArrow, 0.0f, 2.85f, 42.5f, 21.25f, n.paragraphStarting(u"Rendez-vous"));
  // Opening the header of section 1 makes it, empty, as Word shows it.
  const Late header =
      n.doc()["Sections"].call("Item", {1})["Headers"].call("Item", {wdHeaderFooterPrimary});
  if (header["Range"]["Text"].toString() != u"\r")
    throw std::runtime_error("the header of question 423 is not empty");
  n.saveAs(out, "07205823.doc");
}

}  // namespace

void writeShapesExercises(const Late& app, const fs::path& out) {
  const std::vector<std::function<void(const Late&, const fs::path&)>> documents = {
      question414, question415, question416, question417, question418,
      question419, question420, question421, question422, question423};
  for (const auto& make : documents) make(app, out);
}

}  // namespace make_exercises
