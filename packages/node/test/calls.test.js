'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const screen = require('../index.js');
const {tool, startDesktop, drawText} = require('./desktop.js');

const options = {
  binaryPath: tool
};

// Sets or, for undefined, removes a variable of the environment the tool inherits.
function setEnvironment(name, value) {
  if (value === undefined)
    delete process.env[name];
  else
    process.env[name] = value;
}
const hangGuard = {
  timeout: 300000
};

test('the typed calls on a private X desktop', hangGuard, async (t) => {
  const desktop = await startDesktop();
  const previousDisplay = process.env.DISPLAY;
  process.env.DISPLAY = desktop.display;
  t.after(async () => {
    setEnvironment('DISPLAY', previousDisplay);
    await desktop.stop();
  });

  const windows = await screen.list(options);
  const terminal = windows.find((window) => window.title === 'Orvane demo terminal');
  assert.ok(terminal, JSON.stringify(windows));
  assert.strictEqual(terminal.bundleId, 'xterm');
  assert.deepStrictEqual(
      Object.keys(terminal),
      ['windowId', 'owner', 'bundleId', 'title', 'x', 'y', 'width', 'height']);
  assert.ok(
      (await screen.listAll(options)).some((window) => window.windowId === terminal.windowId));

  assert.strictEqual((await screen.frontmost(options)).bundleId, windows[0].bundleId);
  assert.deepStrictEqual(await screen.windowForBundle('xterm', options), terminal);
  assert.deepStrictEqual(
      await screen.windowAtPoint(terminal.x + 80, terminal.y + 80, options), terminal);

  await assert.rejects(screen.windowForBundle('org.example.absent', options), {
    name: 'ScreenToolError',
    code: 'WINDOW_NOT_FOUND',
    exitCode: 1,
    message: 'target window not found'
  });
});

test('ocr reads the text of a drawn image', hangGuard, async () => {
  const result = await screen.ocr(drawText(['Orvane reads this', 'Second line 42']), options);
  assert.strictEqual(result.success, true);
  assert.deepStrictEqual(
      result.lines.map((line) => line.text), ['Orvane reads this', 'Second line 42']);
  assert.ok(result.lines[0].y > result.lines[1].y, 'boxes measured upwards from the bottom');
});

// A stand-in for the tool: a shell script with the given body.
function fakeTool(body) {
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'orvane-fake-')), 'tool');
  fs.writeFileSync(file, `#!/bin/sh\n${body}\n`, {mode: 0o755});
  return {binaryPath: file};
}

test('each failure of the tool has its code', hangGuard, async () => {
  const reported = async (promise, code, message) => {
    await assert.rejects(promise, (error) => {
      assert.ok(error instanceof screen.ScreenToolError);
      assert.deepStrictEqual([error.code, error.message, error.exitCode], [code, message, 1]);
      return true;
    });
  };
  await reported(
      screen.windowAtPoint('12px', 0, options), 'USAGE',
      'usage: OrvaneScreenTool frontmost | list | list-all | window-for-bundle <bundle-id> | window-at-point <x> <y> | ocr <image-path>');
  await reported(screen.ocr(__filename, options), 'INVALID_IMAGE', 'invalid image');
  const previousWayland = process.env.WAYLAND_DISPLAY;
  process.env.WAYLAND_DISPLAY = 'orvane-no-compositor';
  try {
    await reported(
        screen.list(options), 'WINDOW_LIST_UNAVAILABLE',
        'window list unavailable: this Wayland compositor gives other programs no window list');
  } finally {
    setEnvironment('WAYLAND_DISPLAY', previousWayland);
  }
  const failing = (message) =>
      fakeTool(`printf '%s\\n' '{"success":false,"error":"${message}"}' >&2; exit 1`);
  await reported(
      screen.ocr('x.png', failing('text recognition failed')), 'RECOGNITION_FAILED',
      'text recognition failed');
  await reported(
      screen.list(failing('cannot write output: Broken pipe')), 'OTHER',
      'cannot write output: Broken pipe');
  await assert.rejects(
      screen.list(fakeTool('echo crashed >&2; exit 3')),
      {code: 'OTHER', exitCode: 3, message: 'crashed'});
});

test('a tool that does not finish on its own', hangGuard, async () => {
  const endless = fakeTool('exec sleep 600');
  await assert.rejects(
      screen.list({...endless, timeout: 100}),
      {name: 'ScreenToolTerminatedError', reason: 'timeout'});

  const controller = new AbortController();
  const aborted = screen.list({...endless, signal: controller.signal});
  controller.abort();
  await assert.rejects(aborted, {name: 'ScreenToolTerminatedError', reason: 'aborted'});
  await assert.rejects(screen.list({...endless, signal: controller.signal}), {reason: 'aborted'});

  await assert.rejects(
      screen.list(fakeTool('kill -TERM $$')),
      {name: 'ScreenToolTerminatedError', reason: 'signal', signal: 'SIGTERM'});
});

test('a binary inside app.asar is run from app.asar.unpacked', () => {
  const unpacked = screen.unpackedPath;
  assert.strictEqual(
      unpacked('/opt/App/resources/app.asar/node_modules/p/bin/OrvaneScreenTool'),
      '/opt/App/resources/app.asar.unpacked/node_modules/p/bin/OrvaneScreenTool');
  assert.strictEqual(
      unpacked('C:\\App\\resources\\app.asar\\node_modules\\p\\bin\\OrvaneScreenTool.exe'),
      'C:\\App\\resources\\app.asar.unpacked\\node_modules\\p\\bin\\OrvaneScreenTool.exe');
  for (const untouched
           of ['/opt/App/resources/app.asar.unpacked/p/bin/OrvaneScreenTool',
               '/home/me/my-app.asar/bin/OrvaneScreenTool'])
    assert.strictEqual(unpacked(untouched), untouched);
});
