#!/usr/bin/env python3
"""Writes scenes/sub-sign-bicycles.svg: the sub-sign "uitgezonderd" with a bicycle.

On slide 2 this sub-sign is what makes the answer "yes", so it must be read on the screen at
its real size. Lettering that small only reads when every pixel is placed by hand, so the
sub-sign is pixel art: one SVG unit is one EGA pixel, and the layout must place the file at
exactly WIDTH x HEIGHT.

Run from anywhere: python3 art/scenes/make_sub_sign.py
"""

import os

# The bicycle, front wheel to the left as on every sign: '#' black.
BICYCLE = [
    '.......###.....####.......',
    '.......#........#.........',
    '.......##########.........',
    '......#.#......#.#........',
    '..#####..#....#...######..',
    '.#...#.#..#...#...##....#.',
    '#....#..#..#.#...#..#....#',
    '#...#...#...##########...#',
    '#.......#........#.......#',
    '.#.....#..........#.....#.',
    '..#####............#####..',
]

# Lower-case letters: two ascender rows, five x-height rows, two descender rows.
LETTERS = {
    'u': ['....', '....', '#..#', '#..#', '#..#', '#..#', '.###', '....', '....'],
    'i': ['#', '.', '#', '#', '#', '#', '#', '.', '.'],
    't': ['.#.', '.#.', '###', '.#.', '.#.', '.#.', '..#', '...', '...'],
    'g': ['....', '....', '.###', '#..#', '#..#', '#..#', '.###', '...#', '###.'],
    'e': ['....', '....', '.##.', '#..#', '####', '#...', '.###', '....', '....'],
    'z': ['....', '....', '####', '...#', '.##.', '#...', '####', '....', '....'],
    'o': ['....', '....', '.##.', '#..#', '#..#', '#..#', '.##.', '....', '....'],
    'n': ['....', '....', '###.', '#..#', '#..#', '#..#', '#..#', '....', '....'],
    'd': ['...#', '...#', '.###', '#..#', '#..#', '#..#', '.###', '....', '....'],
    'r': ['....', '....', '#.##', '##..', '#...', '#...', '#...', '....', '....'],
}
WORD = 'uitgezonderd'

EDGE = 1      # the thin black edge
MARGIN = 2    # white between the edge and the drawing
GAP = 2       # rows between the bicycle and the word


def word_rows():
    rows = [''] * len(LETTERS['u'])
    for k, letter in enumerate(WORD):
        for r, line in enumerate(LETTERS[letter]):
            rows[r] += ('.' if k else '') + line
    return rows


def plate():
    text = word_rows()
    inner = max(len(text[0]), len(BICYCLE[0]))
    width = inner + 2 * (EDGE + MARGIN)
    height = EDGE + MARGIN - 1 + len(BICYCLE) + GAP + len(text) + MARGIN - 1 + EDGE
    grid = [['white'] * width for _ in range(height)]
    for y in range(height):
        for x in range(width):
            if x < EDGE or y < EDGE or x >= width - EDGE or y >= height - EDGE:
                grid[y][x] = 'black'
    # rounded corners: the corner pixel of the edge is left out
    for x, y in ((0, 0), (width - 1, 0), (0, height - 1), (width - 1, height - 1)):
        grid[y][x] = None

    def draw(rows, top):
        left = (width - len(rows[0])) // 2
        for r, line in enumerate(rows):
            for c, ch in enumerate(line):
                if ch == '#':
                    grid[top + r][left + c] = 'black'

    top = EDGE + MARGIN - 1
    draw(BICYCLE, top)
    draw(text, top + len(BICYCLE) + GAP)
    return grid


def svg(grid):
    height, width = len(grid), len(grid[0])
    colours = {'white': '#FFFFFF', 'black': '#000000'}
    paths = []
    for name in ('white', 'black'):
        d = []
        for y, row in enumerate(grid):
            x = 0
            while x < width:
                if row[x] != name:
                    x += 1
                    continue
                start = x
                while x < width and row[x] == name:
                    x += 1
                d.append(f'M{start} {y}h{x - start}v1h-{x - start}z')
        paths.append(f'  <path fill="{colours[name]}" d="{"".join(d)}"/>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}" shape-rendering="crispEdges">\n'
            f'  <!-- Sub-sign "uitgezonderd" with a bicycle: the sign above does not apply to cyclists.\n'
            f'       Pixel art of {width} x {height} EGA pixels, written by scenes/make_sub_sign.py. -->\n'
            + '\n'.join(paths) + '\n</svg>\n')


if __name__ == '__main__':
    here = os.path.dirname(os.path.abspath(__file__))
    grid = plate()
    with open(os.path.join(here, 'sub-sign-bicycles.svg'), 'w') as f:
        f.write(svg(grid))
    print(f'scenes/sub-sign-bicycles.svg: {len(grid[0])} x {len(grid)}')
