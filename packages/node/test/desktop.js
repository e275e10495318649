'use strict';
// Shared by the tests: the tool they run, a private X desktop, an image with known text.
const {spawn, execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const project = path.resolve(__dirname, '../../..');
const tool =
    path.resolve(process.env.ORVANE_TOOL || path.join(project, 'build/src/OrvaneScreenTool'));

// Xvfb with openbox, an xterm titled "Orvane demo terminal" at 40,40 and an xlogo, from
// scripts/private-desktop.sh, which waits until the window manager manages both. The desktop
// lives as long as the shell's standard input stays open, so it goes with the test process
// however that ends.
async function startDesktop() {
  const shell = spawn(
      'bash',
      [
        '-c',
        'source scripts/private-desktop.sh && start_private_desktop >&2 && echo "$DISPLAY" && read -r _'
      ],
      {
        cwd: project,
        stdio: ['pipe', 'pipe', 'inherit'],
      });
  const display = await new Promise((resolve, reject) => {
    let seen = '';
    shell.stdout.on('data', (chunk) => {
      seen += chunk;
      if (seen.includes('\n'))
        resolve(seen.trim());
    });
    shell.on(
        'exit',
        (status) => reject(new Error(`the private desktop did not start (status ${status})`)));
  });
  return {
    display,
    stop: () => new Promise((resolve) => {
      shell.on('exit', resolve);
      shell.stdin.end();
    }),
  };
}

// A white picture with two lines of large black text, drawn by ImageMagick.
function drawText(lines) {
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'orvane-node-')), 'text.png');
  execFileSync('convert', [
    '-size', '900x240', 'xc:white', '-fill', 'black', '-font', 'DejaVu-Sans', '-pointsize', '48',
    '-annotate', '+30+90', lines[0], '-annotate', '+30+180', lines[1], file
  ]);
  return file;
}

module.exports = {
  project,
  tool,
  startDesktop,
  drawText
};
