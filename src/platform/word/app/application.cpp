#include "platform/word/app/application.h"

#include "platform/word/app/add_ins.h"
#include "platform/word/app/app_object.h"
#include "platform/word/app/command_bars.h"
#include "platform/word/app/document.h"
#include "platform/word/app/documents.h"
#include "platform/word/app/options.h"
#include "platform/word/app/selection.h"
#include "platform/word/app/window.h"
#include "platform/word/app/windows.h"

namespace eword {

using ole::Args;
using ole::MemberKind;
using ole::Variant;

Application::Application(std::shared_ptr<WordInstance> word) : WordObject(std::move(word)) {}

Application::~Application() {
  word().applicationGone(this);
}

namespace {
// Points per unit and units per point, as named constants (clang before 18 takes no
// floating-point template argument).
constexpr double kPtPerCm = 72.0 / 2.54;
constexpr double kPtPerIn = 72.0;
constexpr double kPtPerMm = 72.0 / 25.4;
constexpr double kPtPerLine = 12.0;  // and per pica
constexpr double kCmPerPt = 2.54 / 72.0;
constexpr double kInPerPt = 1.0 / 72.0;
constexpr double kMmPerPt = 25.4 / 72.0;

// One measurement in another unit, as Word returns it: a Single.
template <const double& Factor>
Variant convert(Application&, Args& x) {
  return Variant(static_cast<float>(x[0].toDouble() * Factor));
}
}  // namespace

const ole::MemberTable<Application>& Application::members() {
  using A = Application;
  static const ole::MemberTable<A> t{
      {"Name", 0, MemberKind::Get, [](A&, Args&) { return Variant(u"Microsoft Word"); }},
      {"Application", 1, MemberKind::Get, [](A& a, Args&) { return Variant(a.ref()); }},
      {"Parent", 2, MemberKind::Get, [](A& a, Args&) { return Variant(a.ref()); }},
      {"Version", 3, MemberKind::Get, [](A&, Args&) { return Variant(u"11.0"); }},
      {"Documents", 6, MemberKind::Get,
       [](A& a, Args&) { return app::newObject<Documents>(a.wordPtr()); }},
      {"Windows", 7, MemberKind::Get,
       [](A& a, Args&) { return app::newObject<Windows>(a.wordPtr()); }},
      {"ActiveDocument", 8, MemberKind::Get,
       [](A& a, Args&) {
         return documentObject(a.wordPtr(), app::activeDocumentOrRaise(a.word()));
       }},
      {"ActiveWindow", 9, MemberKind::Get,
       [](A& a, Args&) {
         return app::newObject<Window>(a.wordPtr(), app::activeDocumentOrRaise(a.word()));
       }},
      {"Selection", 10, MemberKind::Get,
       [](A& a, Args&) {
         app::activeDocumentOrRaise(a.word());
         return app::newObject<Selection>(a.wordPtr());
       }},
      {"AddIns", 11, MemberKind::Get,
       [](A& a, Args&) { return app::newObject<AddIns>(a.wordPtr()); }},
      {"Options", 12, MemberKind::Get,
       [](A& a, Args&) { return app::newObject<Options>(a.wordPtr()); }},
      {"CommandBars", 13, MemberKind::Get,
       [](A& a, Args&) { return app::newObject<CommandBars>(a.wordPtr()); }},
      {"Visible", 14, MemberKind::Get,
       [](A& a, Args&) { return Variant::boolean(a.word().visible()); }},
      {"Visible", 14, MemberKind::Put,
       [](A& a, Args& x) {
         a.word().setVisible(x.value().toBool());
         return Variant();
       }},
      {"DisplayStatusBar", 15, MemberKind::Get,
       [](A& a, Args&) { return Variant::boolean(a.word().displayStatusBar); }},
      {"DisplayStatusBar", 15, MemberKind::Put,
       [](A& a, Args& x) {
         a.word().displayStatusBar = x.value().toBool();
         return Variant();
       }},
      {"WindowState", 16, MemberKind::Get,
       [](A& a, Args&) { return Variant(a.word().windowState()); }},
      {"WindowState", 16, MemberKind::Put,
       [](A& a, Args& x) {
         a.word().setWindowState(x.value().toLong());
         return Variant();
       }},
      {"ShowStartupDialog", 17, MemberKind::Get,
       [](A& a, Args&) { return Variant::boolean(a.word().showStartupDialog); }},
      {"ShowStartupDialog", 17, MemberKind::Put,
       [](A& a, Args& x) {
         a.word().showStartupDialog = x.value().toBool();
         return Variant();
       }},
      {"Quit",
       18,
       MemberKind::Method,
       [](A& a, Args& x) {
         a.word().quit(app::saveOption(x[0]));
         return Variant();
       },
       {"SaveChanges", "OriginalFormat", "RouteDocument"}},
      {"ChangeFileOpenDirectory",
       19,
       MemberKind::Method,
       [](A& a, Args& x) {
         a.word().changeFileOpenDirectory(x[0].toString());
         return Variant();
       },
       {"Path"},
       1},
      {"Caption", 20, MemberKind::Get,
       [](A& a, Args&) {
         auto d = a.word().activeDocument();
         return Variant(d ? d->name + u" - Microsoft Word" : std::u16string(u"Microsoft Word"));
       }},
      // Conversions of measurements, as Single (a learner writes CentimetersToPoints(4)).
      {"CentimetersToPoints", 21, MemberKind::Method, &convert<kPtPerCm>, {"Centimeters"}, 1},
      {"InchesToPoints", 22, MemberKind::Method, &convert<kPtPerIn>, {"Inches"}, 1},
      {"MillimetersToPoints", 23, MemberKind::Method, &convert<kPtPerMm>, {"Millimeters"}, 1},
      {"PicasToPoints", 24, MemberKind::Method, &convert<kPtPerLine>, {"Picas"}, 1},
      {"LinesToPoints", 25, MemberKind::Method, &convert<kPtPerLine>, {"Lines"}, 1},
      {"PointsToCentimeters", 26, MemberKind::Method, &convert<kCmPerPt>, {"Points"}, 1},
      {"PointsToInches", 27, MemberKind::Method, &convert<kInPerPt>, {"Points"}, 1},
      {"PointsToMillimeters", 28, MemberKind::Method, &convert<kMmPerPt>, {"Points"}, 1},
  };
  return t;
}

}  // namespace eword
