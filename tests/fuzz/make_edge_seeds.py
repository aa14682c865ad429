#!/usr/bin/env python3
"""Writes the fuzzer's edge records into seeds/: for each key of the save record, its lowest and
highest allowed values and the first ones beyond them. Run it again when a key or a range changes.

The ranges are those that SaveRecord accepts (src/core/save_record.cpp). An edge record holds only
the version and the key, so that a mutation lands on the value at the edge more often than not; the
keys that it leaves out are reset by the game, which is a path worth fuzzing too. The fresh and the
played records beside them are whole records, as the game wrote them.
"""
from pathlib import Path

VERSION = 20170905
INT_MAX = 2**31 - 1

# key: (lowest, highest) of the values that the game keeps. Lists are filled per id.
SINGLE = {
    "set_wep1": (0, 15),
    "set_wep2": (0, 15),
    "get_cp": (0, INT_MAX),
    "trial_clear_flg": (0, 1),
}
LISTS = {
    **{key: (0, 1) for key in ["read_tutorial", "get_armor", "get_wep_a", "get_wep_b", "shop_armor",
                               "shop_wep_a", "shop_wep_b", "cleared_mission"]},
    **{f"armor_set_{name}": (1, 10) for name in ["bst", "pwr", "life", "sld", "ext", "resld",
                                                  "rebst"]},
    **{key: (0, 2) for key in ["look_armor", "look_wep_a", "look_wep_b"]},
    "armor_lv": (0, 9),
    "get_matels": (0, 999_999),
}
# The armors that can be worn are not a range but a set with a gap at 2, so each id from the one
# below the lowest to the one above the highest is an edge.
ARMORS = range(-1, 8)


def record(*lines):
    return "".join(line + "\n" for line in (f"data_ver = {VERSION}", *lines))


def seeds():
    for armor in ARMORS:
        yield f"set_armor-{armor}", record(f"set_armor = {armor}")
    for key, (low, high) in SINGLE.items():
        edges = {"lowest": low, "highest": high, "below": low - 1, "above": high + 1}
        for edge, value in edges.items():
            yield f"{key}-{edge}", record(f"{key} = {value}")
    for key, (low, high) in LISTS.items():
        # The first ids take the edges that are kept, the next ones those that are not.
        yield key, record(f"{key} = [{low}, {high}, {low - 1}, {high + 1}]")
    yield "data_ver-older", f"data_ver = {VERSION - 1}\nset_armor = 1\n"
    yield "data_ver-newer", f"data_ver = {VERSION + 1}\nset_armor = 1\n"
    yield "fixed-keys-changed", record("player_exp = 1", "player_lv = 2")


folder = Path(__file__).resolve().parent / "seeds"
for name, text in seeds():
    (folder / f"edge-{name}.toml").write_text(text)
