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
  // Whether the report could not be written whole.
  virtual bool failed() const { return false; }
};

// One readable line a file: "file: wrong B — <meaning>; complement: "3" (12 ms)"; the summary
// line at the end.
std::unique_ptr<GradeReport> textReport(std::ostream& out);
// One JSON object a line (the records); the summary goes to `side` as one more line.
std::unique_ptr<GradeReport> jsonReport(std::ostream& out, std::ostream& side);

// CSV (RFC 4180: a header line, fields quoted when they hold a comma, a quote or a line end,
// lines ended by CR LF): file, judged, ErreurGenerale, CauseErreur, BravoNuance, Complement
// (its items joined by "; "), error (its number), explanation, ms. The summary goes to `side`.
std::unique_ptr<GradeReport> csvReport(std::ostream& out, std::ostream& side);
// One self-contained HTML page written to `path` at the end (through a temporary file beside
// it, renamed), the summary line to `side`. Records are expected with their "look".
std::unique_ptr<GradeReport> htmlReport(std::string path, int question, std::ostream& side);

}  // namespace cli
