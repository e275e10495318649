/*
 * Decodes an image's first frame through Windows Imaging Component: decodeWithWic joins COM on the
 * calling thread, opens the file with a WIC decoder and takes frame 0, and pixelsOf converts it to
 * 32-bit BGRA and copies it out. ComPointer releases each interface when its scope ends, which is
 * why they live in an inner block that closes before COM is left.
 */
#include "platform/windows/wic_decoder.h"

#include <windows.h>

#include <objbase.h>
#include <wincodec.h>

namespace orvane {

namespace {

// Releases a COM interface when the call that got it ends.
template <typename Interface>
class ComPointer {
 public:
  ComPointer() = default;
  ~ComPointer() {
    if (pointer_ != nullptr)
      pointer_->Release();
  }
  ComPointer(const ComPointer&) = delete;
  ComPointer& operator=(const ComPointer&) = delete;

  Interface** out() { return &pointer_; }
  Interface* operator->() const { return pointer_; }
  Interface* get() const { return pointer_; }

 private:
  Interface* pointer_ = nullptr;
};

std::wstring wideOf(const std::string& text) {
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0)
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  return wide;
}

// No image the recogniser reads is larger; anything beyond is refused before its pixels are
// allocated.
constexpr std::uint64_t maximumPixels = 1ull << 28;

std::optional<DecodedPixels> pixelsOf(IWICBitmapSource* frame) {
  ComPointer<IWICBitmapSource> converted;
  if (FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame, converted.out())))
    return std::nullopt;
  UINT width = 0;
  UINT height = 0;
  if (FAILED(converted->GetSize(&width, &height)) || width == 0 || height == 0 ||
      std::uint64_t{width} * height > maximumPixels)
    return std::nullopt;
  DecodedPixels pixels{width, height, std::vector<std::uint8_t>(std::size_t{width} * height * 4)};
  // The stride is width * 4 bytes with no padding, so rows lie back to back.
  if (FAILED(converted->CopyPixels(nullptr, width * 4, static_cast<UINT>(pixels.bgra.size()),
                                   pixels.bgra.data())))
    return std::nullopt;
  return pixels;
}

}  // namespace

std::optional<DecodedPixels> decodeWithWic(const std::string& utf8Path) {
  // joined is S_FALSE when COM is already set up on this thread, or a failure when the thread uses
  // another apartment model; only a success is matched by CoUninitialize.
  const HRESULT joined = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  std::optional<DecodedPixels> pixels;
  {
    ComPointer<IWICImagingFactory> factory;
    ComPointer<IWICBitmapDecoder> decoder;
    ComPointer<IWICBitmapFrameDecode> frame;
    const std::wstring path = wideOf(utf8Path);
    if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_PPV_ARGS(factory.out()))) &&
        SUCCEEDED(factory->CreateDecoderFromFilename(
            path.c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand, decoder.out())) &&
        SUCCEEDED(decoder->GetFrame(0, frame.out())))
      pixels = pixelsOf(frame.get());
  }
  if (SUCCEEDED(joined))
    CoUninitialize();
  return pixels;
}

}  // namespace orvane
