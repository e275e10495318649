/** The application owning the frontmost window a user works in. */
export interface FrontmostResult {
  bundleId: string;
  name: string;
}

/** One on-screen window; geometry in screen points, origin top-left, y growing downwards. */
export interface WindowResult {
  windowId: number;
  owner: string;
  bundleId: string;
  title: string;
  x: number;
  y: number;
  width: number;
  height: number;
}

/** One line of text; the box is in fractions of the image, origin bottom-left, y upwards. */
export interface OCRLine {
  text: string;
  confidence: number;
  x: number;
  y: number;
  width: number;
  height: number;
}

/** The text of an image; `success` is false, with no lines, when it holds none. */
export interface OCRResult {
  success: boolean;
  lines: OCRLine[];
  text: string;
  averageConfidence: number;
}

/** What the calls need of an AbortSignal (Node's and the DOM's both fit). */
export interface AbortSignalLike {
  readonly aborted: boolean;
  addEventListener(type: 'abort', listener: () => void, options?: {once?: boolean}): void;
  removeEventListener(type: 'abort', listener: () => void): void;
}

export interface RunOptions {
  /** Milliseconds before the tool is killed and the call rejects with reason "timeout". */
  timeout?: number;
  /** Aborting kills the tool; the call rejects with reason "aborted". */
  signal?: AbortSignalLike;
  /** The binary to run instead of the one the platform package carries. */
  binaryPath?: string;
}

export type ScreenToolErrorCode =|'USAGE'|'WINDOW_NOT_FOUND'|'INVALID_IMAGE'|'RECOGNITION_FAILED'|
    'WINDOW_LIST_UNAVAILABLE'|'OTHER';

/** The tool reported a failure; `message` is the tool's own. */
export class ScreenToolError extends Error {
  readonly name: 'ScreenToolError';
  readonly code: ScreenToolErrorCode;
  readonly exitCode: number;
}

/** The tool did not finish on its own. `signal` is the one that ended it, where known. */
export class ScreenToolTerminatedError extends Error {
  readonly name: 'ScreenToolTerminatedError';
  readonly reason: 'timeout'|'aborted'|'signal';
  readonly signal?: string|null;
}

export function frontmost(options?: RunOptions): Promise<FrontmostResult>;
export function list(options?: RunOptions): Promise<WindowResult[]>;
export function listAll(options?: RunOptions): Promise<WindowResult[]>;
export function windowForBundle(bundleId: string, options?: RunOptions): Promise<WindowResult>;
export function windowAtPoint(x: number, y: number, options?: RunOptions): Promise<WindowResult>;
export function ocr(imagePath: string, options?: RunOptions): Promise<OCRResult>;

/** The binary the calls run by default, outside app.asar where Electron packed the app. */
export function binaryPath(): string;
/** The path with its app.asar folder replaced by app.asar.unpacked. */
export function unpackedPath(file: string): string;
