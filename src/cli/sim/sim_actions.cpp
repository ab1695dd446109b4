#include "cli/sim/sim_actions.h"

#include "cli/sim/sim_json.h"
#include "platform/automation/error.h"
#include "platform/unicode/unicode.h"
#include "platform/word/sim/sim.h"

namespace cli {

namespace {

using Kind = script::SimStatement::Kind;

using sim_json::closed;
using sim_json::made;
using sim_json::ok;

}  // namespace

Json SimActions::run(const script::SimStatement& s) {
  namespace sim = eword::sim;
  switch (s.kind) {
    case Kind::Start:
      return made(sim::start()->mainWindow());
    case Kind::Uninstall:
      sim::uninstall();
      return ok();
    case Kind::Install:
      sim::install();
      return ok();
    case Kind::Windows: {
      Json list = Json::array();
      for (const auto& w : sim::windows()) {
        Json r = Json::object();
        r["hwnd"] = w.hwnd;
        r["class"] = w.className;
        r["title"] = w.title;
        r["visible"] = w.visible;
        r["exstyle"] = w.exStyle;
        r["owner"] = w.owner;
        r["parent"] = w.parent;
        list.push_back(std::move(r));
      }
      Json j = ok();
      j["windows"] = std::move(list);
      return j;
    }
    default:
      break;
  }

  // The rest acts on a Word: the one the host holds, else the first one running.
  std::shared_ptr<eword::WordInstance> word;
  if (auto ref = held_()) word = sim::instanceOf(ref);
  if (!word) word = sim::firstRunning();
  if (!word)
    throw ole::Error(ole::vb::ObjectNotSet, u"k72058",
                     u"No Word is held or running: the sim statement has nothing to act on.");
  std::string title = text::utf8(s.title);
  switch (s.kind) {
    case Kind::Dialog:
      return made(sim::dialog(
          *word, title,
          s.owner == script::SimStatement::Owner::Dialog ? sim::Owner::Dialog : sim::Owner::Main));
    case Kind::Toolbar:
      return made(sim::toolbar(*word, title));
    case Kind::Window:
      return made(
          sim::window(*word, title, s.exStyle, s.owner == script::SimStatement::Owner::Main));
    case Kind::Menu:
      return made(sim::menu(*word));
    case Kind::Balloon:
      return made(sim::balloon(*word));
    case Kind::Escape:
      return closed(sim::escape(*word));
    case Kind::CloseDialog:
      return closed(sim::closeDialog(*word));
    case Kind::Click:
      return closed(sim::click(*word));
    case Kind::Hide:
      sim::hide(*word);
      return ok();
    case Kind::Minimize:
      sim::minimize(*word);
      return ok();
    case Kind::Kill:
      sim::kill(*word);
      return ok();
    case Kind::FailAfter:
      sim::failAfter(*word, s.after, s.errorNumber.value_or(eword::WordInstance::kDefaultFailure));
      return ok();
    case Kind::FailMember:
      sim::failMember(*word, s.member, s.times.value_or(1),
                      s.errorNumber.value_or(eword::WordInstance::kDefaultFailure));
      return ok();
    default:
      return ok();
  }
}

}  // namespace cli
