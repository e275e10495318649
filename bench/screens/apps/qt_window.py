"""A Qt 5 window of one screen's content (Fusion style, a dark palette for dark screens). Once
drawn it prints its X window id and every visible line of text with its ink box in the window's
device pixels, from the font's tight bounding rectangles placed where each widget draws its text,
then waits to be ended."""

import json
import sys

from PyQt5.QtCore import QPoint, Qt, QTimer
from PyQt5.QtGui import QColor, QFont, QFontMetrics, QPalette
from PyQt5.QtWidgets import (QApplication, QFrame, QGridLayout, QHBoxLayout, QLabel, QLineEdit,
                             QPushButton, QStyle, QStyleOptionButton, QStyleOptionFrame,
                             QToolBar, QVBoxLayout, QWidget)

MINIMUM_WIDTH = 480


def dark_palette():
    palette = QPalette()
    for role, colour in [(QPalette.Window, '#353535'), (QPalette.WindowText, '#ffffff'),
                         (QPalette.Base, '#232323'), (QPalette.AlternateBase, '#353535'),
                         (QPalette.Text, '#ffffff'), (QPalette.Button, '#353535'),
                         (QPalette.ButtonText, '#ffffff'), (QPalette.Highlight, '#2a82da'),
                         (QPalette.HighlightedText, '#ffffff'), (QPalette.ToolTipBase, '#353535'),
                         (QPalette.ToolTipText, '#ffffff'), (QPalette.PlaceholderText, '#8a8a8a')]:
        palette.setColor(role, QColor(colour))
    for role in (QPalette.WindowText, QPalette.Text, QPalette.ButtonText):
        palette.setColor(QPalette.Disabled, role, QColor('#7f7f7f'))
    return palette


def dim(widget):
    palette = widget.palette()
    colour = palette.color(QPalette.WindowText)
    colour.setAlpha(150)
    palette.setColor(QPalette.WindowText, colour)
    widget.setPalette(palette)
    return widget


def settings_body(content, layout):
    grid = QGridLayout()
    grid.setHorizontalSpacing(48)
    grid.setVerticalSpacing(14)
    for row, (name, value) in enumerate(content['rows']):
        grid.addWidget(QLabel(name), row, 0)
        value_label = dim(QLabel(value))
        value_label.setAlignment(Qt.AlignRight | Qt.AlignVCenter)
        grid.addWidget(value_label, row, 1)
    layout.addLayout(grid)


def button_row(labels, default_index):
    row = QHBoxLayout()
    row.addStretch(1)
    for index, text in enumerate(labels):
        button = QPushButton(text)
        button.setDefault(index == default_index)
        row.addWidget(button)
    return row


def dialog_body(content, layout):
    heading = QLabel(content['heading'])
    font = heading.font()
    font.setBold(True)
    heading.setFont(font)
    layout.addWidget(heading)
    for text in content['message']:
        layout.addWidget(QLabel(text))
    layout.addLayout(button_row(content['buttons'], 1))


def list_body(content, layout):
    frame = QFrame()
    frame.setFrameShape(QFrame.StyledPanel)
    rows = QVBoxLayout(frame)
    rows.setSpacing(0)
    rows.setContentsMargins(1, 1, 1, 1)
    for index, text in enumerate(content['rows']):
        row = QLabel(text)
        row.setContentsMargins(10, 8, 10, 8)
        row.setAutoFillBackground(True)
        palette = row.palette()
        palette.setColor(QPalette.Window, palette.color(QPalette.Base))
        if index == content['selected']:
            palette.setColor(QPalette.Window, palette.color(QPalette.Highlight))
            palette.setColor(QPalette.WindowText, palette.color(QPalette.HighlightedText))
        row.setPalette(palette)
        rows.addWidget(row)
    layout.addWidget(frame)


def form_body(content, layout):
    grid = QGridLayout()
    grid.setHorizontalSpacing(16)
    grid.setVerticalSpacing(10)
    for row, field in enumerate(content['fields']):
        name = QLabel(field['label'])
        name.setAlignment(Qt.AlignRight | Qt.AlignVCenter)
        grid.addWidget(name, row, 0)
        entry = QLineEdit(field['value'])
        entry.setPlaceholderText(field['placeholder'])
        entry.setEnabled(field['sensitive'])
        # Tab focus would select the first field's text on show, as no reader sees it.
        entry.setFocusPolicy(Qt.ClickFocus)
        entry.setMinimumWidth(entry.fontMetrics().horizontalAdvance(
            max(field['value'], field['placeholder'], 'x' * 24, key=len)) + 24)
        grid.addWidget(entry, row, 1)
    layout.addLayout(grid)
    layout.addLayout(button_row(content['buttons'], 1))


def headerbar_body(content, layout):
    bar = QToolBar()
    bar.addWidget(QPushButton(content['button']))
    heading = QLabel('%s — %s' % (content['title'], content['subtitle']))
    heading.setContentsMargins(12, 0, 0, 0)
    bar.addWidget(heading)
    layout.setMenuBar(bar)
    for text in content['rows']:
        layout.addWidget(QLabel(text))


def ink_box(metrics, text, origin_x, baseline_y):
    tight = metrics.tightBoundingRect(text)
    return [origin_x + tight.left(), baseline_y + tight.top(),
            origin_x + tight.right() + 1, baseline_y + tight.bottom() + 1]


def aligned_ink_box(widget, text, area, alignment, flags):
    """The ink of text laid out in area with the alignment, as the widget draws it."""
    metrics = QFontMetrics(widget.font())
    placed = QStyle.alignedRect(Qt.LeftToRight, alignment, metrics.size(flags, text), area)
    return ink_box(metrics, text, placed.left(), placed.top() + metrics.ascent())


def label_box(label):
    return aligned_ink_box(label, label.text(), label.contentsRect(), label.alignment(),
                           Qt.TextSingleLine)


def button_box(button):
    option = QStyleOptionButton()
    button.initStyleOption(option)
    area = button.style().subElementRect(QStyle.SE_PushButtonContents, option, button)
    return aligned_ink_box(button, button.text(), area, Qt.AlignCenter, Qt.TextShowMnemonic)


def line_edit_box(entry):
    # QLineEdit draws its text 2 px in from the contents' left and centres the font's height.
    option = QStyleOptionFrame()
    entry.initStyleOption(option)
    area = entry.style().subElementRect(QStyle.SE_LineEditContents, option, entry)
    area = area.adjusted(2, 1, -2, -1)
    metrics = QFontMetrics(entry.font())
    top = area.top() + (area.height() - metrics.height() + 1) // 2
    return ink_box(metrics, entry.text() or entry.placeholderText(), area.left(),
                   top + metrics.ascent())


def widget_lines(widget, window, ratio):
    if isinstance(widget, QLabel):
        text, box = widget.text(), label_box(widget)
    elif isinstance(widget, QPushButton):
        text, box = widget.text(), button_box(widget)
    elif isinstance(widget, QLineEdit):
        text, box = widget.text() or widget.placeholderText(), line_edit_box(widget)
    else:
        return []
    if not text.strip() or not widget.isVisible():
        return []
    corner = widget.mapTo(window, QPoint(0, 0))
    return [{'text': text.strip(),
             'box': [round(ratio * (box[0] + corner.x())), round(ratio * (box[1] + corner.y())),
                     round(ratio * (box[2] + corner.x())), round(ratio * (box[3] + corner.y()))]}]


def main():
    request = json.loads(sys.argv[1])
    app = QApplication(sys.argv[:1])
    app.setStyle('Fusion')
    if request['theme'] == 'dark':
        app.setPalette(dark_palette())
    app.setFont(QFont('DejaVu Sans', request['fontSize']))
    content = request['content']
    window = QWidget()
    window.setWindowTitle(content['title'])
    # Wide enough that the title bar shows the whole title and the tool bar all its items.
    window.setMinimumWidth(MINIMUM_WIDTH)
    layout = QVBoxLayout(window)
    layout.setContentsMargins(18, 18, 18, 18)
    layout.setSpacing(12)
    {'settings': settings_body, 'dialog': dialog_body, 'list': list_body, 'form': form_body,
     'headerbar': headerbar_body}[content['layout']](content, layout)
    window.show()
    # A focused line edit blinks its cursor; the window keeps the focus so that frames settle.
    window.setFocusPolicy(Qt.StrongFocus)
    window.setFocus()

    def report():
        ratio = window.devicePixelRatioF()
        lines = []
        for widget in window.findChildren(QWidget):
            lines += widget_lines(widget, window, ratio)
        print(json.dumps({'xid': int(window.winId()), 'lines': lines}, ensure_ascii=False),
              flush=True)

    # Laid out once the event loop has shown the window; the capture waits for the pixels.
    QTimer.singleShot(0, report)
    app.exec_()


if __name__ == '__main__':
    main()
