#include "cli/output/output.h"

#include <cstdio>

#include "cli/exercise_catalogue.h"
#include "cli/exercises_command.h"
#include "cli/show/document_view.h"
#include "platform/automation/variant.h"
#include "platform/unicode/unicode.h"

namespace cli {

std::string quotedText(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\x%02X", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

bool isError(const Json& v) {
  return v.is_object() && v.contains("error");
}

namespace {

std::string complementText(const Json& c) {
  if (c.is_null()) return "none (null reference)";
  if (isError(c)) return "failed: " + humanError(c["error"]);
  if (c.empty()) return "empty";
  std::string s = "[";
  for (size_t i = 0; i < c.size(); ++i) s += (i ? ", " : "") + quotedText(c[i].get<std::string>());
  return s + "]";
}

// The statement as written, for the head of its result: a control character in it (a carriage
// return inside a string) is shown as \xNN, so that the result stays on one line.
std::string statementText(const StatementContext& ctx) {
  std::string out;
  for (unsigned char c : ctx.text) {
    if (c < 0x20 && c != '\t') {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string where(const StatementContext& ctx) {
  std::string s = ctx.file.empty() ? std::string() : ctx.file + ":";
  return s + "line " + std::to_string(ctx.line);
}

}  // namespace

std::string humanValue(const Json& v) {
  if (v.is_null()) return "Null";
  if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
  if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
  if (v.is_number_float()) return text::utf8(ole::formatDouble(v.get<double>()));
  if (v.is_string()) return quotedText(v.get<std::string>());
  if (v.is_object() && v.contains("object"))
    return "(object " + v["object"].get<std::string>() + ")";
  if (v.is_object() && v.contains("record"))
    return "(record " + v["record"].get<std::string>() + ")";
  return v.dump();
}

// Line breaks inside a text (the located source of the component's errors has some) read as
// one blank, so that a result stays on one line.
static std::string oneLine(const std::string& s) {
  std::string out;
  bool brk = false;
  for (char c : s) {
    if (c == '\r' || c == '\n') {
      brk = true;
      continue;
    }
    if (brk && !out.empty() && out.back() != ' ' && c != ' ') out += ' ';
    brk = false;
    out += c;
  }
  return out;
}

std::string humanError(const Json& e) {
  std::string s = "error " + std::to_string(e.value("number", 0));
  std::string source = oneLine(e.value("source", ""));
  if (!source.empty()) s += " (" + source + ")";
  std::string d = oneLine(e.value("description", ""));
  return s + ": " + (d.empty() ? std::string("(no description)") : d);
}

std::string humanVerdict(const Json& v, int question) {
  const Json& general = v["ErreurGenerale"];
  const Json& cause = v["CauseErreur"];
  std::string s;
  if (isError(general) || isError(cause)) {
    s = "cannot be read —";
    if (isError(general)) s += " ErreurGenerale " + humanError(general["error"]) + ";";
    if (isError(cause)) s += " CauseErreur " + humanError(cause["error"]) + ";";
    s.pop_back();
  } else {
    s = explainVerdict(question, general.get<bool>(), cause.get<std::string>());
  }
  const Json& bravo = v["BravoNuance"];
  if (isError(bravo)) {
    s += " · BravoNuance failed: " + humanError(bravo["error"]);
  } else if (bravo.is_boolean() && bravo.get<bool>()) {
    s += " · BravoNuance True";
  }
  const Json& c = v["Complement"];
  if (!(c.is_array() && c.empty())) s += " · Complement " + complementText(c);
  return s;
}

std::string explainedVerdict(const Json& v, int question, int tests, bool judged) {
  const Json& general = v["ErreurGenerale"];
  const Json& cause = v["CauseErreur"];
  std::string since = question ? "init " + std::to_string(question) : "the start of the session";
  // Before any TestePoint the getters tell what a fresh question holds, not a judgement: an empty
  // cause then is no pass. A getter that fails still says so.
  if (!judged && !isError(general) && !isError(cause))
    return "not judged yet — no TestePoint since " + since + " (test judges the document)";
  std::string s = humanVerdict(v, question);
  if (tests >= 2 && general.is_boolean() && !general.get<bool>() && cause.is_string() &&
      !cause.get<std::string>().empty()) {
    // A question never clears its own code: after a fix, a later TestePoint that finds nothing
    // wrong leaves the old code in place.
    s += " (a question keeps a code once written: it may come from any of the " +
         std::to_string(tests) + " TestePoint calls since " + since +
         "; retest judges the document again on a fresh question)";
  }
  return s;
}

void HumanOutput::result(const Json& r, const StatementContext& ctx) {
  std::string op = r.value("op", "");
  bool ok = r.value("ok", true);
  std::string line;
  if (op == "syntax") {
    line = where(ctx) + ": syntax error: " +
           (ctx.syntaxError.empty() ? r.value("message", "") : ctx.syntaxError);
  } else if (!ok && r.contains("error")) {
    std::string head = op;
    if (op == "InitQuestion" || (op == "retest" && ctx.question != 0))
      head += " " + std::to_string(ctx.question);
    if (r.contains("step")) head += " (" + r["step"].get<std::string>() + ")";
    if (op == "get" || op == "eval" || op == "word" || op == "sim" || op == "macro")
      head = statementText(ctx);
    line = head + ": " + humanError(r["error"]);
    // Which statement of a macro and which link of a long PATH failed: the error itself does
    // not say.
    std::string at;
    if (op == "macro" && r.contains("line"))
      at = "line " + std::to_string(r["line"].get<int64_t>());
    if ((op == "eval" || op == "word" || op == "macro") && !ctx.failedMember.empty())
      at += (at.empty() ? "member " : ", member ") + ctx.failedMember;
    if (!at.empty()) line += " (" + at + ")";
  } else if (op == "InitQuestion") {
    line = "InitQuestion " + std::to_string(ctx.question) + ": ok — handle " +
           std::to_string(r.value("handle", 0)) +
           (r.value("app", false) ? ", Word held" : ", no Word held");
    if (r.contains("statement")) line += "\n  " + r["statement"].get<std::string>();
  } else if (op == "Quitter") {
    line = "Quitter: ok — handle " + std::to_string(r.value("handle", 0)) +
           (r.value("app", false) ? ", Word still held" : ", Word let go");
  } else if (op == "TestePoint" || op == "Fermer") {
    line = op + ": ok";
  } else if (op == "verdict") {
    line = "verdict: " + r.value("explanation", humanVerdict(r, ctx.question));
  } else if (op == "retest" && r.contains("verdict")) {
    line = "retest " + std::to_string(ctx.question) + ": ok — judged again on a fresh question — " +
           r["verdict"].value("explanation", "");
  } else if (op == "get") {
    std::string name = r.value("name", "");
    const Json& v = r["value"];
    if (name == "Complement") {
      line = name + ": " + complementText(v);
    } else {
      line = name + " = " + humanValue(v);
    }
  } else if (op == "eval") {
    line = humanValue(r["value"]);
  } else if (op == "word" || op == "macro") {
    line = statementText(ctx) + ": ok";
  } else if (op == "sim") {
    line = statementText(ctx) + ": ok";
    if (r.contains("hwnd")) line += " — hwnd " + std::to_string(r["hwnd"].get<int64_t>());
    if (r.contains("closed")) {
      int64_t h = r["closed"].get<int64_t>();
      line += h ? " — closed hwnd " + std::to_string(h) : std::string(" — nothing closed");
    }
    if (r.contains("windows")) {
      size_t n = r["windows"].size();
      line += n == 0   ? std::string(" — no top-level window")
              : n == 1 ? std::string(" — 1 top-level window")
                       : " — " + std::to_string(n) + " top-level windows, top first";
      for (const auto& w : r["windows"]) {
        line += "\n  " + std::to_string(w.value("hwnd", 0)) + " " + w.value("class", "") + " " +
                quotedText(w.value("title", "")) +
                (w.value("visible", false) ? " visible" : " hidden") +
                " exstyle=" + std::to_string(w.value("exstyle", 0)) +
                " owner=" + std::to_string(w.value("owner", 0)) +
                " parent=" + std::to_string(w.value("parent", 0));
      }
    }
  } else if (op == "exercises") {
    line = exercisesText();
  } else if (op == "show") {
    if (r.contains("html"))
      line = "show: the page " + r["html"].get<std::string>() + " is written";
    else
      line = ctx.asJson ? dumpLine(r["document"]) : describeText(r["document"]);
  } else if (op == "help") {
    for (const auto& s : r["statements"]) line += (line.empty() ? "" : "\n") + s.get<std::string>();
  } else {
    line = dumpLine(r);
  }
  // The tool's own words where the component's error does not tell a person what is wrong.
  if (r.contains("hint")) line += " — " + r["hint"].get<std::string>();
  out_ << line << '\n';
  out_.flush();
}

}  // namespace cli
