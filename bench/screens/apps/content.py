"""What an application screen shows, drawn from its seed alone and shared by the GTK and Qt
windows: the same kinds of window with the same words, so the two toolkits differ only in how
they draw them."""

import random
import re
from pathlib import Path

WORDS_FILE = Path(__file__).resolve().parent.parent / 'words.mjs'
LAYOUTS = ['settings', 'dialog', 'list', 'form', 'headerbar']


def _word_list(source, name):
    # The word lists of the web screens, read from their template strings so both corpora share one.
    match = re.search(r'const %s = `([^`]*)`' % name, source)
    return match.group(1).split()


def _names(source):
    return re.findall(r"'([A-Z][a-z]+)'", re.search(r'const names = \[([^\]]*)\]', source).group(1))


_SOURCE = WORDS_FILE.read_text(encoding='utf-8')
ENGLISH = _word_list(_SOURCE, 'english')
CHINESE = _word_list(_SOURCE, 'chinese')
NAMES = _names(_SOURCE)


def english_phrase(rng, count):
    words = []
    for _ in range(count):
        roll = rng.random()
        if roll < 0.06:
            words.append(rng.choice(NAMES))
        elif roll < 0.1:
            words.append(str(rng.randint(2, 2099)))
        else:
            words.append(rng.choice(ENGLISH))
    return ' '.join(words)[0].upper() + ' '.join(words)[1:]


def chinese_phrase(rng, count):
    return ''.join(rng.choice(CHINESE) for _ in range(count))


def mixed_phrase(rng, count):
    parts = []
    for _ in range(count):
        roll = rng.random()
        if roll < 0.2:
            parts.append(' %s ' % english_phrase(rng, 1))
        elif roll < 0.28:
            parts.append(' %d ' % rng.randint(2, 999))
        else:
            parts.append(rng.choice(CHINESE))
    return re.sub(' +', ' ', ''.join(parts)).strip()


def phrase(rng, language, fewest, most):
    count = rng.randint(fewest, most)
    if language == 'zh':
        return chinese_phrase(rng, count)
    if language == 'mixed':
        return english_phrase(rng, count) if rng.random() < 0.3 else mixed_phrase(rng, count)
    return english_phrase(rng, count)


def value_text(rng, language):
    roll = rng.random()
    if roll < 0.25:
        return '%d%%' % rng.randint(0, 100)
    if roll < 0.4:
        return '%d.%d.%d' % (rng.randint(1, 9), rng.randint(0, 20), rng.randint(0, 9))
    return phrase(rng, language, 1, 2)


def _settings(rng, language):
    return {'rows': [[phrase(rng, language, 1, 3), value_text(rng, language)]
                     for _ in range(rng.randint(4, 7))]}


def _dialog(rng, language):
    return {'heading': phrase(rng, language, 2, 4),
            'message': [phrase(rng, language, 4, 7) for _ in range(rng.randint(1, 2))],
            'buttons': [phrase(rng, language, 1, 1), phrase(rng, language, 1, 2)]}


def _list(rng, language):
    rows = [phrase(rng, language, 1, 4) for _ in range(rng.randint(5, 8))]
    return {'rows': rows, 'selected': rng.randrange(len(rows))}


def _form(rng, language):
    fields = []
    for index in range(rng.randint(3, 5)):
        kind = rng.choice(['value', 'placeholder', 'value'])
        fields.append({'label': phrase(rng, language, 1, 2),
                       'value': phrase(rng, language, 1, 3) if kind == 'value' else '',
                       'placeholder': phrase(rng, language, 2, 3) if kind == 'placeholder' else '',
                       'sensitive': index != 1})
    return {'fields': fields, 'buttons': [phrase(rng, language, 1, 1), phrase(rng, language, 1, 1)]}


def _headerbar(rng, language):
    return {'subtitle': phrase(rng, language, 1, 3), 'button': phrase(rng, language, 1, 1),
            'rows': [phrase(rng, language, 2, 5) for _ in range(rng.randint(3, 5))]}


def window_content(seed, layout, language):
    """The title and widgets' words of one window; the same seed gives the same words."""
    rng = random.Random('content-%d' % seed)
    content = {'settings': _settings, 'dialog': _dialog, 'list': _list, 'form': _form,
               'headerbar': _headerbar}[layout](rng, language)
    content['title'] = phrase(rng, language, 1, 3)
    content['layout'] = layout
    return content
