#!/usr/bin/env python3
"""Writes signs/small/*.svg: signs drawn for the size at which a slide, a stall or the garden
shows them.

Scaled down to about 44 x 32 pixels, the library's drawings blur: a bicycle's frame runs into
its wheels, two walkers' legs into one block. At that size every pixel counts, so these signs
are pixel art, one SVG unit one EGA pixel, and a layout places each at exactly its size.

The sub-sign "uitgezonderd" of slide 2 is pixel art for the same reason: it is what makes the
answer "yes", so its word must be read at its real size.

Run from anywhere: python3 art/signs/small/make_small_signs.py
"""

import math
import os

ASPECT = 1.37  # an EGA pixel is this much taller than wide
COLOURS = {'k': '#000000', 'b': '#0000AA', 'r': '#AA0000', 'w': '#FFFFFF'}
SAMPLES = 4    # base shapes are sampled 4 x 4 in every pixel, as the picture maker does


def covered(width, height, inside):
    """The pixels whose samples lie mostly inside: inside(x, y) in pixel units."""
    grid = [[False] * width for _ in range(height)]
    for y in range(height):
        for x in range(width):
            hits = sum(inside(x + (i + 0.5) / SAMPLES, y + (j + 0.5) / SAMPLES)
                       for i in range(SAMPLES) for j in range(SAMPLES))
            grid[y][x] = hits * 2 > SAMPLES * SAMPLES
    return grid


def ellipse(width, height):
    rx, ry = width / 2, height / 2
    return lambda x, y: ((x - rx) / rx) ** 2 + ((y - ry) / ry) ** 2 <= 1


def rounded_triangle(width, height, inset, radius):
    """An equilateral triangle, point up, filling width x height, shrunk by inset and with its
    corners rounded by radius (both in pixel widths): worked out in square units, y times ASPECT,
    as the points within radius of the triangle shrunk by inset + radius."""
    bottom = height * ASPECT
    cx, cy = width / 2, bottom * 2 / 3
    scale = 1 - 3 * (inset + radius) / bottom  # the centre is a third of the height above the base
    corners = [(cx + (x - cx) * scale, cy + (y - cy) * scale)
               for x, y in ((width / 2, 0.0), (width, bottom), (0.0, bottom))]
    sides = list(zip(corners, corners[1:] + corners[:1]))

    def within(p, a, b):
        return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0

    def distance(p, a, b):
        dx, dy = b[0] - a[0], b[1] - a[1]
        t = max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / (dx * dx + dy * dy)))
        return math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy)

    def inside(x, y):
        p = (x, y * ASPECT)
        if all(within(p, a, b) for a, b in sides):
            return True
        return min(distance(p, a, b) for a, b in sides) <= radius
    return inside


def rectangle(width, height, inset, corner):
    def inside(x, y):
        left, right = inset + corner, width - inset - corner
        top, bottom = inset + corner / ASPECT, height - inset - corner / ASPECT
        dx = max(left - x, 0, x - right)
        dy = max(top - y, 0, y - bottom) * ASPECT
        return math.hypot(dx, dy) <= corner
    return inside


def new_grid(width, height):
    return [[None] * width for _ in range(height)]


def fill(grid, mask, colour):
    for y, row in enumerate(mask):
        for x, on in enumerate(row):
            if on:
                grid[y][x] = colour


def paint(grid, rows, left, top):
    """Pixel rows of a pictogram: a letter of COLOURS sets that colour, '.' leaves the base."""
    for r, line in enumerate(rows):
        for c, ch in enumerate(line):
            if ch != '.':
                grid[top + r][left + c] = ch


def centred(grid, rows, dy=0):
    left = (len(grid[0]) - len(rows[0])) // 2
    top = (len(grid) - len(rows)) // 2 + dy
    paint(grid, rows, left, top)


def blue_disc(width, height):
    grid = new_grid(width, height)
    fill(grid, covered(width, height, ellipse(width, height)), 'b')
    return grid


def triangle(width, height, border):
    """A white triangle in a red border of border pixel widths, point up."""
    grid = new_grid(width, height)
    fill(grid, covered(width, height, rounded_triangle(width, height, 0, 1.5)), 'r')
    fill(grid, covered(width, height, rounded_triangle(width, height, border, 0.5)), 'w')
    return grid


def write(name, grid, about):
    height, width = len(grid), len(grid[0])
    paths = []
    for letter, colour in COLOURS.items():
        d = []
        for y, row in enumerate(grid):
            x = 0
            while x < width:
                if row[x] != letter:
                    x += 1
                    continue
                start = x
                while x < width and row[x] == letter:
                    x += 1
                d.append(f'M{start} {y}h{x - start}v1h-{x - start}z')
        if d:
            paths.append(f'  <path fill="{colour}" d="{"".join(d)}"/>')
    here = os.path.dirname(os.path.abspath(__file__))
    file_name = f'{name}-{width}x{height}.svg'
    with open(os.path.join(here, file_name), 'w') as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
                f'viewBox="0 0 {width} {height}" shape-rendering="crispEdges">\n'
                f'  <!-- {about}\n'
                f'       Pixel art of {width} x {height} EGA pixels, written by '
                f'signs/small/make_small_signs.py. -->\n'
                + '\n'.join(paths) + '\n</svg>\n')
    print(f'signs/small/{file_name}')


# G5: a house, an adult, a child with a ball and a car, standing on one level and filling the
# blue field from top to bottom. Each part stands on the base line, at its column.
HOUSE = [
    '.....w.....',
    '....www....',
    '...wwwww...',
    '..wwwwwww..',
    '.wwwwwwwww.',
    'wwwwwwwwwww',
    '.wwwwwwwww.',
    '.wwwwwwwww.',
    '.wwwwwwwww.',
    '.wwwwwwwww.',
    '.wwwwwwwww.',
    '.wwwwwwwww.',
    '.www...www.',
    '.www...www.',
    '.www...www.',
    '.www...www.',
    '.www...www.',
    '.www...www.',
    '.www...www.',
]
ADULT = [
    '....ww.....',
    '...wwww....',
    '...wwww....',
    '....ww.....',
    '...wwww....',
    '..wwwwww...',
    '.ww.wwwww..',
    '.w..wwww.w.',
    'ww..wwww..w',
    'w...wwww..w',
    '....wwww...',
    '...wwwwww..',
    '...ww..ww..',
    '..ww....ww.',
    '..ww....ww.',
    '.ww......ww',
    '.w.......ww',
    'ww........w',
    'w.........w',
]
CHILD = [
    '..ww....',
    '.wwww...',
    '.wwww...',
    '..ww....',
    '.wwww...',
    'wwwwww..',
    'w.www.w.',
    '..www.w.',
    '.ww.ww..',
    '.w...w..',
    'ww...ww.',
    'w.....w.',
]
BALL = [
    'www',
    'www',
]
CAR = [
    '...wwwww.....',
    '..w..w..w....',
    '.ww..w...www.',
    'wwwwwwwwwwwww',
    'wwwwwwwwwwwww',
    '.ww......ww..',
    '.ww......ww..',
]
HOME_ZONE = ((HOUSE, 3), (ADULT, 15), (CHILD, 26), (BALL, 34), (CAR, 38))


def g5():
    width, height = 54, 28
    grid = new_grid(width, height)
    fill(grid, covered(width, height, rectangle(width, height, 0, 2)), 'w')
    fill(grid, covered(width, height, rectangle(width, height, 1.4, 1.5)), 'b')
    base = 24
    for rows, left in HOME_ZONE:
        paint(grid, rows, left, base - len(rows))
    write('G5', grid, 'G5: home zone (woonerf), white on a blue rectangle with a white edge.')


# G7: an adult walking to the right with a child by the hand; legs apart, so that each figure
# keeps two legs.
WALKERS = [
    '.....ww...................',
    '....wwww..................',
    '....wwww..................',
    '.....ww...................',
    '....wwww..................',
    '...wwwwww.................',
    '..ww.wwwww.......ww.......',
    '..w..wwww.w.....wwww......',
    '.ww..wwww..w....wwww......',
    '.w...wwww...w....ww.......',
    '.....wwww....w..wwww......',
    '....wwwwww....wwwwww......',
    '....ww..ww.......www......',
    '...ww....ww......wwww.....',
    '...ww....ww......w..w.....',
    '..ww......ww....ww..ww....',
    '..w.......ww....w....w....',
    '.ww........ww..ww....ww...',
    '.w.........ww..w......w...',
    'ww..........ww.ww.....ww..',
]


# The same for the stall's screen, four rows shorter.
WALKERS_SMALL = [
    '...ww.................',
    '..wwww................',
    '..wwww................',
    '...ww.................',
    '..wwww................',
    '.wwwwww.......ww......',
    'ww.wwww.w....wwww.....',
    'w..wwww..w...wwww.....',
    '...wwww...w...ww......',
    '...wwww....w.wwww.....',
    '..wwwwww....wwwww.....',
    '..ww..ww......www.....',
    '.ww....ww.....w..w....',
    '.w......w....ww..ww...',
    'ww......ww...w....w...',
    'w........w..ww....ww..',
]


def g7():
    for width, height, walkers in ((44, 32, WALKERS), (36, 26, WALKERS_SMALL)):
        grid = blue_disc(width, height)
        centred(grid, walkers)
        write('G7', grid,
              'G7: footpath, an adult walking with a child by the hand, white on a blue disc.')


# G11: the bicycle, front wheel to the left; frame lines one pixel, the wheels' sides two, so
# that the wheels look round and even on the screen.
BICYCLE = [
    '.....wwww........wwww..........',
    '........w.........w............',
    '........wwwwwwwwwww............',
    '........w.........ww...........',
    '.......w.w.......w..w..........',
    '..wwwwwww.w......w...wwwwwwww..',
    '.ww...w.ww.w....w....ww.....ww.',
    'ww....w..ww.w...w...ww.w.....ww',
    'ww...w...ww..w.w....ww..w....ww',
    'ww.......ww...wwwwwwwwwwww...ww',
    'ww.......ww.........ww.......ww',
    '.ww.....ww...........ww.....ww.',
    '..wwwwwww.............wwwwwww..',
]


def g11():
    for width, height in ((44, 32), (48, 35)):
        grid = blue_disc(width, height)
        centred(grid, BICYCLE)
        write('G11', grid, 'G11: compulsory cycle path, a white bicycle on a blue disc.')


# J11: a steam locomotive, chimney to the left, cab with its window to the right.
LOCOMOTIVE = [
    '...kkkkk.........kkkkkkkkk',
    '....kkk..........kk....kk.',
    '....kkk..........kk....kk.',
    '....kkk....kkk...kk....kk.',
    '....kkk...kkkkk..kkkkkkkk.',
    '..kkkkkkkkkkkkkkkkkkkkkkk.',
    '..kkkkkkkkkkkkkkkkkkkkkkk.',
    '..kkkkkkkkkkkkkkkkkkkkkkk.',
    '..kkkkkkkkkkkkkkkkkkkkkkk.',
    '.kkkkkkkkkkkkkkkkkkkkkkkk.',
    'kkkkkkkkkkkkkkkkkkkkkkkkkk',
    'kk..kkk..kkk....kkkkk.....',
    '....kkk..kkk...kkkkkkk....',
    '.....k....k.....kkkkk.....',
]


def j11():
    grid = triangle(72, 45, 7)
    centred(grid, LOCOMOTIVE, 6)
    write('J11', grid, 'J11: level crossing without barriers, a black steam locomotive.')


# The garden's own signs, built like real ones, at the sizes of pictures 3 and 4.
GATE = [
    '.w..............................w.',
    'www............................www',
    'www............................www',
    'wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww',
    'wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww',
    'www.......ww.....ww.....wwwwwwwwww',
    'www.......ww.....ww..wwwwwwww..www',
    'www.......ww.....wwwwwwwww.....www',
    'www.......ww.wwwwwwww...ww.....www',
    'www......wwwwwwwwww.....ww.....www',
    'www..wwwwwwww....ww.....ww.....www',
    'wwwwwwwww.ww.....ww.....ww.....www',
    'wwwww.....ww.....ww.....ww.....www',
    'wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww',
    'wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww',
    'www............................www',
    'www............................www',
    'www............................www',
]
BEE = [
    '...k.........k...',
    '....k.......k....',
    '.....k.....k.....',
    '......kkkkk......',
    '..kkk.kkkkk.kkk..',
    '.k...kkkkkkk...k.',
    'k.....kkkkk.....k',
    'k....k.....k....k',
    '.k...kkkkkkk...k.',
    '..kkkk.....kkkk..',
    '......kkkkk......',
    '.......kkk.......',
    '........k........',
]


def garden():
    grid = blue_disc(52, 38)
    centred(grid, GATE)
    write('garden-gate', grid, '"Je moet hier het hek dicht doen": a white gate on a blue disc.')
    for width, height, border, down in ((56, 35, 5, 4), (48, 30, 4, 5)):
        grid = triangle(width, height, border)
        centred(grid, BEE, down)
        write('garden-bees', grid, '"Pas op voor de bijen": a black bee in a red-bordered triangle.')


# The sub-sign's bicycle, front wheel to the left as on every sign.
SUB_SIGN_BICYCLE = [
    '.......kkk.....kkkk.......',
    '.......k........k.........',
    '.......kkkkkkkkkk.........',
    '......k.k......k.k........',
    '..kkkkk..k....k...kkkkkk..',
    '.k...k.k..k...k...kk....k.',
    'k....k..k..k.k...k..k....k',
    'k...k...k...kkkkkkkkkk...k',
    'k.......k........k.......k',
    '.k.....k..........k.....k.',
    '..kkkkk............kkkkk..',
]

# Lower-case letters: two ascender rows, five x-height rows, two descender rows.
LETTERS = {
    'u': ['....', '....', 'k..k', 'k..k', 'k..k', 'k..k', '.kkk', '....', '....'],
    'i': ['k', '.', 'k', 'k', 'k', 'k', 'k', '.', '.'],
    't': ['.k.', '.k.', 'kkk', '.k.', '.k.', '.k.', '..k', '...', '...'],
    'g': ['....', '....', '.kkk', 'k..k', 'k..k', 'k..k', '.kkk', '...k', 'kkk.'],
    'e': ['....', '....', '.kk.', 'k..k', 'kkkk', 'k...', '.kkk', '....', '....'],
    'z': ['....', '....', 'kkkk', '...k', '.kk.', 'k...', 'kkkk', '....', '....'],
    'o': ['....', '....', '.kk.', 'k..k', 'k..k', 'k..k', '.kk.', '....', '....'],
    'n': ['....', '....', 'kkk.', 'k..k', 'k..k', 'k..k', 'k..k', '....', '....'],
    'd': ['...k', '...k', '.kkk', 'k..k', 'k..k', 'k..k', '.kkk', '....', '....'],
    'r': ['....', '....', 'k.kk', 'kk..', 'k...', 'k...', 'k...', '....', '....'],
}


def sub_sign():
    """The white plate with a thin black edge (its corner pixels left out), two pixels of white
    inside it, the bicycle and, two rows below, the word."""
    word = [''] * len(LETTERS['u'])
    for k, letter in enumerate('uitgezonderd'):
        for r, line in enumerate(LETTERS[letter]):
            word[r] += ('.' if k else '') + line
    width = max(len(word[0]), len(SUB_SIGN_BICYCLE[0])) + 6
    height = len(SUB_SIGN_BICYCLE) + 2 + len(word) + 4
    grid = [['k' if x in (0, width - 1) or y in (0, height - 1) else 'w' for x in range(width)]
            for y in range(height)]
    for x, y in ((0, 0), (width - 1, 0), (0, height - 1), (width - 1, height - 1)):
        grid[y][x] = None
    for rows, top in ((SUB_SIGN_BICYCLE, 2), (word, 2 + len(SUB_SIGN_BICYCLE) + 2)):
        paint(grid, rows, (width - len(rows[0])) // 2, top)
    write('sub-sign-bicycles', grid,
          'Sub-sign "uitgezonderd" with a bicycle: the sign above does not apply to cyclists.')


if __name__ == '__main__':
    g5()
    g7()
    g11()
    garden()
    j11()
    sub_sign()
