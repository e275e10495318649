'use strict';
// The packed tarballs (scripts/npm-packages.sh) installed into an empty project, without the
// network, and used as a host uses them.
const test = require('node:test');
const assert = require('node:assert');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {project, startDesktop, drawText} = require('./desktop.js');

const packages = path.resolve(process.env.ORVANE_NPM_PACKAGES || path.join(project, 'build-npm'));
const hangGuard = {
  timeout: 300000
};

function run(command, args, options) {
  return execFileSync(
      command, args, {encoding: 'utf8', stdio: ['ignore', 'pipe', 'inherit'], ...options});
}

test('the packed packages, installed offline, work', hangGuard, async (t) => {
  const host = fs.mkdtempSync(path.join(os.tmpdir(), 'orvane-host-'));
  t.after(() => fs.rmSync(host, {recursive: true, force: true}));
  fs.writeFileSync(
      path.join(host, 'package.json'), '{"name":"host","version":"1.0.0","private":true}\n');
  const tarballs = ['orvane-screen-tool', 'orvane-screen-tool-linux-x64'].map((name) => {
    const {version} = require('../package.json');
    return path.join(packages, `${name}-${version}.tgz`);
  });
  // An empty cache of its own, so nothing can come from an earlier download.
  run('npm',
      [
        'install', '--offline', '--no-audit', '--no-fund', '--cache', path.join(host, '.npm'),
        ...tarballs
      ],
      {cwd: host});

  const desktop = await startDesktop();
  t.after(() => desktop.stop());
  const image = drawText(['Packed and installed', 'Read offline']);
  const environment = {...process.env, DISPLAY: desktop.display};
  const titles = run(
      'node',
      [
        '-e',
        `require('orvane-screen-tool').list().then((w) => console.log(w.map((x) => x.title).join('|')))`
      ],
      {cwd: host, env: environment});
  assert.match(titles, /Orvane demo terminal/);
  const readImage = `import {ocr} from 'orvane-screen-tool';
console.log((await ocr(process.argv[1])).text);`;
  const text = run('node', ['--input-type=module', '-e', readImage, image], {cwd: host});
  assert.strictEqual(text, 'Packed and installed\nRead offline\n');

  // Electron's layout: the app's files in app.asar, the binary's package unpacked beside it.
  const resources = path.join(host, 'resources');
  for (const archive of ['app.asar', 'app.asar.unpacked'])
    fs.cpSync(
        path.join(host, 'node_modules'), path.join(resources, archive, 'node_modules'),
        {recursive: true});
  fs.rmSync(
      path.join(resources, 'app.asar/node_modules/orvane-screen-tool-linux-x64/bin'),
      {recursive: true});
  const fromArchive = run(
      'node',
      [
        '-e',
        `const t = require('./node_modules/orvane-screen-tool'); t.list().then(() => console.log(t.binaryPath()))`
      ],
      {cwd: path.join(resources, 'app.asar'), env: environment});
  assert.strictEqual(
      fromArchive.trim(),
      path.join(
          resources,
          'app.asar.unpacked/node_modules/orvane-screen-tool-linux-x64/bin/OrvaneScreenTool'));

  // The declarations, strictly, through both entry points, with no type packages installed.
  for (const [file, module, resolution] of [
           ['example.ts', 'commonjs', 'node'], ['example.mts', 'node16', 'node16']]) {
    fs.copyFileSync(path.join(__dirname, 'example.ts'), path.join(host, file));
    const compilerOptions = {
      strict: true,
      noEmit: true,
      module,
      moduleResolution: resolution,
      target: 'es2020',
      types: []
    };
    fs.writeFileSync(
        path.join(host, 'tsconfig.json'), JSON.stringify({compilerOptions, files: [file]}));
    run('tsc', ['-p', '.'], {cwd: host, stdio: ['ignore', 'inherit', 'inherit']});
  }
});
