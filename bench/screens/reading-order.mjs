// The tool's reading order (src/ocr/reading_order.h) over pixel boxes [left, top, right, bottom]:
// top to bottom, and left to right among lines whose centres lie within 0.012 of the image's
// height of each other. Array sort is stable, as that order needs.
const rowTolerance = 0.012;

export function inReadingOrder(lines, imageHeight) {
  const centre = (line) => (line.box[1] + line.box[3]) / 2;
  return [...lines].sort((a, b) => {
    const apart = centre(a) - centre(b);
    if (Math.abs(apart) > rowTolerance * imageHeight) return apart;
    return a.box[0] - b.box[0];
  });
}
