#!/usr/bin/python3
"""Scripted sessions of KTZ412M for old/new comparisons: answer files that follow the
dialogue order with random values (new pavement and overlays, every frost code, steel,
review edits, light aircraft, reports to disk and printer). Each answer file is run in its
own folder against every binary given; the screen, every report file and LPT1 must be
byte-identical.

  bench/rigid_sessions.py COUNT SEED DATA_FILE OLD_BINARY NEW_BINARY
"""
import os
import random
import shutil
import subprocess
import sys
import tempfile


def real(r, *choices):
    return str(r.choice(choices))


def traffic(r, aircraft):
    if r.random() < 0.08:
        return ["7", real(r, "0", "8000", "12500", "20000", "31000")]  # LIGHT AC alone
    answers = []
    for _ in range(r.choice([1, 1, 2, 3, 4])):
        answers += [str(r.randint(1, aircraft - 2 if r.random() < 0.97 else aircraft - 1)),
                    real(r, "0", "0", "0", "150000", "45000", "25000"),
                    real(r, "1200", "3000", "50", "25000", "6000", "1E6")]
    return answers + ["0"]


def frost(r):
    if r.random() < 0.35:
        granular = real(r, "0", "6", "12", "3.5")
        return ["2", real(r, "200", "80", "450", "600", "0", "-3"), granular] + (
            [r.choice(["1", "2"])] if granular != "0" else [])
    code = r.choice(["0", "0", "1", "2", "3", "4", "5", "0"])
    answers = ["1", code]
    if code == "5":
        code = r.choice(["0", "2", "4"])
        answers += ["", code]
    answers += [real(r, "1500", "200", "4500", "4600", "800", "2500"),
                real(r, "125", "100", "150", "151", "110")]
    if code == "0":
        answers += [real(r, "200", "90", "500", "0", "600")]
    else:
        answers += [real(r, "0", "12", "6", "4")]
    if code == "1":
        answers += [""]
    return answers


def parameters(r):
    answers = [r.choice(["1", "1", "2"])]  # pavement type
    answers += frost(r)
    answers += [real(r, "0", "4", "2.5", "8")]  # stabilized base
    if answers[0] == "2":
        answers += [real(r, "10", "12", "8", "14.5"), real(r, "600", "700", "550"),
                    real(r, "1", "0.75", "0.5", "0.35", "1.2"), real(r, "1", "0.75", "0.5")]
    answers += [real(r, "650", "700", "600", "0", "800")]  # new concrete
    steel = real(r, "0", "0", "0.1", "0.05", "25", "50", "2.0", "80")
    answers += [steel]
    if steel != "0":
        answers += [str(r.randint(1, 6))]
    return answers


def review(r):
    answers = []
    for _ in range(r.choice([0, 0, 1, 2, 3])):
        item = r.choice(["3", "4", "5", "6", "8", "9", "10", "11", "12", "13", "14", "16",
                         "18", "20", "21", "17", "1"])
        answers.append(item)
        answers += {
            "3": [r.choice(["0", "1", "2", "4"]), "1500", "125", "8"],
            "4": [real(r, "150", "300", "600")],
            "5": [real(r, "4", "8")],
            "6": [real(r, "6", "0"), "2"],
            "8": [real(r, "0", "6")],
            "9": ["2"],
            "10": [real(r, "700", "550")],
            "11": [real(r, "0.2", "40", "0"), "3"],
            "12": [real(r, "3500000", "5000000")],
            "13": [real(r, "0.2", "0.1")],
            "14": [real(r, "9", "13")],
            "16": [real(r, "650")],
            "18": ["0.8", "0.6"],
            "20": [real(r, "3000", "999")],
            "21": [real(r, "140", "105")],
            "17": [],
            "1": [str(r.randint(1, 6)), "0", "2000", "0"],
        }[item]
    return answers + ["23", "", "", "", "23"]


def end_of_run(r, count):
    answers = []
    for _ in range(count):
        choice = r.choice(["2", "3", "4", "5", "6", "3", "5"])
        answers.append(choice)
        if choice in ("3", "4", "5"):
            answers.append(r.choice(["PROJECT ALPHA", "", "RUNWAY 09/27 KEEL SECTION"]))
            if choice != "4":
                answers.append(r.choice(["REPORT", "RADOUT", "B", "LPT1", "REPORT"]))
        elif choice == "6":
            answers.append("")
        elif choice == "2":
            answers += review(r)
        answers += [""] * r.randint(3, 6)
    return answers + ["1"]


def light(r):
    answers = [str(r.randint(1, 16)), ""]
    for _ in range(r.randint(1, 3)):
        choice = str(r.randint(1, 6))
        answers.append(choice)
        answers += [r.choice(["LIGHT APRON", ""]), r.choice(["LIGHTR", "RADOUT"]), "", "", ""]
    return answers + ["6", "1"]


def session(r, aircraft):
    answers = [""]
    t = traffic(r, aircraft)
    answers += t
    if t[0] == "7" and len(t) == 2:
        return answers + light(r)
    picks = t[0:-1:3]
    if "5" in picks or "6" in picks:
        answers += [r.choice(["1", "2"])]  # design option, asked for dual tandem gear only
    answers += parameters(r) + review(r) + [""] * r.randint(2, 5)
    return answers + end_of_run(r, r.randint(1, 4))


def run(binary, folder, data_file, answers):
    os.makedirs(folder)
    shutil.copy(data_file, os.path.join(folder, "RCRAFT.OKT"))
    done = subprocess.run([binary], cwd=folder, input=("\n".join(answers) + "\n").encode(),
                          capture_output=True, text=False, timeout=60, check=False)
    files = {}
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as f:
            files[name] = f.read()
    return done.returncode, done.stdout, done.stderr, files


def main():
    count, seed = int(sys.argv[1]), int(sys.argv[2])
    data_file, old, new = (os.path.abspath(a) for a in sys.argv[3:6])
    aircraft = 8
    differ = 0
    reports = 0
    with tempfile.TemporaryDirectory() as top:
        for n in range(count):
            answers = session(random.Random(seed * 100003 + n), aircraft)
            a = run(old, os.path.join(top, f"old{n}"), data_file, answers)
            b = run(new, os.path.join(top, f"new{n}"), data_file, answers)
            reports += len(a[3]) - 1
            if a != b:
                differ += 1
                with open(os.path.join("/tmp", f"rigid_session_{seed}_{n}.txt"), "w") as f:
                    f.write("\n".join(answers) + "\n")
                print(f"session {n}: outputs differ", file=sys.stderr)
            shutil.rmtree(os.path.join(top, f"old{n}"))
            shutil.rmtree(os.path.join(top, f"new{n}"))
    print(f"{count} sessions, {reports} report and printer files, {differ} differ")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
