"""A GTK 3 window of one screen's content. Once drawn it prints its X window id and every visible
line of text with its ink box in the window's device pixels, taken from the labels' and entries'
own Pango layouts, then waits to be ended."""

import json
import sys

import gi

gi.require_version('Gtk', '3.0')
from gi.repository import GLib, Gtk, Pango  # noqa: E402

MINIMUM_WIDTH = 480


def label(text, xalign=0.0, dim=False):
    widget = Gtk.Label(label=text, xalign=xalign)
    if dim:
        widget.get_style_context().add_class('dim-label')
    return widget


def boxed(orientation, spacing, margin, children):
    box = Gtk.Box(orientation=orientation, spacing=spacing)
    box.set_border_width(margin)
    for child in children:
        box.pack_start(child, False, False, 0)
    return box


def settings_body(content):
    grid = Gtk.Grid(column_spacing=48, row_spacing=14)
    grid.set_border_width(18)
    for row, (name, value) in enumerate(content['rows']):
        grid.attach(label(name), 0, row, 1, 1)
        value_label = label(value, xalign=1.0, dim=True)
        value_label.set_hexpand(True)
        grid.attach(value_label, 1, row, 1, 1)
    return grid


def dialog_body(content):
    heading = label(content['heading'])
    heading.get_style_context().add_class('title-4')
    heading.set_markup('<b>%s</b>' % GLib.markup_escape_text(content['heading']))
    lines = [label(text) for text in content['message']]
    cancel = Gtk.Button(label=content['buttons'][0])
    confirm = Gtk.Button(label=content['buttons'][1])
    confirm.get_style_context().add_class('suggested-action')
    buttons = boxed(Gtk.Orientation.HORIZONTAL, 8, 0, [])
    buttons.pack_end(confirm, False, False, 0)
    buttons.pack_end(cancel, False, False, 0)
    return boxed(Gtk.Orientation.VERTICAL, 10, 18, [heading, *lines, buttons])


def list_body(content):
    listbox = Gtk.ListBox()
    for text in content['rows']:
        row = Gtk.ListBoxRow()
        row.add(boxed(Gtk.Orientation.HORIZONTAL, 0, 8, [label(text)]))
        listbox.add(row)
    listbox.select_row(listbox.get_row_at_index(content['selected']))
    frame = Gtk.Frame()
    frame.add(listbox)
    return boxed(Gtk.Orientation.VERTICAL, 0, 12, [frame])


def form_body(content):
    grid = Gtk.Grid(column_spacing=16, row_spacing=10)
    for row, field in enumerate(content['fields']):
        grid.attach(label(field['label'], xalign=1.0), 0, row, 1, 1)
        entry = Gtk.Entry(text=field['value'], placeholder_text=field['placeholder'])
        entry.set_width_chars(max(24, len(field['value']) + 4, len(field['placeholder']) + 4))
        entry.set_sensitive(field['sensitive'])
        grid.attach(entry, 1, row, 1, 1)
    buttons = boxed(Gtk.Orientation.HORIZONTAL, 8, 0, [])
    save = Gtk.Button(label=content['buttons'][1])
    save.get_style_context().add_class('suggested-action')
    buttons.pack_end(save, False, False, 0)
    buttons.pack_end(Gtk.Button(label=content['buttons'][0]), False, False, 0)
    return boxed(Gtk.Orientation.VERTICAL, 14, 18, [grid, buttons])


def headerbar_body(content, window):
    bar = Gtk.HeaderBar(title=content['title'], subtitle=content['subtitle'])
    bar.set_show_close_button(True)
    bar.pack_start(Gtk.Button(label=content['button']))
    window.set_titlebar(bar)
    return boxed(Gtk.Orientation.VERTICAL, 12, 18, [label(text) for text in content['rows']])


def text_widgets(widget):
    """Labels and entries that are drawn, inner children (a header bar's title) included."""
    found = []
    if isinstance(widget, (Gtk.Label, Gtk.Entry)):
        found.append(widget)
    if isinstance(widget, Gtk.Container):
        widget.forall(lambda child: found.extend(text_widgets(child)) if child.is_drawable()
                      else None)
    return found


def layout_lines(layout, offset_x, offset_y, scale):
    """Each line of a Pango layout with its ink box, moved by the layout's offset."""
    lines = []
    text = layout.get_text()
    line_iter = layout.get_iter()
    while True:
        ink, _ = line_iter.get_line_extents()
        line = line_iter.get_line_readonly()
        piece = text.encode('utf-8')[line.start_index:line.start_index + line.length]
        piece = piece.decode('utf-8').strip()
        if piece and ink.width > 0:
            left = offset_x + ink.x / Pango.SCALE
            top = offset_y + ink.y / Pango.SCALE
            lines.append({'text': piece,
                          'box': [round(scale * left), round(scale * top),
                                  round(scale * (left + ink.width / Pango.SCALE)),
                                  round(scale * (top + ink.height / Pango.SCALE))]})
        if not line_iter.next_line():
            return lines


def truth_lines(window):
    scale = window.get_scale_factor()
    lines = []
    for widget in text_widgets(window):
        if isinstance(widget, Gtk.Entry) and not widget.get_text() and \
                not widget.get_placeholder_text():
            continue
        x, y = widget.get_layout_offsets()
        # Layout offsets are in the widget's window's coordinates for widgets without a window
        # of their own, so they are moved by the widget's position there, not by its allocation.
        allocation = widget.get_allocation()
        to_window = widget.translate_coordinates(window, 0, 0)
        dx, dy = to_window[0] - allocation.x, to_window[1] - allocation.y
        if isinstance(widget, Gtk.Entry):
            dx, dy = to_window
        lines += layout_lines(widget.get_layout(), x + dx, y + dy, scale)
    return lines


def main():
    request = json.loads(sys.argv[1])
    settings = Gtk.Settings.get_default()
    settings.set_property('gtk-theme-name', 'Adwaita')
    settings.set_property('gtk-application-prefer-dark-theme', request['theme'] == 'dark')
    settings.set_property('gtk-font-name', 'Sans %d' % request['fontSize'])
    content = request['content']
    window = Gtk.Window(title=content['title'])
    # Wide enough that the title bar shows the whole title rather than an ellipsis.
    window.set_default_size(MINIMUM_WIDTH, -1)
    body = {'settings': settings_body, 'dialog': dialog_body, 'list': list_body,
            'form': form_body}.get(content['layout'])
    window.add(body(content) if body else headerbar_body(content, window))
    window.connect('destroy', Gtk.main_quit)

    def report_once_mapped(*_):
        # Layout is done by the time a low-priority idle runs after the window is mapped; the
        # capture then waits for its pixels to settle.
        GLib.idle_add(report, priority=GLib.PRIORITY_LOW)
        return False

    def report():
        window.set_focus(None)
        xid = window.get_window().get_xid()
        print(json.dumps({'xid': xid, 'lines': truth_lines(window)}, ensure_ascii=False),
              flush=True)
        return False

    window.connect('map-event', report_once_mapped)
    window.show_all()
    window.set_focus(None)
    Gtk.main()


if __name__ == '__main__':
    main()
