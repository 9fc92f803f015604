#!/usr/bin/env python3
"""Writes signs/small/*.svg: signs drawn for the size at which a slide or the garden shows them.

Scaled down to about 44 x 32 pixels, the library's drawings blur: a bicycle's frame runs into
its wheels, two walkers' legs into one block. At that size every pixel counts, so these signs
are pixel art, one SVG unit one EGA pixel, and a layout places each at exactly its size.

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


def ellipse(width, height, inset=0.0):
    rx, ry = width / 2 - inset, height / 2 - inset / ASPECT
    return lambda x, y: ((x - width / 2) / rx) ** 2 + ((y - height / 2) / ry) ** 2 <= 1


def rounded_triangle(width, height, inset, radius):
    """An equilateral triangle, point up, filling width x height, shrunk by inset (in pixel
    widths) and with corners rounded by radius: worked out in square units, y times ASPECT."""
    corners = [(width / 2, 0.0), (width, height * ASPECT), (0.0, height * ASPECT)]
    cx = sum(p[0] for p in corners) / 3
    cy = sum(p[1] for p in corners) / 3
    edges = []
    for (x0, y0), (x1, y1) in zip(corners, corners[1:] + corners[:1]):
        nx, ny = y1 - y0, x0 - x1
        length = math.hypot(nx, ny)
        nx, ny = nx / length, ny / length
        if nx * (cx - x0) + ny * (cy - y0) > 0:
            nx, ny = -nx, -ny
        edges.append((nx, ny, nx * x0 + ny * y0))  # outward normal, offset

    def inside(x, y):
        sy = y * ASPECT
        # distance outside the triangle shrunk by inset + radius, then grown by radius
        shrink = inset + radius
        outside = [nx * x + ny * sy - (d - shrink) for nx, ny, d in edges]
        positive = [max(0.0, o) for o in outside]
        if sum(1 for o in positive if o > 0) <= 1:
            return max(outside) <= radius
        return math.hypot(*[o for o in positive if o > 0][:2]) <= radius * 1.0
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


# G11: the bicycle, front wheel to the left; frame lines one pixel, wheels round on the screen.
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


def g11():
    for width, height in ((44, 32), (48, 35)):
        grid = blue_disc(width, height)
        centred(grid, BICYCLE)
        write('G11', grid, 'G11: compulsory cycle path, a white bicycle on a blue disc.')


def triangle(width, height, border):
    """A white triangle in a red border of border pixel widths, point up."""
    grid = new_grid(width, height)
    fill(grid, covered(width, height, rounded_triangle(width, height, 0, 1.5)), 'r')
    fill(grid, covered(width, height, rounded_triangle(width, height, border, 0.5)), 'w')
    return grid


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


# The garden's own signs at the size of picture 4, built like real ones.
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


if __name__ == '__main__':
    g5()
    g7()
    g11()
    garden()
    j11()
