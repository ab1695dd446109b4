#pragma once
#include <string>

namespace eword {

// The folders of the embedded Word's user on this machine: a base folder per machine,
// $K72058_WORD_HOME when set, otherwise a new temporary folder made for the machine and removed
// with it, so that nothing touches the real user's home. Under the base:
//   "Application Data/Microsoft/Modèles"  user templates (Options.DefaultFilePath(2))
//   "Mes documents"                       documents (Options.DefaultFilePath(0)), also the
//                                         current folder of a Word that starts
// Every folder is made when first asked for. Paths are native, without a final separator.
class WordHome {
 public:
  WordHome();
  ~WordHome();
  WordHome(const WordHome&) = delete;
  WordHome& operator=(const WordHome&) = delete;

  static WordHome& current();
  const std::u16string& base();
  std::u16string userTemplates();
  std::u16string documents();
  std::u16string startup();

 private:
  std::u16string folder(const char* relative);
  std::u16string base_;
  bool temporary_ = false;
};

}  // namespace eword
