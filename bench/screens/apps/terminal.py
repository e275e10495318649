"""What a terminal screen shows: a shell session with an `ls -l` listing, a log's tail and a
prompt, drawn from the seed alone."""

from content import ENGLISH, NAMES

MONTHS = 'Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec'.split()
EXTENSIONS = ['txt', 'log', 'json', 'py', 'md', 'conf', 'tar.gz', 'png', 'sh']
LEVELS = ['INFO ', 'WARN ', 'ERROR', 'DEBUG']


def listing(rng, owner):
    rows = []
    for _ in range(rng.randint(5, 9)):
        directory = rng.random() < 0.25
        name = '-'.join(rng.choice(ENGLISH) for _ in range(rng.randint(1, 2)))
        rows.append((('drwxr-xr-x' if directory else rng.choice(['-rw-r--r--', '-rwxr-xr-x'])),
                     str(rng.randint(1, 9)), owner, owner,
                     str(4096 if directory else rng.randint(12, 9999999)),
                     '%s %2d %02d:%02d' % (rng.choice(MONTHS), rng.randint(1, 28),
                                           rng.randint(0, 23), rng.randint(0, 59)),
                     name if directory else '%s.%s' % (name, rng.choice(EXTENSIONS))))
    size_width = max(len(row[4]) for row in rows)
    return ['total %d' % rng.randint(8, 900)] + [
        '%s %s %s %s %s %s %s' % (*row[:4], row[4].rjust(size_width), *row[5:]) for row in rows]


def log_lines(rng):
    lines = []
    for _ in range(rng.randint(4, 7)):
        words = ' '.join(rng.choice(ENGLISH) for _ in range(rng.randint(3, 7)))
        lines.append('2026-%02d-%02d %02d:%02d:%02d %s %s: %s' % (
            rng.randint(1, 12), rng.randint(1, 28), rng.randint(0, 23), rng.randint(0, 59),
            rng.randint(0, 59), rng.choice(LEVELS), rng.choice(ENGLISH), words))
    return lines


def terminal_content(rng):
    """The text written to the terminal (rows joined by newlines, the last a bare prompt) and
    the window's title."""
    owner = rng.choice(NAMES).lower()
    project = rng.choice(ENGLISH)
    prompt = '%s@%s:~/%s$' % (owner, rng.choice(['desk', 'build', 'lab']), project)
    log = '%s.log' % rng.choice(ENGLISH)
    rows = ['%s ls -l' % prompt, *listing(rng, owner), '%s tail -n 5 %s' % (prompt, log),
            *log_lines(rng), prompt]
    return '\n'.join(rows), '%s: ~/%s' % (owner, project)
