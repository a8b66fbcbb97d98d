#!/usr/bin/python3
"""Random rigid designs for old/new comparisons of ktz-study: files of valid designs
(every frost code, overlays, steel, bases) run with --reports, and files with one faulty
value each; the CSV, the reports, the error line and the exit status must be identical.

  bench/rigid_study_designs.py FILES DESIGNS_PER_FILE SEED DATA_FILE OLD_STUDY NEW_STUDY
"""
import os
import random
import shutil
import subprocess
import sys
import tempfile

AIRCRAFT = ["SINGLE 30K", "SINGLE 60K", "DUAL 100K", "DUAL 200K", "DTANDEM 400K", "DTANDEM 800K"]


def design(r, n, faulty):
    lines = ["[[design]]", 'program = "rigid"', f'name = "design {n}"']
    if r.random() < 0.5:
        lines.append(f'project_title = "{r.choice(["RUNWAY", "APRON 7", "A" * 45])}"')
    traffic = []
    names = r.sample(AIRCRAFT, r.choice([1, 1, 2, 3, 4]))
    for a in names:
        load = f", load = {r.choice([0, 45000, 150000, 380000])}" if r.random() < 0.3 else ""
        traffic.append(f'{{ aircraft = "{a}"{load}, departures = {r.choice([50, 1200, 3000, 25000, 1e6])} }}')
    lines.append("traffic = [" + ", ".join(traffic) + "]")
    overlay = r.random() < 0.35
    if overlay:
        lines.append("pavement_type = 2")
    code = r.choice([None, None, 0, 1, 2, 3, 4])
    if code is not None:
        lines += [f"frost_code = {code}", f"degree_days = {r.choice([200, 800, 1500, 4500, 3100.5])}",
                  f"dry_density = {r.choice([100, 120, 135, 150, 101.5])}"]
    if code is not None and code >= 1:
        lines.append(f"nonfrost_base_thickness = {r.choice([0, 4, 8, 12.5])}")
    else:
        lines.append(f"subgrade_k = {r.choice([25, 50, 100, 200, 450, 600])}")
        g = r.choice([0, 0, 4, 6, 12])
        if g:
            lines += [f"granular_base_thickness = {g}", f"granular_base_type = {r.choice([1, 2])}"]
    if r.random() < 0.5:
        lines.append(f"stabilized_base_thickness = {r.choice([0.5, 2, 4, 8])}")
    if any(a.startswith("DTANDEM") for a in names) and r.random() < 0.5:
        lines.append("design_option = 2")
    lines.append(f"concrete_strength = {r.choice([550, 650, 700, 800])}")
    steel = r.random()
    if steel < 0.25:
        lines += [f"steel_area = {r.choice([0.05, 0.1, 0.3, 2.0])}", f"steel_type = {r.randint(1, 6)}"]
    elif steel < 0.5:
        lines += [f"slab_length = {r.choice([2.5, 25, 50, 80])}", f"steel_type = {r.randint(1, 6)}"]
    if r.random() < 0.2:
        lines += [f"elastic_modulus = {r.choice([3e6, 5e6])}", f"poisson_ratio = {r.choice([0, 0.2])}"]
    if overlay:
        lines += [f"base_slab_thickness = {r.choice([6, 10, 14])}",
                  f"existing_slab_strength = {r.choice([600, 650, 700])}",
                  f"rigid_condition_index = {r.choice([0.35, 0.75, 0.8, 1])}",
                  f"flexible_condition_index = {r.choice([0.5, 0.9, 1])}"]
    if faulty:
        key, value = r.choice([
            ("subgrade_k", 0), ("subgrade_k", -5), ("concrete_strength", 0), ("poisson_ratio", 1),
            ("poisson_ratio", -0.1), ("elastic_modulus", 0), ("degree_days", 100),
            ("degree_days", 4600), ("dry_density", 155), ("dry_density", "nan"),
            ("stabilized_base_thickness", -1), ("steel_type", 7), ("steel_area", 2.5),
            ("slab_length", 1.5), ("rigid_condition_index", 1.2), ("design_option", 3),
            ("pavement_type", 3), ("frost_code", 5), ("granular_base_type", 3)])
        lines = [l for l in lines if not l.startswith(key + " ")]
        lines.append(f"{key} = {value}")
    return "\n".join(lines) + "\n"


def run(binary, folder, data_file, text):
    os.makedirs(os.path.join(folder, "reports"))
    shutil.copy(data_file, os.path.join(folder, "RCRAFT.OKT"))
    with open(os.path.join(folder, "designs.toml"), "w") as f:
        f.write(text)
    done = subprocess.run([binary, "run", "designs.toml", "--reports", "reports", "-j", "2"],
                          cwd=folder, capture_output=True, timeout=120, check=False)
    reports = {}
    for name in sorted(os.listdir(os.path.join(folder, "reports"))):
        with open(os.path.join(folder, "reports", name), "rb") as f:
            reports[name] = f.read()
    return done.returncode, done.stdout, done.stderr, reports


def main():
    files, per_file, seed = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
    data_file, old, new = (os.path.abspath(a) for a in sys.argv[4:7])
    differ = designs = reports = 0
    with tempfile.TemporaryDirectory() as top:
        for n in range(files):
            r = random.Random(seed * 100003 + n)
            faulty = n % 4 == 3
            count = 1 if faulty else per_file
            text = "".join(design(r, i, faulty) + "\n" for i in range(count))
            designs += count
            a = run(old, os.path.join(top, f"old{n}"), data_file, text)
            b = run(new, os.path.join(top, f"new{n}"), data_file, text)
            reports += len(a[3])
            if a != b:
                differ += 1
                with open(f"/tmp/rigid_study_{seed}_{n}.toml", "w") as f:
                    f.write(text)
                print(f"file {n}: outputs differ", file=sys.stderr)
            shutil.rmtree(os.path.join(top, f"old{n}"))
            shutil.rmtree(os.path.join(top, f"new{n}"))
    print(f"{files} files, {designs} designs, {reports} reports, {differ} files differ")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
