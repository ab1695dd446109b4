#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace eword {

namespace model {
class Document;  // model/document.h: the document as data
}
class WordInstance;

// One document open in a Word instance, shared by every automation object that refers to it.
// Objects keep a shared_ptr to it; once the document is closed, isOpen() is false and the
// objects answer Word's error 5825 ("Object has been deleted.").
class OpenDocument {
 public:
  OpenDocument(std::weak_ptr<WordInstance> word, std::unique_ptr<model::Document> content);
  ~OpenDocument();
  OpenDocument(const OpenDocument&) = delete;
  OpenDocument& operator=(const OpenDocument&) = delete;

  model::Document& model() { return *model_; }
  const model::Document& model() const { return *model_; }
  bool isOpen() const { return open_; }
  void markClosed() { open_ = false; }
  // Raises 5825 when the document has been closed.
  void requireOpen() const;
  std::shared_ptr<WordInstance> word() const { return word_.lock(); }
  // A change made through automation: the document is no longer saved.
  void touch() { saved_ = false; }
  bool saved() const { return saved_; }
  void setSaved(bool s) { saved_ = s; }

  // File identity: full name empty for a new document never saved ("Document1").
  std::u16string name;
  std::u16string fullName;  // folder + name; empty when never saved
  std::u16string path;      // folder without the final separator; empty when never saved

  // The settings the document keeps in its file live in its model (model().settings(), saved
  // and read back with it); these name them here for the application's objects. The password
  // is kept only as a salted hash there, with the key the document is saved encrypted with:
  // setPassword makes both, nothing can read the password back.
  int32_t& mailMergeMainDocumentType;  // wdNotAMergeDocument (-1) for a new document
  std::u16string& attachedTemplate;    // "Normal.dot" for a new document
  bool& showSpellingErrors;
  bool& showGrammaticalErrors;
  bool hasPassword() const;
  // An empty password takes the protection away, as in Word.
  void setPassword(std::u16string_view password);
  // Whether a password opens the document (true when it has none).
  bool opensWith(std::u16string_view password) const;

  // The document's window (each document has one) and its view.
  struct WindowSettings {
    int32_t viewType = 3;  // wdPrintView
    bool showAll = false;
    bool showFieldCodes = false;
    int32_t seekView = 0;  // wdSeekMainDocument
    bool displayVerticalScrollBar = true;
    bool displayScreenTips = true;
    float styleAreaWidth = 0;
    // The window split in two panes: the special pane shown in the second one (WdSpecialPane;
    // wdPaneNone 0 when there is one pane).
    int32_t splitSpecial = 0;
  };
  WindowSettings window;

  // What Insert > Bookmark shows (Bookmarks.DefaultSorting and ShowHidden); not kept in the file.
  int32_t bookmarkSorting = 0;  // wdSortByName
  bool showHiddenBookmarks = false;

 private:
  std::weak_ptr<WordInstance> word_;
  std::unique_ptr<model::Document> model_;
  bool open_ = true;
  bool saved_ = true;
};

}  // namespace eword
