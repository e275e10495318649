#include "platform/onnx/letter_case.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

namespace orvane {

namespace {

constexpr std::string_view caseBySize = "cosuvwxz";
constexpr std::string_view xHeightLetters = "aemnr";
constexpr std::string_view capHeightCharacters = "ABDEFGHKLMNPRT0123456789bdhkl";
// Capitals are at least this much higher than the x-height in the faces of screens; a line whose
// two heights are closer (small capitals, a mark read as a letter) says nothing of case.
constexpr double leastCapToXHeight = 1.25;
// A letter's case changes only when its height lies clearly on one side of the middle of the two
// heights: past this share of the distance between them.
constexpr double decisiveShare = 0.1;
// ... and when the recogniser found the other case at least this likely (half a percent). Where a
// neighbour's ink runs into a letter's columns (a Y's arm over the u after it, a j's dot beside an
// o), the height misleads, but the recogniser, which sees the shapes, gives the other case next to
// nothing.
constexpr float leastOtherCase = 0.005f;
// Letters of one height differ by less than this in a line of one face. Where they differ more,
// ink of the lines above or below reaches into the line's own rows, and heights say nothing.
constexpr double mostSpreadOfOneHeight = 1.2;

bool oneOf(std::string_view set, const std::string& text) {
  return text.size() == 1 && set.find(text[0]) != std::string_view::npos;
}

// The middle of heights known at least twice that agree, or nothing.
std::optional<double> agreedHeight(std::vector<int> heights) {
  if (heights.size() < 2)
    return std::nullopt;
  std::sort(heights.begin(), heights.end());
  if (heights.back() > mostSpreadOfOneHeight * heights.front())
    return std::nullopt;
  return heights[heights.size() / 2];
}

// The mark of each character that holds its ink alone, or null: where letters run together, the
// mark's height is the highest of them.
std::vector<const InkMark*> ownMarks(const std::vector<ReadCharacter>& characters,
                                     const LineInk& ink, double pixelsPerStep) {
  std::vector<const InkMark*> marks;
  for (const ReadCharacter& character : characters)
    marks.push_back(markNear(ink, (character.step + 0.5) * pixelsPerStep, pixelsPerStep));
  std::vector<const InkMark*> own = marks;
  for (const InkMark*& mark : own)
    if (mark != nullptr &&
        (std::count(marks.begin(), marks.end(), mark) > 1 || mark->bottom <= mark->top))
      mark = nullptr;
  return own;
}

}  // namespace

std::vector<ReadCharacter> checkedCase(std::vector<ReadCharacter> characters, const LineInk& ink,
                                       double pixelsPerStep) {
  const std::vector<const InkMark*> marks = ownMarks(characters, ink, pixelsPerStep);
  std::vector<int> xHeights;
  std::vector<int> capHeights;
  for (std::size_t i = 0; i < characters.size(); ++i) {
    if (marks[i] == nullptr)
      continue;
    if (oneOf(xHeightLetters, characters[i].text))
      xHeights.push_back(marks[i]->bottom - marks[i]->top);
    else if (oneOf(capHeightCharacters, characters[i].text))
      capHeights.push_back(marks[i]->bottom - marks[i]->top);
  }
  const std::optional<double> xHeight = agreedHeight(std::move(xHeights));
  const std::optional<double> capHeight = agreedHeight(std::move(capHeights));
  if (!xHeight || !capHeight || *capHeight < leastCapToXHeight * *xHeight)
    return characters;
  const double middle = (*xHeight + *capHeight) / 2;
  const double margin = decisiveShare * (*capHeight - *xHeight);
  for (std::size_t i = 0; i < characters.size(); ++i) {
    std::string& text = characters[i].text;
    if (marks[i] == nullptr || text.size() != 1 || characters[i].otherCase < leastOtherCase)
      continue;
    const auto letter = static_cast<unsigned char>(text[0]);
    if (!oneOf(caseBySize, std::string(1, static_cast<char>(std::tolower(letter)))))
      continue;
    const int height = marks[i]->bottom - marks[i]->top;
    if (height > middle + margin)
      text.assign(1, static_cast<char>(std::toupper(letter)));
    else if (height < middle - margin)
      text.assign(1, static_cast<char>(std::tolower(letter)));
  }
  return characters;
}

}  // namespace orvane
