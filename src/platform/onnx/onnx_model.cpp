/*
 * Wraps ONNX Runtime's C API behind a fetched API table, one process-wide environment with its log
 * dropped, and session options that fix the thread counts and forbid spinning. The constructor
 * reads the model file into memory, builds a session from those bytes and keeps the names of its
 * first input and output. Each run wraps the caller's tensor without copying it, runs the session,
 * and hands the output's shape and data to a callback while the output value is still alive; the
 * copying overload is built on that. check turns every failing status into a PlatformError, and
 * each runtime object is owned by a unique_ptr whose deleter releases it, also when a later step
 * throws.
 */
#include "platform/onnx/onnx_model.h"

#include <onnxruntime_c_api.h>

#include <fstream>
#include <functional>
#include <vector>

#include "base/tool_error.h"

namespace orvane {

namespace {

const OrtApi& api() {
  // The static is set once and is thread-safe to initialise; a null table stays null, so every
  // later call throws too.
  static const OrtApi* const table = OrtGetApiBase()->GetApi(ORT_API_VERSION);
  if (table == nullptr)
    throw PlatformError("the ONNX Runtime library is older than the text recognition module");
  return *table;
}

void check(OrtStatus* status) {
  if (status == nullptr)
    return;
  // The message belongs to the status, so it is copied before the status is released.
  std::string message = std::string("ONNX Runtime: ") + api().GetErrorMessage(status);
  api().ReleaseStatus(status);
  throw PlatformError(message);
}

// ONNX Runtime logs to standard error by default; the tool's only output is its JSON document.
void dropLog(void*, OrtLoggingLevel, const char*, const char*, const char*, const char*) {}

// One environment per process, as ONNX Runtime expects; it lives until the process ends.
OrtEnv* environment() {
  static OrtEnv* const made = [] {
    OrtEnv* env = nullptr;
    check(
        api().CreateEnvWithCustomLogger(dropLog, nullptr, ORT_LOGGING_LEVEL_FATAL, "orvane", &env));
    return env;
  }();
  return made;
}

template <typename T>
using Released = std::unique_ptr<T, std::function<void(T*)>>;

Released<OrtSessionOptions> sessionOptions(int threads) {
  OrtSessionOptions* made = nullptr;
  check(api().CreateSessionOptions(&made));
  // The options are owned before the next calls, so a throwing check still releases them.
  Released<OrtSessionOptions> options(made,
                                      [](OrtSessionOptions* o) { api().ReleaseSessionOptions(o); });
  check(api().SetIntraOpNumThreads(made, threads));
  // A single inter-op thread; parallelism comes only from the intra-op count given by the caller.
  check(api().SetInterOpNumThreads(made, 1));
  check(api().SetSessionGraphOptimizationLevel(made, ORT_ENABLE_ALL));
  // Idle threads that spin take processors from other programs and, when processors are
  // scarce, from this run's own threads.
  check(api().AddSessionConfigEntry(made, "session.intra_op.allow_spinning", "0"));
  return options;
}

std::string nameOf(OrtSession* session, bool input) {
  OrtAllocator* allocator = nullptr;
  check(api().GetAllocatorWithDefaultOptions(&allocator));
  char* name = nullptr;
  check(input ? api().SessionGetInputName(session, 0, allocator, &name)
              : api().SessionGetOutputName(session, 0, allocator, &name));
  // The name is copied, then freed with the allocator that made it.
  std::string copy(name);
  check(api().AllocatorFree(allocator, name));
  return copy;
}

// The model's bytes, read here rather than by ONNX Runtime, whose path argument is of wide
// characters on Windows and narrow ones elsewhere.
std::vector<char> modelBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  // The file is opened at its end, so tellg gives its size; a failed open gives 0, which throws
  // like an empty file.
  const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : 0;
  std::vector<char> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
  if (bytes.empty() || !file.seekg(0) || !file.read(bytes.data(), size))
    throw PlatformError("the text recogniser's model is missing: cannot read " + path);
  return bytes;
}

}  // namespace

struct OnnxModel::Session {
  Released<OrtSession> session;
  std::string inputName;
  std::string outputName;
};

OnnxModel::OnnxModel(const std::string& path, int threads) {
  const Released<OrtSessionOptions> options = sessionOptions(threads);
  const std::vector<char> bytes = modelBytes(path);
  OrtSession* made = nullptr;
  check(api().CreateSessionFromArray(environment(), bytes.data(), bytes.size(), options.get(),
                                     &made));
  // The session is owned at once, so a failing name lookup releases it.
  Released<OrtSession> session(made, [](OrtSession* s) { api().ReleaseSession(s); });
  std::string input = nameOf(made, true);
  std::string output = nameOf(made, false);
  session_ =
      std::make_unique<Session>(Session{std::move(session), std::move(input), std::move(output)});
}

OnnxModel::~OnnxModel() = default;

FloatTensor OnnxModel::run(const FloatTensor& input) const {
  FloatTensor output;
  run(input, [&](const std::vector<std::int64_t>& shape, const float* values) {
    // The element count is the product of the shape, e.g. 1x90x6625 gives 596250; the values are
    // copied before the callback returns.
    std::size_t count = 1;
    for (const std::int64_t length : shape)
      count *= static_cast<std::size_t>(length);
    output = {shape, std::vector<float>(values, values + count)};
  });
  return output;
}

void OnnxModel::run(
    const FloatTensor& input,
    const std::function<void(const std::vector<std::int64_t>&, const float*)>& read) const {
  OrtMemoryInfo* memoryMade = nullptr;
  check(api().CreateCpuMemoryInfo(OrtDeviceAllocator, OrtMemTypeDefault, &memoryMade));
  const Released<OrtMemoryInfo> memory(memoryMade,
                                       [](OrtMemoryInfo* m) { api().ReleaseMemoryInfo(m); });
  OrtValue* inputMade = nullptr;
  // ONNX Runtime only reads the input; its C API takes the pointer without const.
  check(api().CreateTensorWithDataAsOrtValue(
      memory.get(), const_cast<float*>(input.values.data()), input.values.size() * sizeof(float),
      input.shape.data(), input.shape.size(), ONNX_TENSOR_ELEMENT_DATA_TYPE_FLOAT, &inputMade));
  const Released<OrtValue> inputValue(inputMade, [](OrtValue* v) { api().ReleaseValue(v); });

  const char* inputNames[] = {session_->inputName.c_str()};
  const char* outputNames[] = {session_->outputName.c_str()};
  OrtValue* outputMade = nullptr;
  check(api().Run(session_->session.get(), nullptr, inputNames, &inputMade, 1, outputNames, 1,
                  &outputMade));
  // The output is released when run returns, so read must not keep the values pointer.
  const Released<OrtValue> outputValue(outputMade, [](OrtValue* v) { api().ReleaseValue(v); });

  OrtTensorTypeAndShapeInfo* infoMade = nullptr;
  check(api().GetTensorTypeAndShape(outputMade, &infoMade));
  const Released<OrtTensorTypeAndShapeInfo> info(
      infoMade, [](OrtTensorTypeAndShapeInfo* i) { api().ReleaseTensorTypeAndShapeInfo(i); });
  std::size_t rank = 0;
  check(api().GetDimensionsCount(infoMade, &rank));
  std::vector<std::int64_t> shape(rank);
  check(api().GetDimensions(infoMade, shape.data(), rank));
  float* values = nullptr;
  // values points into the output value's own buffer; nothing is copied here.
  check(api().GetTensorMutableData(outputMade, reinterpret_cast<void**>(&values)));
  read(shape, values);
}

}  // namespace orvane
