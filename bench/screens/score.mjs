// Scores the `ocr` command, the tesseract CLI and PP-OCRv4 side by side on the generated screens,
// one screen at a time with the engines taking turns, and prints a table per kind of screen.
//
//   node bench/screens/score.mjs [--set tuning|held-out|all] [--screens DIR] [--build DIR]
//                                [--engines tool,cli,ppocr] [--by kind|language|theme|scale]
//                                [--ppocr-threads N] [--results FILE] [--from FILE]
//
// Defaults: the tuning set of build/ocr-screens, the tool and cer_score of build, engines tool and
// cli, by kind. --results writes every screen's figures as one JSON line each; --from prints the
// table of such a file again (by another field, say) without running anything.
//
// Engines: `tool` is build's OrvaneScreenTool; `cli` is the tesseract CLI, one thread; `ppocr` is
// PP-OCRv4 as npm's @gutenye/ocr-node runs it (its default models, ONNX Runtime on the CPU), a new
// `node ppocr-runner.mjs` per screen, so that its time includes loading the models and a crash
// costs one screen. --ppocr-threads sets ONNX Runtime's intra-op threads for it (default: the
// machine's processor count, os.availableParallelism()).
//
// Figures: character error rate of the whole text in reading order (bench/cer.h: white space
// folded, code points counted); word recall and precision (words are runs of non-space text with
// each Chinese character a word of its own, punctuation left out); line F1 (a found line counts
// when its box overlaps a true line's by IoU >= 0.5, each line matched once); lines that hold a
// run of 3 or more spaces; screens with text answered with none; median seconds per screen.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { inReadingOrder } from './reading-order.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');

function options(argv) {
  const given = {
    set: 'tuning', screens: path.join(root, 'build/ocr-screens'), build: path.join(root, 'build'),
    engines: 'tool,cli', by: 'kind', results: null, from: null,
    'ppocr-threads': String(os.availableParallelism()),
  };
  for (let i = 0; i < argv.length; i += 2) {
    const name = argv[i].replace(/^--/, '');
    if (!(name in given) || argv[i + 1] === undefined) {
      console.error(`score.mjs: unknown or incomplete option ${argv[i]}`);
      process.exit(2);
    }
    given[name] = argv[i + 1];
  }
  return given;
}

function pngSize(file) {
  const header = readFileSync(file).subarray(16, 24);
  return { width: header.readUInt32BE(0), height: header.readUInt32BE(4) };
}

function timed(command, args, env) {
  const start = process.hrtime.bigint();
  const run = spawnSync(command, args, { env: { ...process.env, ...env }, encoding: 'utf8',
                                         maxBuffer: 1 << 28 });
  return { run, seconds: Number(process.hrtime.bigint() - start) / 1e9 };
}

// The tool's lines with their boxes turned from fractions (origin lower left) into pixels.
function toolReading(binary, image, size) {
  const { run, seconds } = timed(binary, ['ocr', image]);
  const result = run.status === 0 ? JSON.parse(run.stdout) : { lines: [], text: '' };
  const lines = result.lines.map((line) => {
    const left = line.x * size.width;
    const top = (1 - line.y - line.height) * size.height;
    return { text: line.text,
             box: [left, top, left + line.width * size.width, top + line.height * size.height] };
  });
  return { lines, text: result.text, seconds };
}

const han = /\p{Script=Han}/u;

// Tesseract's words of a line joined with spaces, but none between two Chinese characters (the
// CLI's own text output puts none there either).
function joinWords(words) {
  return words.reduce((text, word) => {
    if (!text) return word;
    return han.test(text.at(-1)) && han.test(word[0]) ? text + word : `${text} ${word}`;
  }, '');
}

// The CLI's lines from its TSV output, put into the same reading order as the tool's.
function cliReading(image) {
  const { run, seconds } = timed('tesseract', [image, 'stdout', '-l', 'chi_sim+eng', 'tsv'],
                                 { OMP_THREAD_LIMIT: '1' });
  const lines = new Map();
  for (const row of (run.stdout ?? '').split('\n').slice(1)) {
    const [level, , block, paragraph, line, , left, top, width, height, , text] = row.split('\t');
    if (level !== '5' || !text || !text.trim()) continue;
    const key = `${block}.${paragraph}.${line}`;
    const entry = lines.get(key) ?? { words: [], box: [Infinity, Infinity, -Infinity, -Infinity] };
    entry.words.push(text.trim());
    const [l, t] = [Number(left), Number(top)];
    const [r, b] = [l + Number(width), t + Number(height)];
    entry.box = [Math.min(entry.box[0], l), Math.min(entry.box[1], t),
                 Math.max(entry.box[2], r), Math.max(entry.box[3], b)];
    lines.set(key, entry);
  }
  const found = [...lines.values()].map((entry) => ({ text: joinWords(entry.words),
                                                      box: entry.box }));
  return { lines: found, text: null, seconds };
}

// PP-OCRv4's lines as the runner prints them, already boxed in pixels; the library joins the
// pieces it finds on one row into one line, left to right.
function ppocrReading(image, threads) {
  const { run, seconds } = timed(process.execPath,
                                 [path.join(here, 'ppocr-runner.mjs'), image, threads]);
  if (run.status !== 0) {
    console.error(`score.mjs: ppocr failed on ${path.basename(image)}: ` +
                  `${(run.stderr ?? '').trim().split('\n').at(-1)}`);
  }
  const found = run.status === 0 ? JSON.parse(run.stdout) : [];
  return { lines: found.map(({ text, box }) => ({ text, box })), text: null, seconds };
}

function characterErrors(cerScore, work, truth, recognised) {
  writeFileSync(path.join(work, 'truth.txt'), truth);
  writeFileSync(path.join(work, 'recognised.txt'), recognised);
  const run = spawnSync(cerScore, [path.join(work, 'truth.txt'), path.join(work, 'recognised.txt')],
                        { encoding: 'utf8' });
  const [edits, reference] = run.stdout.trim().split(' ').map(Number);
  return { edits, reference };
}

function words(text) {
  return text.split(/\s+/)
      .flatMap((chunk) => chunk.match(/\p{Script=Han}|[^\p{Script=Han}]+/gu) ?? [])
      .map((word) => word.replace(/[\p{P}\p{S}]/gu, ''))
      .filter(Boolean);
}

function commonWords(truth, found) {
  const counts = new Map();
  for (const word of truth) counts.set(word, (counts.get(word) ?? 0) + 1);
  let common = 0;
  for (const word of found) {
    if ((counts.get(word) ?? 0) > 0) {
      counts.set(word, counts.get(word) - 1);
      common++;
    }
  }
  return common;
}

function iou(a, b) {
  const w = Math.min(a[2], b[2]) - Math.max(a[0], b[0]);
  const h = Math.min(a[3], b[3]) - Math.max(a[1], b[1]);
  if (w <= 0 || h <= 0) return 0;
  const area = (box) => (box[2] - box[0]) * (box[3] - box[1]);
  return (w * h) / (area(a) + area(b) - w * h);
}

// Found lines matched one to one with true lines, best overlaps first.
function matchedLines(truth, found) {
  const pairs = [];
  truth.forEach((t, i) => found.forEach((f, j) => {
    const overlap = iou(t.box, f.box);
    if (overlap >= 0.5) pairs.push({ i, j, overlap });
  }));
  pairs.sort((a, b) => b.overlap - a.overlap);
  const usedTruth = new Set();
  const usedFound = new Set();
  for (const { i, j } of pairs) {
    if (usedTruth.has(i) || usedFound.has(j)) continue;
    usedTruth.add(i);
    usedFound.add(j);
  }
  return usedTruth.size;
}

function scoreReading(reading, truth, size, context) {
  const truthText = inReadingOrder(truth.lines, size.height).map((l) => l.text).join('\n');
  const text = reading.text ?? inReadingOrder(reading.lines, size.height).map((l) => l.text)
                                                                          .join('\n');
  const truthWords = words(truthText);
  const foundWords = words(text);
  return {
    ...characterErrors(context.cerScore, context.work, truthText, text),
    truthWords: truthWords.length,
    foundWords: foundWords.length,
    commonWords: commonWords(truthWords, foundWords),
    truthLines: truth.lines.length,
    foundLines: reading.lines.length,
    matchedLines: matchedLines(truth.lines, reading.lines),
    spacedLines: reading.lines.filter((l) => / {3,}/.test(l.text)).length,
    empty: truth.lines.length > 0 && !text.trim() ? 1 : 0,
    seconds: reading.seconds,
  };
}

function ratio(a, b) {
  return b === 0 ? 0 : a / b;
}

function f1(precision, recall) {
  return precision + recall === 0 ? 0 : (2 * precision * recall) / (precision + recall);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

function summary(scores) {
  const sum = (field) => scores.reduce((total, s) => total + s[field], 0);
  const wordPrecision = ratio(sum('commonWords'), sum('foundWords'));
  const wordRecall = ratio(sum('commonWords'), sum('truthWords'));
  const linePrecision = ratio(sum('matchedLines'), sum('foundLines'));
  const lineRecall = ratio(sum('matchedLines'), sum('truthLines'));
  return [
    `${(100 * ratio(sum('edits'), sum('reference'))).toFixed(1)}%`,
    wordRecall.toFixed(3), wordPrecision.toFixed(3), f1(wordPrecision, wordRecall).toFixed(3),
    f1(linePrecision, lineRecall).toFixed(3), String(sum('spacedLines')), String(sum('empty')),
    median(scores.map((s) => s.seconds)).toFixed(2),
  ];
}

function printTable(rows, engines, by) {
  console.log(`| ${by} | screens | engine | CER | word recall | word precision | word F1 | ` +
              'line F1 | lines with 3+ spaces | answered empty | median s |');
  console.log('|---|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|');
  const groups = [...new Set(rows.map((r) => String(r[by])))].sort();
  for (const group of [...groups, 'all']) {
    const inGroup = rows.filter((r) => group === 'all' || String(r[by]) === group);
    for (const engine of engines) {
      const scores = inGroup.map((r) => r.scores[engine]);
      console.log(`| ${group} | ${inGroup.length} | ${engine} | ${summary(scores).join(' | ')} |`);
    }
  }
}

function scoredScreens(given, engines) {
  const readers = {
    tool: (image, size) => toolReading(path.join(given.build, 'src/OrvaneScreenTool'), image, size),
    cli: (image) => cliReading(image),
    ppocr: (image) => ppocrReading(image, given['ppocr-threads']),
  };
  const context = { cerScore: path.join(given.build, 'bench/cer_score'),
                    work: mkdtempSync(path.join(os.tmpdir(), 'ocr-score-')) };
  const wanted = { 'tuning': false, 'held-out': true };
  const screens = readdirSync(given.screens).filter((f) => f.endsWith('.json')).sort()
      .map((f) => JSON.parse(readFileSync(path.join(given.screens, f), 'utf8')))
      .filter((truth) => given.set === 'all' || truth.heldOut === wanted[given.set]);
  const rows = [];
  try {
    for (const truth of screens) {
      const image = path.join(given.screens, `${truth.name}.png`);
      const size = pngSize(image);
      const scores = {};
      for (const engine of engines) {
        scores[engine] = scoreReading(readers[engine](image, size), truth, size, context);
      }
      const { name, kind, language, theme, scale } = truth;
      rows.push({ name, kind, language, theme, scale, scores });
      if (given.results) writeFileSync(given.results, JSON.stringify(rows.at(-1)) + '\n',
                                       { flag: rows.length === 1 ? 'w' : 'a' });
    }
  } finally {
    rmSync(context.work, { recursive: true, force: true });
  }
  return rows;
}

const given = options(process.argv.slice(2));
const engines = given.engines.split(',');
const rows = given.from
  ? readFileSync(given.from, 'utf8').trim().split('\n').map((line) => JSON.parse(line))
  : scoredScreens(given, engines);
printTable(rows, engines.filter((engine) => engine in rows[0].scores), given.by);
