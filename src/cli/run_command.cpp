#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>

#include "cli/commands.h"
#include "cli/host/host_setup.h"
#include "cli/host/utf8_path.h"
#include "cli/session/session.h"

namespace cli {

namespace {

// Reads a whole script; on failure returns why ("No such file or directory", ...).
std::optional<std::string> readAll(const std::string& file, std::string* text) {
  if (file == "-") {
    text->assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    if (std::cin.bad()) return std::string("read error");
    return std::nullopt;
  }
  std::error_code ec;
  // The name is UTF-8 on every system (on Windows a narrow name would be read in the ANSI code
  // page).
  const std::filesystem::path path = pathFromUtf8(file);
  // A folder opens as a stream on this system and reads as nothing: it is not a script.
  if (std::filesystem::is_directory(path, ec)) return std::string("it is a folder, not a script");
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::string(errno ? std::strerror(errno) : "cannot be opened");
  std::ostringstream buf;
  buf << in.rdbuf();
  if (in.bad()) return std::string("read error");
  *text = buf.str();
  return std::nullopt;
}

}  // namespace

int runCommand(const std::vector<std::string>& files, bool json) {
  HostSetup setup;
  RunFolder& run = setup.run;
  HostCalls& host = setup.host;
  JsonOutput jsonOut(std::cout);
  HumanOutput humanOut(std::cout);
  Output& out = json ? static_cast<Output&>(jsonOut) : humanOut;
  int status = 0;
  {
    Session session(out, host, run);
    session.setNameFilesInJson(files.size() > 1);
    for (const auto& f : files) {
      std::string text;
      if (auto why = readAll(f, &text)) {
        std::cerr << "k72058: cannot read " << (f == "-" ? "standard input" : f) << ": " << *why
                  << '\n';
        status = 2;
        continue;
      }
      std::string label = f == "-" ? (files.size() > 1 ? "-" : "") : f;
      session.runScript(text, label);
    }
    if (session.hadSyntaxError()) status = 2;
  }
  host.release();
  return status;
}

}  // namespace cli
