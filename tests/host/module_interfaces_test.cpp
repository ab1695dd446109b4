#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "checks/question_factory.h"
#include "contract/type_library.h"
#include "exercise/complement_info.h"
#include "exercise/fichiers_de_travail.h"
#include "host/module_factory.h"
#include "platform/unicode/unicode.h"
#include "word/word_fixture.h"

using namespace k7test;
using ole::Late;
using ole::Variant;

namespace {

const ole::Guid kIID_Module = ole::Guid::of("{911CEADF-3A19-4D82-A7B3-E7061E5663A8}");

class ModuleInterfaces : public WordMachine {};

TEST_F(ModuleInterfaces, ModuleAnswersItsDefaultInterfaceAndAbstractModule) {
  auto module = k72058::createModule();
  auto am = module.as<k90000::AbstractModule>(k90000::IID_AbstractModule);
  auto own = module.as<ole::IDispatch>(kIID_Module);
  ASSERT_TRUE(am);
  ASSERT_TRUE(own);
  EXPECT_TRUE(ole::sameObject(am, module));
  EXPECT_TRUE(ole::sameObject(own, module));
  EXPECT_FALSE(module.as<ole::IDispatch>(k90000::IID_ComplementInfo));
  EXPECT_EQ(ole::typeName(module), u"Module");
}

// The objects the component makes of each class of its type library are described by that
// class's default interface (their type information on Windows, read from the library); an
// internal question class is in no type library and names itself only.
TEST_F(ModuleInterfaces, EachClassOfTheTypeLibraryIsDescribedByItsDefaultInterface) {
  std::vector<ole::ComPtr<ole::IDispatch>> objects = {
      k72058::createModule(), ole::make<k72058::ComplementInfo>()->ref(),
      ole::make<k72058::FichiersDeTravail>()->ref()};
  for (int32_t n = 401; n <= 423; ++n) objects.push_back(k72058::createQuestion(n));
  const auto& classes = k72058::typeLibrary().classes;
  size_t described = 0;
  for (const auto& o : objects) {
    auto* info = dynamic_cast<ole::ObjectInfo*>(o.get());
    ASSERT_NE(info, nullptr);
    std::string name = text::utf8(info->className());
    auto cls = std::find_if(classes.begin(), classes.end(),
                            [&](const ole::ClassDesc& c) { return c.name == name; });
    if (cls == classes.end()) {
      EXPECT_EQ(info->describedBy(), nullptr) << name;
      continue;
    }
    ASSERT_NE(info->describedBy(), nullptr) << name;
    EXPECT_EQ(*info->describedBy(), cls->iid) << name;
    ++described;
  }
  EXPECT_EQ(described, classes.size());  // every class of the library was made
}

TEST_F(ModuleInterfaces, TheMembersAreReachedByNameWithInOutArguments) {
  makeExercise(401);
  Late module(k72058::createModule());
  EXPECT_FALSE(module["ErreurGenerale"].toBool());
  EXPECT_EQ(errorOf([&] { module["CauseErreur"]; }), ole::vb::ObjectNotSet);
  EXPECT_EQ(errorOf([&] { module.call("Preparer"); }), ole::vb::NoSuchMember);

  Variant application = Variant::nothing();
  Variant handle(int32_t{-1});
  module.call("InitQuestion", {401, Variant(work), Variant::byRef(&application),
                               Variant::byRef(&handle), Variant(u"")});
  auto word = wordOf(application.toObject());
  ASSERT_TRUE(word);
  EXPECT_EQ(handle.toLong(), word->mainWindow());

  module.call("TestePoint");
  EXPECT_FALSE(module["ErreurGenerale"].toBool());
  EXPECT_FALSE(module["BravoNuance"].toBool());
  EXPECT_TRUE(module["Complement"].variant().isObject());
  module.call("Fermer");

  module.call("Quitter", {Variant::byRef(&application), Variant::byRef(&handle)});
  EXPECT_TRUE(application.isNothing());
  EXPECT_EQ(handle.toLong(), 0);
  EXPECT_FALSE(word->alive());
}

// A host in Visual Basic passes its Object and Long variables ByRef as typed slots
// (VT_BYREF | VT_DISPATCH, VT_BYREF | VT_I4), not as Variants.
TEST_F(ModuleInterfaces, TypedByReferenceSlotsAreWrittenBackWithTheirReferences) {
  makeExercise(401);
  Late module(k72058::createModule());
  ole::IDispatch* application = nullptr;
  int32_t handle = -1;
  module.call("InitQuestion",
              {401, Variant(work), Variant::byRef(ole::VarType::Dispatch, &application),
               Variant::byRef(ole::VarType::I4, &handle), Variant(u"")});
  ASSERT_NE(application, nullptr);
  // The slot holds a reference of its own, given to the caller.
  auto held = ole::ComPtr<ole::IDispatch>::adopt(application);
  auto word = wordOf(held);
  ASSERT_TRUE(word);
  application = held.detach();
  EXPECT_EQ(handle, word->mainWindow());
  module.call("Quitter", {Variant::byRef(ole::VarType::Dispatch, &application),
                          Variant::byRef(ole::VarType::I4, &handle)});
  EXPECT_EQ(application, nullptr);  // the slot's reference released by the callee
  EXPECT_EQ(handle, 0);
  EXPECT_FALSE(word->alive());
}

TEST_F(ModuleInterfaces, ALateBoundFailureCarriesTheLocatedSource) {
  Late module(k72058::createModule());
  Variant application = Variant::nothing();
  Variant handle(int32_t{-1});
  try {
    module.call("InitQuestion", {399, Variant(work), Variant::byRef(&application),
                                 Variant::byRef(&handle), Variant(u"")});
    FAIL();
  } catch (const ole::Error& e) {
    EXPECT_EQ(e.number(), ole::vb::ObjectNotSet);
    EXPECT_EQ(e.source(), located(u"Module", u"Nettoyage", u""));
  }
  // The Word obtained before the failure reaches the caller's slot.
  EXPECT_TRUE(wordOf(application.toObject()));
}

// A host that passes no slot for an out or in/out argument gets E_POINTER, and nothing runs:
// no Word is started, nothing is written through the null pointer.
TEST_F(ModuleInterfaces, NullOutPointersAreRefusedWithEPointer) {
  makeExercise(401);
  auto module = k72058::createModule();
  auto am = module.as<k90000::AbstractModule>(k90000::IID_AbstractModule);
  ASSERT_TRUE(am);
  ole::IDispatch* application = nullptr;
  int32_t handle = -1;
  ole::BStr folder(work), modele(u"");
  EXPECT_EQ(am->InitQuestion(401, folder.get(), nullptr, &handle, modele.get()), ole::E_POINTER);
  EXPECT_EQ(am->InitQuestion(401, folder.get(), &application, nullptr, modele.get()),
            ole::E_POINTER);
  EXPECT_EQ(am->Quitter(nullptr, &handle), ole::E_POINTER);
  EXPECT_EQ(am->Quitter(&application, nullptr), ole::E_POINTER);
  EXPECT_EQ(am->get_BravoNuance(nullptr), ole::E_POINTER);
  EXPECT_EQ(am->get_Complement(nullptr), ole::E_POINTER);
  EXPECT_EQ(am->get_CauseErreur(nullptr), ole::E_POINTER);
  EXPECT_EQ(am->get_ErreurGenerale(nullptr), ole::E_POINTER);
  EXPECT_EQ(application, nullptr);
  EXPECT_EQ(handle, -1);
  EXPECT_EQ(eword::sim::firstRunning(), nullptr);  // no Word was started
}

}  // namespace

// A host calling through the function table asks ISupportErrorInfo before it reads the error
// information: every object the component hands out answers it, as one object with the other
// interfaces, and says yes for exactly the interfaces the object has.
TEST_F(ModuleInterfaces, EveryObjectSaysWhichInterfacesReportTheirErrors) {
  auto question = Late(k72058::createQuestion(401));
  struct Case {
    const char* what;
    ole::ComPtr<ole::IDispatch> object;
    std::vector<ole::Guid> reporting;
    std::vector<ole::Guid> notReporting;
  };
  const Case cases[] = {
      {"Module",
       k72058::createModule(),
       {ole::IID_IDispatch, kIID_Module, k90000::IID_AbstractModule},
       {ole::IID_IUnknown, ole::IID_ISupportErrorInfo, k90000::IID_ComplementInfo}},
      {"Question0401", question.object(), {ole::IID_IDispatch}, {ole::IID_IClassFactory}},
      {"FichiersDeTravail",
       question["FichiersDeTravail"].object(),
       {ole::IID_IDispatch},
       {k90000::IID_AbstractModule}},
      {"ComplementInfo",
       ole::make<k72058::ComplementInfo>()->ref(),
       {ole::IID_IDispatch, k90000::IID_ComplementInfo},
       {k90000::IID_AbstractModule}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.object);
    auto support = c.object.as<ole::ISupportErrorInfo>(ole::IID_ISupportErrorInfo);
    ASSERT_TRUE(support);
    EXPECT_TRUE(ole::sameObject(support, c.object));
    for (const auto& iid : c.reporting)
      EXPECT_EQ(support->InterfaceSupportsErrorInfo(iid), ole::S_OK) << iid.str();
    for (const auto& iid : c.notReporting)
      EXPECT_EQ(support->InterfaceSupportsErrorInfo(iid), ole::S_FALSE) << iid.str();
  }
}
