#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "cli/output/json_values.h"
#include "cli/script/ast.h"
#include "contract/host_interfaces.h"
#include "platform/automation/unknown.h"

namespace cli {

// The host application's side of the contract: one Module, driven through AbstractModule, and
// the Word reference and window handle the last InitQuestion or Quitter handed back (at the
// start: none and -1). Every call answers with the JSON object of its statement; an error of the
// component is such an answer ("ok":false with the error), not a failure of the tool. Where the
// component's own words do not tell a person what went wrong (an unknown question number, a
// TestePoint with nothing prepared, a Quitter with nothing to quit), the answer also carries the
// tool's "hint"; the component's error stays as it raised it.
class HostCalls {
 public:
  using ModuleFactory = std::function<ole::ComPtr<k90000::AbstractModule>()>;
  explicit HostCalls(ModuleFactory create) : create_(std::move(create)) {}

  // InitQuestion(N, workdir, app, handle, ""): app is the kept reference or none; handle the
  // kept one unless given.
  Json initQuestion(int32_t question, const std::string& workdir, bool passApplication,
                    std::optional<int32_t> handle);
  Json testePoint();
  Json fermer();
  Json quitter();
  // The four getters in the host's order: ErreurGenerale, CauseErreur, BravoNuance, Complement,
  // then the "explanation" the readable verdict prints.
  Json verdict();
  Json get(script::Getter g);

  const ole::ComPtr<ole::IDispatch>& application() const { return application_; }
  int32_t handle() const { return handle_; }
  // The question of the last InitQuestion (0 before any).
  int32_t question() const { return question_; }
  // The TestePoint calls since the last InitQuestion (-1 before any InitQuestion). At 0 the
  // getters still tell what the question knew before anything was judged; from 2 on, a cause
  // code may come from an earlier call, since a question never clears its code.
  int testsSinceInit() const { return testsSinceInit_; }
  // Whether a question is prepared: the last InitQuestion succeeded and no Fermer or Quitter
  // has closed it since.
  bool prepared() const { return prepared_; }
  // Releases Module and the kept reference (the end of the run).
  void release();

 private:
  k90000::AbstractModule& module();
  // The value of one getter, or {"error":{...}}.
  Json getter(script::Getter g);
  template <class F>
  Json call(const char* op, F&& f);

  ModuleFactory create_;
  ole::ComPtr<k90000::AbstractModule> module_;
  ole::ComPtr<ole::IDispatch> application_;
  int32_t handle_ = -1;
  int32_t question_ = 0;
  int testsSinceInit_ = -1;
  int testsSinceStart_ = 0;
  bool prepared_ = false;
  bool initSinceQuit_ = false;  // an InitQuestion since the start or the last Quitter
  bool hadQuit_ = false;
};

}  // namespace cli
