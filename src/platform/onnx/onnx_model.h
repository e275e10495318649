#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvane {

// A dense tensor of floats, row-major.
struct FloatTensor {
  std::vector<std::int64_t> shape;
  std::vector<float> values;
};

// One ONNX model with one input and one output, run by ONNX Runtime on the CPU. ONNX Runtime's
// own log is dropped. Failures throw PlatformError with ONNX Runtime's description.
class OnnxModel {
 public:
  OnnxModel(const std::string& path, int threads);
  ~OnnxModel();
  OnnxModel(const OnnxModel&) = delete;
  OnnxModel& operator=(const OnnxModel&) = delete;

  FloatTensor run(const FloatTensor& input) const;
  // The same, handing the output (its shape and values) to read where ONNX Runtime left it: the
  // recogniser's output is thousands of probabilities a step, read once.
  void run(const FloatTensor& input,
           const std::function<void(const std::vector<std::int64_t>&, const float*)>& read) const;

 private:
  struct Session;
  std::unique_ptr<Session> session_;
};

}  // namespace orvane
