#include "contract/type_library.h"

#include <string>
#include <utility>
#include <vector>

#include "contract/host_interfaces.h"
#include "contract/question_ids.h"

namespace k72058 {

namespace {

using ole::Guid;
using ole::InterfaceDesc;
using ole::InvokeKind;
using ole::MemberDesc;
using ole::ParamDesc;
using ole::ParamDir;

// Type names as an object viewer prints them.
constexpr const char* kBool = "VARIANT_BOOL";
constexpr const char* kLong = "long";
constexpr const char* kString = "BSTR";
constexpr const char* kObject = "IDispatch*";
constexpr const char* kHostComplementInfo = "K90000.ComplementInfo*";
constexpr const char* kWordApplication = "Word._Application*";

constexpr const char* kTableauTexte = "Tableau de type texte";

ParamDesc in(const char* name, const char* type) {
  return {name, type, ParamDir::In, false};
}
ParamDesc inOut(const char* name, const char* type) {
  return {name, type, ParamDir::InOut, false};
}
ParamDesc optionalIn(const char* name, const char* type) {
  return {name, type, ParamDir::In, true};
}

MemberDesc get(ole::DISPID id, const char* name, const char* result,
               std::vector<ParamDesc> params = {}) {
  MemberDesc m;
  m.memid = id;
  m.name = name;
  m.kind = InvokeKind::PropGet;
  m.params = std::move(params);
  m.result = result;
  return m;
}

MemberDesc method(ole::DISPID id, const char* name, std::vector<ParamDesc> params = {},
                  const char* result = "void") {
  MemberDesc m;
  m.memid = id;
  m.name = name;
  m.kind = InvokeKind::Method;
  m.params = std::move(params);
  m.result = result;
  return m;
}

// Numbers the members from slot 7: slots 0 to 6 are IUnknown's and IDispatch's.
std::vector<MemberDesc> slots(std::vector<MemberDesc> members) {
  int slot = 7;
  for (auto& m : members) m.slot = slot++;
  return members;
}

// Every default interface of the library's classes.
const std::vector<std::string> kDefaultFlags = {"hidden", "dual", "nonextensible", "oleautomation"};
// The host library's interfaces: dual, as the slot tables show.
const std::vector<std::string> kHostFlags = {"dual", "oleautomation"};

InterfaceDesc own(std::string name, const Guid& iid, std::vector<MemberDesc> members = {}) {
  return {std::move(name), iid, "K72058", kDefaultFlags, slots(std::move(members))};
}

InterfaceDesc host(std::string name, const Guid& iid, std::vector<MemberDesc> members) {
  return {std::move(name), iid, "K90000", kHostFlags, slots(std::move(members))};
}

// "Question0401" for 401.
std::string questionName(int32_t number) {
  return "Question0" + std::to_string(number);
}

std::vector<MemberDesc> questionMembers() {
  return {
      get(0x68030004, "ComplementInfo", kHostComplementInfo),
      get(0x68030003, "FichiersDeTravail", "_FichiersDeTravail*"),
      get(0x68030002, "PathDossierParDefaut", kString),
      get(0x68030001, "BravoNuance", kBool),
      get(0x68030000, "CauseErreur", kString),
      method(0x60030007, "Prepare",
             {inOut("iApplication", kWordApplication), in("isPathDossier", kString),
              optionalIn("isPathModele", kString)}),
      method(0x60030008, "TestePoint"),
      method(0x60030009, "Fermer"),
  };
}

ole::TypeLibrary build() {
  ole::TypeLibrary t;
  t.library.name = "K72058";
  t.library.file = "K72058.dll";
  t.library.guid = LIBID_K72058;
  t.library.version = kLibraryVersion;
  t.library.lcid = 0x0409;
  t.library.helpString = "Corvat Lumora Commun - Dll Interactive K72058";
  t.library.threadingModel = "apartment";
  t.library.imports = {
      {"stdole", Guid::of("{00020430-0000-0000-C000-000000000046}"), "2.0", "OLE Automation"},
      {"K90000", k90000::LIBID_K90000, "1.0", "K90000.dll"},
      {"Word", Guid::of("{00020905-0000-0000-C000-000000000046}"), "8.3",
       "Microsoft Word 11.0 Object Library"},
  };

  t.classes = {
      {"Module", CLSID_Module, "_Module", IID__Module, true, {"AbstractModule"}, ""},
      {"ComplementInfo",
       CLSID_ComplementInfo,
       "_ComplementInfo",
       IID__ComplementInfo,
       false,
       {"ComplementInfo"},
       kTableauTexte},
      {"FichiersDeTravail",
       CLSID_FichiersDeTravail,
       "_FichiersDeTravail",
       IID__FichiersDeTravail,
       false,
       {},
       kTableauTexte},
  };
  // The public question classes; 0411 to 0423 are internal and absent.
  for (const auto& q : publicQuestions()) {
    std::string name = questionName(q.number);
    t.classes.push_back({name, Guid::of(q.clsid), "_" + name, Guid::of(q.iid), false, {}, ""});
  }

  t.interfaces.push_back(own("_Module", IID__Module));
  t.interfaces.push_back(own("_ComplementInfo", IID__ComplementInfo));
  MemberDesc item = get(0x68030000, "Item", "Fichier", {in("noItem", kLong)});
  item.flags = {"uidefault"};
  t.interfaces.push_back(
      own("_FichiersDeTravail", IID__FichiersDeTravail,
          {
              method(0x60030001, "add",
                     {in("siNomSource", kString), in("siNomDest", kString), in("biModele", kBool)}),
              method(0x60030002, "count", {}, kLong),
              item,
          }));
  for (const auto& q : publicQuestions())
    t.interfaces.push_back(own("_" + questionName(q.number), Guid::of(q.iid), questionMembers()));

  t.interfaces.push_back(
      host("AbstractModule", k90000::IID_AbstractModule,
           {
               get(0x68030003, "BravoNuance", kBool),
               get(0x68030002, "Complement", kHostComplementInfo),
               get(0x68030001, "CauseErreur", kString),
               get(0x68030000, "ErreurGenerale", kBool),
               method(0x60030004, "Fermer"),
               method(0x60030005, "InitQuestion",
                      {in("ilQuestion", kLong), in("isPathDossier", kString),
                       inOut("ioApplication", kObject), inOut("ioHandleLogiciel", kLong),
                       in("isPathModele", kString)}),
               method(0x60030006, "Quitter",
                      {inOut("ioApplication", kObject), inOut("ioHandleLogiciel", kLong)}),
               method(0x60030007, "TestePoint"),
           }));
  t.interfaces.push_back(
      host("ComplementInfo", k90000::IID_ComplementInfo,
           {
               method(0x60030000, "add", {in("soChaine", kString), in("noItem", kLong)}),
               method(0x60030001, "count", {}, kLong),
               method(0, "item", {in("noItem", kLong)}, kString),
           }));

  t.records = {{"Fichier",
                GUID_Fichier,
                kTableauTexte,
                {{"NomSource", kString}, {"NomDest", kString}, {"Modele", kBool}}}};
  return t;
}

}  // namespace

const ole::TypeLibrary& typeLibrary() {
  static const ole::TypeLibrary t = build();
  return t;
}

}  // namespace k72058
