#!/usr/bin/env python3
"""Writes the world map's fourteen chunk layouts, "MapUI/levelChoose<map>.csb", and the area picker's layout.

Each chunk is one map of ten levels, 960 x 1280, whose middle 720 is the phone's width: the level nodes wind up
the map inside that band, each with its padlock and number, a solid path from the level before and nine dots along
it, and a dimming mask over everything. Run it from the project root after changing the road; the files it writes
are committed.
"""
import json
import math
import os

WIDTH, HEIGHT = 960, 1280
BAND_LEFT, BAND_RIGHT = 190, 770
LEVELS_PER_MAP = 10
MAPS = 14
DOTS = 9


# Where the map rests, a chunk's (0, 0) lies at (-120, -100) on the 720 x 1280 screen.
REST_X, REST_Y = -120, -100
# What the heads-up display keeps on screen over the map, as screen boxes (left, bottom, right, top) with a little
# air: the two side columns (the fold-out panel included), the heroes and lottery buttons, the big gift, the fold-out
# toggle and the top bar. No node may lie under one of them at the map's rest.
KEEP_CLEAR = [
    (7, 410, 133, 1180), (587, 252, 723, 1180),
    (157, 32, 303, 268), (327, 37, 453, 143), (602, 147, 708, 253),
    (0, 1162, 720, 1280),
]
SCREEN_MARGIN = 8
FIRST_Y, LAST_Y = 186, 1126
# Level 1's node sits where the first launch's guide opens its hole and the road tests tap; each map's first node
# stands there, at the bottom right of an odd map and the bottom left of a mirrored one.
FIRST_NODE_X = 707


def clear_of_display(place, radius, mirrored):
    # The map mirrors every second chunk (the even maps), so the road seems to wind on.
    x, y = place[0] + REST_X, place[1] + REST_Y
    if mirrored:
        x = 720 - x
    if x - radius < SCREEN_MARGIN or x + radius > 720 - SCREEN_MARGIN:
        return False
    return all(x + radius <= left or x - radius >= right or y + radius <= bottom or y - radius >= top
               for left, bottom, right, top in KEEP_CLEAR)


def node_places(map_id):
    """A winding road: the nodes climb the map in even steps and sway across the room the display leaves them,
    with a sway of their own on each map; a node that would lie under a button moves sideways to the nearest
    place that is clear."""
    first = (map_id - 1) * LEVELS_PER_MAP + 1
    places = []
    for k in range(LEVELS_PER_MAP):
        y = round(FIRST_Y + k * (LAST_Y - FIRST_Y) / (LEVELS_PER_MAP - 1))
        radius = node_size(first + k)[0] / 2
        if k == 0:
            want = FIRST_NODE_X
        else:
            want = 480 + 180 * math.sin(k * 1.1 + map_id * 0.9)
        candidates = sorted(range(130, 831), key=lambda x: abs(x - want))
        x = next(x for x in candidates if clear_of_display((x, y), radius, map_id % 2 == 0))
        places.append((x, y))
    return places


def node_size(level):
    if level % 10 == 0:
        return [124, 124]
    # Two node shapes; the wide ones are above 69 across.
    return [64, 64] if level % 3 == 0 else [84, 84]


def node(level, place):
    boss = level % 10 == 0
    size = node_size(level)
    picture = "MapResource/boss_checkpoint_lock.png" if boss else (
        "MapResource/point_1.png" if size[0] > 69 else "MapResource/point_2.png")
    return {
        "type": "Button", "name": "map_level_%d" % level, "image": picture, "size": size, "position": list(place),
        "pressedScale": 1.1, "z": 10,
        "children": [
            {"type": "ImageView", "name": "Image_lock", "image": "MapResource/point_padlock.png",
             "size": [34, 40], "position": [size[0] / 2, size[1] * 0.55]},
            {"type": "TextBMFont", "name": "BitmapFontLabel_level",
             "font": "MapResource/zhanqianzhunbeiguanqiaanniushuzi.fnt", "text": str(level),
             "position": [size[0] / 2, size[1] / 2], "textAlign": "center"},
        ],
    }


def path(previous, level, start, end):
    """The solid line from the level before and its nine dots."""
    dx, dy = end[0] - start[0], end[1] - start[1]
    length = math.hypot(dx, dy)
    # Clockwise degrees, as the layout counts them.
    angle = -math.degrees(math.atan2(dy, dx))
    middle = [(start[0] + end[0]) / 2, (start[1] + end[1]) / 2]
    nodes = [{"type": "ImageView", "name": "image_path_line_%d_%d" % (previous, level),
              "image": "MapResource/path_line.png", "size": [round(length), 10], "position": middle,
              "rotation": round(angle, 2), "z": 2}]
    for k in range(1, DOTS + 1):
        t = k / (DOTS + 1)
        nodes.append({"type": "ImageView", "name": "image_path_void_%d_%d_%d" % (previous, level, k),
                      "image": "MapResource/path_dot.png", "size": [12, 12],
                      "position": [round(start[0] + dx * t, 1), round(start[1] + dy * t, 1)], "z": 1})
    return nodes


def chunk(map_id):
    first = (map_id - 1) * LEVELS_PER_MAP + 1
    places = node_places(map_id)
    children = [{"type": "ImageView", "name": "Image_bg", "image": "MapResource/map%d.png" % map_id,
                 "size": [WIDTH, HEIGHT], "anchor": [0, 0]}]
    # The first level's road comes up from the map below.
    before = (places[0][0], -40)
    for k, place in enumerate(places):
        level = first + k
        children += path(level - 1, level, before, place)
        before = place
    for k, place in enumerate(places):
        children.append(node(first + k, place))
    # The map dims as it falls behind: at full opacity the mask darkens by 150 of 255, so even the farthest map
    # still shows. Maps the stack has not reached yet start fully dimmed.
    children.append({"type": "Panel", "name": "Image_mask", "size": [WIDTH, HEIGHT],
                     "backgroundColor": [0, 0, 0, 150], "opacity": 255, "z": 100})
    return {"size": [WIDTH, HEIGHT], "children": children}


def picker():
    # The cards zigzag up the middle 720 that the screen shows, each with its levels above and its name below.
    areas = [(1, [300, 320]), (2, [660, 650]), (3, [300, 980])]
    children = [{"type": "ImageView", "name": "Image_background", "image": "MenuSceneTurn/zorvel_star_1.jpg",
                 "size": [WIDTH, HEIGHT], "anchor": [0, 0]},
                {"type": "Sprite", "name": "luxian_1_2", "image": "MenuSceneTurn/luxian_1_2.png",
                 "position": [480, 485], "visible": False},
                {"type": "Sprite", "name": "luxian_2_3", "image": "MenuSceneTurn/luxian_2_3.png",
                 "position": [480, 815], "visible": False}]
    for area, place in areas:
        children.append({"type": "Button", "name": "Button_%d" % area, "tag": area,
                         "image": "MenuSceneTurn/area_%d.png" % area, "size": [300, 220], "position": place})
        children.append({"type": "ImageView", "name": "Image_%d" % area,
                         "image": "MenuSceneTurn/area_name_%d.png" % area,
                         "position": [place[0], place[1] - 140], "visible": False})
        children.append({"type": "ImageView", "name": "Image_guanqiahus%d" % area,
                         "image": "MenuSceneTurn/area_levels_%d.png" % area,
                         "position": [place[0], place[1] + 130], "visible": False})
    children += [
        {"type": "Button", "name": "Button_Back", "image": "MenuSceneTurn/back.png", "size": [96, 96],
         "position": [900, 81]},
        {"type": "Sprite", "name": "Sprite_loadBG", "image": "MenuSceneTurn/loading_bg.png",
         "position": [480, 160], "visible": False},
        {"type": "LoadingBar", "name": "LoadingBar_2", "image": "MenuSceneTurn/loading_bar.png",
         "size": [520, 28], "position": [480, 160], "percent": 0, "visible": False},
        {"type": "Sprite", "name": "Sprite_2", "image": "MenuSceneTurn/loading_text.png",
         "position": [480, 215], "visible": False},
    ]
    return {"size": [WIDTH, HEIGHT], "children": [
        {"type": "Panel", "name": "root", "size": [WIDTH, HEIGHT], "touchEnabled": True, "children": children}]}


def write(path, document):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        json.dump(document, out, indent=1)
        out.write("\n")


def main():
    for map_id in range(1, MAPS + 1):
        write("resources/MapUI/levelChoose%d.csb" % map_id, chunk(map_id))
    write("resources/MenuSceneTurn/MenuSceneTurn.csb", picker())


if __name__ == "__main__":
    main()
