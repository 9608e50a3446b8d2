#!/usr/bin/env python3
"""Turns a copy of the example into a run on hourly steps: the routing step code of basin.bsn
(line 18) becomes 3 and the daily gauge file precip.pcp is read as a sub-daily one, its day lines
with the five more columns after the date that a sub-daily record has.

Usage: make_hourly.py DIR   (DIR holds the copy of the example; its files are changed in place)
"""
import sys


def rewrite(path, change):
    with open(path) as f:
        lines = f.read().split("\n")
    change(lines)
    with open(path, "w") as f:
        f.write("\n".join(lines))


def routing_step(lines):
    lines[17] = "3"


def sub_daily_gauges(lines):
    for k in range(3, len(lines)):
        line = lines[k]
        if k == 3:
            lines[k] = "     " + line  # the gauge elevations move with the values
        elif len(line) >= 7:
            lines[k] = line[:7] + "     " + line[7:]


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make_hourly.py DIR")
    d = sys.argv[1]
    rewrite(f"{d}/basin.bsn", routing_step)
    rewrite(f"{d}/precip.pcp", sub_daily_gauges)
