#include "platform/onnx/word_spaces.h"

#include <algorithm>
#include <cstdlib>

namespace orvane {

namespace {

// A word space is at least this share of the marks' height, this share of the line's pitch (its
// inked width over the characters read: a monospaced font's letters have wide gaps, its spaces
// wider ones), and this many times the line's middling gap between letters.
constexpr double spaceShareOfHeight = 0.28;
constexpr double spaceShareOfPitch = 0.45;
constexpr double spaceOverLetterGap = 1.8;
// Between Latin letters, the recogniser must also have given a space some chance there: a
// monospaced font leaves gaps as wide as a space around narrow letters and punctuation. A gap of
// nearly a whole character cell is a space even when it gave none.
constexpr float spaceHint = 0.05f;
constexpr double wholeCellShareOfPitch = 0.9;
// Scripts written with spaces between words: everything before the CJK blocks.
bool spacedScript(const std::string& character) {
  const auto lead = static_cast<unsigned char>(character.empty() ? 0 : character[0]);
  return lead < 0xE2;
}

// CJK punctuation and full-width forms (U+3000 to U+303F, U+FF00 to U+FF6F) carry their own
// spacing inside their em: the gap beside a full-width colon or comma is never a word space.
bool fullWidthPunctuation(const std::string& character) {
  return character.rfind("\xE3\x80", 0) == 0 || character.rfind("\xEF\xBC", 0) == 0 ||
         character.rfind("\xEF\xBD", 0) == 0;
}

struct SpaceWidths {
  double word;  // the narrowest gap that may be a word space
  double cell;  // a gap this wide is one whatever the recogniser says: a monospaced font's space
};

// Where a wide gap means a space: between two Latin words when the recogniser gave a space some
// chance there, and between a Chinese word and a Latin one or a number, where the recogniser
// hardly ever reads one. Chinese characters follow one another without spaces.
bool spaceBetween(const ReadCharacter& before, const ReadCharacter& after, double gap,
                  const SpaceWidths& widths) {
  if (gap < widths.word || fullWidthPunctuation(before.text) || fullWidthPunctuation(after.text))
    return false;
  const bool latinBefore = spacedScript(before.text);
  const bool latinAfter = spacedScript(after.text);
  if (latinBefore && latinAfter)
    return after.spaceBefore >= spaceHint || gap >= widths.cell;
  return latinBefore != latinAfter;
}

SpaceWidths spaceWidths(const LineInk& ink, const std::vector<ReadCharacter>& characters) {
  // A Chinese character is about an em wide, twice a Latin letter.
  std::size_t letterWidths = 0;
  for (const ReadCharacter& character : characters)
    letterWidths += spacedScript(character.text) ? 1 : 2;
  std::vector<int> widths;
  for (const InkGap& gap : ink.gaps)
    widths.push_back(gap.end - gap.begin);
  double letterGap = 0;
  if (!widths.empty()) {
    std::nth_element(widths.begin(), widths.begin() + widths.size() / 2, widths.end());
    letterGap = widths[widths.size() / 2];
  }
  const double pitch =
      static_cast<double>(ink.width) / static_cast<double>(std::max<std::size_t>(1, letterWidths));
  return {std::max({spaceShareOfHeight * ink.height, spaceShareOfPitch * pitch,
                    spaceOverLetterGap * letterGap}),
          wholeCellShareOfPitch * pitch};
}

int widestGapBetween(const LineInk& ink, double left, double right) {
  int widest = 0;
  for (const InkGap& gap : ink.gaps) {
    const double middle = (gap.begin + gap.end) / 2.0;
    if (middle > left && middle < right)
      widest = std::max(widest, gap.end - gap.begin);
  }
  return widest;
}

}  // namespace

const InkMark* markNear(const LineInk& ink, double x, double reach) {
  const InkMark* nearest = nullptr;
  double nearestDistance = reach;
  for (const InkMark& mark : ink.marks) {
    const double distance = x < mark.begin ? mark.begin - x : x >= mark.end ? x - mark.end + 1 : 0;
    if (distance <= nearestDistance) {
      nearest = &mark;
      nearestDistance = distance;
    }
  }
  return nearest;
}

LineInk lineInkOf(const GreyImage& line, int ownTop, int ownBottom) {
  const InkThreshold threshold = inkThresholdOf(line, {0, 0, line.width, line.height});
  // Each column's inked rows, all and the line's own, top to bottom (exclusive).
  std::vector<bool> inked(static_cast<std::size_t>(line.width), false);
  std::vector<int> columnTop(static_cast<std::size_t>(line.width), line.height);
  std::vector<int> columnBottom(static_cast<std::size_t>(line.width), 0);
  int top = line.height;
  int bottom = 0;
  for (int y = 0; y < line.height; ++y) {
    for (int x = 0; x < line.width; ++x) {
      if (!threshold.inked(line.at(x, y)))
        continue;
      const auto column = static_cast<std::size_t>(x);
      inked[column] = true;
      top = std::min(top, y);
      bottom = std::max(bottom, y + 1);
      if (y < ownTop || y >= ownBottom)
        continue;
      columnTop[column] = std::min(columnTop[column], y);
      columnBottom[column] = y + 1;
    }
  }
  LineInk ink{{}, std::max(0, bottom - top), 0, {}};
  for (int x = 0; x < line.width;) {
    if (!inked[static_cast<std::size_t>(x)]) {
      ++x;
      continue;
    }
    InkMark mark{x, x, line.height, 0};
    for (; x < line.width && inked[static_cast<std::size_t>(x)]; ++x) {
      mark.top = std::min(mark.top, columnTop[static_cast<std::size_t>(x)]);
      mark.bottom = std::max(mark.bottom, columnBottom[static_cast<std::size_t>(x)]);
    }
    mark.end = x;
    if (!ink.marks.empty())
      ink.gaps.push_back({ink.marks.back().end, mark.begin});
    ink.marks.push_back(mark);
  }
  if (!ink.marks.empty())
    ink.width = ink.marks.back().end - ink.marks.front().begin;
  return ink;
}

LineReading lineText(const std::vector<ReadCharacter>& characters, const LineInk& ink,
                     double pixelsPerStep) {
  const SpaceWidths widths = spaceWidths(ink, characters);
  std::string text;
  double sum = 0;
  int counted = 0;
  const ReadCharacter* previous = nullptr;
  for (const ReadCharacter& character : characters) {
    const bool space = character.text == " ";
    if (!space && previous != nullptr && !text.empty() && text.back() != ' ' &&
        spaceBetween(*previous, character,
                     widestGapBetween(ink, (previous->step + 0.5) * pixelsPerStep,
                                      (character.step + 0.5) * pixelsPerStep),
                     widths))
      text += ' ';
    if (!(space && (text.empty() || text.back() == ' '))) {
      text += character.text;
      sum += character.probability;
      ++counted;
    }
    if (!space)
      previous = &character;
  }
  while (!text.empty() && text.back() == ' ')
    text.pop_back();
  return {text, counted == 0 ? 0.0f : static_cast<float>(sum / counted)};
}

}  // namespace orvane
