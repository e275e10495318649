// The kinds of screen: each draws a whole page from the screen's random generator, language,
// theme and font. Text is set in its own elements and never clipped, so that what the browser
// lays out is what the screenshot shows.
import { clockTime, personName, phrase } from './words.mjs';

function escaped(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

function style({ theme, fontSize, font }) {
  const heading = Math.min(Math.round(fontSize * 1.3), 24);
  return `<style>
    * { box-sizing: border-box; }
    body { margin: 0; background: ${theme.background}; color: ${theme.text};
           font: ${fontSize}px ${font}; overflow-wrap: anywhere; }
    h1, h2 { font-size: ${heading}px; font-weight: 600; margin: 0.4em 0 0.6em; }
    p { margin: 0 0 0.8em; line-height: 1.4; }
    .surface { background: ${theme.surface}; }
    .muted { color: ${theme.muted}; }
    .accent { background: ${theme.accent}; color: ${theme.accentText}; }
    .row { display: flex; align-items: center; gap: 2.5em; }
    .spread { display: flex; justify-content: space-between; gap: 2em; }
    .button { display: inline-block; padding: 0.4em 1.1em; border: 1px solid ${theme.border};
              border-radius: 5px; margin: 0 0.9em 0.4em 0; }
    .field { border: 1px solid ${theme.border}; border-radius: 4px; padding: 0.45em 0.6em;
             margin: 0.25em 0 0.9em; max-width: 24em; min-height: 2.3em; }
    .icon { display: inline-block; width: 1.2em; height: 1.2em; border-radius: 30%;
            background: ${theme.border}; flex: none; }
    .avatar { display: inline-block; width: 2.2em; height: 2.2em; border-radius: 50%;
              background: ${theme.accent}; flex: none; }
    .pane { padding: 1em 1.4em; }
    </style>`;
}

function page(screen, body) {
  return `<!doctype html><html><head><meta charset="utf-8">${style(screen)}</head>` +
         `<body>${body}</body></html>`;
}

function say(screen, min, max) {
  return escaped(phrase(screen.random, screen.language, min, max));
}

function repeat(times, make) {
  return Array.from({ length: times }, (_, i) => make(i)).join('');
}

function paragraphs(screen, count) {
  return repeat(count, () => `<p>${say(screen, 8, 30)}</p>`);
}

function buttons(screen, count, primary = true) {
  return repeat(count, (i) => {
    const kind = i === 0 && primary ? 'accent' : screen.random.chance(0.2) ? 'muted' : '';
    return `<span class="button ${kind}">${say(screen, 1, 2)}</span>`;
  });
}

const sidebar = (screen) => {
  const selected = screen.random.int(0, 6);
  const items = repeat(screen.random.int(7, 12), (i) =>
    `<div class="row ${i === selected ? 'accent' : ''}" style="padding: 0.45em 1em; gap: 0.8em">` +
    `<span class="icon"></span><span>${say(screen, 1, 3)}</span></div>`);
  return page(screen, `<div style="display: flex; min-height: 100vh">
      <nav class="surface" style="width: 15em; flex: none; padding: 1em 0">${items}
        <div class="muted" style="padding: 1em">${say(screen, 2, 4)}</div></nav>
      <main class="pane" style="max-width: 48em"><h1>${say(screen, 2, 5)}</h1>
        ${paragraphs(screen, screen.random.int(3, 6))}${buttons(screen, 2)}</main></div>`);
};

const cards = (screen) => {
  const card = () => `<div class="surface" style="padding: 1em; border-radius: 8px;
      border: 1px solid ${screen.theme.border}"><h2>${say(screen, 1, 4)}</h2>
      <p>${say(screen, 6, 16)}</p><p class="muted">${say(screen, 2, 4)}</p>
      ${buttons(screen, screen.random.int(1, 2))}</div>`;
  return page(screen, `<header class="accent spread" style="padding: 0.8em 1.4em">
      <b>${say(screen, 1, 3)}</b><span>${say(screen, 1, 2)}</span></header>
      <div class="pane"><div class="field muted">${say(screen, 2, 3)}</div>
      <div style="display: grid; grid-template-columns: repeat(3, 1fr); gap: 1.2em">
      ${repeat(screen.random.int(6, 9), card)}</div></div>`);
};

const table = (screen) => {
  const columns = screen.random.int(3, 5);
  const selected = screen.random.int(1, 6);
  const cell = (tag) => `<${tag} style="padding: 0.5em 1.2em; text-align: left">` +
      `${say(screen, 1, 3)}</${tag}>`;
  const rows = repeat(screen.random.int(8, 14), (i) =>
    `<tr class="${i === selected ? 'accent' : i % 4 === 3 ? 'muted' : ''}">` +
    `${repeat(columns, () => cell('td'))}</tr>`);
  return page(screen, `<div class="pane">${buttons(screen, screen.random.int(2, 4))}
      <table class="surface" style="border-collapse: collapse; margin-top: 1em">
      <tr style="border-bottom: 1px solid ${screen.theme.border}">
      ${repeat(columns, () => cell('th'))}</tr>${rows}</table>
      <p class="muted" style="margin-top: 1em">${say(screen, 3, 8)}</p></div>`);
};

const chat = (screen) => {
  const conversation = () => `<div style="padding: 0.6em 1em; border-bottom: 1px solid
      ${screen.theme.border}"><div class="spread"><b>${personName(screen.random)}</b>
      <span class="muted">${clockTime(screen.random)}</span></div>
      <div class="muted">${say(screen, 2, 6)}</div></div>`;
  const bubble = () => {
    const mine = screen.random.chance(0.4);
    return `<div style="display: flex; justify-content: ${mine ? 'flex-end' : 'flex-start'};
        margin: 0.7em 0"><div class="${mine ? 'accent' : 'surface'}" style="max-width: 60%;
        padding: 0.5em 0.9em; border-radius: 1em">${say(screen, 2, 18)}</div></div>`;
  };
  return page(screen, `<div style="display: flex; min-height: 100vh">
      <aside class="surface" style="width: 17em; flex: none">
      ${repeat(screen.random.int(5, 9), conversation)}</aside>
      <main class="pane" style="flex: 1"><h2>${personName(screen.random)}</h2>
      ${repeat(screen.random.int(4, 8), bubble)}
      <div class="field muted" style="max-width: none">${say(screen, 2, 4)}</div></main></div>`);
};

const tabs = (screen) => {
  const active = screen.random.int(0, 3);
  const tabStrip = repeat(screen.random.int(3, 5), (i) =>
    `<span style="padding: 0.6em 1.2em; margin-right: 0.5em; ${i === active
        ? `border-bottom: 3px solid ${screen.theme.accent}` : ''}"
        class="${i === active ? '' : 'muted'}">${say(screen, 1, 2)}</span>`);
  const setting = () => `<div class="spread" style="padding: 0.7em 0; border-bottom: 1px solid
      ${screen.theme.border}"><span>${say(screen, 1, 4)}</span>
      <span class="${screen.random.chance(0.5) ? 'muted' : ''}">${say(screen, 1, 2)}</span></div>`;
  return page(screen, `<div class="surface row" style="padding: 0.5em 1em; gap: 1em">
      <span class="icon"></span><span class="icon"></span>${buttons(screen, 3, false)}
      <span style="flex: 1"></span><span class="field muted" style="margin: 0; width: 14em">
      ${say(screen, 1, 2)}</span></div>
      <div style="padding: 0.6em 1em 0">${tabStrip}</div>
      <div class="pane" style="max-width: 50em">${repeat(screen.random.int(6, 11), setting)}</div>`);
};

const form = (screen) => {
  const field = () => {
    const roll = screen.random.next();
    const value = roll < 0.4 ? '' : roll < 0.7 ? 'muted' : 'muted disabled';
    return `<div>${say(screen, 1, 3)}</div><div class="field ${value}"
        ${value.includes('disabled') ? 'style="opacity: 0.85"' : ''}>${say(screen, 1, 4)}</div>`;
  };
  const check = () => `<div class="row" style="gap: 0.6em; margin-bottom: 0.6em">
      <span class="icon" style="border-radius: 3px"></span><span>${say(screen, 2, 6)}</span></div>`;
  return page(screen, `<div class="pane surface" style="max-width: 36em; margin: 1em auto;
      border-radius: 8px"><h1>${say(screen, 2, 4)}</h1><p class="muted">${say(screen, 5, 14)}</p>
      ${repeat(screen.random.int(3, 6), field)}${repeat(screen.random.int(1, 3), check)}
      <div style="margin-top: 1em">${buttons(screen, 2)}</div></div>`);
};

const dialog = (screen) => page(screen, `<div class="pane" style="max-width: 60em">
    <h1>${say(screen, 2, 5)}</h1>${paragraphs(screen, screen.random.int(2, 4))}</div>
    <div class="surface" style="width: 30em; margin: 1em auto 2em; padding: 1.2em 1.5em;
    border-radius: 10px; border: 1px solid ${screen.theme.border};
    box-shadow: 0 6px 24px rgba(0, 0, 0, 0.35)"><h2>${say(screen, 2, 5)}</h2>
    <p>${say(screen, 6, 20)}</p><p class="muted">${say(screen, 3, 8)}</p>
    <div style="text-align: right">${buttons(screen, 2)}
    </div></div>`);

const notifications = (screen) => {
  const emoji = ['🎉', '📦', '⚠️', '✅', '📅', '💬', '🔔', '🚀'];
  const toast = () => `<div class="surface" style="padding: 0.8em 1em; margin-bottom: 0.8em;
      border-radius: 8px; border: 1px solid ${screen.theme.border}"><div class="spread">
      <b>${screen.random.pick(emoji)} ${say(screen, 1, 4)}</b>
      <span class="muted">${clockTime(screen.random)}</span></div>
      <div>${say(screen, 3, 10)} ${screen.random.chance(0.4) ? screen.random.pick(emoji) : ''}
      </div></div>`;
  const message = () => `<div class="row" style="padding: 0.6em 0; gap: 1em">
      <span class="avatar"></span><div><b>${personName(screen.random)}</b>
      <div class="muted">${say(screen, 3, 8)}</div></div></div>`;
  return page(screen, `<div style="display: flex; gap: 2em" class="pane">
      <div style="flex: 1">${repeat(screen.random.int(5, 8), message)}</div>
      <div style="width: 24em; flex: none">${repeat(screen.random.int(2, 4), toast)}</div></div>`);
};

export const layouts = [
  { name: 'sidebar', page: sidebar },
  { name: 'cards', page: cards },
  { name: 'table', page: table },
  { name: 'chat', page: chat },
  { name: 'tabs', page: tabs },
  { name: 'form', page: form },
  { name: 'dialog', page: dialog },
  { name: 'notifications', page: notifications },
];
