#include <gtest/gtest.h>

#include "word/word_fixture.h"

using namespace k7test;
using ole::Late;
using ole::Variant;

namespace {

// InitQuestion with a Word the learner started and the host holds: dialogs, menus and failures
// of the accessibility probe.
class ModuleProbe : public LearnersWord {
 protected:
  // While a dialog or a menu blocks Word, the component cannot read the active document's
  // name; with no document open it still finds Word's window by the title "Microsoft Word".
  void closeLearnersDocuments() { Late(learner->application())["Documents"].call("Close"); }
};

TEST_F(ModuleProbe, TheProbeIsAttempted499Times) {
  // Each attempt probes, types Escape and probes again: 998 reads of Application.Windows.
  eword::sim::failMember(*learner, "Windows", 997);
  ASSERT_EQ(host.init(401, work), ole::S_OK) << text::utf8(host.source());
  EXPECT_EQ(wordOf(host.application), learner);
}

TEST_F(ModuleProbe, TheFiveHundredthAttemptReportsTheProbesErrorNestedTwice) {
  eword::sim::failMember(*learner, "Windows", 998);
  ASSERT_TRUE(ole::failed(host.init(401, work)));
  EXPECT_EQ(host.number(), eword::WordInstance::kDefaultFailure);
  EXPECT_EQ(host.source(), located(u"Module", u"InitQuestion",
                                   located(u"Module", u"OleAccessible", u"Microsoft Word")));
  EXPECT_EQ(host.error->description, ole::standardDescription(4198));
  EXPECT_TRUE(exists(u"07205801.doc"));  // nothing placed
}

TEST_F(ModuleProbe, AMenuLeftOpenIsClosedByEscapeAndTheQuestionPrepared) {
  closeLearnersDocuments();
  win::HWND menu = eword::sim::menu(*learner);
  ASSERT_EQ(host.init(401, work), ole::S_OK) << text::utf8(host.source());
  EXPECT_FALSE(ws().exists(menu));
  EXPECT_EQ(host.word()["ActiveDocument"]["Name"].toString(), u"Inscriptions.doc");
}

TEST_F(ModuleProbe, ADialogLeftOpenOverWordIsClosed) {
  closeLearnersDocuments();
  win::HWND dialog = eword::sim::dialog(*learner, "Enregistrer sous");
  ASSERT_EQ(host.init(401, work), ole::S_OK) << text::utf8(host.source());
  EXPECT_FALSE(ws().exists(dialog));
}

TEST_F(ModuleProbe, NestedDialogsAreClosedInnerFirst) {
  closeLearnersDocuments();
  win::HWND outer = eword::sim::dialog(*learner, "Options");
  win::HWND inner = eword::sim::dialog(*learner, "Modifier le style", eword::sim::Owner::Dialog);
  ASSERT_EQ(host.init(401, work), ole::S_OK) << text::utf8(host.source());
  EXPECT_FALSE(ws().exists(inner));
  EXPECT_FALSE(ws().exists(outer));
}

TEST_F(ModuleProbe, ABlockedWordWithADocumentIsNotFoundAndAnotherWordIsStarted) {
  // The window title needs the active document's name, which a blocked Word does not give: no
  // window is found, Word is obtained anew, and the Word attached is blocked too, so a new one
  // is started. The learner's Word keeps its dialog.
  win::HWND dialog = eword::sim::dialog(*learner, "Enregistrer sous");
  ASSERT_EQ(host.init(401, work), ole::S_OK) << text::utf8(host.source());
  EXPECT_NE(wordOf(host.application), learner);
  EXPECT_TRUE(learner->alive());
  EXPECT_TRUE(ws().exists(dialog));
}

TEST_F(ModuleProbe, AFloatingToolbarIsLeftAlone) {
  win::HWND toolbar = eword::sim::toolbar(*learner, "Dessin");
  ASSERT_EQ(host.init(401, work), ole::S_OK) << text::utf8(host.source());
  EXPECT_TRUE(ws().exists(toolbar));
}

TEST_F(ModuleProbe, AProbeThatFindsTheServerGoneObtainsWordAgain) {
  // Error 462 at the probe: Word is looked for by its window class and obtained again
  // (GetApplication attaches to the running Word and closes its documents), then probed again.
  eword::sim::failMember(*learner, "Windows", 1, ole::vb::ServerUnavailable);
  ASSERT_EQ(host.init(401, work), ole::S_OK) << text::utf8(host.source());
  EXPECT_EQ(wordOf(host.application), learner);
  EXPECT_EQ(host.word()["Documents"]["Count"].toLong(), 1);  // the learner's blank one closed
  EXPECT_EQ(ws().lockedWindow(), 0);
}

TEST_F(ModuleProbe, AnotherErrorAtTheProbeOnlyTypesEscapeAndProbesAgain) {
  eword::sim::failMember(*learner, "Windows", 1);
  ASSERT_EQ(host.init(401, work), ole::S_OK) << text::utf8(host.source());
  EXPECT_EQ(host.word()["Documents"]["Count"].toLong(), 2);  // the learner's document stays
}

}  // namespace
