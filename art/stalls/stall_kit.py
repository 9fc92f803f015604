"""Shared parts of the seven stall pictures: the fair background, the stall itself
(striped awning, name board, counter), pennant strings and the drawn lettering.

Everything is drawn in "square" units: x is one EGA pixel, y is 1/1.37 of one, so circles
stay circles here and come out as the 1.37:1 ellipses the EGA display needs. The root group
squeezes the drawing into the picture's viewBox of EGA pixels.
"""

import math
import os
import re

ASPECT = 1.37
EGA = ['#000000', '#0000AA', '#00AA00', '#00AAAA', '#AA0000', '#AA00AA', '#AA5500', '#AAAAAA',
       '#555555', '#5555FF', '#55FF55', '#55FFFF', '#FF5555', '#FF55FF', '#FFFF55', '#FFFFFF']
ART_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUTLINE = 2.2
PENNANT_COLOURS = [4, 14, 1, 15, 2, 13, 9, 12]


def c(n):
    return EGA[n]


def fmt(v):
    return f'{v:.1f}'.rstrip('0').rstrip('.')


def points(pts):
    return ' '.join(f'{fmt(x)},{fmt(y)}' for x, y in pts)


class Scene:
    """One stall picture: SVG shapes in square units plus the library signs it places."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.square_height = height * ASPECT
        self.shapes = []
        self.signs = []

    def add(self, text):
        self.shapes.append(text)

    def style(self, fill, stroke, width):
        s = f'fill="{c(fill)}"' if fill is not None else 'fill="none"'
        if stroke is not None:
            s += f' stroke="{c(stroke)}" stroke-width="{fmt(width)}" stroke-linejoin="round"'
        return s

    def rect(self, x, y, w, h, fill, stroke=None, width=OUTLINE, rx=0):
        r = f' rx="{fmt(rx)}"' if rx else ''
        self.add(f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}"{r} '
                 f'{self.style(fill, stroke, width)}/>')

    def ellipse(self, cx, cy, rx, ry, fill, stroke=None, width=OUTLINE):
        self.add(f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" '
                 f'{self.style(fill, stroke, width)}/>')

    def circle(self, cx, cy, r, fill, stroke=None, width=OUTLINE):
        self.ellipse(cx, cy, r, r, fill, stroke, width)

    def poly(self, pts, fill, stroke=None, width=OUTLINE):
        self.add(f'<polygon points="{points(pts)}" {self.style(fill, stroke, width)}/>')

    def line(self, pts, stroke, width=OUTLINE, cap='round'):
        self.add(f'<polyline points="{points(pts)}" fill="none" stroke="{c(stroke)}" '
                 f'stroke-width="{fmt(width)}" stroke-linecap="{cap}" stroke-linejoin="round"/>')

    def path(self, d, fill, stroke=None, width=OUTLINE):
        self.add(f'<path d="{d}" {self.style(fill, stroke, width)}/>')

    def sign(self, code, cx, cy, width):
        """A library sign centred on (cx, cy), width in square units."""
        self.signs.append((code, cx, cy, width))

    def svg(self):
        body = '\n    '.join(self.shapes)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {self.width} {self.height}" '
                f'width="{self.width}" height="{self.height}">\n'
                f'  <g transform="scale(1 {1 / ASPECT:.6f})">\n    {body}\n  </g>\n</svg>\n')

    def layout_steps(self):
        steps = []
        for code, cx, cy, width in self.signs:
            if not os.path.exists(os.path.join(ART_DIR, 'signs', f'{code}.svg')):
                # the picture must still build while the sign library grows
                print(f'picture {self.width}x{self.height}: sign {code} not in the library yet, left out')
                continue
            ratio = sign_ratio(code)
            w = round(width)
            h = round(width * ratio)
            x = round(cx - width / 2)
            y = round(cy / ASPECT - width * ratio / 2)
            steps.append(f'svg signs/{code}.svg {x} {y} {w} {h}')
        return steps


def sign_ratio(code):
    """Height/width of a library sign, from its viewBox."""
    with open(os.path.join(ART_DIR, 'signs', f'{code}.svg')) as f:
        m = re.search(r'viewBox="\s*([-\d.]+)[\s,]+([-\d.]+)[\s,]+([\d.]+)[\s,]+([\d.]+)', f.read())
    if not m:
        raise SystemExit(f'signs/{code}.svg has no viewBox')
    return float(m.group(4)) / float(m.group(3))


# ---------------------------------------------------------------- lettering
# Stroke glyphs on a grid 6 high; a point ('q', cx, cy, x, y) is a curve through control (cx, cy).
GLYPHS = {
    'A': (4, [[(0, 6), (2, 0), (4, 6)], [(0.8, 3.9), (3.2, 3.9)]]),
    'C': (4, [[(3.9, 1.1), ('q', 3.3, 0, 2, 0), ('q', 0, 0, 0, 3), ('q', 0, 6, 2, 6), ('q', 3.3, 6, 3.9, 4.9)]]),
    'D': (4, [[(0, 0), (0, 6), (1.6, 6), ('q', 4, 6, 4, 3), ('q', 4, 0, 1.6, 0), (0, 0)]]),
    'E': (3.6, [[(3.6, 0), (0, 0), (0, 6), (3.6, 6)], [(0, 3), (3, 3)]]),
    'G': (4, [[(3.9, 1.1), ('q', 3.3, 0, 2, 0), ('q', 0, 0, 0, 3), ('q', 0, 6, 2, 6),
               ('q', 4, 6, 4, 3.4), (2.3, 3.4)]]),
    'H': (4, [[(0, 0), (0, 6)], [(4, 0), (4, 6)], [(0, 3), (4, 3)]]),
    'I': (0.4, [[(0.2, 0), (0.2, 6)]]),
    'J': (3, [[(3, 0), (3, 4.4), ('q', 3, 6, 1.5, 6), ('q', 0, 6, 0, 4.4)]]),
    'K': (3.8, [[(0, 0), (0, 6)], [(3.8, 0), (0, 3.6)], [(1.4, 2.7), (3.8, 6)]]),
    'L': (3.4, [[(0, 0), (0, 6), (3.4, 6)]]),
    'M': (5, [[(0, 6), (0, 0), (2.5, 3.6), (5, 0), (5, 6)]]),
    'N': (4, [[(0, 6), (0, 0), (4, 6), (4, 0)]]),
    'O': (4.2, [[(2.1, 0), ('q', 4.2, 0, 4.2, 3), ('q', 4.2, 6, 2.1, 6), ('q', 0, 6, 0, 3),
                 ('q', 0, 0, 2.1, 0)]]),
    'P': (3.8, [[(0, 6), (0, 0), (2.3, 0), ('q', 3.8, 0, 3.8, 1.6), ('q', 3.8, 3.2, 2.3, 3.2),
                 (0, 3.2)]]),
    'R': (3.8, [[(0, 6), (0, 0), (2.3, 0), ('q', 3.8, 0, 3.8, 1.6), ('q', 3.8, 3.2, 2.3, 3.2),
                 (0, 3.2)], [(1.9, 3.2), (3.8, 6)]]),
    'S': (3.8, [[(3.6, 0.9), ('q', 3, 0, 1.9, 0), ('q', 0.1, 0, 0.1, 1.5), ('q', 0.1, 3, 1.9, 3),
                 ('q', 3.8, 3, 3.8, 4.5), ('q', 3.8, 6, 1.9, 6), ('q', 0.8, 6, 0.1, 5.1)]]),
    'T': (4, [[(0, 0), (4, 0)], [(2, 0), (2, 6)]]),
    'V': (4, [[(0, 0), (2, 6), (4, 0)]]),
    'W': (5.6, [[(0, 0), (1.3, 6), (2.8, 1.4), (4.3, 6), (5.6, 0)]]),
    '1': (2.4, [[(0, 1.3), (1.8, 0), (1.8, 6)]]),
    '2': (3.8, [[(0.1, 1.3), ('q', 0.7, 0, 1.9, 0), ('q', 3.7, 0, 3.7, 1.7), ('q', 3.7, 3, 0, 6),
                 (3.8, 6)]]),
    '3': (3.8, [[(0.1, 0.8), ('q', 0.9, 0, 1.9, 0), ('q', 3.6, 0, 3.6, 1.5), ('q', 3.6, 2.8, 1.5, 2.8)],
                [(1.5, 2.8), ('q', 3.8, 2.8, 3.8, 4.4), ('q', 3.8, 6, 1.9, 6), ('q', 0.7, 6, 0, 5.1)]]),
    '4': (4, [[(3, 6), (3, 0), (0, 4.2), (4, 4.2)]]),
    '5': (3.8, [[(3.6, 0), (0.4, 0), (0.1, 2.8), ('q', 0.9, 2.2, 1.9, 2.2), ('q', 3.8, 2.2, 3.8, 4.1),
                 ('q', 3.8, 6, 1.9, 6), ('q', 0.7, 6, 0, 5.2)]]),
    '6': (3.8, [[(3.4, 0.6), ('q', 2.7, 0, 1.9, 0), ('q', 0, 0, 0, 3.6), ('q', 0, 6, 1.9, 6),
                 ('q', 3.8, 6, 3.8, 4.2), ('q', 3.8, 2.4, 1.9, 2.4), ('q', 0, 2.4, 0, 4)]]),
    '7': (3.8, [[(0, 0), (3.8, 0), (1.4, 6)]]),
    '.': (0.4, [[(0.2, 6), (0.2, 6)]]),
    '?': (3.6, [[(0.1, 1.3), ('q', 0.5, 0, 1.8, 0), ('q', 3.6, 0, 3.6, 1.6), ('q', 3.6, 2.8, 1.8, 3.4),
                 (1.8, 4.2)], [(1.8, 6), (1.8, 6)]]),
    '!': (0.4, [[(0.2, 0), (0.2, 4.2)], [(0.2, 6), (0.2, 6)]]),
    ' ': (2.2, []),
}
GAP = 1.3


def default_weight(size):
    return max(1.8, size / 4.8)


def text_width(text, size, weight=None):
    u = size / 6
    gap = GAP * u + (weight or default_weight(size)) * 0.7
    return sum(GLYPHS[ch][0] * u + gap for ch in text) - gap


def lettering(scene, text, cx, top, size, colour, weight=None):
    """Capitals drawn as strokes, centred on cx; size is the cap height."""
    u = size / 6
    weight = weight or default_weight(size)
    gap = GAP * u + weight * 0.7
    x = cx - text_width(text, size, weight) / 2
    for ch in text:
        advance, strokes = GLYPHS[ch]
        for stroke in strokes:
            d = ''
            for i, p in enumerate(stroke):
                if p[0] == 'q':
                    d += f' Q{fmt(x + p[1] * u)},{fmt(top + p[2] * u)} {fmt(x + p[3] * u)},{fmt(top + p[4] * u)}'
                else:
                    d += f' {"M" if i == 0 else "L"}{fmt(x + p[0] * u)},{fmt(top + p[1] * u)}'
            scene.add(f'<path d="{d.strip()}" fill="none" stroke="{c(colour)}" stroke-width="{fmt(weight)}" '
                      f'stroke-linecap="round" stroke-linejoin="round"/>')
        x += advance * u + gap


# ---------------------------------------------------------------- fair background
def background(scene, horizon):
    w, h = scene.width, scene.square_height
    scene.rect(0, 0, w, h, 11)
    for cx, cy, s in ((w * 0.12, 40, 1.0), (w * 0.86, 70, 0.8)):
        cloud(scene, cx, cy, s)
    for i, (cx, r) in enumerate(((w * 0.05, 60), (w * 0.35, 90), (w * 0.7, 70), (w * 1.0, 80))):
        scene.ellipse(cx, horizon + 10, r * 1.6, r * 0.45, 10)
    scene.rect(0, horizon, w, h - horizon, 2)
    for i in range(int(w // 23)):
        x = 9 + i * 23 + (7 if i % 2 else 0)
        y = horizon + 14 + (i * 37) % max(1, int(h - horizon - 24))
        scene.line([(x - 3, y), (x, y - 6), (x + 3, y)], 10, 1.6)
    for i in range(int(w // 55)):
        x = 20 + i * 55 + (i * 13) % 17
        y = horizon + 26 + (i * 29) % max(1, int(h - horizon - 34))
        scene.circle(x, y, 2.6, [12, 15, 14][i % 3], 0, 1)


def cloud(scene, cx, cy, s):
    for dx, dy, r in ((-22, 4, 14), (0, -4, 19), (22, 4, 14), (-8, 8, 13), (10, 8, 13)):
        scene.circle(cx + dx * s, cy + dy * s, r * s, 15)


# ---------------------------------------------------------------- the stall
class Stall:
    """Geometry of one stall: posts at x0 and x1, awning above, counter below."""

    def __init__(self, x0, x1, board_top, awning_top, awning_bottom, counter_top, counter_bottom):
        self.x0, self.x1 = x0, x1
        self.board_top = board_top
        self.awning_top = awning_top
        self.awning_bottom = awning_bottom
        self.counter_top = counter_top
        self.counter_bottom = counter_bottom

    @property
    def inner(self):
        """Left, right, top and bottom of the back wall that shows between the posts."""
        return self.x0 + 12, self.x1 - 12, self.awning_bottom, self.counter_top


def stall_back(scene, st, wall=14, seam=6):
    """Posts and the plank back wall; contents go on top of this."""
    left, right, top, bottom = st.inner
    scene.rect(left, top - 10, right - left, bottom - top + 10, wall)
    x = left + 22
    while x < right - 4:
        scene.line([(x, top), (x, bottom)], seam, 1.6, 'butt')
        x += 22
    for x in (st.x0, st.x1 - 12):
        scene.rect(x, st.awning_top, 12, st.counter_bottom + 6 - st.awning_top, 6, 0)


def stall_front(scene, st, main, second, title, number, title_size=22, board_colour=15):
    """Awning, name board with flag, and counter with the stall number."""
    awning(scene, st, main, second)
    name_board(scene, st, main, title, title_size, board_colour)
    counter(scene, st, main, number)


def awning(scene, st, main, second):
    top, bottom = st.awning_top, st.awning_bottom
    tl, tr = st.x0 - 4, st.x1 + 4
    bl, br = st.x0 - 18, st.x1 + 18
    n = max(6, round((br - bl) / 30))
    if n % 2 == 0:
        n += 1
    step_top = (tr - tl) / n
    step_bottom = (br - bl) / n
    for i in range(n):
        col = main if i % 2 == 0 else second
        a, b = tl + i * step_top, tl + (i + 1) * step_top
        d, e = bl + i * step_bottom, bl + (i + 1) * step_bottom
        scene.poly([(a, top), (b, top), (e, bottom), (d, bottom)], col)
        r = step_bottom / 2
        scene.path(f'M{fmt(d)},{fmt(bottom - 1)} A{fmt(r)},{fmt(r * 0.8)} 0 0 0 {fmt(e)},{fmt(bottom - 1)} Z', col)
    for i in range(n):
        d, e = bl + i * step_bottom, bl + (i + 1) * step_bottom
        r = step_bottom / 2
        scene.path(f'M{fmt(d)},{fmt(bottom)} A{fmt(r)},{fmt(r * 0.8)} 0 0 0 {fmt(e)},{fmt(bottom)}', None, 0)
    scene.poly([(tl, top), (tr, top), (br, bottom), (bl, bottom)], None, 0)
    scene.rect(tl - 4, top - 6, tr - tl + 8, 8, main, 0, 2)


def name_board(scene, st, main, title, size, board_colour):
    top, bottom = st.board_top, st.awning_top - 6
    cx = (st.x0 + st.x1) / 2
    lines = title.split('/')
    half = max(max(text_width(t, size) for t in lines) / 2 + 22, (st.x1 - st.x0) * 0.32)
    left, right = cx - half, cx + half
    # flagpole with the stall's own wimpel
    pole_top = max(4, top - 44)
    scene.line([(cx, top), (cx, pole_top)], 0, 3)
    scene.circle(cx, pole_top, 3.5, 14, 0, 1.4)
    scene.path(f'M{fmt(cx + 1.5)},{fmt(pole_top + 4)} Q{fmt(cx + 30)},{fmt(pole_top + 4)} {fmt(cx + 56)},{fmt(pole_top + 12)} '
               f'L{fmt(cx + 44)},{fmt(pole_top + 16)} L{fmt(cx + 56)},{fmt(pole_top + 21)} '
               f'Q{fmt(cx + 30)},{fmt(pole_top + 26)} {fmt(cx + 1.5)},{fmt(pole_top + 26)} Z', main, 0, 1.6)
    scene.path(f'M{fmt(left)},{fmt(bottom)} L{fmt(left)},{fmt(top + 10)} Q{fmt(cx)},{fmt(top - 12)} '
               f'{fmt(right)},{fmt(top + 10)} L{fmt(right)},{fmt(bottom)} Z', board_colour, 0, 2.4)
    inset = 6
    scene.path(f'M{fmt(left + inset)},{fmt(bottom - inset)} L{fmt(left + inset)},{fmt(top + 13)} '
               f'Q{fmt(cx)},{fmt(top - 5)} {fmt(right - inset)},{fmt(top + 13)} L{fmt(right - inset)},{fmt(bottom - inset)} Z',
               None, main, 2.4)
    mid = (top + 4 + bottom) / 2
    ink = {9: 1, 12: 4, 13: 5}.get(main, main if main < 8 else 0)
    line_height = size * 1.4
    first = mid - (len(lines) - 1) * line_height / 2 - size / 2 + 2
    for i, text in enumerate(lines):
        lettering(scene, text, cx, first + i * line_height, size, ink)
    st.board = (left, right, top, bottom)
    for i in range(9):
        t = i / 8
        x = left + t * (right - left)
        y = (1 - t) ** 2 * (top + 10) + 2 * t * (1 - t) * (top - 12) + t ** 2 * (top + 10)
        scene.circle(x, y - 1, 3.2, 14, 0, 1.2)


def counter(scene, st, main, number):
    top, bottom = st.counter_top, st.counter_bottom
    left, right = st.x0 - 8, st.x1 + 8
    scene.rect(left + 4, top + 9, right - left - 8, bottom - top - 9, main, 0)
    stripe = 14 if main != 14 else 15
    scene.rect(left + 4, top + 14, right - left - 8, 4, stripe)
    scene.rect(left + 4, bottom - 10, right - left - 8, 4, stripe)
    scene.rect(left, top, right - left, 10, 6, 0)
    cx, cy = (left + right) / 2, (top + 18 + bottom - 10) / 2
    r = min(20, (bottom - top - 24) / 2)
    scene.circle(cx, cy, r + 3, 0)
    scene.circle(cx, cy, r, 15, 14, 2.4)
    lettering(scene, str(number), cx, cy - r * 0.6, r * 1.2, 0, max(2.4, r / 5))


def pennant_string(scene, p0, p1, sag, first=0, spacing=19, size=15):
    (x0, y0), (x1, y1) = p0, p1
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2 + sag

    def at(t):
        return ((1 - t) ** 2 * x0 + 2 * t * (1 - t) * mx + t ** 2 * x1,
                (1 - t) ** 2 * y0 + 2 * t * (1 - t) * my + t ** 2 * y1)

    length = math.hypot(x1 - x0, y1 - y0) + abs(sag)
    n = max(2, int(length / spacing))
    scene.path(f'M{fmt(x0)},{fmt(y0)} Q{fmt(mx)},{fmt(my)} {fmt(x1)},{fmt(y1)}', None, 0, 1.4)
    for i in range(n):
        t0 = (i + 0.15) / n
        t1 = (i + 0.85) / n
        a, b = at(t0), at(t1)
        tip = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2 + size)
        scene.poly([a, b, tip], PENNANT_COLOURS[(first + i) % len(PENNANT_COLOURS)], 0, 1.2)


def write_picture(number, scene, title, picture_name='stall'):
    pictures = os.path.join(ART_DIR, 'pictures')
    svg_name = f'{number}-{picture_name}.svg'
    with open(os.path.join(pictures, svg_name), 'w') as f:
        f.write(scene.svg())
    lines = [f'# {title}: the stall fills its window (0,0)-({scene.width - 1},{scene.height - 1}); the rest stays black.',
             '# Generated by stalls/make_stalls.py; edit there.',
             f'svg pictures/{svg_name} 0 0 {scene.width} {scene.height}']
    lines += scene.layout_steps()
    with open(os.path.join(pictures, f'{number}.layout'), 'w') as f:
        f.write('\n'.join(lines) + '\n')
