#!/usr/bin/env python3
"""Seeds for round_trip_fuzz from sheet files: each sheet's grid as nobex reads it, two bytes a
cell (metres + 1000, little-endian), followed by the sheet's header record.

Usage: round_trip_seeds.py OUTPUT_FOLDER SHEET...
"""
import pathlib
import sys


def metres(field):
    try:
        return round(int(field) / 10)  # halves to the even neighbour, as nobex rounds
    except ValueError:
        return 0


def seed(sheet):
    lines = sheet.read_bytes().split(b"\r\n")
    grid = bytearray()
    for row in lines[1:201]:
        for column in range(200):
            field = row[9 + 5 * column:14 + 5 * column].decode("ascii")
            grid += (max(-1000, min(9999, metres(field))) + 1000).to_bytes(2, "little")
    return bytes(grid) + lines[0]


def main():
    output = pathlib.Path(sys.argv[1])
    output.mkdir(parents=True, exist_ok=True)
    for name in sys.argv[2:]:
        sheet = pathlib.Path(name)
        (output / (sheet.stem + ".grid")).write_bytes(seed(sheet))


if __name__ == "__main__":
    main()
