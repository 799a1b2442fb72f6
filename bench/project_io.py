#!/usr/bin/env python3
"""Runs bench_project_io and times Python on the same generated project files in the same run,
then prints one table (Markdown) with the ratio of our load to Python's, in wall time and, as
that is steadier on a busy machine, in CPU time.

Python's load is zlib.decompress + xml.etree.ElementTree.fromstring of the file's bytes (the
file is read before the clock starts, as our load/ours starts from the bytes too).

    python3 bench/project_io.py build-bench/bench/bench_project_io [benchmark options...]
"""

import json
import os
import statistics
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree
import zlib

SIZES = (100, 1000, 5000)


def python_load_ms(path, runs):
    """Median wall and CPU milliseconds of decompress + parse over runs (after one warm-up)."""
    with open(path, "rb") as f:
        data = f.read()
    ElementTree.fromstring(zlib.decompress(data))
    wall, cpu = [], []
    for _ in range(runs):
        start, start_cpu = time.perf_counter(), time.process_time()
        root = ElementTree.fromstring(zlib.decompress(data))
        wall.append((time.perf_counter() - start) * 1000)
        cpu.append((time.process_time() - start_cpu) * 1000)
        del root
    return statistics.median(wall), statistics.median(cpu)


def to_ms(entry, kind="real_time"):
    factor = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1000.0}[entry["time_unit"]]
    return entry[kind] * factor


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    program, extra = sys.argv[1], sys.argv[2:]
    with tempfile.TemporaryDirectory(prefix="tamsel-bench-") as folder:
        results = os.path.join(folder, "results.json")
        env = dict(os.environ, TAMSEL_BENCH_PROJECTS=folder)
        subprocess.run([program, "--benchmark_out=" + results, "--benchmark_out_format=json", *extra],
                       env=env, check=True)
        with open(results, encoding="utf-8") as f:
            entries = json.load(f)["benchmarks"]
        python = {}
        for n in SIZES:
            path = os.path.join(folder, "Bench%d.taDOC" % n)
            if os.path.exists(path):
                python[n] = python_load_ms(path, 10 if n < 5000 else 5)

    # "load/ours/100", "save/blocked/100/manual_time", "memory/100/iterations:1" → (what, n)
    table = {}
    for e in entries:
        if e.get("run_type", "iteration") != "iteration" or e.get("error_occurred"):
            continue
        parts = e["run_name"].split("/") if "run_name" in e else e["name"].split("/")
        number = next(i for i, p in enumerate(parts) if p.isdigit())
        table[("/".join(parts[:number]), int(parts[number]))] = e

    def cell(what, n, value=to_ms, digits=1):
        e = table.get((what, n))
        return "–" if e is None else "%.*f" % (digits, value(e))

    header = ["scenes", "XML MB", "load ours ms", "zlib inflate ms", "QXmlStreamReader ms", "Python ms",
              "ours / Python", "ours / Python (CPU time)", "save ours ms", "zlib -9 ms", "GUI blocked by save ms", "until saved ms",
              "settled × XML", "peak × XML", "totals µs"]
    print("| " + " | ".join(header) + " |")
    print("|" + "---|" * len(header))
    for n in SIZES:
        ours = table.get(("load/ours", n))
        ratio = cpu_ratio = "–"
        if ours is not None and n in python:
            ratio = "%.2f" % (to_ms(ours) / python[n][0])
            cpu_ratio = "%.2f" % (to_ms(ours, "cpu_time") / python[n][1])
        row = [str(n), cell("load/ours", n, lambda e: e["xml_MB"]),
               cell("load/ours", n), cell("load/inflate", n), cell("load/qxml", n),
               "%.1f" % python[n][0] if n in python else "–", ratio, cpu_ratio,
               cell("save/ours", n), cell("save/zlib9", n), cell("save/blocked", n),
               cell("save/blocked", n, lambda e: e["until_saved_ms"]),
               cell("memory", n, lambda e: e["settled_x"], 2), cell("memory", n, lambda e: e["peak_x"], 2),
               cell("totals", n, lambda e: to_ms(e) * 1000)]
        print("| " + " | ".join(row) + " |")


if __name__ == "__main__":
    main()
