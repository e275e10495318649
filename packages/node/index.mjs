// The ES module entry: the same functions and classes as the CommonJS one.
import tool from './index.js';

export const {
  frontmost,
  list,
  listAll,
  windowForBundle,
  windowAtPoint,
  ocr,
  binaryPath,
  unpackedPath,
  ScreenToolError,
  ScreenToolTerminatedError,
} = tool;
