#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// Word 97-2003 binary documents (a compound file with a "WordDocument" stream). This Word does
// not read them itself: it has LibreOffice convert them to a .docx package.
namespace eword::format {

// The Debian package that provides the converter, named in the error when it is missing.
inline constexpr char kConverterPackage[] = "libreoffice-writer-nogui";

// The converter program: K72058_SOFFICE when it is set (a path; empty: no converter), else the
// first executable "soffice" on PATH. None when there is no converter.
std::optional<std::string> findConverter();

// The .docx package LibreOffice makes of the binary document (its bytes). The conversion runs in
// a new temporary folder (the document, a private LibreOffice profile, the result) that is
// removed whatever happens. Raises Word's 5792 with a description naming kConverterPackage (on
// Windows, saying how to install LibreOffice) when there is no converter, and 5792 saying the
// conversion failed when it fails, gives no package or takes longer than the timeout (the
// converter is then killed).
std::string convertBinaryDocument(std::string_view document,
                                  std::chrono::seconds timeout = std::chrono::seconds(120));

}  // namespace eword::format
