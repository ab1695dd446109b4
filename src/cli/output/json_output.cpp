#include "cli/output/output.h"

namespace cli {

void JsonOutput::result(const Json& result, const StatementContext&) {
  out_ << dumpLine(result) << '\n';
  out_.flush();
}

}  // namespace cli
