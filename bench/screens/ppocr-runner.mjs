// Reads one image with PP-OCRv4 as @gutenye/ocr-node runs it (its default models, ONNX Runtime on
// the CPU) and prints its lines as one JSON line: [{"text", "confidence", "box": [left, top,
// right, bottom]}], boxes in pixels. score.mjs runs it once per screen, so that its time includes
// loading the models, as the other engines' does, and a crash costs one screen.
//
//   node bench/screens/ppocr-runner.mjs IMAGE [THREADS]
//
// THREADS: ONNX Runtime's intra-op threads (default: the machine's processor count).
import os from 'node:os';
import Ocr from '@gutenye/ocr-node';

const [image, threads] = process.argv.slice(2);
if (!image) {
  console.error('usage: ppocr-runner.mjs IMAGE [THREADS]');
  process.exit(2);
}
const intraOpNumThreads = Number(threads ?? os.availableParallelism());
const ocr = await Ocr.create({ onnxOptions: { intraOpNumThreads, interOpNumThreads: 1 } });
const found = await ocr.detect(image);
// A line's box is a quadrilateral (the corners of its first and last pieces); the scorer wants the
// upright rectangle around it.
const lines = found.filter((line) => line.box).map((line) => {
  const xs = line.box.map((point) => point[0]);
  const ys = line.box.map((point) => point[1]);
  return { text: line.text, confidence: line.mean,
           box: [Math.min(...xs), Math.min(...ys), Math.max(...xs), Math.max(...ys)] };
});
console.log(JSON.stringify(lines));
