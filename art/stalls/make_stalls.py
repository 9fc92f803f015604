#!/usr/bin/env python3
"""Writes the seven stall pictures of the fair: pictures/<n>-stall.svg and pictures/<n>.layout.

Run from anywhere: python3 art/stalls/make_stalls.py. The signs themselves come from the sign
library (signs/<CODE>.svg) and are placed by the layouts, on top of the stall drawing.
"""

import sys
sys.dont_write_bytecode = True
from stall_kit import (Scene, Stall, background, stall_back, stall_front, pennant_string,
                       lettering, write_picture, fmt)


def festive_strings(scene, st, first=0):
    """Pennant strings from the name board's corners to the picture's edges."""
    left, right, top, _ = st.board
    pennant_string(scene, (left, top + 12), (-4, st.awning_top + 4), 16, first + 2)
    pennant_string(scene, (right, top + 12), (scene.width + 4, st.awning_top + 4), 16, first + 5)


def card(scene, x, y, w, h, face_up):
    scene.rect(x + 2, y + 2, w, h, 0, rx=3)
    if face_up:
        scene.rect(x, y, w, h, 15, 0, 1.8, rx=3)
    else:
        scene.rect(x, y, w, h, 1, 0, 1.8, rx=3)
        scene.rect(x + 4, y + 4, w - 8, h - 8, None, 9, 1.6, rx=2)
        lettering(scene, '?', x + w / 2, y + h / 2 - 9, 18, 14, 3)


def stall_1():
    scene = Scene(473, 279)
    st = Stall(52, 421, board_top=52, awning_top=104, awning_bottom=148, counter_top=278, counter_bottom=346)
    background(scene, 300)
    stall_back(scene, st)
    for i, code in enumerate(('J37', 'J23', 'J16', 'J1')):
        scene.sign(code, 118 + i * 79, 190, 66)
    # memory cards standing on the counter: one pair is turned over
    faces = (False, True, False, False, True, False, False)
    for i, up in enumerate(faces):
        x = 92 + i * 42
        card(scene, x, 236, 34, 42, up)
        if up:
            scene.sign('J8', x + 17, 258, 28)
    stall_front(scene, st, 4, 15, 'PAS OP...', 1)
    festive_strings(scene, st)
    write_picture(6, scene, 'Stall 1 "Pas op...-borden"')


def stall_2():
    scene = Scene(330, 283)
    st = Stall(38, 292, board_top=36, awning_top=114, awning_bottom=154, counter_top=284, counter_bottom=352)
    background(scene, 306)
    stall_back(scene, st)
    for row, codes in enumerate((('C1', 'C2', 'C14'), ('C16', 'C6', 'A1'))):
        for i, code in enumerate(codes):
            scene.sign(code, 92 + i * 73, 190 + row * 62, 58)
    stall_front(scene, st, 13, 15, 'JE MAG HIER/NIET...', 2, title_size=16)
    festive_strings(scene, st, 1)
    write_picture(8, scene, 'Stall 2 "Je mag hier niet...-borden"')


def jackpot(scene, cx, top, bottom):
    """A slot machine standing on the counter; its three reels hold library signs."""
    w = 120
    left = cx - w / 2
    reel = (w - 22) / 3
    scene.rect(left + 8, top + 4, w - 16, 14, 14, 0, rx=6)
    for i in range(5):
        scene.circle(left + 16 + i * (w - 32) / 4, top + 11, 4, [12, 15, 10, 15, 9][i], 0, 1)
    scene.rect(left, top + 18, w, bottom - top - 18, 4, 0, rx=6)
    scene.rect(left + 6, top + 24, w - 12, 54, 14, 0, rx=4)
    for i in range(3):
        x = left + 9 + i * (reel + 2)
        scene.rect(x, top + 28, reel, 46, 15, 0, 1.8, rx=2)
        scene.sign('D4', x + reel / 2, top + 51, reel - 4)
    lettering(scene, 'JACKPOT', cx, top + 83, 11, 14, 2.2)
    scene.rect(left + 28, bottom - 12, w - 56, 9, 0, 7, 2, rx=3)
    # the lever
    scene.rect(left + w, top + 62, 9, 18, 7, 0)
    scene.line([(left + w + 5, top + 68), (left + w + 14, top + 22)], 0, 5)
    scene.line([(left + w + 5, top + 68), (left + w + 14, top + 22)], 7, 2.6)
    scene.circle(left + w + 14, top + 20, 8, 12, 0)


def stall_3():
    scene = Scene(368, 267)
    st = Stall(40, 328, board_top=50, awning_top=100, awning_bottom=142, counter_top=264, counter_bottom=334)
    background(scene, 290)
    stall_back(scene, st)
    for i, code in enumerate(('D2', 'D5-left', 'D1', 'small/G11-48x35')):
        scene.sign(code, 82 + (i // 2) * 210, 174 + (i % 2) * 58, 48)
    jackpot(scene, 180, 150, 264)
    stall_front(scene, st, 1, 14, 'JE MOET HIER...', 3, title_size=18)
    festive_strings(scene, st, 2)
    write_picture(12, scene, 'Stall 3 "Je moet hier...-borden"')


def stall_4():
    scene = Scene(369, 275)
    st = Stall(40, 329, board_top=50, awning_top=100, awning_bottom=142, counter_top=272, counter_bottom=342)
    background(scene, 298)
    stall_back(scene, st)
    left, right, top, bottom = st.inner
    # a running belt: the signs pass by and the pupil stops the right one
    scene.rect(left, 222, right - left, 12, 8, 0)
    for x in range(int(left) + 6, int(right), 14):
        scene.line([(x, 225), (x + 6, 231)], 7, 1.6)
    for i, code in enumerate(('G5', 'E4', 'C3')):
        x = 104 + i * 86
        scene.rect(x - 2, 204, 4, 18, 7, 0, 1)
        width = 80 if code == 'G5' else 58
        scene.sign(code, x, 178, width)
        for dy in (-14, 0, 14):
            scene.line([(x - width / 2 - 15, 178 + dy), (x - width / 2 - 4, 178 + dy)], 15, 2.4)
    # the stop button and the points
    scene.rect(250, 244, 52, 28, 0, rx=4)
    scene.rect(253, 247, 46, 25, 14, rx=3)
    scene.path('M258,256 Q276,232 294,256 Z', 4, 0)
    lettering(scene, 'STOP', 276, 259, 8, 0, 1.8)
    for i, n in enumerate('321'):
        x = 80 + i * 34
        scene.circle(x, 255, 13, [10, 14, 12][i], 0)
        lettering(scene, n, x, 248, 14, 0, 2.6)
    stall_front(scene, st, 2, 15, 'KIJK HIER IS...', 4, title_size=18)
    festive_strings(scene, st, 3)
    write_picture(10, scene, 'Stall 4 "Kijk hier is...-borden"')


def stall_5():
    scene = Scene(435, 283)
    st = Stall(44, 391, board_top=52, awning_top=104, awning_bottom=148, counter_top=284, counter_bottom=352)
    background(scene, 306)
    stall_back(scene, st)
    # the blackboard with a mix of all families
    bl, br, bt, bb = 96, 340, 156, 268
    scene.rect(bl - 6, bt - 6, br - bl + 12, bb - bt + 12, 6, 0)
    scene.rect(bl, bt, br - bl, bb - bt, 0)
    for i, code in enumerate(('J8', 'C2', 'D4', 'E4')):
        scene.sign(code, 128 + i * 60, 190, 46)
    lettering(scene, '22 VRAGEN', (bl + br) / 2, 226, 18, 15, 2.6)
    scene.rect(br - 40, bb - 5, 18, 5, 15)
    # the school bell and the test sheet on the counter
    scene.path('M70,268 Q70,240 84,238 Q98,240 98,268 Z', 14, 0)
    scene.circle(84, 235, 4, 14, 0, 1.4)
    scene.rect(64, 266, 40, 6, 6, 0, 1.6)
    scene.poly([(350, 284), (356, 246), (386, 248), (384, 284)], 15, 0, 1.6)
    for k in range(4):
        y = 256 + k * 7
        scene.line([(357, y), (364, y + 4), (370, y - 4)], 2, 2)
        scene.line([(372, y + 1), (380, y + 1)], 8, 1.4)
    stall_front(scene, st, 5, 14, 'OVERHORING', 5, title_size=20)
    festive_strings(scene, st, 4)
    write_picture(17, scene, 'Stall 5 "Overhoring"')


def stall_6():
    scene = Scene(373, 265)
    st = Stall(40, 333, board_top=50, awning_top=100, awning_bottom=142, counter_top=262, counter_bottom=330)
    background(scene, 288)
    stall_back(scene, st, wall=8, seam=0)
    left, right, top, bottom = st.inner
    # the screen with a slide of a footpath
    sl, sr, stp, sb = 104, 270, 160, 228
    scene.rect(sl - 10, stp - 8, sr - sl + 20, sb - stp + 16, 15, 0, 2)
    scene.rect(sl - 14, stp - 12, sr - sl + 28, 6, 8, 0, 1.6, rx=3)
    scene.rect(sl, stp, sr - sl, sb - stp, 11)
    scene.circle(sr - 24, stp + 16, 9, 14)
    scene.rect(sl, stp + 46, sr - sl, sb - stp - 46, 2)
    scene.poly([(sl + 70, sb), (sl + 104, stp + 46), (sl + 122, stp + 46), (sr - 30, sb)], 7)
    scene.rect(sl + 44, stp + 30, 4, 40, 7, 0, 1.2)
    scene.sign('small/G7-36x26', sl + 46, stp + 22, 36)
    slide_child(scene, sl + 120, sb - 6)
    # curtains
    for x0, x1, sgn in ((left, sl - 6, 1), (right, sr + 6, -1)):
        scene.path(f'M{x0},{top - 8} L{x1},{top - 8} Q{x1 - sgn * 10},{(top + bottom) / 2} {x0 + sgn * 8},{bottom} L{x0},{bottom} Z', 4, 0)
        scene.line([(x0 + sgn * 12, top), (x0 + sgn * 14, bottom - 4)], 12, 2)
    # the projector and its beam
    px, py = 186, 252
    scene.ellipse(px - 2, 240, 22, 6, 7, 0, 1.8)
    scene.rect(px - 28, 244, 56, 20, 7, 0, rx=3)
    scene.circle(px, py, 7, 0)
    scene.circle(px, py, 4, 14)
    scene.circle(px - 18, py + 4, 2.6, 12, 0, 1)
    for dx in (-12, 0, 12):
        scene.line([(px + dx * 0.6, py - 14), (px + dx * 1.4, py - 24)], 14, 2)
    # yes and no on the counter front
    stall_front(scene, st, 9, 15, 'DIASHOW', 6, title_size=22)
    for x, col, word in ((st.x0 + 42, 2, 'JA'), (st.x1 - 42, 4, 'NEE')):
        scene.rect(x - 26, 283, 52, 26, col, 0, rx=3)
        lettering(scene, word, x, 289, 14, 15, 2.6)
    festive_strings(scene, st, 5)
    write_picture(16, scene, 'Stall 6 "Diashow"')


# The figures' colours, as in every scene of the artwork: brown skin, black hair, red mouth.
SKIN = 6
HAIR = 0
MOUTH = 4


def limb(scene, pts, colour, width=7):
    scene.line(pts, 0, width + 2.4)
    scene.line(pts, colour, width)


def face(scene, x, y, r):
    scene.circle(x, y, r, SKIN, 0)
    scene.path(f'M{fmt(x - r)},{fmt(y - 1)} Q{fmt(x - r)},{fmt(y - r * 1.3)} {fmt(x)},{fmt(y - r)} '
               f'Q{fmt(x + r)},{fmt(y - r * 1.3)} {fmt(x + r)},{fmt(y - 1)} Q{fmt(x)},{fmt(y - r * 0.6)} {fmt(x - r)},{fmt(y - 1)} Z',
               HAIR, 0, 1.2)
    scene.circle(x - r * 0.35, y + r * 0.05, r * 0.13, 0)
    scene.circle(x + r * 0.35, y + r * 0.05, r * 0.13, 0)
    scene.path(f'M{fmt(x - r * 0.4)},{fmt(y + r * 0.4)} Q{fmt(x)},{fmt(y + r * 0.75)} {fmt(x + r * 0.4)},{fmt(y + r * 0.4)}',
               None, MOUTH, 1.2)


def climber(scene, x, y):
    """A child climbing the pole, facing us: hands high on the pole, knees out."""
    limb(scene, [(x - 6, y + 44), (x - 20, y + 56), (x - 5, y + 70)], 1)
    limb(scene, [(x + 6, y + 44), (x + 20, y + 56), (x + 5, y + 70)], 1)
    scene.rect(x - 11, y + 8, 22, 38, 12, 0, rx=7)
    limb(scene, [(x - 9, y + 14), (x - 16, y - 6), (x - 5, y - 22)], 12, 6)
    limb(scene, [(x + 9, y + 14), (x + 16, y - 6), (x + 5, y - 22)], 12, 6)
    scene.circle(x, y - 22, 4, SKIN, 0, 1.2)
    face(scene, x, y - 4, 10)


def slide_child(scene, x, y):
    """A small walking child on the slide (feet at y)."""
    limb(scene, [(x - 1, y - 12), (x - 6, y)], 1, 3)
    limb(scene, [(x + 1, y - 12), (x + 6, y)], 1, 3)
    scene.rect(x - 5, y - 26, 10, 15, 4, 0, 1.2, rx=3)
    limb(scene, [(x - 4, y - 23), (x - 9, y - 14)], 4, 2.6)
    limb(scene, [(x + 4, y - 23), (x + 9, y - 14)], 4, 2.6)
    face(scene, x, y - 31, 6)


def stall_7():
    scene = Scene(290, 279)
    st = Stall(22, 178, board_top=52, awning_top=104, awning_bottom=146, counter_top=278, counter_bottom=346)
    background(scene, 300)
    stall_back(scene, st)
    for i, code in enumerate(('C1', 'D4', 'F7', 'J29')):
        scene.sign(code, 64 + (i % 2) * 72, 186 + (i // 2) * 58, 50)
    stall_front(scene, st, 12, 15, 'PAALKLIMMEN', 7, title_size=14)
    festive_strings(scene, st, 6)
    # the climbing pole with its two signs and the prize on top
    px = 236
    scene.ellipse(px, 372, 24, 6, 6, 0, 1.6)
    scene.rect(px - 5, 40, 10, 332, 7, 0)
    scene.line([(px - 1, 44), (px - 1, 368)], 15, 1.6)
    scene.circle(px, 34, 9, 14, 0)
    pennant_string(scene, (px, 30), (scene.width + 4, 100), 6, 2, size=12, spacing=16)
    for y in (132, 196):
        scene.rect(px - 8, y - 3, 16, 6, 8, 0, 1.2)
    scene.sign('G11', px, 130, 60)
    scene.sign('C16', px, 196, 60)
    climber(scene, px, 272)
    write_picture(14, scene, 'Stall 7 "Paalklimmen met 2 borden"')


if __name__ == '__main__':
    for make in (stall_1, stall_2, stall_3, stall_4, stall_5, stall_6, stall_7):
        make()
