// Compiled with tsc --strict by the packaging test: the declarations as a host uses them.
import {frontmost, list, ocr, ScreenToolError, ScreenToolTerminatedError, windowAtPoint} from 'orvane-screen-tool';

import type {OCRResult, WindowResult} from 'orvane-screen-tool';

export async function describeScreen(signal: AbortSignalLikeHost): Promise<string> {
  const windows: WindowResult[] = await list({timeout: 5000, signal});
  const {bundleId, name} = await frontmost();
  let under = '';
  try {
    under = (await windowAtPoint(10.5, 20)).title;
  } catch (error) {
    if (error instanceof ScreenToolError && error.code === 'WINDOW_NOT_FOUND')
      under = `none (${error.exitCode})`;
    else if (error instanceof ScreenToolTerminatedError && error.reason === 'timeout')
      under = 'slow';
    else
      throw error;
  }
  const text: OCRResult = await ocr('screen.png', {binaryPath: '/opt/OrvaneScreenTool'});
  const confidence = text.lines.length ? text.lines[0].confidence.toFixed(2) : '';
  return `${windows.length} ${bundleId} ${name} ${under} ${text.success} ${confidence}`;
}

// What a host's own AbortController gives, without the DOM or @types/node.
interface AbortSignalLikeHost {
  readonly aborted: boolean;
  addEventListener(type: 'abort', listener: () => void, options?: {once?: boolean}): void;
  removeEventListener(type: 'abort', listener: () => void): void;
}
