#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/word/model/document.h"

// Word documents as WordprocessingML packages (.docx), as Word and LibreOffice write them
// (docs/file-format.md has the mapping of the model onto parts and elements).
namespace eword::format {

// The package of a document. The same document gives the same bytes.
std::string writeDocx(const model::Document& doc);

// The document of a package. A package this Word cannot read, or one whose content it cannot
// represent, is refused with Word's 5792 and a description saying why.
std::unique_ptr<model::Document> readDocx(std::string_view bytes);

}  // namespace eword::format
