#pragma once
#include <string_view>

#include "platform/automation/com_types.h"
#include "platform/automation/type_info.h"
#include "platform/automation/unknown.h"

namespace ole {

class Variant;

extern const Guid IID_IRecordInfo;

// What describes a user-defined type that travels by value in a VARIANT (VT_RECORD): its layout,
// and how to make, copy, clear and read an instance. The slots of COM's IRecordInfo.
struct IRecordInfo : IUnknown {
  virtual HRESULT K7_STDMETHODCALLTYPE RecordInit(void* pvNew) = 0;
  virtual HRESULT K7_STDMETHODCALLTYPE RecordClear(void* pvExisting) = 0;
  virtual HRESULT K7_STDMETHODCALLTYPE RecordCopy(void* pvExisting, void* pvNew) = 0;
  virtual HRESULT K7_STDMETHODCALLTYPE GetGuid(Guid* pguid) = 0;
  virtual HRESULT K7_STDMETHODCALLTYPE GetName(BSTR* pbstrName) = 0;
  virtual HRESULT K7_STDMETHODCALLTYPE GetSize(ULONG* pcbSize) = 0;
  virtual HRESULT K7_STDMETHODCALLTYPE GetTypeInfo(void** ppTypeInfo) = 0;
  virtual HRESULT K7_STDMETHODCALLTYPE GetField(void* pvData, LPCOLESTR szFieldName,
                                                Variant* pvarField) = 0;
  virtual HRESULT K7_STDMETHODCALLTYPE GetFieldNoCopy(void* pvData, LPCOLESTR szFieldName,
                                                      Variant* pvarField, void** ppvDataCArray) = 0;
  virtual HRESULT K7_STDMETHODCALLTYPE PutField(ULONG wFlags, void* pvData, LPCOLESTR szFieldName,
                                                Variant* pvarField) = 0;
  virtual HRESULT K7_STDMETHODCALLTYPE PutFieldNoCopy(ULONG wFlags, void* pvData,
                                                      LPCOLESTR szFieldName,
                                                      Variant* pvarField) = 0;
  virtual HRESULT K7_STDMETHODCALLTYPE GetFieldNames(ULONG* pcNames, BSTR* rgBstrNames) = 0;
  virtual BOOL K7_STDMETHODCALLTYPE IsMatchingType(IRecordInfo* pRecordInfo) = 0;
  virtual void* K7_STDMETHODCALLTYPE RecordCreate() = 0;
  virtual HRESULT K7_STDMETHODCALLTYPE RecordCreateCopy(void* pvSource, void** ppvDest) = 0;
  virtual HRESULT K7_STDMETHODCALLTYPE RecordDestroy(void* pvRecord) = 0;

 protected:
  ~IRecordInfo() = default;
};

// The record description of a type library's user-defined type, laid out as a C compiler lays
// out the struct (fields in order, each at its natural alignment). Field types: BSTR,
// VARIANT_BOOL, short, long, float, double, VARIANT, IDispatch*; another one raises E_INVALIDARG.
// Each record holds a reference to its description; callers keep one per type.
ComPtr<IRecordInfo> recordInfoFor(const RecordDesc& desc);

}  // namespace ole
