#include "platform/windows/window_app_id.h"

#include <windows.h>

#include <objbase.h>

#include <propidl.h>
#include <propsys.h>
#include <shellapi.h>

#include "platform/windows/process_names.h"

namespace orvane {

namespace {

// PKEY_AppUserModel_ID, spelt out so that no GUID library has to be linked for one key.
const PROPERTYKEY appUserModelIdKey = {
    {0x9F4C2855, 0x9F79, 0x4B39, {0xA8, 0xD0, 0xE1, 0xD4, 0x2D, 0xE1, 0xD5, 0xF3}}, 5};

// The shell's property stores are COM objects; the thread joins COM for the call (a nested join
// only counts up).
class ComJoined {
 public:
  ComJoined()
      : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
  ~ComJoined() {
    if (SUCCEEDED(result_))
      CoUninitialize();
  }
  ComJoined(const ComJoined&) = delete;
  ComJoined& operator=(const ComJoined&) = delete;

 private:
  HRESULT result_;
};

}  // namespace

std::optional<std::string> windowAppUserModelId(std::uintptr_t window) {
  const ComJoined com;
  IPropertyStore* store = nullptr;
  if (FAILED(SHGetPropertyStoreForWindow(reinterpret_cast<HWND>(window), IID_IPropertyStore,
                                         reinterpret_cast<void**>(&store))) ||
      store == nullptr)
    return std::nullopt;
  PROPVARIANT value;
  PropVariantInit(&value);
  std::optional<std::string> id;
  // Wine's store answers E_NOTIMPL here.
  if (SUCCEEDED(store->GetValue(appUserModelIdKey, &value)) && value.vt == VT_LPWSTR &&
      value.pwszVal != nullptr && value.pwszVal[0] != L'\0')
    id = utf8OfWide(value.pwszVal);
  PropVariantClear(&value);
  store->Release();
  return id;
}

}  // namespace orvane
