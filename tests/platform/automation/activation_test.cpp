#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/automation/activation.h"
#include "platform/automation/late.h"
#include "platform/automation/temp_registry.h"
#include "platform/unicode/unicode.h"

using namespace ole;

namespace {

const Guid kAppClsid = Guid::of("{000209FF-0000-0000-C000-000000000046}");
const Guid kOtherClsid = Guid::of("{11111111-2222-3333-4444-555555555555}");
const Guid kLibid = Guid::of("{0AF6CEF4-1B2C-4C42-B5D7-D5A4D126FCF7}");

// An application object a local server makes; counts the live ones.
class App : public Dispatchable<App> {
 public:
  static inline int live = 0;
  int32_t serial;
  std::function<void()> onDestroy;
  explicit App(int32_t s) : serial(s) { ++live; }
  ~App() override {
    --live;
    if (onDestroy) onDestroy();
  }
  std::u16string className() const override { return u"Application"; }
  static const MemberTable<App>& members() {
    static const MemberTable<App> t{
        {"Serial", 1, MemberKind::Get, [](App& a, Args&) { return Variant(a.serial); }},
    };
    return t;
  }
};

int32_t raised(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.number();
  }
  return 0;
}

ClassEntry inproc(const Guid& clsid, std::string progId, std::string path) {
  ClassEntry e;
  e.clsid = clsid;
  e.progId = std::move(progId);
  e.inprocServer = std::move(path);
  e.threadingModel = "Apartment";
  return e;
}

ClassEntry local(const Guid& clsid, std::string progId, std::string server) {
  ClassEntry e;
  e.clsid = clsid;
  e.progId = std::move(progId);
  e.localServer = std::move(server);
  e.threadingModel = "Apartment";
  return e;
}

}  // namespace

using ClassRegistryFile = k7test::TempRegistry;

TEST_F(ClassRegistryFile, RegistrationsPersistInTheFile) {
  EXPECT_EQ(registry().file(), path());
  EXPECT_FALSE(registry().findClass(kOtherClsid));  // no file yet: an empty registry
  EXPECT_FALSE(fileExists());

  ClassEntry e = inproc(kOtherClsid, "K72058.Module", "/opt/k/libK72058.so");
  e.typeLib = kLibid;
  registry().registerClass(e);
  registry().registerTypeLib({kLibid, "1.0", "/opt/k/libK72058.so", "Aide"});

  auto j = nlohmann::json::parse(fileText());
  EXPECT_EQ(j["format"], 1);
  ASSERT_EQ(j["classes"].size(), 1u);
  EXPECT_EQ(j["classes"][0],
            nlohmann::json::parse(R"({"clsid": "{11111111-2222-3333-4444-555555555555}",
              "progId": "K72058.Module", "inprocServer": "/opt/k/libK72058.so",
              "threadingModel": "Apartment", "typeLib": "{0AF6CEF4-1B2C-4C42-B5D7-D5A4D126FCF7}"})"));
  EXPECT_EQ(j["typeLibs"][0], nlohmann::json::parse(R"({"libid":
              "{0AF6CEF4-1B2C-4C42-B5D7-D5A4D126FCF7}", "version": "1.0",
              "path": "/opt/k/libK72058.so", "helpString": "Aide"})"));

  // Another machine (another process) reading the same file sees the same entries.
  {
    platform::Machine other;
    ClassRegistry::current().useFile(path());
    auto found = ClassRegistry::current().findProgId("k72058.MODULE");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->clsid, kOtherClsid);
    EXPECT_EQ(found->inprocServer, "/opt/k/libK72058.so");
    EXPECT_EQ(found->threadingModel, "Apartment");
    EXPECT_EQ(found->typeLib, kLibid);
    EXPECT_EQ(ClassRegistry::current().findTypeLib(kLibid)->helpString, "Aide");
    Guid clsid;
    EXPECT_EQ(clsidFromProgId("K72058.Module", &clsid), S_OK);
    EXPECT_EQ(clsid, kOtherClsid);
  }

  registry().unregisterClass(kOtherClsid);
  registry().unregisterTypeLib(kLibid);
  EXPECT_FALSE(registry().findClass(kOtherClsid));
  EXPECT_FALSE(registry().findTypeLib(kLibid));
  j = nlohmann::json::parse(fileText());
  EXPECT_TRUE(j["classes"].empty());
  EXPECT_TRUE(j["typeLibs"].empty());
}

TEST_F(ClassRegistryFile, MachineEntriesStayOutOfTheFileAndComeFirst) {
  registry().registerClass(inproc(kAppClsid, "Word.Application.11", "/file/word.so"));
  registry().registerClass(local(kAppClsid, "Word.Application.11", "Word"), /*persist=*/false);
  EXPECT_EQ(registry().findClass(kAppClsid)->localServer, "Word");
  EXPECT_EQ(registry().findProgId("word.application.11")->localServer, "Word");
  EXPECT_EQ(nlohmann::json::parse(fileText())["classes"][0]["inprocServer"], "/file/word.so");
  EXPECT_EQ(registry().classes().size(), 1u);  // the machine's entry hides the file's

  // A fresh machine has none of the machine entries.
  {
    platform::Machine other;
    ClassRegistry::current().useFile(path());
    EXPECT_EQ(ClassRegistry::current().findClass(kAppClsid)->inprocServer, "/file/word.so");
  }
  // Unregistering removes the class from both.
  registry().unregisterClass(kAppClsid);
  EXPECT_FALSE(registry().findClass(kAppClsid));
  EXPECT_TRUE(nlohmann::json::parse(fileText())["classes"].empty());
}

TEST_F(ClassRegistryFile, ARegisteredProgIdMovesToTheNewClass) {
  registry().registerClass(inproc(kOtherClsid, "Shared.Name", "/a.so"));
  registry().registerClass(inproc(kAppClsid, "shared.name", "/b.so"));
  EXPECT_EQ(registry().findProgId("Shared.Name")->clsid, kAppClsid);
  EXPECT_EQ(registry().findClass(kOtherClsid)->progId, "");
  // Registering again replaces the entry rather than adding one.
  registry().registerClass(inproc(kAppClsid, "Shared.Name", "/c.so"));
  EXPECT_EQ(registry().classes().size(), 2u);
  EXPECT_EQ(registry().findClass(kAppClsid)->inprocServer, "/c.so");
}

TEST_F(ClassRegistryFile, AnUnreadableFileIsReportedAndNeverOverwritten) {
  for (const char* bad : {"{not json", "[]", R"({"format": 2, "classes": []})",
                          R"({"format": 1, "classes": [{"clsid": "nope"}]})"}) {
    SCOPED_TRACE(bad);
    writeFile(bad);
    EXPECT_EQ(raised([&] { registry().findClass(kAppClsid); }), REGDB_E_READREGDB);
    EXPECT_EQ(raised([&] { registry().registerClass(inproc(kAppClsid, "X.Y", "/x.so")); }),
              REGDB_E_WRITEREGDB);
    EXPECT_EQ(fileText(), bad);
    void* out = nullptr;
    EXPECT_EQ(coCreateInstance(kAppClsid, IID_IDispatch, &out), REGDB_E_READREGDB);
    auto info = takeErrorInfo();
    ASSERT_TRUE(info);
    EXPECT_NE(text::utf8(info->description).find(path()), std::string::npos);
    // Scripts see the registry's failure, not a class that does not exist.
    EXPECT_EQ(raised([] { createObject("X.Y"); }), REGDB_E_READREGDB);
  }
}

TEST(ClassRegistryLocation, DefaultPathFromTheEnvironment) {
  struct Saved {
    const char* name;
    std::optional<std::string> value;
  };
  std::vector<Saved> saved;
  for (const char* n : {"K72058_REGISTRY", "XDG_CONFIG_HOME", "HOME"}) {
    const char* v = std::getenv(n);
    saved.push_back({n, v ? std::optional<std::string>(v) : std::nullopt});
  }
  ::setenv("K72058_REGISTRY", "/tmp/reg.json", 1);
  ::setenv("XDG_CONFIG_HOME", "/xdg", 1);
  ::setenv("HOME", "/home/u", 1);
  EXPECT_EQ(ClassRegistry::defaultPath(), "/tmp/reg.json");
  ::unsetenv("K72058_REGISTRY");
  EXPECT_EQ(ClassRegistry::defaultPath(), "/xdg/k72058/registry.json");
  ::setenv("XDG_CONFIG_HOME", "", 1);
  EXPECT_EQ(ClassRegistry::defaultPath(), "/home/u/.config/k72058/registry.json");
  for (auto& s : saved) {
    if (s.value)
      ::setenv(s.name, s.value->c_str(), 1);
    else
      ::unsetenv(s.name);
  }
}

using LocalServer = k7test::TempRegistry;

TEST_F(LocalServer, CreateObjectStartsAnInstanceAndGetObjectAttachesToTheRunningOne) {
  int32_t made = 0;
  installLocalServer("Word", [&](const Guid& clsid) -> ComPtr<IDispatch> {
    EXPECT_EQ(clsid, kAppClsid);
    return make<App>(++made)->ref();
  });
  registry().registerClass(local(kAppClsid, "Word.Application.11", "Word"), false);

  // Nothing runs yet: GetObject raises 429.
  EXPECT_EQ(raised([] { getObject("Word.Application.11"); }), vb::CantCreateObject);
  ComPtr<IDispatch> none;
  EXPECT_EQ(getActiveObject(kAppClsid, &none), MK_E_UNAVAILABLE);

  auto first = createObject("word.application.11");
  auto second = createObject("Word.Application.11");
  EXPECT_EQ(Late(first)["Serial"].toLong(), 1);
  EXPECT_EQ(Late(second)["Serial"].toLong(), 2);  // CreateObject always starts a new one

  registerActiveObject(kAppClsid, first);
  registerActiveObject(kAppClsid, second);
  EXPECT_TRUE(sameObject(getObject("Word.Application.11"), first));  // the earliest
  revokeActiveObject(kAppClsid, first.get());
  EXPECT_TRUE(sameObject(getObject("Word.Application.11"), second));
  revokeActiveObject(kAppClsid, nullptr);
  EXPECT_EQ(raised([] { getObject("Word.Application.11"); }), vb::CantCreateObject);

  // CoCreateInstance hands out the interface asked for; an unknown one is E_NOINTERFACE.
  void* out = nullptr;
  EXPECT_EQ(coCreateInstance(kAppClsid, IID_IUnknown, &out), S_OK);
  ASSERT_NE(out, nullptr);
  static_cast<IUnknown*>(out)->Release();
  EXPECT_EQ(coCreateInstance(kAppClsid, kOtherClsid, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
}

TEST_F(LocalServer, FailuresOfActivation) {
  // Unknown ProgID or CLSID.
  EXPECT_EQ(raised([] { createObject("Nobody.Here"); }), vb::CantCreateObject);
  EXPECT_EQ(raised([] { getObject("Nobody.Here"); }), vb::CantCreateObject);
  Guid clsid = kAppClsid;
  EXPECT_EQ(clsidFromProgId("Nobody.Here", &clsid), CO_E_CLASSSTRING);
  EXPECT_TRUE(clsid.isNull());
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(coCreateInstance(kOtherClsid, IID_IDispatch, &out), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(coCreateInstance(kOtherClsid, IID_IDispatch, nullptr), E_POINTER);

  // A class naming a local server that is not installed.
  registry().registerClass(local(kAppClsid, "Word.Application.11", "Word"), false);
  EXPECT_EQ(coCreateInstance(kAppClsid, IID_IDispatch, &out), CO_E_SERVER_EXEC_FAILURE);
  EXPECT_EQ(raised([] { createObject("Word.Application.11"); }), vb::CantCreateObject);

  // A server that fails to start: its own error reaches the script unchanged.
  installLocalServer("Word",
                     [](const Guid&) -> ComPtr<IDispatch> { throw Error(462, u"Microsoft Word"); });
  try {
    createObject("Word.Application.11");
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), 462);
    EXPECT_EQ(e.source(), u"Microsoft Word");
  }
  uninstallLocalServer("Word");
  EXPECT_EQ(coCreateInstance(kAppClsid, IID_IDispatch, &out), CO_E_SERVER_EXEC_FAILURE);

  // In-process servers that do not load, or load but serve nothing.
  registry().registerClass(inproc(kOtherClsid, "Missing.Lib", dir() + "/absent.so"));
  EXPECT_EQ(coCreateInstance(kOtherClsid, IID_IDispatch, &out), CO_E_DLLNOTFOUND);
  auto info = takeErrorInfo();
  ASSERT_TRUE(info);
  EXPECT_NE(text::utf8(info->description).find("absent.so"), std::string::npos);
  EXPECT_EQ(raised([] { createObject("Missing.Lib"); }), vb::CantCreateObject);
  registry().registerClass(
      inproc(kOtherClsid, "Missing.Lib", K72058_BINARY_DIR "/libk7types.so"));
  EXPECT_EQ(coCreateInstance(kOtherClsid, IID_IDispatch, &out), CO_E_ERRORINDLL);
  takeErrorInfo();
}

TEST(RunningObjects, TheMachineReleasesWhatIsStillRegistered) {
  App::live = 0;
  {
    platform::Machine m;
    auto app = make<App>(1);
    // An object that revokes itself on its way out, as Word's application does.
    app->onDestroy = [] { revokeActiveObject(kAppClsid, nullptr); };
    registerActiveObject(kAppClsid, app->ref());
    app.reset();
    EXPECT_EQ(App::live, 1);  // the table holds it
  }
  EXPECT_EQ(App::live, 0);
}
