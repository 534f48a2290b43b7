#include "component/win32/class_factory.h"

#include <new>

#include "component/win32/automation_object.h"
#include "component/win32/module.h"

namespace kethra::component::win32 {

const CLSID kClsidDmsoft = {0xff1ff966, 0x00da, 0x4cd8, {0x9f, 0xdf, 0x76, 0x30, 0xfc, 0x5f, 0xf4, 0x00}};

namespace {

using CreateFunction = HRESULT (*)(REFIID iid, void** out);

HRESULT create_automation_object(REFIID iid, void** out) {
  auto* object = new (std::nothrow) AutomationObject();
  if (object == nullptr) return E_OUTOFMEMORY;
  HRESULT hr = object->QueryInterface(iid, out);
  object->Release();  // the caller's reference, if any, keeps it alive
  return hr;
}

struct ClassEntry {
  const CLSID* clsid;
  CreateFunction create;
};

const ClassEntry kClasses[] = {{&kClsidDmsoft, &create_automation_object}};

// A stateless factory per class; its lifetime only counts toward the module lock.
class ClassFactory final : public IClassFactory {
 public:
  explicit ClassFactory(CreateFunction create) : create_(create) { module_add_ref(); }
  ~ClassFactory() { module_release(); }
  ClassFactory(const ClassFactory&) = delete;
  ClassFactory& operator=(const ClassFactory&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IClassFactory)) return E_NOINTERFACE;
    *out = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    return create_(iid, out);
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    if (lock) module_add_ref();
    else module_release();
    return S_OK;
  }

 private:
  LONG references_ = 1;
  CreateFunction create_;
};

}  // namespace

HRESULT get_class_object(REFCLSID clsid, REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  for (const ClassEntry& entry : kClasses) {
    if (!IsEqualCLSID(clsid, *entry.clsid)) continue;
    auto* factory = new (std::nothrow) ClassFactory(entry.create);
    if (factory == nullptr) return E_OUTOFMEMORY;
    HRESULT hr = factory->QueryInterface(iid, out);
    factory->Release();
    return hr;
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

}  // namespace kethra::component::win32
