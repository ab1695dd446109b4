#pragma once
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "cli/output/json_values.h"

namespace cli {

// What a batch came to: the files judged, right or wrong (by cause code, the general errors
// by theirs), and those that could not be judged.
struct GradeSummary {
  int judged = 0;
  int right = 0;
  int wrong = 0;
  int notJudged = 0;
  std::map<std::string, int> wrongByCause;    // "B" -> 3
  std::map<std::string, int> generalByCause;  // "D" -> 1 (counted in `wrong`)

  void add(const Json& record);
  // "judged 5: right 2, wrong 3 (B 2, general D 1); not judged 1"
  std::string line() const;
  Json json() const;
};

// Whether a record is a judged verdict that is not right (a cause code or a general error).
bool recordWrong(const Json& record);

// The report of a batch, one record at a time in the input order, then the summary.
class GradeReport {
 public:
  virtual ~GradeReport() = default;
  virtual void record(const Json& record) = 0;
  virtual void finish(const GradeSummary& summary) = 0;
};

// One readable line a file: "file: wrong B — <meaning>; complement: "3" (12 ms)"; the summary
// line at the end.
std::unique_ptr<GradeReport> textReport(std::ostream& out);
// One JSON object a line (the records); the summary goes to `side` as one more line.
std::unique_ptr<GradeReport> jsonReport(std::ostream& out, std::ostream& side);

}  // namespace cli
