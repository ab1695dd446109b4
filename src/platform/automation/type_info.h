#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/automation/guid.h"
#include "platform/automation/unknown.h"

// A type library as data: what a library's type-library resource describes, in a form that
// does not depend on the platform's binary format. Types are written as an object viewer shows
// them in IDL ("BSTR", "long", "VARIANT_BOOL", "IDispatch*", "_FichiersDeTravail*"); a type
// from an imported library is qualified by that library's name ("K90000.ComplementInfo*").
namespace ole {

enum class ParamDir : uint8_t { In, Out, InOut };
enum class InvokeKind : uint8_t { Method, PropGet, PropPut };

struct ParamDesc {
  std::string name;
  std::string type;  // the value's type; an in/out parameter is passed by reference
  ParamDir dir = ParamDir::In;
  bool optional = false;
};

struct MemberDesc {
  int slot = 0;  // position in the interface's table of functions; own members start at 7
  DISPID memid = 0;
  std::string name;
  InvokeKind kind = InvokeKind::Method;
  std::vector<ParamDesc> params;
  std::string result = "void";     // the [retval] type, "void" when there is none
  std::vector<std::string> flags;  // "uidefault" for the user-interface default member
};

struct InterfaceDesc {
  std::string name;
  Guid iid;
  std::string library;              // the library defining it ("K72058", or an imported one)
  std::vector<std::string> flags;   // "hidden", "dual", "nonextensible", "oleautomation"
  std::vector<MemberDesc> members;  // in slot order
};

struct ClassDesc {
  std::string name;
  Guid clsid;
  std::string defaultInterface;  // "_Module"
  Guid iid;                      // IID of the default interface
  bool creatable = false;
  std::vector<std::string> implements;  // further interfaces, by name
  std::string helpString;
};

struct FieldDesc {
  std::string name;
  std::string type;
};

struct RecordDesc {
  std::string name;
  Guid guid;
  std::string helpString;
  std::vector<FieldDesc> fields;  // in declaration order
};

struct ImportDesc {
  std::string name;  // the imported library's own name ("stdole", "K90000", "Word")
  Guid guid;
  std::string version;
  std::string helpString;
};

struct LibraryDesc {
  std::string name;
  std::string file;  // the library file as the platform names it ("K72058.dll")
  Guid guid;
  std::string version;  // "major.minor"
  LCID lcid = 0;
  std::string helpString;
  std::string threadingModel;  // "apartment"
  std::vector<ImportDesc> imports;
};

struct TypeLibrary {
  LibraryDesc library;
  std::vector<ClassDesc> classes;
  std::vector<InterfaceDesc> interfaces;
  std::vector<RecordDesc> records;

  const ClassDesc* findClass(std::string_view name) const;
  const InterfaceDesc* findInterface(std::string_view name) const;
  const RecordDesc* findRecord(std::string_view name) const;
};

inline const char* toString(ParamDir d) {
  switch (d) {
    case ParamDir::In:
      return "in";
    case ParamDir::Out:
      return "out";
    case ParamDir::InOut:
      return "inout";
  }
  return "in";
}

inline const char* toString(InvokeKind k) {
  switch (k) {
    case InvokeKind::Method:
      return "method";
    case InvokeKind::PropGet:
      return "propget";
    case InvokeKind::PropPut:
      return "propput";
  }
  return "method";
}

// The entry point by which a loadable library hands out its type library (standing in for the
// type-library resource an object viewer reads).
using TypeLibraryFn = const TypeLibrary* (*)();

}  // namespace ole
