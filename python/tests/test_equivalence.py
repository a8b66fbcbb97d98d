"""ktz against ktz-study: random designs of both programs (the kinds of the ktz-study
equivalence test, which compares ktz-study with the interactive programs) are computed by
ktz and written as a ktz-study file. Every value of ktz.designs, ktz.study and the rows of
ktz.rigid / ktz.flexible must be the CSV's, and every .report() the bytes of --reports."""

import csv
import io
import math
import random

import pytest

import ktz
from conftest import run_study, toml_of

AIRCRAFT = {
    "rigid": ["SINGLE 30K", "SINGLE 60K", "DUAL 100K", "DUAL 200K", "DTANDEM 400K", "DTANDEM 800K"],
    "flexible": ["SINGLE 30K", "SINGLE 60K", "DUAL 100K", "DUAL 200K", "DTANDEM 400K",
                 "DTANDEM 600K"],
}
SEED = 20270102
PER_PROGRAM = 120


def number(rnd, low, high, scale=1):
    v = rnd.randint(low * scale, high * scale)
    return v if scale == 1 else float("%d.%0*d" % (v // scale, len(str(scale)) - 1, v % scale))


def traffic(rnd, program):
    entries = []
    for _ in range(rnd.randint(1, 4)):
        name = rnd.choice(AIRCRAFT[program])
        load = None if rnd.random() < 0.5 else number(rnd, 20, 900) * 1000
        entries.append((name, number(rnd, 10, 40000), load))
    return entries


def random_rigid(rnd, n):
    d = dict(program="rigid", name="rigid-%d" % n, traffic=traffic(rnd, "rigid"))
    if any(e[0].startswith("DTANDEM") for e in d["traffic"]) and rnd.random() < 0.5:
        d["design_option"] = 2
    overlay = rnd.random() < 0.35
    if overlay:
        d["pavement_type"] = 2
    code = -1 if rnd.random() < 0.45 else rnd.randint(0, 4)
    if code >= 0:
        d.update(frost_code=code, degree_days=number(rnd, 200, 4500),
                 dry_density=number(rnd, 100, 150))
        if code >= 1:
            d["nonfrost_base_thickness"] = 0 if rnd.random() < 0.3 else number(rnd, 0, 16, 10)
    if code <= 0:
        d["subgrade_k"] = number(rnd, 25, 600)
        if rnd.random() < 0.55:
            d.update(granular_base_thickness=number(rnd, 2, 12),
                     granular_base_type=rnd.randint(1, 2))
    if rnd.random() < 0.5:
        d["stabilized_base_thickness"] = number(rnd, 1, 10)
    if overlay:
        d.update(base_slab_thickness=number(rnd, 6, 16),
                 existing_slab_strength=number(rnd, 500, 750),
                 rigid_condition_index=number(rnd, 0, 1, 100),
                 flexible_condition_index=number(rnd, 0, 1, 100))
    d["concrete_strength"] = number(rnd, 500, 850)
    steel = rnd.randint(0, 2)
    if steel == 1:
        d.update(steel_area=rnd.randint(1, 200) / 100, steel_type=rnd.randint(1, 6))
    elif steel == 2:
        d.update(slab_length=number(rnd, 15, 70), steel_type=rnd.randint(1, 6))
    if rnd.random() < 0.2:
        d.update(elastic_modulus=4500000, poisson_ratio=0.2)
    d["project_title"] = d["name"]
    return d


def random_flexible(rnd, n):
    d = dict(program="flexible", name="flexible-%d" % n)
    if rnd.random() < 0.25:
        d["aircraft_file"] = "SWING.OKT"  # aircraft whose thickness solutions do not close
    d["traffic"] = traffic(rnd, "flexible")
    code = -1 if rnd.random() < 0.4 else rnd.randint(0, 4)
    if code == -1:
        d["subgrade_cbr"] = number(rnd, 2, 20, 10)
    else:
        d["subgrade_frost_code"] = code
        density = 160 if rnd.random() < 0.1 else number(rnd, 100, 150)  # 160: lookup fails
        if code == 0 or rnd.random() < 0.5:
            d.update(degree_days=number(rnd, 200, 4500), dry_density=density)
        if code == 0:
            d["subgrade_cbr"] = number(rnd, 2, 20, 10)
    subbases = rnd.randint(0, 3)
    cbr, codes = [], []
    for j in range(1, subbases + 1):
        value = number(rnd, 8 + 8 * j, 12 + 8 * j)
        if code >= 1:
            sub = rnd.randint(-1, 4)
            codes.append(sub)
            if sub >= 1:
                value = 0
        cbr.append(value)
    if subbases:
        d["subbase_cbr"] = cbr
    if codes:
        d["subbase_frost_code"] = codes
    d["base_item"] = rnd.choice([209, 208])
    if rnd.random() < 0.3:
        d["compaction_subgrade_type"] = rnd.randint(1, 2)
    if rnd.random() < 0.35:
        kind = lambda: rnd.choice([0, 9]) if rnd.random() < 0.15 else rnd.randint(1, 6)
        d.update(base_stabilization_type=kind(),
                 base_equivalency_factor=rnd.randint(50, 250) / 100)
        if subbases:
            d.update(subbase_stabilization_type=kind(),
                     subbase_equivalency_factor=rnd.randint(50, 250) / 100)
    if rnd.random() < 0.35:
        d.update(swell_potential=rnd.randint(1, 3), moisture_potential=rnd.randint(1, 2))
    d["project_title"] = d["name"]
    return d


@pytest.fixture
def random_designs():
    rnd = random.Random(SEED)
    designs = []
    for n in range(1, PER_PROGRAM + 1):
        designs.append(random_rigid(rnd, n))
        designs.append(random_flexible(rnd, n))
    return designs


def csv_rows(text):
    rows = list(csv.reader(io.StringIO(text)))
    return rows[0], rows[1:]


def expect_csv(header, rows, frame_rows, text_columns):
    """Every cell of `frame_rows` (a list of dicts) is the CSV's."""
    assert len(frame_rows) == len(rows)
    for csv_row, row in zip(rows, frame_rows):
        assert list(row) == header
        for name, text in zip(header, csv_row):
            value = row[name]
            where = (csv_row[0], csv_row[2], name, text, value)
            if text == "":
                assert value is None or (isinstance(value, float) and math.isnan(value)), where
            elif name in text_columns:
                assert value == text, where
            else:
                assert isinstance(value, (int, float)) and value == float(text), where


TEXT_COLUMNS = {"design", "program", "area", "controlling_aircraft", "equivalent_departures",
                "joint_spacing"}


def test_designs_study_and_reports_are_ktz_studys(folder, random_designs):
    (folder / "designs.toml").write_text(toml_of(random_designs))
    run = run_study("run", "--reports", "reports", "designs.toml", cwd=folder)
    assert run.returncode == 0, run.stderr
    header, rows = csv_rows(run.stdout.decode())

    frame = ktz.designs(random_designs, jobs=4)
    assert list(frame.columns) == header
    assert {c for c in frame.columns if frame[c].dtype == object} == TEXT_COLUMNS
    expect_csv(header, rows, frame.to_dict("records"), TEXT_COLUMNS)
    expect_csv(header, rows, ktz.study("designs.toml").to_dict("records"), TEXT_COLUMNS)
    expect_csv(header, rows, ktz.study((folder / "designs.toml").read_text()).to_dict("records"),
               TEXT_COLUMNS)

    reached = {"non_closures": 0, "lookup_failure": 0, "overlay": 0, "stabilized": 0}
    by_design = {}
    for r in rows:
        by_design.setdefault(r[0], []).append(r)
    for keys in random_designs:
        keys = dict(keys)
        program = keys.pop("program")
        d = getattr(ktz, program)(**keys)
        expected = (folder / "reports" / (keys["name"] + ".txt")).read_bytes()
        assert d.report() == expected, keys["name"]
        expect_csv(header, by_design[keys["name"]], [
            {c: r.to_dict().get(c) for c in header} for r in d.rows], TEXT_COLUMNS)
        assert d.non_closures == int(by_design[keys["name"]][0][-2])
        assert d.lookup_failure == (by_design[keys["name"]][0][-1] == "1")
        reached["non_closures"] += d.non_closures > 0
        reached["lookup_failure"] += d.lookup_failure
        reached["overlay"] += keys.get("pavement_type") == 2
        reached["stabilized"] += d.critical.base_stabilized_thickness is not None
    # The random designs reach the failure paths and the optional sections.
    assert all(reached.values()), reached


def test_without_pandas_the_rows_are_dicts_of_the_same_values(folder, random_designs,
                                                               monkeypatch):
    (folder / "designs.toml").write_text(toml_of(random_designs[:40]))
    run = run_study("run", "designs.toml", cwd=folder)
    header, rows = csv_rows(run.stdout.decode())
    monkeypatch.setattr(ktz, "_pd", None)
    listed = ktz.designs(random_designs[:40], jobs=2)
    assert isinstance(listed, list)
    expect_csv(header, rows, listed, TEXT_COLUMNS)


def test_plain_report_acts_on_the_carriage_control(folder, random_designs):
    keys = dict(random_designs[0])
    del keys["program"]
    d = ktz.rigid(**keys)
    raw = d.report().decode()
    plain = d.report(plain=True)
    expected = []
    for line in raw.split("\n")[:-1]:
        control, text = line[:1], line[1:]
        expected.append({"1": "\f", "0": "\n"}.get(control, "") + text + "\n")
    assert plain == "".join(expected)
