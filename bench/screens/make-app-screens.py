#!/usr/bin/python3
"""Makes OCR screens of real GTK 3 and Qt 5 windows and xterm terminals, title bars included, in
the web screens' format (NAME.png and NAME.json), so that score.mjs scores them unchanged.

    /usr/bin/python3 bench/screens/make-app-screens.py [DIR] [COUNT]

Each window runs alone on a private Xvfb under openbox, is captured with its frame once two
captures in a row are the same, and is closed. The truth comes from the toolkit (or, in a
terminal, from the cell grid of the text written to it); only the title's box is found in the
image, as the ink in the title bar. Seed N makes the same screen on every run."""

import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE / 'apps'))
from content import LAYOUTS, window_content  # noqa: E402
from terminal import terminal_content  # noqa: E402

ROOT = HERE.parent.parent
KINDS = ['gtk', 'qt', 'term']
HANG_GUARD_SECONDS = 60
OPENBOX_RC = """<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme><name>Clearlooks</name><titleLayout>NLIMC</titleLayout>
    <font place="ActiveWindow"><name>DejaVu Sans</name><size>10</size><weight>Bold</weight></font>
  </theme>
  <placement><policy>Smart</policy></placement>
  <applications><application class="*"><position force="yes"><x>40</x><y>30</y></position>
  </application></applications>
</openbox_config>
"""


def until(what, produce, seconds=HANG_GUARD_SECONDS):
    """Polls produce() until it gives something, or fails loudly after the hang guard."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = produce()
        if found is not None:
            return found
        time.sleep(0.05)
    raise TimeoutError('gave up waiting for %s' % what)


class Desktop:
    """A private X server with openbox drawing the title bars."""

    def __enter__(self):
        self.work = Path(tempfile.mkdtemp(prefix='app-screens-'))
        # The server picks a free display itself and says which; guessing one races other servers.
        self.server = subprocess.Popen(['Xvfb', '-displayfd', '1', '-screen', '0', '1600x1000x24',
                                        '-nolisten', 'tcp'], stdout=subprocess.PIPE,
                                       stderr=subprocess.DEVNULL, text=True)
        self.display = ':%s' % self.server.stdout.readline().strip()
        # Nothing of the caller's desktop: its theme, settings or accessibility bus.
        self.env = dict(os.environ, DISPLAY=self.display, XDG_CONFIG_HOME=str(self.work),
                        NO_AT_BRIDGE='1')
        self.env.pop('GTK_THEME', None)
        (self.work / 'openbox').mkdir()
        (self.work / 'openbox' / 'rc.xml').write_text(OPENBOX_RC)
        until('the X server', lambda: True if subprocess.run(
            ['xdpyinfo'], env=self.env, capture_output=True).returncode == 0 else None)
        self.manager = subprocess.Popen(['openbox', '--config-file',
                                         str(self.work / 'openbox' / 'rc.xml')],
                                        env=self.env, stderr=subprocess.DEVNULL)
        until('openbox', lambda: True if '_NET_SUPPORTING_WM_CHECK(WINDOW)' in self.x(
            'xprop', '-root', '_NET_SUPPORTING_WM_CHECK') else None)
        return self

    def __exit__(self, *_):
        for process in (self.manager, self.server):
            process.terminate()
            process.wait()
        shutil.rmtree(self.work, ignore_errors=True)

    def x(self, *command):
        return subprocess.run(command, env=self.env, capture_output=True, text=True).stdout

    def frame_extents(self, xid):
        """left, right, top, bottom of the window manager's frame, once it has framed the window."""
        found = re.search(r'= (\d+), (\d+), (\d+), (\d+)',
                          self.x('xprop', '-id', str(xid), '_NET_FRAME_EXTENTS'))
        return tuple(int(v) for v in found.groups()) if found else None

    def geometry(self, xid):
        info = self.x('xwininfo', '-id', str(xid))
        if 'IsViewable' not in info:
            return None
        return tuple(int(re.search(name + r':\s+(-?\d+)', info).group(1)) for name in
                     ('Absolute upper-left X', 'Absolute upper-left Y', 'Width', 'Height'))

    def capture_when_settled(self, xid, decorated, image):
        """The window with its frame, once two captures in a row are the same; with the frame's
        left and top extents, which place the window's own pixels in the capture."""
        def framed():
            extents = self.frame_extents(xid) if decorated else (0, 0, 0, 0)
            geometry = self.geometry(xid)
            return (extents, geometry) if extents and geometry else None
        previous = None
        deadline = time.monotonic() + HANG_GUARD_SECONDS
        while time.monotonic() < deadline:
            (left, right, top, bottom), (x, y, width, height) = until('the frame', framed)
            crop = '%dx%d+%d+%d' % (width + left + right, height + top + bottom, x - left, y - top)
            pixels = subprocess.run(['import', '-silent', '-window', 'root', '-crop', crop,
                                     '+repage', '-depth', '8', 'ppm:-'], env=self.env, capture_output=True,
                                    check=True).stdout
            if pixels == previous:
                subprocess.run(['convert', 'ppm:-', '-strip', 'png:%s' % image], input=pixels,
                               check=True)
                return (left, top), Picture(pixels)
            previous = pixels
            time.sleep(0.15)
        raise TimeoutError('the window never stopped changing')


class Picture:
    """A binary PPM's pixels, for finding ink."""

    def __init__(self, ppm):
        fields = re.match(rb'P6\s+(\d+)\s+(\d+)\s+(\d+)\s', ppm)
        self.width, self.height = int(fields.group(1)), int(fields.group(2))
        self.data = ppm[fields.end():]

    def pixel(self, x, y):
        at = 3 * (y * self.width + x)
        return self.data[at], self.data[at + 1], self.data[at + 2]


def differs(a, b, threshold=60):
    return sum(abs(p - q) for p, q in zip(a, b)) > threshold


def ink_box(picture, box, background):
    """The box around the pixels in box that differ from the background, or None."""
    left, top, right, bottom = box
    xs, ys = [], []
    for y in range(max(top, 0), min(bottom, picture.height)):
        for x in range(max(left, 0), min(right, picture.width)):
            if differs(picture.pixel(x, y), background):
                xs.append(x)
                ys.append(y)
    return [min(xs), min(ys), max(xs) + 1, max(ys) + 1] if xs else None


def most_common(values):
    return max(set(values), key=values.count)


def title_box(picture, left, top):
    """The title's ink in the title bar: per row the bar's own colour is the commonest one;
    columns of other colours group into pieces where less than an em apart, and the title is
    the widest piece right of the window icon (a square at the left) and left of the buttons."""
    strip = range(left + 2, top - 2)
    inked = set()
    for y in strip:
        row = [picture.pixel(x, y) for x in range(left, picture.width - left)]
        bar = most_common(row)
        inked.update(left + x for x, colour in enumerate(row) if differs(colour, bar, 120))
    pieces = []
    for x in sorted(inked):
        if pieces and x - pieces[-1][1] <= 10:
            pieces[-1][1] = x
        else:
            pieces.append([x, x])
    icon_end = left + top
    candidates = [p for p in pieces if p[0] > icon_end - 4 and p[1] < picture.width - 3 * top]
    if not candidates:
        return None
    first, last = max(candidates, key=lambda p: p[1] - p[0])
    return ink_box(picture, [first, strip.start, last + 1, strip.stop], most_common(
        [picture.pixel(x, top // 2) for x in range(left, picture.width - left)]))


def screen_settings(seed):
    rng = random.Random('screen-%d' % seed)
    kind = KINDS[seed % 3]
    return {'seed': seed, 'kind': kind,
            'layout': LAYOUTS[(seed // 3) % len(LAYOUTS)] if kind != 'term' else 'shell',
            'language': 'en' if kind == 'term' else rng.choice(['en', 'zh', 'mixed']),
            'theme': rng.choice(['light', 'dark']),
            'scale': 1 if kind == 'term' else rng.choice([1, 2]),
            'fontSize': rng.randint(9, 14)}


def toolkit_window(desktop, settings, image):
    """Runs a GTK or Qt window, captures it and returns the lines of its truth."""
    request = dict(settings, content=window_content(settings['seed'], settings['layout'],
                                                    settings['language']))
    scale = str(settings['scale'])
    env = dict(desktop.env, GDK_SCALE=scale, QT_SCALE_FACTOR=scale, QT_QPA_PLATFORM='xcb',
               QT_AUTO_SCREEN_SCALE_FACTOR='0', QT_ACCESSIBILITY='0')
    script = HERE / 'apps' / ('%s_window.py' % settings['kind'])
    window = subprocess.Popen([sys.executable, str(script), json.dumps(request)], env=env,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        report = json.loads(window.stdout.readline())
        decorated = settings['layout'] != 'headerbar' or settings['kind'] == 'qt'
        (left, top), picture = desktop.capture_when_settled(report['xid'], decorated, image)
    finally:
        window.terminate()
        window.wait()
    lines = [{'text': line['text'], 'box': [line['box'][0] + left, line['box'][1] + top,
                                            line['box'][2] + left, line['box'][3] + top]}
             for line in report['lines']]
    return with_title(lines, picture, request['content']['title'], left, top, decorated)


def with_title(lines, picture, title, left, top, decorated):
    if decorated:
        box = title_box(picture, left, top)
        if box:
            lines.insert(0, {'text': title, 'box': box})
    return lines


def terminal_window(desktop, settings, image):
    """Runs xterm showing known text, captures it and returns the truth from its cell grid."""
    rng = random.Random('terminal-%d' % settings['seed'])
    text, title = terminal_content(rng)
    rows = text.split('\n')
    columns = max(len(row) for row in rows) + 2
    dark = settings['theme'] == 'dark'
    foreground, background = rng.choice([('#d0d0d0', '#1e1e1e'), ('#ffffff', '#300a24'),
                                         ('#00ff00', '#000000')] if dark else
                                        [('#000000', '#ffffff'), ('#333333', '#fdf6e3')])
    bitmap = rng.random() < 0.4
    font = (['-fn', rng.choice(['fixed', '7x13', '9x15', '10x20'])] if bitmap else
            ['-fa', 'DejaVu Sans Mono', '-fs', str(settings['fontSize'])])
    settings['font'] = font[1] if bitmap else 'DejaVu Sans Mono %d' % settings['fontSize']
    work = Path(tempfile.mkdtemp(dir=desktop.work))
    (work / 'screen.txt').write_text(text)
    shell = 'echo $WINDOWID > %s/id; printf "\\033[?25l"; cat %s/screen.txt; exec sleep 100000'
    border = 2
    terminal = subprocess.Popen(
        ['xterm', '-geometry', '%dx%d' % (columns, len(rows) + 1), '-b', str(border), *font,
         '-fg', foreground, '-bg', background, '-T', title, '-xrm', 'XTerm*cursorBlink: false',
         '-e', 'sh', '-c', shell % (work, work)], env=desktop.env, stderr=subprocess.DEVNULL)
    try:
        xid = until('the terminal', lambda: (work / 'id').read_text().strip() or None
                    if (work / 'id').exists() else None)
        (left, top), picture = desktop.capture_when_settled(int(xid), True, image)
        _, _, width, height = desktop.geometry(int(xid))
    finally:
        terminal.terminate()
        terminal.wait()
    cell_width = (width - 2 * border) / columns
    cell_height = (height - 2 * border) / (len(rows) + 1)
    ground = tuple(int(background[i:i + 2], 16) for i in (1, 3, 5))
    lines = []
    for row, row_text in enumerate(rows):
        for match in re.finditer(r'\S+(?: {1,2}\S+)*', row_text):
            cells = [left + border + round(match.start() * cell_width),
                     top + border + round(row * cell_height),
                     left + border + round(match.end() * cell_width),
                     top + border + round((row + 1) * cell_height)]
            box = ink_box(picture, cells, ground)
            lines.append({'text': match.group(0), 'box': box or cells})
    return with_title(lines, picture, title, left, top, True)


def make_screen(desktop, seed, folder):
    settings = screen_settings(seed)
    name = 'a%03d.%s.%s' % (seed, settings['kind'], settings['language'])
    image = folder / ('%s.png' % name)
    make = terminal_window if settings['kind'] == 'term' else toolkit_window
    lines = make(desktop, settings, image)
    truth = {'name': name, **settings, 'heldOut': seed % 5 == 0, 'lines': lines}
    (folder / ('%s.json' % name)).write_text(json.dumps(truth, ensure_ascii=False) + '\n')


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / 'build' / 'app-screens'
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 45
    folder.mkdir(parents=True, exist_ok=True)
    with Desktop() as desktop:
        for seed in range(1, count + 1):
            make_screen(desktop, seed, folder)


if __name__ == '__main__':
    main()
