#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "cli/commands.h"
#include "cli/host/component_activation.h"
#include "cli/host/run_folder.h"
#include "cli/host/word_installation.h"
#include "cli/session/session.h"
#include "platform/machine/machine.h"

namespace cli {

namespace {

bool readAll(const std::string& file, std::string* text) {
  if (file == "-") {
    text->assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return !std::cin.bad();
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream buf;
  buf << in.rdbuf();
  if (in.bad()) return false;
  *text = buf.str();
  return true;
}

}  // namespace

int runCommand(const std::vector<std::string>& files, bool json) {
  platform::Machine machine;
  installEmbeddedWord();
  RunFolder run;
  ComponentActivation activation(run);
  HostCalls host([&] { return activation.createModule(); });
  JsonOutput jsonOut(std::cout);
  HumanOutput humanOut(std::cout);
  Output& out = json ? static_cast<Output&>(jsonOut) : humanOut;
  int status = 0;
  {
    Session session(out, host, run);
    session.setNameFilesInJson(files.size() > 1);
    for (const auto& f : files) {
      std::string text;
      if (!readAll(f, &text)) {
        std::cerr << "k72058: cannot read " << (f == "-" ? "standard input" : f) << '\n';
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
