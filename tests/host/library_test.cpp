// The loadable library as a host meets it: registration through its exports, activation of
// Module by CLSID and ProgID through the class registry, the class factory.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "contract/host_interfaces.h"
#include "contract/type_library.h"
#include "host/registration.h"
#include "platform/automation/activation.h"
#include "platform/automation/late.h"
#include "platform/automation/temp_registry.h"

using namespace ole;

namespace {

const std::string kLibrary = K72058_LIBRARY_PATH;

template <class Fn>
Fn entry(const char* name) {
  std::string why;
  void* sym = loadLibrarySymbol(kLibrary, name, &why);
  EXPECT_NE(sym, nullptr) << why;
  return reinterpret_cast<Fn>(sym);
}

std::string canonicalLibrary() {
  return std::filesystem::canonical(kLibrary).string();
}

const Guid kForeignClsid = Guid::of("{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}");
const Guid kForeignLibid = Guid::of("{12345678-1234-1234-1234-123456789ABC}");

class Library : public k7test::TempRegistry {
 protected:
  void registerLibrary() { ASSERT_EQ(entry<DllRegisterServerFn>("DllRegisterServer")(), S_OK); }
  // Another program's registrations, which the library must leave alone.
  void registerForeign() {
    ClassEntry e;
    e.clsid = kForeignClsid;
    e.progId = "Other.Thing";
    e.inprocServer = "/opt/other/libother.so";
    e.threadingModel = "Both";
    registry().registerClass(e);
    registry().registerTypeLib({kForeignLibid, "2.1", "/opt/other/libother.so", "Other"});
  }
};

}  // namespace

TEST_F(Library, RegistrationWritesThePublicClassesAndTheTypeLibrary) {
  registerLibrary();
  const std::string path = canonicalLibrary();

  auto module = registry().findProgId("K72058.Module");
  ASSERT_TRUE(module);
  EXPECT_EQ(module->clsid, k72058::CLSID_Module);
  EXPECT_EQ(module->clsid.str(), "{E7E826BF-9635-4CB7-A6F5-20A6C5E7DEBB}");
  EXPECT_EQ(module->inprocServer, path);  // the file the library was loaded from
  EXPECT_EQ(module->threadingModel, "Apartment");
  EXPECT_EQ(module->typeLib.str(), "{0AF6CEF4-1B2C-4C42-B5D7-D5A4D126FCF7}");

  auto lib = registry().findTypeLib(k72058::LIBID_K72058);
  ASSERT_TRUE(lib);
  EXPECT_EQ(lib->version, "1.0");
  EXPECT_EQ(lib->path, path);
  EXPECT_EQ(lib->helpString, "Corvat Lumora Commun - Dll Interactive K72058");

  // Every public class, and only those; Module alone has a ProgID.
  auto classes = registry().classes();
  EXPECT_EQ(classes.size(), 13u);
  std::set<std::string> clsids;
  for (auto& c : classes) {
    clsids.insert(c.clsid.str());
    EXPECT_EQ(c.inprocServer, path);
    EXPECT_EQ(c.threadingModel, "Apartment");
    EXPECT_EQ(c.typeLib, k72058::LIBID_K72058);
    EXPECT_EQ(c.progId, c.clsid == k72058::CLSID_Module ? "K72058.Module" : "");
  }
  for (auto& c : k72058::typeLibrary().classes) EXPECT_TRUE(clsids.count(c.clsid.str())) << c.name;
  EXPECT_TRUE(clsids.count("{0EC81759-FF5C-4093-87D9-1F14D246637D}"));  // Question0410
}

TEST_F(Library, UnregistrationRemovesExactlyWhatRegistrationWrote) {
  registerForeign();
  const std::string before = fileText();
  registerLibrary();
  EXPECT_NE(fileText(), before);
  registerLibrary();  // registering twice leaves one set of entries
  EXPECT_EQ(registry().classes().size(), 14u);
  EXPECT_EQ(entry<DllRegisterServerFn>("DllUnregisterServer")(), S_OK);
  EXPECT_EQ(nlohmann::json::parse(fileText()), nlohmann::json::parse(before));
  EXPECT_EQ(fileText(), before);
  // Unregistering what is not registered is no error and changes nothing.
  EXPECT_EQ(entry<DllRegisterServerFn>("DllUnregisterServer")(), S_OK);
  EXPECT_EQ(fileText(), before);
  EXPECT_EQ(registry().findProgId("Other.Thing")->inprocServer, "/opt/other/libother.so");
}

TEST_F(Library, RegistrationFailsCleanlyWhenTheRegistryCannotBeWritten) {
  writeFile("{ broken");
  EXPECT_EQ(entry<DllRegisterServerFn>("DllRegisterServer")(), SELFREG_E_TYPELIB);
  auto info = takeErrorInfo();
  ASSERT_TRUE(info);
  EXPECT_FALSE(info->description.empty());
  EXPECT_EQ(fileText(), "{ broken");
}

TEST_F(Library, AWriteThatFailsAtAnyStepLeavesTheRegistryAsItWas) {
  // The writes of a registration: the type library, then the thirteen classes.
  const int writes = 1 + static_cast<int>(k72058::classEntries("x").size());
  // Before: another program's entries, and either nothing of this library or an older copy of it
  // registered from another folder (which a failed registration must not take away).
  for (bool olderCopy : {false, true}) {
    for (int failing = 0; failing < writes; ++failing) {
      SCOPED_TRACE((olderCopy ? "over an older copy, write " : "fresh, write ") +
                   std::to_string(failing));
      writeFile("");
      std::filesystem::remove(path());
      registerForeign();
      if (olderCopy) {
        registry().registerTypeLib(k72058::typeLibEntry("/old/libK72058.so"));
        for (auto& e : k72058::classEntries("/old/libK72058.so")) registry().registerClass(e);
      }
      const std::string before = fileText();
      registry().failWriteAfter(failing);
      EXPECT_EQ(entry<DllRegisterServerFn>("DllRegisterServer")(),
                failing == 0 ? SELFREG_E_TYPELIB : SELFREG_E_CLASS);
      registry().failWriteAfter(-1);
      auto info = takeErrorInfo();
      ASSERT_TRUE(info);
      EXPECT_NE(info->description.find(u"disk full"), std::u16string::npos);
      EXPECT_EQ(fileText(), before);
    }
  }
  // A write that fails only after the last one is no failure.
  registry().failWriteAfter(writes);
  EXPECT_EQ(entry<DllRegisterServerFn>("DllRegisterServer")(), S_OK);
  registry().failWriteAfter(-1);
  EXPECT_EQ(registry().findProgId("K72058.Module")->inprocServer, canonicalLibrary());
}

TEST_F(Library, UnregistrationOfAnUnreadableRegistryGivesItsErrorAndWritesNothing) {
  writeFile("{ broken");
  EXPECT_EQ(entry<DllRegisterServerFn>("DllUnregisterServer")(), REGDB_E_READREGDB);
  auto info = takeErrorInfo();
  ASSERT_TRUE(info);
  EXPECT_NE(info->description.find(u"Could not read the class registry"), std::u16string::npos);
  EXPECT_EQ(fileText(), "{ broken");
}

// The library is in use while anything it made lives (a Module, with no factory left) or a
// lock is held; a give-back without a lock is refused and changes nothing.
TEST_F(Library, TheLibraryStaysInUseWhileAModuleLivesOrALockIsHeld) {
  auto getClassObject = entry<DllGetClassObjectFn>("DllGetClassObject");
  auto canUnloadNow = entry<DllCanUnloadNowFn>("DllCanUnloadNow");
  auto factoryOf = [&] {
    void* f = nullptr;
    EXPECT_EQ(getClassObject(&k72058::CLSID_Module, &IID_IClassFactory, &f), S_OK);
    return ComPtr<IClassFactory>::adopt(static_cast<IClassFactory*>(f));
  };
  ASSERT_EQ(canUnloadNow(), S_OK);
  auto factory = factoryOf();
  void* obj = nullptr;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IDispatch, &obj), S_OK);
  auto module = ComPtr<IDispatch>::adopt(static_cast<IDispatch*>(obj));
  factory.reset();
  EXPECT_EQ(canUnloadNow(), S_FALSE);  // a Module lives
  module.reset();
  EXPECT_EQ(canUnloadNow(), S_OK);

  factory = factoryOf();
  EXPECT_EQ(factory->LockServer(0), E_UNEXPECTED);  // nothing to give back
  EXPECT_EQ(factory->LockServer(1), S_OK);
  factory.reset();
  EXPECT_EQ(canUnloadNow(), S_FALSE);
  factory = factoryOf();
  EXPECT_EQ(factory->LockServer(0), S_OK);
  EXPECT_EQ(factory->LockServer(0), E_UNEXPECTED);
  factory.reset();
  EXPECT_EQ(canUnloadNow(), S_OK);
  // The refused give-backs did not leave the count below zero: one lock still holds.
  factory = factoryOf();
  EXPECT_EQ(factory->LockServer(1), S_OK);
  factory.reset();
  EXPECT_EQ(canUnloadNow(), S_FALSE);
  factory = factoryOf();
  EXPECT_EQ(factory->LockServer(0), S_OK);
  factory.reset();
  EXPECT_EQ(canUnloadNow(), S_OK);
}

TEST_F(Library, ModuleIsCreatedByClsidAndByProgId) {
  registerLibrary();
  void* out = nullptr;
  ASSERT_EQ(coCreateInstance(k72058::CLSID_Module, k90000::IID_AbstractModule, &out), S_OK);
  ASSERT_NE(out, nullptr);
  ComPtr<IUnknown> byClsid = ComPtr<IUnknown>::adopt(static_cast<k90000::AbstractModule*>(out));

  ComPtr<IDispatch> byProgId = createObject("k72058.module");
  ASSERT_TRUE(byProgId);
  EXPECT_FALSE(sameObject(byClsid, byProgId));  // every creation makes a new Module

  // The host reaches AbstractModule by its IID; the object is one object whatever it is asked.
  auto am = byProgId.as<k90000::AbstractModule>(k90000::IID_AbstractModule);
  ASSERT_TRUE(am);
  auto own = byProgId.as<IDispatch>(k72058::IID__Module);
  ASSERT_TRUE(own);
  EXPECT_TRUE(sameObject(am, own));
  EXPECT_TRUE(sameObject(am, byProgId));
  EXPECT_FALSE(byProgId.as<IUnknown>(k90000::IID_ComplementInfo));
  EXPECT_FALSE(byProgId.as<IUnknown>(k72058::IID__FichiersDeTravail));
}

TEST_F(Library, OnlyModuleIsCreatable) {
  registerLibrary();
  void* out = nullptr;
  for (auto& c : k72058::typeLibrary().classes) {
    if (c.creatable) continue;
    EXPECT_EQ(coCreateInstance(c.clsid, IID_IDispatch, &out), CLASS_E_CLASSNOTAVAILABLE) << c.name;
    EXPECT_EQ(out, nullptr);
  }
  // Internal classes (411 to 423) are not registered at all: a made-up CLSID stands for them.
  EXPECT_EQ(
      coCreateInstance(Guid::of("{00000000-0000-0000-0000-000000000411}"), IID_IDispatch, &out),
      REGDB_E_CLASSNOTREG);
}

TEST_F(Library, ClassFactory) {
  auto getClassObject = entry<DllGetClassObjectFn>("DllGetClassObject");
  auto canUnloadNow = entry<DllCanUnloadNowFn>("DllCanUnloadNow");
  EXPECT_EQ(canUnloadNow(), S_OK);

  void* f = nullptr;
  EXPECT_EQ(getClassObject(&k72058::CLSID_ComplementInfo, &IID_IClassFactory, &f),
            CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(getClassObject(&k72058::CLSID_Module, &IID_IDispatch, &f), E_NOINTERFACE);
  EXPECT_EQ(f, nullptr);
  ASSERT_EQ(getClassObject(&k72058::CLSID_Module, &IID_IClassFactory, &f), S_OK);
  auto factory = ComPtr<IClassFactory>::adopt(static_cast<IClassFactory*>(f));
  EXPECT_EQ(canUnloadNow(), S_FALSE);  // a factory is out

  void* obj = nullptr;
  EXPECT_EQ(factory->CreateInstance(factory.get(), IID_IUnknown, &obj), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(factory->CreateInstance(nullptr, k72058::IID__ComplementInfo, &obj), E_NOINTERFACE);
  EXPECT_EQ(obj, nullptr);
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IDispatch, &obj), S_OK);
  static_cast<IDispatch*>(obj)->Release();

  EXPECT_EQ(factory->LockServer(1), S_OK);
  factory.reset();
  EXPECT_EQ(canUnloadNow(), S_FALSE);  // locked
  // A lock is taken and given back through a factory.
  ASSERT_EQ(getClassObject(&k72058::CLSID_Module, &IID_IUnknown, &f), S_OK);
  auto again = ComPtr<IClassFactory>::adopt(static_cast<IClassFactory*>(f));
  EXPECT_EQ(again->LockServer(0), S_OK);
  again.reset();
  EXPECT_EQ(canUnloadNow(), S_OK);
}
