// Colour themes drawn at random: light, mid-tone grey or tinted, and dark, each with an accent
// colour under white text and muted labels (placeholders, disabled items) of low contrast.

const accents = ['#3584e4', '#1a73e8', '#808080', '#e01b24', '#26a269', '#9141ac', '#c64600'];

function channels(hex) {
  return [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
}

function hex(rgb) {
  return '#' + rgb.map((v) => Math.round(v).toString(16).padStart(2, '0')).join('');
}

function luminance(colour) {
  const linear = channels(colour).map((v) => {
    const c = v / 255;
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2];
}

export function contrast(a, b) {
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}

function mix(from, to, t) {
  const a = channels(from);
  const b = channels(to);
  return hex(a.map((v, i) => v + (b[i] - v) * t));
}

// The colour between background and black (or white, on a dark background) whose contrast against
// the background is the ratio asked for, or as near as the background allows.
export function textColour(background, ratio) {
  const target = luminance(background) > 0.18 ? '#000000' : '#ffffff';
  let low = 0;
  let high = 1;
  for (let i = 0; i < 20; i++) {
    const t = (low + high) / 2;
    if (contrast(background, mix(background, target, t)) < ratio) low = t;
    else high = t;
  }
  return mix(background, target, high);
}

function hsl(hue, saturation, lightness) {
  const a = saturation * Math.min(lightness, 1 - lightness);
  const f = (n) => {
    const k = (n + hue / 30) % 12;
    return 255 * (lightness - a * Math.max(-1, Math.min(k - 3, 9 - k, 1)));
  };
  return hex([f(0), f(8), f(4)]);
}

const families = {
  light: (random) => hsl(random.int(0, 359), random.next() * 0.3, 0.93 + random.next() * 0.07),
  mid: (random) => hsl(random.int(0, 359), random.next() * 0.15, 0.62 + random.next() * 0.16),
  dark: (random) => hsl(random.int(0, 359), random.next() * 0.2, 0.07 + random.next() * 0.12),
};

export function drawTheme(random) {
  const name = random.pick(['light', 'light', 'mid', 'dark', 'dark']);
  const background = families[name](random);
  const surface = mix(background, name === 'dark' ? '#ffffff' : '#000000', random.next() * 0.08);
  const accent = random.pick(accents);
  return {
    name,
    background,
    surface,
    border: textColour(surface, 1.3),
    text: textColour(surface, 4.5 + random.next() * 10),
    // Muted labels from 1.6:1 upwards, as disabled items and placeholders are drawn.
    muted: textColour(surface, 1.6 + random.next() * 2.4),
    accent,
    accentText: '#ffffff',
  };
}
