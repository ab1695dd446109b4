#pragma once
#include <string>

namespace cli {

// The temporary folder of one run of the tool: the default work folder (`work/`) and the tool's
// own class registry, when it needs one. Made on first use, removed with everything in it when
// the run ends.
class RunFolder {
 public:
  RunFolder() = default;
  ~RunFolder();
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  // The default work folder, ending with a separator; created.
  const std::string& workFolder();
  // Where the tool's own registry lives (the file itself is made at the first registration).
  std::string registryFile();

 private:
  const std::string& root();
  std::string root_;
  std::string work_;
};

}  // namespace cli
