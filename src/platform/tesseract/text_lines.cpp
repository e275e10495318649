/*
 * Turns a finished Tesseract recognition into text observations: readTextLines walks the result
 * word by word, gathers each Tesseract line's words with wordAt, and at each new line hands them
 * with the row box to linesOfWords, which splits them at wide gaps. Each resulting line is
 * normalised to the image and its punctuation passed through chinesePunctuation. Confidences
 * become fractions from 0 to 1.
 */
#include "platform/tesseract/text_lines.h"

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "platform/tesseract/chinese_punctuation.h"

namespace orvane {

namespace {

constexpr auto lineLevel = tesseract::RIL_TEXTLINE;
constexpr auto wordLevel = tesseract::RIL_WORD;

// Tesseract reports confidence as a percentage.
float unitConfidence(float percent) {
  // A NaN or negative percentage gives 0, and anything over 100 is capped at 1; 87.5 gives 0.875.
  const float fraction = percent / 100.0f;
  if (!(fraction > 0.0f))
    return 0.0f;
  return fraction > 1.0f ? 1.0f : fraction;
}

// About an em: a row's ink is 0.7 to 1 em high, and Chinese punctuation leaves most of its em
// blank after the mark, where Tesseract's boxes of Chinese characters are loose besides.
int widestGapInLine(const PixelBox& row) {
  // A row 20 pixels high tolerates gaps of up to 30 pixels.
  return (row.bottom - row.top) * 3 / 2;
}

std::string withoutOuterSpace(const char* text) {
  std::string string(text);
  const auto first = string.find_first_not_of(" \n");
  if (first == std::string::npos)
    return {};
  // Only spaces and newlines are trimmed; a word of nothing else gives an empty string, which
  // wordAt drops.
  return string.substr(first, string.find_last_not_of(" \n") + 1 - first);
}

std::optional<LineWord> wordAt(const tesseract::ResultIterator& word) {
  PixelBox box{};
  if (word.Empty(wordLevel) ||
      !word.BoundingBox(wordLevel, &box.left, &box.top, &box.right, &box.bottom))
    return std::nullopt;
  const std::unique_ptr<char[]> text(word.GetUTF8Text(wordLevel));
  if (!text)
    return std::nullopt;
  std::string string = withoutOuterSpace(text.get());
  if (string.empty())
    return std::nullopt;
  return LineWord{std::move(string), unitConfidence(word.Confidence(wordLevel)), box,
                  word.BlanksBeforeWord() > 0};
}

PixelBox lineBox(const tesseract::ResultIterator& line) {
  PixelBox box{};
  line.BoundingBox(lineLevel, &box.left, &box.top, &box.right, &box.bottom);
  return box;
}

TextObservation observation(const ReadLine& line, int imageWidth, int imageHeight) {
  return {normalizedBox(line.box, imageWidth, imageHeight),
          RecognizedText{chinesePunctuation(line.text), line.confidence}};
}

}  // namespace

NormalizedBox normalizedBox(const PixelBox& box, int imageWidth, int imageHeight) {
  const double w = imageWidth;
  const double h = imageHeight;
  // y is flipped: a box with bottom 80 in an image 100 high starts 0.2 up from the bottom.
  return NormalizedBox{box.left / w, (h - box.bottom) / h, (box.right - box.left) / w,
                       (box.bottom - box.top) / h};
}

std::vector<ReadLine> linesOfWords(const std::vector<LineWord>& words, const PixelBox& row) {
  std::vector<ReadLine> lines;
  int wordsInLine = 0;
  for (const LineWord& word : words) {
    // The gap is measured from the line's right edge so far, the widest reach of its words, not
    // necessarily the last word's.
    if (lines.empty() || word.box.left - lines.back().box.right > widestGapInLine(row)) {
      lines.push_back(
          {word.text, word.confidence, {word.box.left, row.top, word.box.right, row.bottom}});
      wordsInLine = 1;
      continue;
    }
    ReadLine& line = lines.back();
    if (word.spaceBefore)
      line.text += ' ';
    line.text += word.text;
    // A running mean: after words of 0.9 and 0.6, a third of 0.9 gives (0.75 * 2 + 0.9) / 3 = 0.8.
    line.confidence = (line.confidence * wordsInLine + word.confidence) / (wordsInLine + 1);
    line.box.right = std::max(line.box.right, word.box.right);
    ++wordsInLine;
  }
  return lines;
}

std::vector<TextObservation> readTextLines(tesseract::TessBaseAPI& api, int imageWidth,
                                           int imageHeight) {
  std::vector<TextObservation> lines;
  const std::unique_ptr<tesseract::ResultIterator> word(api.GetIterator());
  if (!word)
    return lines;
  std::vector<LineWord> words;
  PixelBox row{};
  const auto closeLine = [&] {
    for (const ReadLine& line : linesOfWords(words, row))
      lines.push_back(observation(line, imageWidth, imageHeight));
    words.clear();
  };
  do {
    // The previous line's words are flushed before row changes, since linesOfWords needs the row
    // they came from.
    if (word->IsAtBeginningOf(lineLevel)) {
      closeLine();
      row = lineBox(*word);
    }
    if (std::optional<LineWord> read = wordAt(*word))
      words.push_back(std::move(*read));
  } while (word->Next(wordLevel));
  // The last line has no following line start to flush it.
  closeLine();
  return lines;
}

}  // namespace orvane
