#!/usr/bin/env python3
"""Draws the manuscript tree icons and the flag images as 16x16-unit SVGs.

Run from this folder; the SVGs are committed, so the build does not need Python."""

import os
import re

HEAD = '<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">'
TAIL = '</svg>\n'


def chapter_colours():
    """Tree image index -> colour, read from the one table the program paints with."""
    header = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'document', 'TreeImages.h')
    with open(header) as f:
        text = f.read()
    first = int(re.search(r'FirstColourChapter\s*=\s*(\d+)', text).group(1))
    table = text[text.index('kChapterColours'):]
    table = table[:table.index('}};')]
    colours = re.findall(r'\{"\w+",\s*"(#[0-9a-fA-F]{6})"\}', table)
    if len(colours) != 8:
        raise SystemExit(f'{header}: expected 8 chapter colours, found {len(colours)}')
    return {first + i: c for i, c in enumerate(colours)}


def write(name, body):
    with open(name, 'w') as f:
        f.write(HEAD + body + TAIL)


def part():
    # A closed book: cover, spine and page edge.
    return ('<rect x="2.5" y="1.5" width="11" height="13" rx="1" fill="#5c6bc0" stroke="#303f9f"/>'
            '<rect x="2.5" y="1.5" width="2.5" height="13" fill="#3949ab" stroke="#303f9f"/>'
            '<rect x="6.5" y="4" width="5" height="1.5" fill="#e8eaf6"/>')


def chapter(colour=None):
    # A folder; a colour-coded chapter's folder takes its colour so it reads at a glance.
    fill, stroke = (colour, '#333333') if colour else ('#ffe082', '#c49000')
    return (f'<path d="M1.5 3.5 H6 L7.5 5 H14.5 V13.5 H1.5 Z" fill="{fill}" stroke="{stroke}" stroke-linejoin="round"/>'
            f'<path d="M1.5 6.5 H14.5" stroke="{stroke}" stroke-opacity="0.45"/>')


def page(fill='#ffffff', stroke='#607d8b', lines='#90a4ae'):
    body = (f'<path d="M3.5 1.5 H10 L12.5 4 V14.5 H3.5 Z" fill="{fill}" stroke="{stroke}"/>'
            f'<path d="M10 1.5 V4 H12.5" fill="none" stroke="{stroke}"/>')
    for y in (6, 8, 10, 12):
        body += f'<line x1="5.5" y1="{y}" x2="10.5" y2="{y}" stroke="{lines}"/>'
    return body


def scene_unused():
    return page('#eceff1', '#9e9e9e', '#cfd8dc') + '<line x1="2" y1="14" x2="14" y2="2" stroke="#c62828" stroke-width="1.6"/>'


def scene_data():
    # A page with a small table: data kept as plain text.
    return (page('#e8f5e9', '#2e7d32', '#a5d6a7') +
            '<rect x="5" y="8" width="6" height="5" fill="#c8e6c9" stroke="#2e7d32" stroke-width="0.7"/>'
            '<line x1="5" y1="10.5" x2="11" y2="10.5" stroke="#2e7d32" stroke-width="0.7"/>'
            '<line x1="8" y1="8" x2="8" y2="13" stroke="#2e7d32" stroke-width="0.7"/>')


def thumb(up=True):
    path = ('<path d="M2 7 H4.5 V14 H2 Z" fill="{c}"/>'
            '<path d="M5.5 7 L8.5 2.2 C9.6 2 10.3 2.8 10 4 L9.4 6.5 H13 C14 6.5 14.6 7.4 14.3 8.3 L12.8 13 '
            'C12.6 13.6 12 14 11.4 14 H5.5 Z" fill="{c}"/>')
    colour = '#2e7d32' if up else '#c62828'
    body = path.format(c=colour)
    if not up:
        return f'<g transform="rotate(180 8 8)">{body}</g>'
    return body


def warning():
    return ('<path d="M8 1.5 L15 14.5 H1 Z" fill="#fdd835" stroke="#b28704" stroke-linejoin="round"/>'
            '<rect x="7.2" y="5.5" width="1.6" height="5" fill="#333"/><rect x="7.2" y="11.6" width="1.6" height="1.6" fill="#333"/>')


def document():
    return page('#e3f2fd', '#1565c0', '#64b5f6')


def progress(step):
    # A ring filled clockwise to step x 10 %.
    import math
    frac = step / 10
    body = '<circle cx="8" cy="8" r="6.5" fill="#eeeeee" stroke="#9e9e9e"/>'
    if frac >= 1:
        body += '<circle cx="8" cy="8" r="6.5" fill="#43a047" stroke="#2e7d32"/>'
    else:
        a = 2 * math.pi * frac
        x = 8 + 6.5 * math.sin(a)
        y = 8 - 6.5 * math.cos(a)
        large = 1 if frac > 0.5 else 0
        body += f'<path d="M8 8 L8 1.5 A6.5 6.5 0 {large} 1 {x:.2f} {y:.2f} Z" fill="#43a047"/>'
    return body


def number(n):
    return ('<circle cx="8" cy="8" r="7" fill="#546e7a"/>'
            f'<text x="8" y="11.6" font-family="DejaVu Sans, sans-serif" font-size="9.5" font-weight="bold" '
            f'text-anchor="middle" fill="#ffffff">{n:02d}</text>')


def main():
    write('tree-00-part.svg', part())
    write('tree-01-chapter.svg', chapter())
    write('tree-02-chapter-open.svg', chapter('#cfd8dc'))
    write('tree-03-scene.svg', page())
    write('tree-04-scene-unused.svg', scene_unused())
    write('tree-05-scene-data.svg', scene_data())
    write('tree-06-note.svg', page('#fffde7', '#f9a825', '#fbc02d'))
    for index, colour in chapter_colours().items():
        write(f'tree-{index:02d}-chapter-colour.svg', chapter(colour))
    write('flag-00-document.svg', document())
    write('flag-01-thumbs-up.svg', thumb(True))
    write('flag-02-thumbs-down.svg', thumb(False))
    write('flag-03-warning.svg', warning())
    for step in range(1, 11):
        write(f'flag-{step + 3:02d}-progress-{step * 10}.svg', progress(step))
    for n in range(1, 10):
        write(f'flag-{n + 13:02d}-number-{n:02d}.svg', number(n))


if __name__ == '__main__':
    main()
