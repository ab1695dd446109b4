#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/dispatch.h"
#include "platform/automation/variant.h"

namespace ole {

// A named argument of a late-bound call: Named{"SaveChanges", 0}.
struct Named {
  const char* name;
  Variant value;
};

// One argument of a late-bound call: a value, a missing (omitted) one, or a named one.
class Arg {
 public:
  template <class T>
  requires std::is_constructible_v<Variant, T> Arg(T&& v) : value_(std::forward<T>(v)) {}
  Arg(Named n) : value_(std::move(n.value)), name_(n.name) {}
  const Variant& value() const { return value_; }
  const char* name() const { return name_; }

 private:
  Variant value_;
  const char* name_ = nullptr;
};

inline const Variant missing = Variant::missing();

// The arguments of one late-bound call as the caller writes them: {1, u"x"}, {} or a vector of
// Arg made beforehand. It only refers to them: pass it to the call, do not keep it.
class ArgList {
 public:
  ArgList() = default;
  // The list's array lives to the end of the call's full expression, as long as the call.
  ArgList(std::initializer_list<Arg> args) : p_(first(args)), n_(args.size()) {}
  ArgList(const std::vector<Arg>& args) : p_(args.data()), n_(args.size()) {}
  const Arg* begin() const { return p_; }
  const Arg* end() const { return p_ + n_; }
  size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  const Arg& operator[](size_t i) const { return p_[i]; }

 private:
  static const Arg* first(std::initializer_list<Arg> args) { return args.begin(); }
  const Arg* p_ = nullptr;
  size_t n_ = 0;
};

// Late-bound calls by member name, as Visual Basic makes them on an Object.
// Calling on Nothing raises 91, on a non-object 424; unknown members 438; wrong argument
// counts 450; the object's own errors come back as they were raised.
Variant invoke(const Variant& target, std::string_view member, uint16_t flags, ArgList args);
Variant invokeId(const ComPtr<IDispatch>& obj, DISPID id, uint16_t flags, ArgList args);
// The default member's value (dispatch id 0), as an object converts to a value.
Variant defaultValue(const ComPtr<IDispatch>& obj);
std::u16string typeName(const ComPtr<IDispatch>& obj);
#ifdef _WIN32
// The name of the object's class as its type information (IDispatch::GetTypeInfo) gives it;
// empty when it gives none.
std::u16string typeInfoName(IDispatch* obj);
#endif

// A readable handle over a Variant for chains of late-bound calls:
//   app["ActiveDocument"]["Tables"].call("Item", 1)["Range"]["Start"].toLong()
class Late {
 public:
  Late() = default;
  Late(Variant v) : v_(std::move(v)) {}
  Late(ComPtr<IDispatch> d) : v_(std::move(d)) {}

  // Property read (or a method's result) without arguments.
  Late operator[](std::string_view member) const { return get(member); }
  // Property read or method call with arguments (DISPATCH_METHOD | DISPATCH_PROPERTYGET).
  Late get(std::string_view member, ArgList args = {}) const {
    return Late(invoke(v_, member, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args));
  }
  Late call(std::string_view member, ArgList args = {}) const { return get(member, args); }
  // Property assignment; index arguments first when the property takes some.
  void put(std::string_view member, Variant value, ArgList index = {}) const;
  // The default member with arguments: Documents(1).
  Late operator()(ArgList args) const {
    return Late(invokeId(object(), DISPID_VALUE, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args));
  }

  const Variant& variant() const { return v_; }
  Variant& variant() { return v_; }
  // The object reference; 91 for Nothing, 424 for a value that is no object.
  ComPtr<IDispatch> object() const;
  bool isNothing() const { return v_.isNothing() || v_.isEmpty(); }

  std::u16string toString() const { return v_.toString(); }
  int16_t toInt() const { return v_.toInt(); }
  int32_t toLong() const { return v_.toLong(); }
  float toSingle() const { return v_.toSingle(); }
  double toDouble() const { return v_.toDouble(); }
  bool toBool() const { return v_.toBool(); }

 private:
  Variant v_;
};

}  // namespace ole
