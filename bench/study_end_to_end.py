#!/usr/bin/python3
"""ktz-study as a user runs it, end to end: the TOML file in, the CSV out (to /dev/null).

  bench/study_end_to_end.py [BUILD_DIR] [--quick]

Measures `run` in designs per second on 10^5 designs made from the example's designs, at one
worker and at 8 and at every core, with --json beside the CSV; `curves` in points per second
on 10^5 points; and the peak memory (maximum resident set) of both at 10^4 and 10^6 designs
or points. The files are written once into a temporary folder with the sample aircraft data.
Each figure is the best of three runs. The machine's load is printed first: the figures
depend on what else runs.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def make(folder, kind, n):
    path = folder / f"{kind}{n}.toml"
    if not path.exists():
        with open(path, "w") as out:
            subprocess.run([sys.executable, str(ROOT / "bench" / "make_study_file.py"), kind,
                            str(n)], stdout=out, check=True)
    return path.name


def timed(folder, args, runs=3):
    """Best wall time (s) and the largest peak resident set (KB) of `runs` runs."""
    best = float("inf")
    peak = 0
    for _ in range(runs):
        started = time.perf_counter()
        done = subprocess.run(["/usr/bin/time", "-f", "%M"] + args, cwd=folder,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        best = min(best, time.perf_counter() - started)
        if done.returncode != 0:
            sys.exit(f"{' '.join(args)}: {done.stderr.strip()}")
        peak = max(peak, int(done.stderr.strip().splitlines()[-1]))
    return best, peak


def main():
    build = Path(next((a for a in sys.argv[1:] if not a.startswith("--")), ROOT / "build"))
    quick = "--quick" in sys.argv
    study = str((build / "bin" / "ktz-study").resolve())
    cores = os.cpu_count() or 1
    print("load average:", " ".join(f"{v:.2f}" for v in os.getloadavg()), f"({cores} cores)")
    with tempfile.TemporaryDirectory() as tmp:
        folder = Path(tmp)
        for name in ("RCRAFT.OKT", "FCRAFT.OKT"):
            shutil.copy(ROOT / "data" / name, folder / name)
        n = 10**4 if quick else 10**5
        designs = make(folder, "designs", n)
        points = make(folder, "points", n)
        for jobs in sorted({1, 8, cores}):
            csv, _ = timed(folder, [study, "run", "-j", str(jobs), designs])
            json, _ = timed(folder, [study, "run", "--json", "-j", str(jobs), designs])
            charts, _ = timed(folder, [study, "curves", "-j", str(jobs), "-o", "charts", points])
            print(f"-j {jobs:2}: run {n / csv:9.0f} designs/s, --json {json / csv:4.2f} x the CSV;"
                  f" curves {n / charts:9.0f} points/s")
        sizes = (10**3, 10**4) if quick else (10**4, 10**6)
        for kind, command in (("designs", ["run"]), ("points", ["curves", "-o", "charts"])):
            peaks = []
            for size in sizes:
                _, peak = timed(folder, [study] + command + [make(folder, kind, size)], runs=1)
                peaks.append(peak)
            print(f"{command[0]}: peak memory {peaks[0] / 1024:.1f} MB at {sizes[0]} {kind},"
                  f" {peaks[1] / 1024:.1f} MB at {sizes[1]} ({peaks[1] / peaks[0]:.2f} x)")


if __name__ == "__main__":
    main()
