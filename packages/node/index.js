'use strict';
// Typed calls of OrvaneScreenTool: each runs the tool once and resolves to its parsed JSON
// output, or rejects with the error the tool reported.
const {spawn} = require('node:child_process');
const path = require('node:path');

// Which package carries the binary for each platform Node reports. macOS has one universal
// binary for both processors.
const platformPackages = {
  'linux-x64': 'orvane-screen-tool-linux-x64',
  'darwin-arm64': 'orvane-screen-tool-darwin-universal',
  'darwin-x64': 'orvane-screen-tool-darwin-universal',
  'win32-x64': 'orvane-screen-tool-win32-x64',
};

const errorCodes = [
  ['USAGE', (message) => message.startsWith('usage:')],
  ['WINDOW_NOT_FOUND', (message) => message === 'target window not found'],
  ['INVALID_IMAGE', (message) => message === 'invalid image'],
  ['RECOGNITION_FAILED', (message) => message === 'text recognition failed'],
  ['WINDOW_LIST_UNAVAILABLE', (message) => message.startsWith('window list unavailable')],
];

/** The tool ran and reported a failure: `message` is its own, `code` names the known cases. */
class ScreenToolError extends Error {
  constructor(message, exitCode) {
    super(message);
    this.name = 'ScreenToolError';
    const known = errorCodes.find(([, matches]) => matches(message));
    this.code = known ? known[0] : 'OTHER';
    this.exitCode = exitCode;
  }
}

/** The tool did not finish on its own: it timed out, was aborted, or a signal killed it. */
class ScreenToolTerminatedError extends Error {
  constructor(reason, signal) {
    const why = {timeout: 'timed out', aborted: 'was aborted', signal: `was killed by ${signal}`};
    super(`OrvaneScreenTool ${why[reason]}`);
    this.name = 'ScreenToolTerminatedError';
    this.reason = reason;
    this.signal = signal;
  }
}

// Electron cannot execute a file inside an asar archive; electron-builder's asarUnpack puts it
// in app.asar.unpacked beside the archive, under the same inner path.
function unpackedPath(file) {
  return file.replace(/([\\/])app\.asar([\\/])/, '$1app.asar.unpacked$2');
}

function binaryPath() {
  const key = `${process.platform}-${process.arch}`;
  const name = platformPackages[key];
  if (!name)
    throw new Error(`OrvaneScreenTool has no binary for ${key}`);
  let folder;
  try {
    folder = path.dirname(require.resolve(`${name}/package.json`));
  } catch {
    const advice = 'install orvane-screen-tool with its optional dependencies';
    throw new Error(`the package ${name} is not installed; ${advice}`);
  }
  const file = process.platform === 'win32' ? 'OrvaneScreenTool.exe' : 'OrvaneScreenTool';
  return unpackedPath(path.join(folder, 'bin', file));
}

function failure(status, stderr) {
  let message = stderr.trim() || `OrvaneScreenTool exited with status ${status}`;
  try {
    const reported = JSON.parse(stderr);
    if (reported && typeof reported.error === 'string')
      message = reported.error;
  } catch {
    // not the error object: its text is the message
  }
  return new ScreenToolError(message, status);
}

function run(args, options = {}) {
  return new Promise((resolve, reject) => {
    const {timeout, signal} = options;
    if (signal && signal.aborted) {
      reject(new ScreenToolTerminatedError('aborted'));
      return;
    }
    const child = spawn(options.binaryPath || binaryPath(), args, {
      stdio: ['ignore', 'pipe', 'pipe'],
      windowsHide: true,
    });
    const stdout = [];
    const stderr = [];
    child.stdout.on('data', (chunk) => stdout.push(chunk));
    child.stderr.on('data', (chunk) => stderr.push(chunk));

    let stoppedFor = null;
    const stop = (reason) => {
      if (stoppedFor)
        return;
      stoppedFor = reason;
      child.kill('SIGKILL');
    };
    const onAbort = () => stop('aborted');
    const timer = timeout > 0 ? setTimeout(() => stop('timeout'), timeout) : null;
    if (signal)
      signal.addEventListener('abort', onAbort, {once: true});
    const cleanUp = () => {
      clearTimeout(timer);
      if (signal)
        signal.removeEventListener('abort', onAbort);
    };

    child.on('error', (error) => {
      cleanUp();
      reject(error);
    });
    // 'close' comes after the process ended and both pipes reached their end.
    child.on('close', (status, killedBy) => {
      cleanUp();
      if (stoppedFor)
        return reject(new ScreenToolTerminatedError(stoppedFor, killedBy));
      if (killedBy)
        return reject(new ScreenToolTerminatedError('signal', killedBy));
      if (status !== 0)
        return reject(failure(status, Buffer.concat(stderr).toString('utf8')));
      const out = Buffer.concat(stdout).toString('utf8');
      try {
        resolve(JSON.parse(out));
      } catch {
        reject(new ScreenToolError(`unreadable output: ${out.slice(0, 200)}`, status));
      }
    });
  });
}

module.exports = {
  frontmost : (options) => run(['frontmost'], options),
  list : (options) => run(['list'], options),
  listAll : (options) => run(['list-all'], options),
  windowForBundle : (bundleId, options) => run(['window-for-bundle', String(bundleId)], options),
  windowAtPoint : (x, y, options) => run(['window-at-point', String(x), String(y)], options),
  ocr : (imagePath, options) => run(['ocr', String(imagePath)], options),
      binaryPath,
      unpackedPath,
      ScreenToolError,
      ScreenToolTerminatedError,
};
