// The functions of a text recognition module, which the tool loads only for `ocr`: images decoded
// by the module's decoder, text read by its recogniser. Every function catches whatever the backend
// throws and hands back plain data.
#include "platform/recognition/module_glue.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

// Owns the decoded image behind the opaque handle given out by decodeFirstImage; only releaseImage
// frees it.
struct OrvaneOCRImage {
  std::unique_ptr<orvane::DecodedImage> decoded;
};

// observations point into the strings held by kept, so both must live together until
// releaseResults, and kept must not change after the plain copies are made.
struct OrvaneOCRResults {
  std::vector<orvane::TextObservation> kept;
  std::vector<OrvaneOCRObservation> observations;
};

namespace orvane {

namespace {

void describe(OrvaneOCRError* error, const char* message) {
  // Copies at most one byte less than the buffer, so a long message is cut off and the terminating
  // null always fits.
  const std::size_t length = std::min(std::strlen(message), sizeof error->message - 1);
  std::memcpy(error->message, message, length);
  error->message[length] = '\0';
}

// Runs body, turning anything it throws into orvaneOCRFailed and its description.
template <typename Body>
OrvaneOCRStatus guarded(OrvaneOCRError* error, Body body) noexcept {
  try {
    // body's own status passes through unchanged; error is written only when something is thrown.
    return body();
  } catch (const std::bad_alloc&) {
    describe(error, "out of memory");
  } catch (const std::exception& failure) {
    describe(error, failure.what());
  } catch (...) {
    describe(error, "unknown error in the text recognition module");
  }
  return orvaneOCRFailed;
}

OrvaneOCRStatus decodeFirstImage(const char* path, OrvaneOCRImage** image,
                                 OrvaneOCRError* error) noexcept {
  return guarded(error, [&] {
    // A new decoder is made for every call; nothing is kept between calls.
    std::unique_ptr<DecodedImage> decoded = makeModuleDecoder()->decodeFirstImage(path);
    // A null decode reports orvaneOCREmpty and leaves *image untouched.
    if (!decoded)
      return orvaneOCREmpty;
    *image = new OrvaneOCRImage{std::move(decoded)};
    return orvaneOCRDone;
  });
}

void releaseImage(OrvaneOCRImage* image) noexcept {
  delete image;
}

OrvaneOCRObservation plainObservation(const TextObservation& observation) {
  const NormalizedBox& box = observation.boundingBox;
  const std::optional<RecognizedText>& candidate = observation.topCandidate;
  return {box.x,
          box.y,
          box.width,
          box.height,
          candidate ? candidate->string.c_str() : nullptr,
          candidate ? candidate->string.size() : 0,
          candidate ? candidate->confidence : 0.0f};
}

OrvaneOCRStatus recognizeText(const OrvaneOCRImage* image, OrvaneOCRResults** results,
                              const OrvaneOCRObservation** observations, std::size_t* count,
                              OrvaneOCRError* error) noexcept {
  return guarded(error, [&] {
    const std::unique_ptr<TextRecognizer> recognizer = makeModuleRecognizer();
    std::optional<std::vector<TextObservation>> found = recognizer->recognizeText(*image->decoded);
    if (!found)
      return orvaneOCREmpty;
    // The results stay in a unique_ptr while they are filled, so a throw frees them; ownership
    // passes to the caller only after every output is set.
    auto made = std::make_unique<OrvaneOCRResults>();
    made->kept = std::move(*found);
    for (const TextObservation& observation : made->kept)
      made->observations.push_back(plainObservation(observation));
    *observations = made->observations.data();
    *count = made->observations.size();
    *results = made.release();
    return orvaneOCRDone;
  });
}

void releaseResults(OrvaneOCRResults* results) noexcept {
  delete results;
}

constexpr OrvaneOCRModuleInterface moduleInterface = {ocrModuleInterfaceVersion, decodeFirstImage,
                                                      releaseImage, recognizeText, releaseResults};

}  // namespace

const OrvaneOCRModuleInterface* moduleInterfaceTable() {
  return &moduleInterface;
}

}  // namespace orvane
