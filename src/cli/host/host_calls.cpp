#include "cli/host/host_calls.h"

#include "cli/exercise_catalogue.h"
#include "cli/output/output.h"
#include "platform/automation/error.h"
#include "platform/unicode/unicode.h"

namespace cli {

namespace {

// A failed status as the error the component reported (its thread error information).
void check(ole::HRESULT h) {
  ole::check(h);
}

// Runs one call into the component; anything but ole::Error escaping it is a fault of the
// component, reported as an unexpected failure.
template <class F>
std::optional<ole::ErrorInfo> guarded(F&& f) {
  try {
    ole::setErrorInfo(std::nullopt);
    f();
    return std::nullopt;
  } catch (const ole::Error& e) {
    return e.info();
  } catch (const std::exception& e) {
    ole::ErrorInfo info = ole::errorFromHresult(ole::E_UNEXPECTED).info();
    info.description = text::utf16(e.what());
    return info;
  }
}

}  // namespace

k90000::AbstractModule& HostCalls::module() {
  if (!module_) module_ = create_();
  return *module_;
}

void HostCalls::release() {
  module_.reset();
  application_.reset();
}

template <class F>
Json HostCalls::call(const char* op, F&& f) {
  Json j = Json::object();
  j["op"] = op;
  Json extra = Json::object();
  auto error = guarded([&] { f(module(), extra); });
  j["ok"] = !error;
  if (error) {
    j["error"] = errorJson(*error);
  } else {
    for (auto& [k, v] : extra.items()) j[k] = v;
  }
  return j;
}

Json HostCalls::initQuestion(int32_t question, const std::string& workdir, bool passApplication,
                             std::optional<int32_t> handle) {
  question_ = question;
  testsSinceInit_ = 0;
  initSinceQuit_ = true;
  Json j = call("InitQuestion", [&](k90000::AbstractModule& m, Json& extra) {
    ole::BStr folder(text::utf16(workdir)), modele(u"");
    // In/out as COM passes them: the callee may release what it is given and hand back another
    // reference, which the caller then owns. A VB host's ByRef variables keep what the call left
    // in them even when it fails.
    ole::IDispatch* app = passApplication ? application_.detach() : nullptr;
    if (!passApplication) application_.reset();
    int32_t h = handle.value_or(handle_);
    ole::HRESULT hr = m.InitQuestion(question, folder.get(), &app, &h, modele.get());
    application_ = ole::ComPtr<ole::IDispatch>::adopt(app);
    handle_ = h;
    check(hr);
    extra["handle"] = handle_;
    extra["app"] = static_cast<bool>(application_);
  });
  prepared_ = j["ok"].get<bool>();
  if (const Exercise* e = exercise(question); e && prepared_) j["statement"] = e->statement;
  if (!prepared_ && (question < kFirstExercise || question > kLastExercise))
    j["hint"] = "the exercises are numbered " + std::to_string(kFirstExercise) + " to " +
                std::to_string(kLastExercise);
  return j;
}

Json HostCalls::testePoint() {
  if (testsSinceInit_ >= 0) ++testsSinceInit_;
  ++testsSinceStart_;
  Json j = call("TestePoint", [&](k90000::AbstractModule& m, Json&) { check(m.TestePoint()); });
  if (!prepared_)
    j["hint"] = testsSinceInit_ < 0 ? "no question is prepared: run init N first"
                                    : "no question is prepared since the last init failed or "
                                      "was closed: run init N";
  return j;
}

Json HostCalls::fermer() {
  Json j = call("Fermer", [&](k90000::AbstractModule& m, Json&) { check(m.Fermer()); });
  if (j["ok"].get<bool>()) prepared_ = false;
  return j;
}

Json HostCalls::quitter() {
  bool anythingToQuit = initSinceQuit_;
  Json j = call("Quitter", [&](k90000::AbstractModule& m, Json& extra) {
    ole::IDispatch* app = application_.detach();
    int32_t h = handle_;
    ole::HRESULT hr = m.Quitter(&app, &h);
    application_ = ole::ComPtr<ole::IDispatch>::adopt(app);
    handle_ = h;
    check(hr);
    extra["handle"] = handle_;
    extra["app"] = static_cast<bool>(application_);
  });
  prepared_ = false;
  initSinceQuit_ = false;
  if (!j["ok"].get<bool>() && !anythingToQuit)
    j["hint"] = std::string("nothing to quit: no init since ") +
                (hadQuit_ ? "the last quit" : "the start of the session");
  hadQuit_ = true;
  return j;
}

Json HostCalls::getter(script::Getter g) {
  Json value;
  auto error = guarded([&] {
    k90000::AbstractModule& m = module();
    switch (g) {
      case script::Getter::ErreurGenerale: {
        int16_t b = 0;
        check(m.get_ErreurGenerale(&b));
        value = b != 0;
        break;
      }
      case script::Getter::CauseErreur: {
        ole::BStr s;
        check(m.get_CauseErreur(s.out()));
        value = stringJson(s.view());
        break;
      }
      case script::Getter::BravoNuance: {
        int16_t b = 0;
        check(m.get_BravoNuance(&b));
        value = b != 0;
        break;
      }
      case script::Getter::Complement: {
        k90000::ComplementInfo* raw = nullptr;
        check(m.get_Complement(&raw));
        auto list = ole::ComPtr<k90000::ComplementInfo>::adopt(raw);
        if (!list) {
          value = nullptr;
          break;
        }
        int32_t n = 0;
        check(list->count(&n));
        Json items = Json::array();
        for (int32_t i = 1; i <= n; ++i) {
          ole::BStr s;
          check(list->item(i, s.out()));
          items.push_back(stringJson(s.view()));
        }
        value = std::move(items);
        break;
      }
    }
  });
  if (error) {
    Json e = Json::object();
    e["error"] = errorJson(*error);
    return e;
  }
  return value;
}

Json HostCalls::verdict() {
  Json j = Json::object();
  j["op"] = "verdict";
  for (auto g : {script::Getter::ErreurGenerale, script::Getter::CauseErreur,
                 script::Getter::BravoNuance, script::Getter::Complement})
    j[script::getterName(g)] = getter(g);
  bool judged = testsSinceInit_ > 0 || (testsSinceInit_ < 0 && testsSinceStart_ > 0);
  j["explanation"] = explainedVerdict(j, question_, testsSinceInit_, judged);
  return j;
}

Json HostCalls::get(script::Getter g) {
  Json v = getter(g);
  Json j = Json::object();
  j["op"] = "get";
  if (v.is_object() && v.contains("error")) {
    // The error form of every statement: {"op":"get","ok":false,"error":{...}}.
    j["ok"] = false;
    j["error"] = v["error"];
  } else {
    j["name"] = script::getterName(g);
    j["value"] = std::move(v);
  }
  return j;
}

}  // namespace cli
