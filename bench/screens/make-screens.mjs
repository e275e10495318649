// Makes the generated OCR screens: web pages drawn from fixed seeds, rendered in Debian's
// chromium, each saved as NAME.png with NAME.json, the truth taken from the browser: the text and
// pixel box (the ink of its glyphs) of every line a reader sees.
//
//   node bench/screens/make-screens.mjs [OUTPUT-DIRECTORY] [COUNT]
//   node bench/screens/make-screens.mjs --long [OUTPUT-DIRECTORY]
//
// Defaults: build/ocr-screens and 180 screens. Screen N is made from seed N alone, so any part of
// the corpus can be made again exactly; the screens whose seed is a multiple of 5 are the held-out
// set. --long makes one long scrolling capture instead, for timing: every kind of screen after
// another, in English at 16 px, until there are 600 lines, with a picture (a blank gradient)
// between two kinds so that the page is 24000 px tall, 1440 px wide at device scale 1; as long.png
// and long.json in build/ocr-long by default. Needs the packages of bench/screens/setup.sh.
import { mkdir, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { layouts } from './layouts.mjs';
import { seededRandom } from './random.mjs';
import { drawTheme } from './themes.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const long = process.argv[2] === '--long';
const [directory, screens] = process.argv.slice(long ? 3 : 2);
const output = path.resolve(directory ??
                            path.join(here, long ? '../../build/ocr-long' : '../../build/ocr-screens'));
const count = Number(screens ?? 180);
const longSeed = 1000;
const longLines = 600;
const longHeight = 24000;

const latinFonts = [
  'DejaVu Sans', 'DejaVu Serif', 'DejaVu Sans Mono', 'Noto Sans', 'Noto Serif', 'Liberation Sans',
];
const chineseFonts = ['Noto Sans CJK SC', 'Noto Serif CJK SC'];

function drawScreen(seed) {
  const random = seededRandom(seed);
  const layout = layouts[seed % layouts.length];
  const language = random.pick(['en', 'en', 'zh', 'mixed', 'mixed']);
  const theme = drawTheme(random);
  const scale = random.pick([1, 1, 2]);
  const fontSize = random.int(9, 20);
  const font = `"${random.pick(latinFonts)}", "${random.pick(chineseFonts)}"`;
  const width = scale === 1 ? random.pick([1024, 1280, 1366]) : random.pick([640, 720, 800]);
  return { seed, layout, language, theme, scale, fontSize, font, width, random };
}

// Runs in the page: every rendered line of text, split where a row's pieces lie more than an em
// apart, with the box of its glyphs' ink in device pixels. Emoji are left out: a reader gives no
// text for them.
function renderedLines(scale) {
  const emoji = /[\p{Extended_Pictographic}\u{FE0F}\u{200D}]/u;
  const canvas = document.createElement('canvas').getContext('2d');
  const range = document.createRange();
  const pieces = [];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const style = getComputedStyle(node.parentElement);
    if (!node.data.trim() || style.visibility === 'hidden') continue;
    const em = parseFloat(style.fontSize);
    let piece = null;
    let spaced = false;
    for (let i = 0; i < node.data.length; ) {
      const character = String.fromCodePoint(node.data.codePointAt(i));
      range.setStart(node, i);
      range.setEnd(node, i + character.length);
      i += character.length;
      if (/\s/.test(character) || emoji.test(character)) {
        spaced = true;
        continue;
      }
      const rect = range.getClientRects()[0];
      if (!rect || rect.width === 0) continue;
      const sameLine = piece && Math.abs(rect.top - piece.top) < rect.height / 2 &&
          rect.left >= piece.right - 1 && rect.left - piece.right <= em;
      if (!sameLine) {
        piece = { text: '', left: rect.left, top: rect.top, right: rect.right, bottom: rect.bottom,
                  em, font: style.font };
        pieces.push(piece);
      } else if (spaced) {
        piece.text += ' ';
      }
      piece.text += character;
      piece.right = Math.max(piece.right, rect.right);
      piece.bottom = Math.max(piece.bottom, rect.bottom);
      spaced = false;
    }
  }
  // Pieces of one row (other elements, other text nodes) join while their gap is within an em.
  pieces.sort((a, b) => a.top - b.top || a.left - b.left);
  const lines = [];
  for (const piece of pieces) {
    const line = lines.find((l) => Math.abs(l.top - piece.top) < (l.bottom - l.top) / 2 &&
        piece.left >= l.right - 1 && piece.left - l.right <= Math.max(l.em, piece.em));
    if (!line) {
      lines.push({ ...piece, parts: [piece] });
      continue;
    }
    line.text += piece.left - line.right > 0.15 * piece.em ? ' ' + piece.text : piece.text;
    line.right = piece.right;
    line.parts.push(piece);
  }
  // The glyph rectangles span the font's ascent and descent; the ink is measured on a canvas in
  // the same font from the baseline, which lies one font ascent below a rectangle's top.
  return lines.map((line) => {
    let top = Infinity;
    let bottom = -Infinity;
    for (const part of line.parts) {
      canvas.font = part.font;
      const metrics = canvas.measureText(part.text);
      const baseline = part.top + metrics.fontBoundingBoxAscent;
      top = Math.min(top, baseline - metrics.actualBoundingBoxAscent);
      bottom = Math.max(bottom, baseline + metrics.actualBoundingBoxDescent);
    }
    const box = [line.left, top, line.right, bottom].map((v) => Math.round(v * scale));
    return { text: line.text, box };
  });
}

async function makeScreen(browser, seed) {
  const screen = drawScreen(seed);
  const page = await browser.newPage({
    viewport: { width: screen.width, height: 400 }, deviceScaleFactor: screen.scale,
  });
  await page.setContent(screen.layout.page(screen));
  await page.evaluate(() => document.fonts.ready);
  const name = `s${String(seed).padStart(3, '0')}.${screen.layout.name}.${screen.language}`;
  const lines = await page.evaluate(renderedLines, screen.scale);
  await page.screenshot({ path: path.join(output, `${name}.png`), fullPage: true });
  const truth = {
    name, seed, kind: screen.layout.name, language: screen.language, theme: screen.theme.name,
    scale: screen.scale, fontSize: screen.fontSize, heldOut: seed % 5 === 0, lines,
  };
  await writeFile(path.join(output, `${name}.json`), JSON.stringify(truth, null, 1) + '\n');
  await page.close();
}

// The kinds' pages one below another, each drawn from the same random generator, as in a long
// capture of a web page; the pictures between them get the height left once the text is laid out,
// so that lines per pixel are about those of a real long capture.
async function makeLong(browser) {
  const screen = { ...drawScreen(longSeed), language: 'en', scale: 1, width: 1440, fontSize: 16 };
  const page = await browser.newPage({ viewport: { width: screen.width, height: 400 },
                                       deviceScaleFactor: 1 });
  const first = layouts[0].page(screen);
  await page.setContent(first);
  await page.evaluate(() => document.fonts.ready);
  // A picture is a pixel tall until the end: empty, its margins would collapse into one.
  const picture = `<div class="picture" style="height: 1px; margin: 1.5em auto; max-width: 60em;
      border-radius: 8px; background: linear-gradient(135deg, ${screen.theme.surface}, ${screen.theme.accent})">
      </div>`;
  const kinds = [layouts[0].name];
  while ((await page.evaluate(renderedLines, 1)).length < longLines) {
    const layout = layouts[kinds.length % layouts.length];
    const html = layout.page(screen);
    const body = html.slice(html.indexOf('<body>') + '<body>'.length, html.lastIndexOf('</body>'));
    await page.evaluate((section) => document.body.insertAdjacentHTML('beforeend', section),
                        picture + body);
    await page.evaluate(() => document.fonts.ready);
    kinds.push(layout.name);
  }
  await page.evaluate((height) => {
    const pictures = document.querySelectorAll('.picture');
    const spare = Math.max(0, height - document.documentElement.scrollHeight);
    for (const p of pictures) p.style.height = `${1 + Math.floor(spare / pictures.length)}px`;
  }, longHeight);
  const lines = await page.evaluate(renderedLines, 1);
  await page.screenshot({ path: path.join(output, 'long.png'), fullPage: true });
  const truth = {
    name: 'long', seed: longSeed, kind: 'long', language: screen.language, theme: screen.theme.name,
    scale: 1, fontSize: screen.fontSize, heldOut: false, kinds, lines,
  };
  await writeFile(path.join(output, 'long.json'), JSON.stringify(truth, null, 1) + '\n');
  await page.close();
  return lines.length;
}

await mkdir(output, { recursive: true });
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  // Rendering alike on every machine: no GPU, no system-dependent hinting of the fonts.
  args: ['--disable-gpu', '--font-render-hinting=none', '--disable-lcd-text'],
});
try {
  if (long) {
    console.log(`one long page of ${await makeLong(browser)} lines in ${output}`);
  } else {
    for (let seed = 0; seed < count; seed++) await makeScreen(browser, seed);
    console.log(`${count} screens in ${output}`);
  }
} finally {
  await browser.close();
}
