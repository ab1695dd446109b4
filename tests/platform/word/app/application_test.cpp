#include <gtest/gtest.h>

#include "platform/windows/files.h"
#include "platform/windows/user32.h"
#include "platform/windows/window_system.h"
#include "platform/word/app/word_fixture.h"
#include "platform/word/app/word_home.h"

using namespace ole;
using eword::testing::WordTest;

namespace {

using Application = WordTest;

TEST_F(Application, AttachOrStartByProgIdWithoutRegardToCase) {
  EXPECT_EQ(errorOf([] { getObject("Word.Application.11"); }), vb::CantCreateObject);
  Late first(createObject("word.APPLICATION.11"));
  // A started Word registers itself as the running Word.
  Late attached(getObject("Word.application.11"));
  EXPECT_TRUE(sameObject(first.object(), attached.object()));
  EXPECT_TRUE(sameObject(first.object(), first["Application"].object()));
  EXPECT_EQ(first.toString(), u"Microsoft Word");  // the default member is Name

  // A second instance: its own main window and documents; GetObject still finds the first.
  Late second(createObject("Word.Application.11"));
  EXPECT_FALSE(sameObject(first.object(), second.object()));
  EXPECT_EQ(eword::WordInstance::running().size(), 2u);
  first["Documents"].call("Add");
  EXPECT_EQ(first["Documents"]["Count"].toLong(), 1);
  EXPECT_EQ(second["Documents"]["Count"].toLong(), 0);
  EXPECT_TRUE(sameObject(getObject("Word.Application.11"), first.object()));
  std::vector<win::HWND> mains;
  for (auto& w : eword::WordInstance::running()) mains.push_back(w->mainWindow());
  EXPECT_NE(mains[0], mains[1]);

  // Quitting the first: the second is the running Word now.
  first.call("Quit", {0});
  EXPECT_TRUE(sameObject(getObject("Word.Application.11"), second.object()));
  EXPECT_EQ(eword::WordInstance::running().size(), 1u);
}

TEST_F(Application, MainWindowIsHiddenUntilShownAndItsTitleFollowsTheActiveDocument) {
  Late app = startWord();
  win::HWND main = win::FindWindowA("OPUSAPP", "Microsoft Word");
  ASSERT_NE(main, 0);
  EXPECT_EQ(win::IsWindowVisible(main), 0);
  EXPECT_FALSE(app["Visible"].toBool());
  app.put("Visible", Variant::boolean(true));
  EXPECT_EQ(win::IsWindowVisible(main), 1);

  app["Documents"].call("Add");
  EXPECT_EQ(win::FindWindowA("OpusApp", "Document1 - Microsoft Word"), main);
  app["Documents"].call("Add");
  EXPECT_EQ(win::FindWindowA("OpusApp", "Document2 - Microsoft Word"), main);
  app["Documents"].call("Item", {u"document1"}).call("Activate");
  EXPECT_EQ(win::FindWindowA("OpusApp", "Document1 - Microsoft Word"), main);
  EXPECT_EQ(app["ActiveDocument"]["Name"].toString(), u"Document1");
  app["ActiveDocument"].call("Close", {0});
  // The document active before it comes back.
  EXPECT_EQ(app["ActiveDocument"]["Name"].toString(), u"Document2");
  EXPECT_EQ(win::FindWindowA("OpusApp", "Document2 - Microsoft Word"), main);
  app["Documents"].call("Close");
  EXPECT_EQ(win::FindWindowA("OpusApp", "Microsoft Word"), main);
}

TEST_F(Application, WindowStateFollowsTheMainWindow) {
  Late app = startWord();
  app.put("Visible", Variant::boolean(true));
  win::HWND main = win::FindWindowA("OpusApp", nullptr);
  app.put("WindowState", Variant(1));
  EXPECT_EQ(win::IsZoomed(main), 1);
  win::ShowWindow(main, win::SW_SHOWMINIMIZED);
  EXPECT_EQ(app["WindowState"].toLong(), 2);
  app.put("WindowState", Variant(0));
  EXPECT_EQ(win::IsIconic(main), 0);
  EXPECT_EQ(win::IsZoomed(main), 0);
  EXPECT_EQ(errorOf([&] { app.put("WindowState", Variant(7)); }), 5843);
}

TEST_F(Application, NoDocumentMeansError4248) {
  Late app = startWord();
  for (const char* member : {"ActiveDocument", "ActiveWindow", "Selection"})
    EXPECT_EQ(errorOf([&] { app[member]; }), 4248) << member;
  auto e = k7test::caught([&] { app["ActiveDocument"]; });
  ASSERT_TRUE(e) << "ActiveDocument without a document raised nothing";
  EXPECT_EQ(e->source(), u"Microsoft Word");
  EXPECT_EQ(e->description(), u"This command is not available because no document is open.");
  EXPECT_EQ(app["Windows"]["Count"].toLong(), 0);  // the probe works without documents
}

TEST_F(Application, SimpleSettingsRoundTrip) {
  Late app = startWord();
  for (const char* member : {"DisplayStatusBar", "ShowStartupDialog"}) {
    EXPECT_TRUE(app[member].toBool()) << member;
    app.put(member, Variant::boolean(false));
    EXPECT_FALSE(app[member].toBool()) << member;
  }
  EXPECT_EQ(app["Version"].toString(), u"11.0");
}

TEST_F(Application, QuitEndsTheInstanceItsWindowsAndItsRegistration) {
  Late app = startWord();
  app.put("Visible", Variant::boolean(true));
  Late docs = app["Documents"];
  docs.call("Add");
  win::HWND main = win::FindWindowA("OpusApp", nullptr);
  app.call("Quit", {Named{"SaveChanges", 0}});
  EXPECT_EQ(win::IsWindow(main), 0);
  EXPECT_EQ(errorOf([] { getObject("Word.Application.11"); }), vb::CantCreateObject);
  EXPECT_EQ(errorOf([&] { app["Visible"]; }), vb::ServerUnavailable);
  EXPECT_EQ(errorOf([&] { docs["Count"]; }), vb::ServerUnavailable);
}

TEST_F(Application, QuitAsksForChangedDocumentsAndACancelKeepsWordRunning) {
  Late app = startWord();
  app["Documents"].call("Add");
  app["ActiveDocument"].put("Saved", Variant::boolean(false));
  EXPECT_EQ(errorOf([&] { app.call("Quit"); }), 4198);  // the learner cancels the question
  EXPECT_EQ(app["Documents"]["Count"].toLong(), 1);
  app.call("Quit", {0});
  EXPECT_TRUE(eword::WordInstance::running().empty());
}

TEST_F(Application, DefaultFoldersAreRealFoldersUnderTheMachinesHome) {
  Late app = startWord();
  Late options = app["Options"];
  std::u16string home = eword::WordHome::current().base();
  for (int which : {0, 2, 14}) {
    std::u16string p = options.call("DefaultFilePath", {which}).toString();
    EXPECT_EQ(p.rfind(home, 0), 0u) << which;
    EXPECT_TRUE(std::filesystem::is_directory(text::utf8(p))) << which;
  }
  EXPECT_NE(options.call("DefaultFilePath", {2}).toString(),
            options.call("DefaultFilePath", {0}).toString());
  EXPECT_EQ(options["MeasurementUnit"].toLong(), 1);  // centimetres, this Word is French

  // ChangeFileOpenDirectory changes the current folder, and only it.
  std::u16string before0 = options.call("DefaultFilePath", {0}).toString();
  app.call("ChangeFileOpenDirectory", {path("") + u"\\"});
  EXPECT_EQ(options.call("DefaultFilePath", {14}).toString(), path(""));
  EXPECT_EQ(options.call("DefaultFilePath", {0}).toString(), before0);
  EXPECT_EQ(errorOf([&] { app.call("ChangeFileOpenDirectory", {path("missing")}); }), 5273);

  options.put("DefaultFilePath", Variant(path("tpl")), {2});
  EXPECT_EQ(options.call("DefaultFilePath", {2}).toString(), path("tpl"));
  EXPECT_EQ(errorOf([&] { options.call("DefaultFilePath", {17}); }), 5843);
  options.put("MeasurementUnit", Variant(3));
  EXPECT_EQ(options["MeasurementUnit"].toLong(), 3);
  EXPECT_EQ(errorOf([&] { options.put("MeasurementUnit", Variant(9)); }), 5843);
}

TEST_F(Application, SettingsSurviveAQuitButNotAKill) {
  Late app = startWord();
  app["Options"].put("MeasurementUnit", Variant(0));
  app["CommandBars"].put("DisplayTooltips", Variant::boolean(false));
  app.call("Quit", {0});
  Late again = startWord();
  EXPECT_EQ(again["Options"]["MeasurementUnit"].toLong(), 0);
  EXPECT_FALSE(again["CommandBars"]["DisplayTooltips"].toBool());
  again["Options"].put("MeasurementUnit", Variant(2));
  eword::WordInstance::running().front()->kill();
  EXPECT_EQ(startWord()["Options"]["MeasurementUnit"].toLong(), 0);
}

TEST_F(Application, CommandBarsByNameWithoutRegardToCase) {
  Late app = startWord();
  Late bars = app["CommandBars"];
  for (const char16_t* name :
       {u"standard", u"FORMATTING", u"Drawing", u"Task Pane", u"Mise en forme", u"volet office"}) {
    Late bar = bars.call("Item", {name});
    EXPECT_TRUE(bar["Enabled"].toBool()) << text::utf8(name);
  }
  EXPECT_EQ(bars.call("Item", {u"formatting"})["NameLocal"].toString(), u"Mise en forme");
  EXPECT_EQ(bars(std::vector<Arg>{u"Task Pane"})["Position"].toLong(), 2);
  EXPECT_EQ(errorOf([&] { bars.call("Item", {u"No such bar"}); }), vb::InvalidProcedureCall);

  Late drawing = bars.call("Item", {u"Drawing"});
  EXPECT_FALSE(drawing["Visible"].toBool());
  EXPECT_EQ(drawing["Position"].toLong(), 3);
  drawing.put("Visible", Variant::boolean(true));
  drawing.put("Position", Variant(1));
  // A new object for the same bar reads the same state.
  EXPECT_EQ(bars.call("Item", {u"drawing"})["Position"].toLong(), 1);
  EXPECT_TRUE(bars.call("Item", {u"drawing"})["Visible"].toBool());

  // A disabled bar is hidden and cannot be shown.
  Late pane = bars.call("Item", {u"Task Pane"});
  pane.put("Enabled", Variant::boolean(false));
  EXPECT_FALSE(pane["Visible"].toBool());
  EXPECT_EQ(errorOf([&] { pane.put("Visible", Variant::boolean(true)); }),
            static_cast<int32_t>(0x80004005u));
  EXPECT_EQ(errorOf([&] { drawing.put("Position", Variant(5)); }),
            static_cast<int32_t>(0x80004005u));

  EXPECT_TRUE(bars["DisplayTooltips"].toBool());
  bars.put("DisplayTooltips", Variant::boolean(false));
  EXPECT_FALSE(app["CommandBars"]["DisplayTooltips"].toBool());
}

TEST_F(Application, AddInsHoldTheirFileUntilDeleted) {
  Late app = startWord();
  std::u16string tpl = path("Modele.dot");
  std::ofstream(text::utf8(tpl)) << "x";
  Late addIns = app["AddIns"];
  EXPECT_EQ(addIns["Count"].toLong(), 0);
  Late a = addIns.call("Add", {tpl, Variant::boolean(true)});
  EXPECT_EQ(a["Name"].toString(), u"Modele.dot");
  EXPECT_EQ(addIns["Count"].toLong(), 1);
  EXPECT_EQ(addIns.call("Item", {1})["Name"].toString(), u"Modele.dot");
  EXPECT_EQ(addIns.call("Item", {u"modele.dot"})["Path"].toString(), path(""));
  EXPECT_EQ(errorOf([&] { addIns.call("Item", {2}); }), 5941);
  EXPECT_EQ(errorOf([&] { win::deleteFile(tpl); }), vb::PermissionDenied);
  a.call("Delete");
  EXPECT_EQ(addIns["Count"].toLong(), 0);
  EXPECT_EQ(errorOf([&] { a["Name"]; }), 5825);
  win::deleteFile(tpl);
  EXPECT_EQ(errorOf([&] { addIns.call("Add", {tpl}); }), 5174);
}

}  // namespace
