#include "platform/recognition/tile_survey.h"

#include <algorithm>
#include <cstdlib>

namespace orvane {

namespace {

// Neighbours this close count as flat, with room for the ringing that JPEG leaves around glyphs.
constexpr int flatStep = 12;
// A square needs a few edges to hold any text at all.
constexpr int fewestEdges = 4;
// Background is flat over runs of several pixels, noise hardly ever: in uniform noise a run this
// long of flat steps starts at one step in several thousand.
constexpr int flatRun = 4;
// The share of steps that end such a run: at least 0.23 in every square with text of the
// evaluation corpus and 0.013 in JPEG copies of it at quality 20; at most 0.008 in a square of
// noise.
constexpr double leastFlatShareOfText = 0.01;

// What is left over at the right and bottom edges joins the last full square, so that no square
// is judged on a few pixels.
int tilesAlong(int length) {
  return std::max(1, length / tileSide);
}

int tileOf(int position, int tiles) {
  return std::min(position / tileSide, tiles - 1);
}

struct TileCounts {
  int pairs = 0;
  int flat = 0;
  int edges = 0;
};

std::vector<TileCounts> countSteps(const GreyImage& grey, int columns, int rows) {
  std::vector<TileCounts> counts(static_cast<std::size_t>(columns) * rows);
  for (int y = 0; y < grey.height; ++y) {
    const std::uint8_t* line = &grey.pixels[static_cast<std::size_t>(y) * grey.width];
    TileCounts* rowCounts = &counts[static_cast<std::size_t>(tileOf(y, rows)) * columns];
    int left = line[0];
    int run = 0;
    for (int x = 1; x < grey.width; ++x) {
      const int right = line[x];
      const int step = std::abs(right - left);
      TileCounts& tile = rowCounts[tileOf(x - 1, columns)];
      ++tile.pairs;
      run = step <= flatStep ? run + 1 : 0;
      tile.flat += run >= flatRun;
      tile.edges += step >= glyphEdgeStep;
      left = right;
    }
  }
  return counts;
}

TileKind kindOf(const TileCounts& counts) {
  if (counts.edges < fewestEdges)
    return TileKind::blank;
  return counts.flat >= leastFlatShareOfText * counts.pairs ? TileKind::text : TileKind::picture;
}

}  // namespace

bool TileSurvey::anyText() const {
  return std::find(kinds.begin(), kinds.end(), TileKind::text) != kinds.end();
}

TileSurvey surveyTiles(const GreyImage& grey) {
  const int columns = tilesAlong(grey.width);
  const int rows = tilesAlong(grey.height);
  TileSurvey survey{columns, rows, {}};
  for (const TileCounts& counts : countSteps(grey, columns, rows))
    survey.kinds.push_back(kindOf(counts));
  return survey;
}

}  // namespace orvane
