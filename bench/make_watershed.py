#!/usr/bin/env python3
"""Writes a synthetic watershed of N HRUs into a directory, grown from examples/.

The watershed has S subbasins of K HRUs each (the last one takes the remainder), one reach per
subbasin, routed down a chain or a binary tree with add commands. Every file is written in the
layout of the example's file of the same kind: databases, basin files and the weather-generator
statistics are copied as they stand, the HRU, soil, management, chemistry, groundwater and
operation files are copies of the example's six HRUs taken in turn, and the measured
precipitation and temperature files keep the example's gauges, their years repeated to cover the
period asked. The output is the same for the same arguments.

Example: make_watershed.py build/bench/n1000 --hrus 1000 --years 5 --print-code 0
"""

import argparse
import calendar
import functools
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLES = os.path.join(HERE, "..", "examples")

# Files of the example copied unchanged (basin files, databases, weather-generator statistics,
# the pond file of the subbasins made from subbasin 1).
COPIED = ["basin.bsn", "basin.wwq", "plant.dat", "till.dat", "pest.dat", "fert.dat", "urban.dat",
          "septic.dat", "station.wgn", "sub1.pnd"]
# The example's subbasin files in the order of their subbasin commands, with their reach files.
SUBBASIN_TEMPLATES = [("sub1.sub", "reach1.rte", "reach1.swq"),
                      ("sub2.sub", "reach2.rte", "reach2.swq")]
# Lines (1-based) of "file.cio" changed here, with what the example holds on each.
CIO_LINES = {"config": (7, "watershed.fig"), "years": (8, None), "first_year": (9, None),
             "first_day": (10, None), "last_day": (11, None), "precip": (35, "precip.pcp"),
             "temp": (39, "temp.tmp"), "print_code": (59, None), "hru_list": (71, None),
             "impoundment_output": (84, None)}
SUB_HRU_COUNT_LINE = 55   # the number of HRUs of a subbasin file
SUB_FIRST_HRU_LINE = 64   # its first HRU line
HRU_FIELDS = 8            # file names of 13 columns on an HRU line, then the unit code in 6
HRU_PRINT_SLOTS = 20      # entries of the HRU print list (I4 each)
CLIMATE_HEAD = 4          # title lines and the gauge elevation line of a measured climate file


def fail(message):
    sys.exit("make_watershed.py: " + message)


@functools.cache
def example_lines(name):
    with open(os.path.join(EXAMPLES, name), encoding="ascii") as f:
        return tuple(f.read().split("\n")[:-1])  # the files end with a newline


def read_lines(name):
    """The lines of the example file `name`, as a list to change."""
    return list(example_lines(name))


def write_lines(directory, name, lines):
    with open(os.path.join(directory, name), "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def expect(lines, number, text, name):
    """Stops when line `number` of the example file `name` no longer holds `text`."""
    if number > len(lines) or (text is not None and lines[number - 1].strip() != text):
        fail(f"examples/{name} line {number} is not '{text}': the generator needs updating")


def hru_line(names):
    """An HRU line of a subbasin file: eight 13-column names, then the unit code 0 in 6 columns."""
    names = names + [""] * (HRU_FIELDS - len(names))
    for n in names:
        if len(n) > 13:
            fail(f"file name '{n}' is longer than 13 characters")
    return "".join(f"{n:<13}" for n in names) + f"{0:6d}"


def parse_hru_line(line):
    return [line[13 * k:13 * k + 13].strip() for k in range(HRU_FIELDS)]


# ---- routing configuration: the example's fixed-column line forms ----

def fig_subbasin(store, sub):
    return [f"{'':10}{1:6d}{store:6d}{sub:6d}{0:6d}{0:6d}{'':6}{sub:9d}",
            f"{'':10}{sub_name(sub)}"]


def fig_route(store, reach, inflow):
    return [f"{'':10}{2:6d}{store:6d}{reach:6d}{inflow:6d}{reach:6d}",
            f"{'':10}{reach_name(reach, 'rte'):<13}{reach_name(reach, 'swq')}"]


def fig_add(store, first, second):
    return [f"{'':10}{5:6d}{store:6d}{first:6d}{second:6d}"]


def fig_finish():
    return [f"{'':10}{0:6d}"]


def routing_configuration(subbasins, layout):
    """Subbasin commands write storages 1..S; routes and adds take the next storages in turn.
    chain: reach 1 is the head and reach S the outlet. tree: reach s receives reaches 2s and
    2s + 1, and reach 1 is the outlet."""
    lines = []
    for s in range(1, subbasins + 1):
        lines += fig_subbasin(s, s)
    store = subbasins
    if layout == "chain":
        store += 1
        lines += fig_route(store, 1, 1)
        for s in range(2, subbasins + 1):
            lines += fig_add(store + 1, store, s)
            lines += fig_route(store + 2, s, store + 1)
            store += 2
    else:
        routed = {}
        for s in range(subbasins, 0, -1):
            inflow = s
            for child in (2 * s, 2 * s + 1):
                if child <= subbasins:
                    store += 1
                    lines += fig_add(store, inflow, routed[child])
                    inflow = store
            store += 1
            lines += fig_route(store, s, inflow)
            routed[s] = store
    return lines + fig_finish()


# ---- names of the generated files (13 characters at most) ----

def sub_name(sub):
    return f"{sub:05d}0000.sub"


def reach_name(reach, ext):
    return f"{reach:05d}0000.{ext}"


def hru_file(sub, k, ext):
    return f"{sub:05d}{k:04d}.{ext}"


# ---- measured climate ----

def climate_records(name):
    """Heading lines and the records by (year, day), each record the text after its date."""
    lines = read_lines(name)
    records = {}
    for line in lines[CLIMATE_HEAD:]:
        if line.strip():
            records[(int(line[0:4]), int(line[4:7]))] = line[7:]
    return lines[:CLIMATE_HEAD], records


def days_in(year):
    return 366 if calendar.isleap(year) else 365


def extend_climate(name, first_year, years):
    """The example's records for the years it holds; other years take the example year in the
    same place of the four-year leap cycle (or one of the same length), day by day."""
    head, records = climate_records(name)
    held = sorted({y for y, _ in records})
    lines = list(head)
    for year in range(first_year, first_year + years):
        source = year if year in held else held[(year - held[0]) % len(held)]
        if days_in(source) != days_in(year):
            same = [y for y in held if days_in(y) == days_in(year)]
            if same:
                source = same[(year - held[0]) % len(same)]
        for day in range(1, days_in(year) + 1):
            text = records.get((source, min(day, days_in(source))))
            if text is None:
                fail(f"examples/{name} has no record of year {source} day {day}")
            lines.append(f"{year:4d}{day:03d}{text}")
    return lines


# ---- the watershed ----

def hru_templates():
    """The example's HRUs in watershed order: their file names, title, share and subbasin."""
    templates = []
    for sub_index, (sub, _, _) in enumerate(SUBBASIN_TEMPLATES):
        lines = read_lines(sub)
        expect(lines, SUB_HRU_COUNT_LINE, None, sub)
        count = int(lines[SUB_HRU_COUNT_LINE - 1])
        for line in lines[SUB_FIRST_HRU_LINE - 1:SUB_FIRST_HRU_LINE - 1 + count]:
            names = parse_hru_line(line)
            hru = read_lines(names[0])
            templates.append({"files": names, "hru": hru, "share": float(hru[1]),
                              "title": hru[0].split(":", 1)[-1].strip(), "sub": sub_index})
    return templates


def hru_print_line(selection, hrus):
    if selection == "all":
        chosen = []  # a first entry of 0 selects every HRU
    else:
        try:
            chosen = [int(v) for v in selection.split(",") if v.strip()]
        except ValueError:
            fail(f"--print-hrus takes 'all' or a list of HRU numbers, not '{selection}'")
        if len(chosen) > HRU_PRINT_SLOTS or any(v < 1 or v > hrus for v in chosen):
            fail(f"--print-hrus takes up to {HRU_PRINT_SLOTS} HRU numbers from 1 to {hrus}")
    chosen += [0] * (HRU_PRINT_SLOTS - len(chosen))
    # A free-format list: a blank before every number keeps 1,000 and above apart.
    return "".join(f" {v:3d}" for v in chosen)


def write_master_control(out, args, subbasins, last_day):
    lines = read_lines("file.cio")
    for number, text in CIO_LINES.values():
        expect(lines, number, text, "file.cio")
    values = {"years": args.years, "first_year": args.first_year, "first_day": 1,
              "last_day": last_day, "print_code": args.print_code,
              # the ponds are simulated, but their daily lines would outweigh every other file
              "impoundment_output": 0}
    for key, value in values.items():
        lines[CIO_LINES[key][0] - 1] = str(value)
    lines[CIO_LINES["hru_list"][0] - 1] = hru_print_line(args.print_hrus, args.hrus)
    lines[2] = (f"Synthetic watershed: {args.hrus} HRUs in {subbasins} subbasins "
                f"({args.layout}), {args.years} years from {args.first_year}")[:80]
    write_lines(out, "file.cio", lines)


def write_subbasin(out, sub, hrus, templates, first_hru):
    """Subbasin `sub` with `hrus` HRUs, the first numbered `first_hru` in the watershed."""
    sub_file, rte, swq = SUBBASIN_TEMPLATES[(sub - 1) % len(SUBBASIN_TEMPLATES)]
    sub_lines = read_lines(sub_file)
    # The HRUs take the groundwater file of the example subbasin this one copies.
    gw_file = next(t["files"][4] for t in templates if SUBBASIN_TEMPLATES[t["sub"]][0] == sub_file)
    chosen = [templates[(first_hru + k - 1) % len(templates)] for k in range(hrus)]
    total = sum(t["share"] for t in chosen)
    fractions = [round(t["share"] / total, 6) for t in chosen]
    fractions[-1] = round(1.0 - sum(fractions[:-1]), 6)

    hru_lines = []
    for k, (t, fraction) in enumerate(zip(chosen, fractions), start=1):
        names = t["files"]
        hru = list(t["hru"])
        hru[0] = f"HRU {first_hru + k - 1} (subbasin {sub}): {t['title']}"[:80]
        hru[1] = f"{fraction:.6f}"
        write_lines(out, hru_file(sub, k, "hru"), hru)
        line_names = [hru_file(sub, k, "hru")]
        for ext, source in (("mgt", names[1]), ("sol", names[2]), ("chm", names[3]),
                            ("gw", gw_file), ("ops", names[5]), ("sep", names[6])):
            copy = hru_file(sub, k, ext) if source else ""
            if copy:
                shutil.copyfile(os.path.join(EXAMPLES, source), os.path.join(out, copy))
            line_names.append(copy)
        hru_lines.append(hru_line(line_names))

    sub_lines[0] = f"Subbasin {sub}: {hrus} HRUs (from {sub_file})"
    count = int(sub_lines[SUB_HRU_COUNT_LINE - 1])
    sub_lines[SUB_HRU_COUNT_LINE - 1] = str(hrus)
    sub_lines[SUB_FIRST_HRU_LINE - 1:SUB_FIRST_HRU_LINE - 1 + count] = hru_lines
    write_lines(out, sub_name(sub), sub_lines)

    for ext, source in (("rte", rte), ("swq", swq)):
        lines = read_lines(source)
        lines[0] = f"{'Main channel' if ext == 'rte' else 'Stream water quality'} of reach {sub}"
        write_lines(out, reach_name(sub, ext), lines)


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("directory", help="where to write the watershed (must be new or empty)")
    p.add_argument("--hrus", type=int, required=True, help="number of HRUs N")
    p.add_argument("--per-subbasin", type=int, default=5, help="HRUs per subbasin K (default 5)")
    p.add_argument("--layout", choices=["tree", "chain"], default="tree",
                   help="reaches in a binary tree (default) or a chain")
    p.add_argument("--years", type=int, default=5, help="simulated years (default 5)")
    p.add_argument("--first-year", type=int, default=2001, help="first simulated year (default 2001)")
    p.add_argument("--last-day", type=int, default=0,
                   help="last simulated day of the last year (default: the year's last day)")
    p.add_argument("--print-code", default="1",
                   help="results daily (1 or 'daily', default) or monthly (0 or 'monthly')")
    p.add_argument("--print-hrus", default="all",
                   help="'all' (default) or up to 20 HRU numbers, comma-separated")
    args = p.parse_args()

    args.print_code = {"daily": 1, "monthly": 0, "1": 1, "0": 0}.get(args.print_code)
    if args.print_code is None:
        fail("--print-code is 1 (daily) or 0 (monthly)")
    if args.hrus < 1 or args.per_subbasin < 1 or args.per_subbasin > 9999:
        fail("--hrus must be at least 1 and --per-subbasin in 1..9999")
    if args.years < 1 or not 1000 <= args.first_year <= 9999 - args.years:
        fail("--years must be at least 1 and the years four-digit")
    final_year = args.first_year + args.years - 1
    last_day = args.last_day or days_in(final_year)
    if not 1 <= last_day <= days_in(final_year):
        fail(f"--last-day must lie in 1..{days_in(final_year)}")
    subbasins = -(-args.hrus // args.per_subbasin)
    if subbasins > 99999:
        fail("more than 99999 subbasins")

    out = args.directory
    if os.path.isdir(out) and os.listdir(out):
        fail(f"{out} is not empty")
    os.makedirs(out, exist_ok=True)

    for name in COPIED:
        shutil.copyfile(os.path.join(EXAMPLES, name), os.path.join(out, name))
    for name in ("precip.pcp", "temp.tmp"):
        write_lines(out, name, extend_climate(name, args.first_year, args.years))
    write_master_control(out, args, subbasins, last_day)
    write_lines(out, "watershed.fig", routing_configuration(subbasins, args.layout))
    templates = hru_templates()
    first = 1
    for s in range(1, subbasins + 1):
        count = min(args.per_subbasin, args.hrus - first + 1)
        write_subbasin(out, s, count, templates, first)
        first += count

    days = sum(days_in(y) for y in range(args.first_year, final_year)) + last_day
    print(f"hrus={args.hrus} subbasins={subbasins} years={args.years} days={days} "
          f"print_code={args.print_code} layout={args.layout}")


if __name__ == "__main__":
    main()
