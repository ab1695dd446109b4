/*
 * Counts the verdicts of a batch and writes its records as text, JSON lines or CSV. A record's
 * "ok" decides which other fields are read: the verdict fields count only when it is true. The
 * text report puts its summary after the records on the same stream, whereas JSON and CSV send it
 * to a side stream, so that the main one holds nothing but data. Each record is flushed at once,
 * so a reader can follow a running batch.
 */
#include "cli/grade/grade_report.h"

#include <cmath>

namespace cli {

// "ok" is tested first and cuts the test short, so a record that was not judged need not hold the
// two verdict fields. False therefore means either right or not judged.
bool recordWrong(const Json& record) {
  return record.value("ok", false) &&
         (record["ErreurGenerale"] == true || record["CauseErreur"] != "");
}

// Keeps judged equal to right plus wrong, with notJudged apart. A record with "ok" and
// ErreurGenerale true and cause "D" raises judged, wrong and generalByCause["D"], but not
// wrongByCause.
void GradeSummary::add(const Json& record) {
  if (!record.value("ok", false)) {
    ++notJudged;
    return;
  }
  ++judged;
  if (!recordWrong(record)) {
    ++right;
    return;
  }
  ++wrong;
  std::string cause = record["CauseErreur"].get<std::string>();
  if (record["ErreurGenerale"] == true)
    ++generalByCause[cause];
  else
    ++wrongByCause[cause];
}

std::string GradeSummary::line() const {
  std::string s = "judged " + std::to_string(judged) + ": right " + std::to_string(right) +
                  ", wrong " + std::to_string(wrong);
  // Both loops share this string, so the comma is right even when one of the maps is empty. The
  // maps iterate in key order, which lists the codes sorted within each group.
  std::string causes;
  for (const auto& [code, n] : wrongByCause)
    causes += (causes.empty() ? "" : ", ") + code + " " + std::to_string(n);
  for (const auto& [code, n] : generalByCause)
    causes +=
        (causes.empty() ? "" : ", ") + std::string("general ") + code + " " + std::to_string(n);
  if (!causes.empty()) s += " (" + causes + ")";
  return s + "; not judged " + std::to_string(notJudged);
}

Json GradeSummary::json() const {
  Json j = Json::object();
  j["judged"] = judged;
  j["right"] = right;
  j["wrong"] = wrong;
  Json causes = Json::object();
  for (const auto& [code, n] : wrongByCause) causes[code] = n;
  j["wrongByCause"] = causes;
  Json general = Json::object();
  for (const auto& [code, n] : generalByCause) general[code] = n;
  j["generalByCause"] = general;
  j["notJudged"] = notJudged;
  return j;
}

namespace {

std::string quotedList(const Json& list) {
  std::string s;
  for (const auto& item : list) s += (s.empty() ? "\"" : ", \"") + item.get<std::string>() + "\"";
  return s;
}

// Rounds to the nearest whole number, halves away from zero: 12.5 becomes "13 ms".
std::string milliseconds(double ms) {
  return std::to_string(static_cast<long long>(std::llround(ms))) + " ms";
}

class TextReport : public GradeReport {
 public:
  explicit TextReport(std::ostream& out) : out_(out) {}
  void record(const Json& r) override {
    out_ << r["file"].get<std::string>() << ": " << r["explanation"].get<std::string>();
    // The key may be absent, so its presence is checked before it is read; an empty list adds
    // nothing to the line.
    if (r.contains("Complement") && r["Complement"].is_array() && !r["Complement"].empty())
      out_ << "; complement: " << quotedList(r["Complement"]);
    out_ << " (" << milliseconds(r.value("ms", 0.0)) << ")\n" << std::flush;
  }
  void finish(const GradeSummary& s) override { out_ << s.line() << '\n' << std::flush; }

 private:
  std::ostream& out_;
};

class JsonReport : public GradeReport {
 public:
  JsonReport(std::ostream& out, std::ostream& side) : out_(out), side_(side) {}
  void record(const Json& r) override { out_ << dumpLine(r) << '\n' << std::flush; }
  void finish(const GradeSummary& s) override {
    Json j = Json::object();
    // Wrapped under its own key, so that a reader can tell this line from a record.
    j["summary"] = s.json();
    side_ << dumpLine(j) << '\n' << std::flush;
  }

 private:
  std::ostream& out_;
  std::ostream& side_;
};

std::string csvField(const std::string& s) {
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string q = "\"";
  // A quote inside a quoted field is doubled: a"b comes out as "a""b".
  for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

class CsvReport : public GradeReport {
 public:
  CsvReport(std::ostream& out, std::ostream& side) : out_(out), side_(side) {
    // Written on construction, so a batch without records still has its header. The column order
    // must match that of the fields array in record().
    out_ << "file,judged,ErreurGenerale,CauseErreur,BravoNuance,Complement,error,explanation,ms"
         << kEnd << std::flush;
  }
  void record(const Json& r) override {
    bool judged = r.value("ok", false);
    // An empty field, unlike "false", shows that there was no verdict; r[k] is not read in that
    // case.
    auto boolean = [&](const char* k) -> std::string {
      return judged ? (r[k] == true ? "true" : "false") : "";
    };
    std::string complement;
    if (judged && r["Complement"].is_array())
      for (const auto& item : r["Complement"])
        complement += (complement.empty() ? "" : "; ") + item.get<std::string>();
    // The verdict columns and the error number exclude each other: a judged record leaves the
    // error empty, and one not judged fills it, with 0 when the error holds no number.
    std::string fields[] = {
        r["file"].get<std::string>(),
        judged ? "true" : "false",
        boolean("ErreurGenerale"),
        judged ? r["CauseErreur"].get<std::string>() : "",
        boolean("BravoNuance"),
        complement,
        judged ? "" : std::to_string(r["error"].value("number", 0)),
        r["explanation"].get<std::string>(),
        std::to_string(static_cast<long long>(std::llround(r.value("ms", 0.0)))),
    };
    std::string line;
    for (const auto& f : fields) line += (line.empty() ? "" : ",") + csvField(f);
    out_ << line << kEnd << std::flush;
  }
  void finish(const GradeSummary& s) override { side_ << s.line() << '\n' << std::flush; }

 private:
  static constexpr const char* kEnd = "\r\n";
  std::ostream& out_;
  std::ostream& side_;
};

}  // namespace

// The report holds references to both streams, so they must outlive it. The header line is already
// written when this returns.
std::unique_ptr<GradeReport> csvReport(std::ostream& out, std::ostream& side) {
  return std::make_unique<CsvReport>(out, side);
}

std::unique_ptr<GradeReport> textReport(std::ostream& out) {
  return std::make_unique<TextReport>(out);
}

std::unique_ptr<GradeReport> jsonReport(std::ostream& out, std::ostream& side) {
  return std::make_unique<JsonReport>(out, side);
}

}  // namespace cli
