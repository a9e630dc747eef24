#!/usr/bin/env python3
"""The table of bench/compare, from Google Benchmark JSON files.

Benchmark names are "<work>/<library>"; ours is "zoge16". For each work the table gives our
time, each peer's time and the ratio peer/ours (above 1: we are faster). Times are the
median of the CPU time per iteration when the run has repetitions, else the single figure.
"""
import json
import sys

OURS = "zoge16"
PEER_ORDER = ["eigen", "eigen_fixed", "gsl", "occt", "occt_closed", "occt_adaptor", "glpk"]
PEER_TITLE = {"eigen": "Eigen", "eigen_fixed": "Eigen fixed", "gsl": "GSL", "occt": "OCCT", "occt_closed": "OCCT closed", "occt_adaptor": "OCCT adaptor", "glpk": "GLPK"}
TO_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def fmt_time(ns):
    if ns < 1e3:
        return "%.1f ns" % ns
    if ns < 1e6:
        return "%.2f us" % (ns / 1e3)
    if ns < 1e9:
        return "%.2f ms" % (ns / 1e6)
    return "%.2f s" % (ns / 1e9)


def main(paths):
    times = {}  # work -> library -> ns
    rank = {}  # work -> (file, registration index): the programs' own order, whatever order ran
    context = None
    for fileno, path in enumerate(paths):
        with open(path) as f:
            text = f.read()
        if not text.strip():
            continue  # a program whose benchmarks the filter left out writes nothing
        data = json.loads(text)
        context = context or data.get("context", {})
        runs = data.get("benchmarks", [])
        has_median = any(r.get("aggregate_name") == "median" for r in runs)
        for r in runs:
            if r.get("error_occurred"):
                continue
            if has_median:
                if r.get("run_type") != "aggregate" or r.get("aggregate_name") != "median":
                    continue
            elif r.get("run_type", "iteration") != "iteration":
                continue
            name = r.get("run_name", r["name"])
            work, _, lib = name.rpartition("/")
            if not work:
                work, lib = name, OURS
            ns = r["cpu_time"] * TO_NS[r.get("time_unit", "ns")]
            times.setdefault(work, {})[lib] = ns
            key = (fileno, r.get("family_index", len(rank)))
            rank[work] = min(rank.get(work, key), key)

    libs = {lib for per in times.values() for lib in per}
    peers = [p for p in PEER_ORDER if p in libs] + sorted(libs - set(PEER_ORDER) - {OURS})

    ctx = context or {}
    print("Date: %s; %s cores at %s MHz; peers: %s" % (
        ctx.get("date", "?"), ctx.get("num_cpus", "?"), ctx.get("mhz_per_cpu", "?"),
        ", ".join(PEER_TITLE.get(p, p) for p in peers) or "none"))
    print()
    head = ["work", "zoge16"]
    for p in peers:
        t = PEER_TITLE.get(p, p)
        head += [t, "%s/ours" % t]
    print("| " + " | ".join(head) + " |")
    print("|" + "|".join(["---"] + ["---:"] * (len(head) - 1)) + "|")
    for work in sorted(times, key=lambda w: rank[w]):
        per = times[work]
        ours = per.get(OURS)
        row = [work, fmt_time(ours) if ours is not None else "-"]
        for p in peers:
            t = per.get(p)
            row.append(fmt_time(t) if t is not None else "-")
            row.append("%.2f" % (t / ours) if t is not None and ours else "-")
        print("| " + " | ".join(row) + " |")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: compare_table.py RESULT.json...")
    main(sys.argv[1:])
