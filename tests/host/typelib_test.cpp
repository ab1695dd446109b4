// The library's type library, read as a tool reads it (the exported K72058_TypeLibrary of the
// loaded library, printed by `k72058 typelib --json`), checked table for table against the
// library's published contract.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/typelib_command.h"
#include "contract/type_library.h"
#include "platform/automation/activation.h"
#include "platform/automation/type_info_format.h"
#include "platform/machine/machine.h"

using nlohmann::json;

namespace {

// The JSON document the tool prints for the built library.
const json& document() {
  static const json doc = [] {
    platform::Machine m;
    std::ostringstream out;
    EXPECT_EQ(cli::runTypelib(true, out, K72058_LIBRARY_PATH), 0);
    return json::parse(out.str());
  }();
  return doc;
}

const json& named(const char* list, const std::string& name) {
  for (auto& x : document()[list])
    if (x["name"] == name) return x;
  static const json none;
  ADD_FAILURE() << list << " has no " << name;
  return none;
}

struct Row {
  int slot;
  const char* memid;
  const char* name;
  const char* kind;
  const char* result;
};

void expectMembers(const json& iface, const std::vector<Row>& rows) {
  SCOPED_TRACE(iface["name"].get<std::string>());
  ASSERT_EQ(iface["members"].size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    auto& m = iface["members"][i];
    EXPECT_EQ(m["slot"], rows[i].slot);
    EXPECT_EQ(m["memid"], rows[i].memid);
    EXPECT_EQ(m["name"], rows[i].name);
    EXPECT_EQ(m["kind"], rows[i].kind);
    EXPECT_EQ(m["result"], rows[i].result);
  }
}

struct P {
  const char* name;
  const char* type;
  const char* dir;
  bool optional;
};

void expectParams(const json& member, const std::vector<P>& params) {
  SCOPED_TRACE(member["name"].get<std::string>());
  ASSERT_EQ(member["params"].size(), params.size());
  for (size_t i = 0; i < params.size(); ++i) {
    auto& p = member["params"][i];
    EXPECT_EQ(p, (json{{"name", params[i].name},
                       {"type", params[i].type},
                       {"dir", params[i].dir},
                       {"optional", params[i].optional}}));
  }
}

const json& member(const json& iface, const char* name) {
  for (auto& m : iface["members"])
    if (m["name"] == name) return m;
  static const json none;
  ADD_FAILURE() << "no member " << name;
  return none;
}

}  // namespace

TEST(TypeLibrary, Identity) {
  auto& lib = document()["library"];
  EXPECT_EQ(lib["name"], "K72058");
  EXPECT_EQ(lib["guid"], "{0AF6CEF4-1B2C-4C42-B5D7-D5A4D126FCF7}");
  EXPECT_EQ(lib["version"], "1.0");
  EXPECT_EQ(lib["lcid"], 0x0409);
  EXPECT_EQ(lib["helpstring"], "Corvat Lumora Commun - Dll Interactive K72058");
  EXPECT_EQ(lib["threadingModel"], "apartment");
  EXPECT_EQ(lib["imports"], json::parse(R"([
    {"name": "stdole", "guid": "{00020430-0000-0000-C000-000000000046}", "version": "2.0"},
    {"name": "K90000", "guid": "{B89DEBFB-53AC-11D3-9C0A-004033A65846}", "version": "1.0"},
    {"name": "Word", "guid": "{00020905-0000-0000-C000-000000000046}", "version": "8.3"}])"));
  // The top-level keys.
  std::vector<std::string> keys;
  for (auto& [k, v] : document().items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"classes", "interfaces", "library", "records"}));
}

TEST(TypeLibrary, Classes) {
  struct C {
    const char* name;
    const char* clsid;
    const char* iid;
    bool creatable;
    std::vector<std::string> implements;
    const char* help;
  };
  const std::vector<C> table = {
      {"Module",
       "E7E826BF-9635-4CB7-A6F5-20A6C5E7DEBB",
       "911CEADF-3A19-4D82-A7B3-E7061E5663A8",
       true,
       {"AbstractModule"},
       ""},
      {"ComplementInfo",
       "D1AEAD1F-84E7-43F8-84E1-FB6CB16E56B5",
       "0B4E714A-C10C-42DF-8A57-45822B2AF3EA",
       false,
       {"ComplementInfo"},
       "Tableau de type texte"},
      {"FichiersDeTravail",
       "3E45C1D9-569E-498A-9B2D-0BECD8A69695",
       "01E7A35C-B05A-43BA-AC0E-F9536977FD08",
       false,
       {},
       "Tableau de type texte"},
      {"Question0401",
       "3CC742FC-4661-4C22-9E5F-9988E7D1BD10",
       "8E328A50-772D-43EE-8993-B5141E4BB5EC",
       false,
       {},
       ""},
      {"Question0402",
       "E2293F05-C4E1-4055-856E-F00284176043",
       "39DFADDD-6934-4BC3-9825-484546BB06A5",
       false,
       {},
       ""},
      {"Question0403",
       "119F509F-BE70-467F-AA54-713283592E94",
       "B6879525-3D6C-4F43-8142-7A0DD871BFA1",
       false,
       {},
       ""},
      {"Question0404",
       "EF9D11E5-F315-4278-A29D-0146D06E1781",
       "5E122C6C-7273-4809-8834-8CFB4CF1D153",
       false,
       {},
       ""},
      {"Question0405",
       "1CC578DF-49DE-4082-A845-2FDE8DE74171",
       "D058AD7D-7A87-4B5D-97E3-AE9F8EDBFE8B",
       false,
       {},
       ""},
      {"Question0406",
       "0DD0093D-27E9-44DA-9821-E808E5ECDE60",
       "C73A54F6-F453-4795-8867-9390D9622D16",
       false,
       {},
       ""},
      {"Question0407",
       "49A2928E-F7D1-4ADB-87E2-A102FF4F6ED7",
       "9489E8F5-4D9C-475A-A50B-1C54E224C875",
       false,
       {},
       ""},
      {"Question0408",
       "A39625FA-AA84-4786-9356-758F3BBC94CB",
       "1D2D2D08-CAC1-4D73-ABA1-3D3B83C2BB4C",
       false,
       {},
       ""},
      {"Question0409",
       "36A51B1A-FC23-4FC4-BD68-008E6C2E5B15",
       "77E3297F-851D-4CE2-9E4E-C223C2A11F03",
       false,
       {},
       ""},
      {"Question0410",
       "0EC81759-FF5C-4093-87D9-1F14D246637D",
       "D3DD28EB-EA0C-455C-A268-F69BCAFDF7F8",
       false,
       {},
       ""},
  };
  auto& classes = document()["classes"];
  ASSERT_EQ(classes.size(), table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    auto& c = table[i];
    EXPECT_EQ(classes[i], (json{{"name", c.name},
                                {"clsid", std::string("{") + c.clsid + "}"},
                                {"interface", std::string("_") + c.name},
                                {"iid", std::string("{") + c.iid + "}"},
                                {"creatable", c.creatable},
                                {"implements", c.implements},
                                {"helpstring", c.help}}));
  }
  // The internal question classes are absent, as classes and as interfaces.
  for (int n = 411; n <= 423; ++n) {
    std::string name = "Question0" + std::to_string(n);
    for (auto& c : classes) EXPECT_NE(c["name"], name);
    for (auto& i : document()["interfaces"]) EXPECT_NE(i["name"], "_" + name);
  }
}

TEST(TypeLibrary, InterfacesAndTheirLibraries) {
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"_Module", "{911CEADF-3A19-4D82-A7B3-E7061E5663A8}"},
      {"_ComplementInfo", "{0B4E714A-C10C-42DF-8A57-45822B2AF3EA}"},
      {"_FichiersDeTravail", "{01E7A35C-B05A-43BA-AC0E-F9536977FD08}"},
      {"_Question0401", "{8E328A50-772D-43EE-8993-B5141E4BB5EC}"},
      {"_Question0402", "{39DFADDD-6934-4BC3-9825-484546BB06A5}"},
      {"_Question0403", "{B6879525-3D6C-4F43-8142-7A0DD871BFA1}"},
      {"_Question0404", "{5E122C6C-7273-4809-8834-8CFB4CF1D153}"},
      {"_Question0405", "{D058AD7D-7A87-4B5D-97E3-AE9F8EDBFE8B}"},
      {"_Question0406", "{C73A54F6-F453-4795-8867-9390D9622D16}"},
      {"_Question0407", "{9489E8F5-4D9C-475A-A50B-1C54E224C875}"},
      {"_Question0408", "{1D2D2D08-CAC1-4D73-ABA1-3D3B83C2BB4C}"},
      {"_Question0409", "{77E3297F-851D-4CE2-9E4E-C223C2A11F03}"},
      {"_Question0410", "{D3DD28EB-EA0C-455C-A268-F69BCAFDF7F8}"},
      {"AbstractModule", "{B89DEBFE-53AC-11D3-9C0A-004033A65846}"},
      {"ComplementInfo", "{B89DEBFC-53AC-11D3-9C0A-004033A65846}"},
  };
  auto& ifaces = document()["interfaces"];
  ASSERT_EQ(ifaces.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    auto& x = ifaces[i];
    EXPECT_EQ(x["name"], expected[i].first);
    EXPECT_EQ(x["iid"], expected[i].second);
    bool host = x["name"] == "AbstractModule" || x["name"] == "ComplementInfo";
    EXPECT_EQ(x["library"], host ? "K90000" : "K72058");
    if (!host) {
      EXPECT_EQ(x["flags"], json::parse(R"(["hidden", "dual", "nonextensible", "oleautomation"])"));
    }
  }
  // The default interfaces of Module and of the complement list have no members.
  EXPECT_TRUE(named("interfaces", "_Module")["members"].empty());
  EXPECT_TRUE(named("interfaces", "_ComplementInfo")["members"].empty());
}

TEST(TypeLibrary, AbstractModule) {
  auto& am = named("interfaces", "AbstractModule");
  expectMembers(am, {
                        {7, "0x68030003", "BravoNuance", "propget", "VARIANT_BOOL"},
                        {8, "0x68030002", "Complement", "propget", "K90000.ComplementInfo*"},
                        {9, "0x68030001", "CauseErreur", "propget", "BSTR"},
                        {10, "0x68030000", "ErreurGenerale", "propget", "VARIANT_BOOL"},
                        {11, "0x60030004", "Fermer", "method", "void"},
                        {12, "0x60030005", "InitQuestion", "method", "void"},
                        {13, "0x60030006", "Quitter", "method", "void"},
                        {14, "0x60030007", "TestePoint", "method", "void"},
                    });
  expectParams(member(am, "InitQuestion"), {{"ilQuestion", "long", "in", false},
                                            {"isPathDossier", "BSTR", "in", false},
                                            {"ioApplication", "IDispatch*", "inout", false},
                                            {"ioHandleLogiciel", "long", "inout", false},
                                            {"isPathModele", "BSTR", "in", false}});
  expectParams(member(am, "Quitter"), {{"ioApplication", "IDispatch*", "inout", false},
                                       {"ioHandleLogiciel", "long", "inout", false}});
  for (const char* m :
       {"BravoNuance", "Complement", "CauseErreur", "ErreurGenerale", "Fermer", "TestePoint"})
    EXPECT_TRUE(member(am, m)["params"].empty()) << m;
}

TEST(TypeLibrary, HostComplementInfo) {
  auto& ci = named("interfaces", "ComplementInfo");
  expectMembers(ci, {
                        {7, "0x60030000", "add", "method", "void"},
                        {8, "0x60030001", "count", "method", "long"},
                        {9, "0x00000000", "item", "method", "BSTR"},  // the default member
                    });
  expectParams(member(ci, "add"),
               {{"soChaine", "BSTR", "in", false}, {"noItem", "long", "in", false}});
  expectParams(member(ci, "item"), {{"noItem", "long", "in", false}});
}

TEST(TypeLibrary, FichiersDeTravail) {
  auto& fl = named("interfaces", "_FichiersDeTravail");
  expectMembers(fl, {
                        {7, "0x60030001", "add", "method", "void"},
                        {8, "0x60030002", "count", "method", "long"},
                        {9, "0x68030000", "Item", "propget", "Fichier"},
                    });
  expectParams(member(fl, "add"), {{"siNomSource", "BSTR", "in", false},
                                   {"siNomDest", "BSTR", "in", false},
                                   {"biModele", "VARIANT_BOOL", "in", false}});
  expectParams(member(fl, "Item"), {{"noItem", "long", "in", false}});
  EXPECT_EQ(member(fl, "Item")["flags"], json::parse(R"(["uidefault"])"));
  EXPECT_TRUE(member(fl, "add")["flags"].empty());
}

TEST(TypeLibrary, EveryPublicQuestionInterfaceHasTheSameShape) {
  for (int n = 401; n <= 410; ++n) {
    auto& q = named("interfaces", "_Question0" + std::to_string(n));
    expectMembers(q, {
                         {7, "0x68030004", "ComplementInfo", "propget", "K90000.ComplementInfo*"},
                         {8, "0x68030003", "FichiersDeTravail", "propget", "_FichiersDeTravail*"},
                         {9, "0x68030002", "PathDossierParDefaut", "propget", "BSTR"},
                         {10, "0x68030001", "BravoNuance", "propget", "VARIANT_BOOL"},
                         {11, "0x68030000", "CauseErreur", "propget", "BSTR"},
                         {12, "0x60030007", "Prepare", "method", "void"},
                         {13, "0x60030008", "TestePoint", "method", "void"},
                         {14, "0x60030009", "Fermer", "method", "void"},
                     });
    expectParams(member(q, "Prepare"), {{"iApplication", "Word._Application*", "inout", false},
                                        {"isPathDossier", "BSTR", "in", false},
                                        {"isPathModele", "BSTR", "in", true}});
  }
}

TEST(TypeLibrary, RecordFichier) {
  EXPECT_EQ(document()["records"], json::parse(R"([{
    "name": "Fichier", "guid": "{DD026141-413F-4A14-BD6E-082A8B3F6247}",
    "helpstring": "Tableau de type texte",
    "fields": [{"name": "NomSource", "type": "BSTR"}, {"name": "NomDest", "type": "BSTR"},
               {"name": "Modele", "type": "VARIANT_BOOL"}]}])"));
}

TEST(TypeLibrary, TheExportIsTheLibrarysOwnDescription) {
  platform::Machine m;
  std::string why;
  auto fn = reinterpret_cast<ole::TypeLibraryFn>(
      ole::loadLibrarySymbol(K72058_LIBRARY_PATH, "K72058_TypeLibrary", &why));
  ASSERT_NE(fn, nullptr) << why;
  ASSERT_NE(fn(), nullptr);
  EXPECT_EQ(ole::toJson(*fn()), ole::toJson(k72058::typeLibrary()));
  EXPECT_EQ(json::parse(ole::toJson(*fn()).dump()), document());
}

TEST(TypeLibrary, ReadableForm) {
  platform::Machine m;
  std::ostringstream out;
  ASSERT_EQ(cli::runTypelib(false, out, K72058_LIBRARY_PATH), 0);
  const std::string text = out.str();
  for (const char* line : {
           "library K72058 {0AF6CEF4-1B2C-4C42-B5D7-D5A4D126FCF7}",
           "  helpstring \"Corvat Lumora Commun - Dll Interactive K72058\"",
           "coclass Module {E7E826BF-9635-4CB7-A6F5-20A6C5E7DEBB}  [creatable]",
           "   9  0x00000000  method   BSTR item([in] long noItem)",
           "  12  0x60030007  method   void Prepare([in, out] Word._Application* iApplication, "
           "[in] BSTR isPathDossier, [in, optional] BSTR isPathModele)",
           "   9  0x68030000  propget  Fichier Item([in] long noItem)  [uidefault]",
           "  VARIANT_BOOL Modele",
       })
    EXPECT_NE(text.find(std::string(line) + "\n"), std::string::npos) << line;
  // A library that does not load is reported, not printed.
  std::ostringstream none;
  EXPECT_EQ(cli::runTypelib(true, none, "/nonexistent/libK72058.so"), 1);
  EXPECT_TRUE(none.str().empty());
}

TEST(TypeLibrary, MemberIdsInTheirHexForm) {
  EXPECT_EQ(ole::memidString(0x68030003), "0x68030003");
  EXPECT_EQ(ole::memidString(0), "0x00000000");
  EXPECT_EQ(ole::memidString(-4), "0xFFFFFFFC");
}

// The IDL holds what the data holds: every interface under its IID with every member's id and
// name in slot order, the record's fields, the classes; compiling it is the typelib.widl test.
TEST(TypeLibrary, IdlFormFromTheSameData) {
  platform::Machine m;
  std::ostringstream out;
  ASSERT_EQ(cli::runTypelib(cli::TypelibForm::Idl, out, K72058_LIBRARY_PATH), 0);
  const std::string idl = out.str();
  const ole::TypeLibrary& t = k72058::typeLibrary();
  auto uuid = [](const ole::Guid& g) {
    std::string s = g.str();
    return "uuid(" + s.substr(1, s.size() - 2) + ")";
  };
  EXPECT_NE(idl.find("library K72058\n"), std::string::npos);
  for (const auto& i : t.interfaces) {
    size_t at = idl.find(uuid(i.iid));
    ASSERT_NE(at, std::string::npos) << i.name;
    for (const auto& member : i.members) {
      size_t next = idl.find("[id(" + ole::memidString(member.memid), at);
      ASSERT_NE(next, std::string::npos) << i.name << "." << member.name;
      EXPECT_NE(idl.find("HRESULT " + member.name + "(", next), std::string::npos) << member.name;
      at = next + 1;  // the members in slot order
    }
  }
  for (const auto& c : t.classes) EXPECT_NE(idl.find(uuid(c.clsid)), std::string::npos) << c.name;
  for (const char* line : {
           "    HRESULT Item([in] long noItem, [out, retval] Fichier* result);",
           "    VARIANT_BOOL Modele;",
           "    [default] interface _Module;",
           "    interface K90000_AbstractModule;",
           "    HRESULT InitQuestion([in] long ilQuestion, [in] BSTR isPathDossier, [in, out] "
           "IDispatch** ioApplication, [in, out] long* ioHandleLogiciel, [in] BSTR isPathModele);",
       })
    EXPECT_NE(idl.find(std::string(line) + "\n"), std::string::npos) << line;
}
