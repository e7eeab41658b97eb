#!/usr/bin/env python3
"""Writes "mapCloudConfig.json": the clouds and birds that drift over each of the fourteen maps.

Clouds cross the 960 x 1280 decoration node slowly, birds faster; some maps have no birds. The numbers are fixed
here so the file stays reviewable; run from the project root and commit the result.
"""
import json

# Per map: (clouds, birds). Area 2 is a night sky, so fewer birds there.
COUNTS = [(3, 2), (3, 1), (2, 2), (3, 0), (2, 2), (3, 1), (2, 0), (2, 1), (3, 0), (2, 0), (3, 2), (2, 1), (3, 2), (2, 2)]


def cloud(map_id, k):
    y = 1180 - 260 * (k - 1) - 20 * (map_id % 3)
    left_to_right = (map_id + k) % 2 == 0
    start, end = ([-200, y], [1160, y]) if left_to_right else ([1160, y], [-200, y])
    return {"picIndex": 1 + (map_id + k) % 4, "flipX": 1 if not left_to_right else 0, "start": start, "end": end,
            "time": 38 + 7 * ((map_id * 3 + k) % 4), "scale": round(0.7 + 0.1 * ((map_id + 2 * k) % 4), 2)}


def bird(map_id, k):
    y0 = 620 + 140 * k + 15 * (map_id % 4)
    left_to_right = (map_id + k) % 2 == 1
    start, end = ([-120, y0], [1080, y0 + 180]) if left_to_right else ([1080, y0], [-120, y0 + 160])
    return {"picIndex": 1 + (map_id + k) % 6, "flipX": 1 if not left_to_right else 0, "start": start, "end": end,
            "time": 14 + 3 * ((map_id + k) % 3), "scale": round(0.5 + 0.1 * ((map_id + k) % 3), 2)}


def main():
    document = {}
    for map_id, (clouds, birds) in enumerate(COUNTS, start=1):
        entry = {"num": clouds, "birdNum": birds}
        for k in range(1, clouds + 1):
            entry["cloud%d" % k] = cloud(map_id, k)
        for k in range(1, birds + 1):
            entry["bird%d" % k] = bird(map_id, k)
        document["map%d" % map_id] = entry
    with open("resources/mapCloudConfig.json", "w") as out:
        json.dump(document, out, indent=1)
        out.write("\n")


if __name__ == "__main__":
    main()
