"""Every refusal of the study file reaches Python as ktz.InputError with the key and the
rule ktz-study names for the same design written as a file; random keyword values never
crash the interpreter."""

import math
import random
import re

import pytest

import ktz
from conftest import run_study, toml_of

RIGID = dict(program="rigid", name="apron", traffic=[("DUAL 100K", 1200)], subgrade_k=150,
             concrete_strength=650)
FLEXIBLE = dict(program="flexible", name="taxiway", traffic=[("DUAL 100K", 1200)],
                subgrade_cbr=6, subbase_cbr=[15])
STABILIZED = dict(base_stabilization_type=4, base_equivalency_factor=1.4,
                  subbase_stabilization_type=5, subbase_equivalency_factor=1.2)
FROST = dict(frost_code=0, degree_days=1500, dry_density=120)
OVERLAY = dict(pavement_type=2, base_slab_thickness=10, existing_slab_strength=600,
               rigid_condition_index=0.8, flexible_condition_index=0.9)
DROP = object()

# (base design, changes): each breaks one rule of the study file (DROP removes a key).
CASES = [
    (RIGID, dict(program="concrete")),
    (RIGID, dict(program=DROP)),
    (RIGID, dict(name=DROP)),
    (RIGID, dict(name="")),
    (RIGID, dict(name=5)),
    (RIGID, dict(concrete_strenght=700)),
    (RIGID, dict(zeta=1, concrete_strenght=700, beta="x")),  # the first in key order named
    (RIGID, dict(subbase_cbr=[10])),
    (RIGID, dict(traffic=DROP)),
    (RIGID, dict(traffic=[])),
    (RIGID, dict(traffic="DUAL 100K")),
    (RIGID, dict(traffic=[("DUAL 100K", 1)] * 31)),
    (RIGID, dict(traffic=[5])),
    (RIGID, dict(traffic=[{"aircraft": "DUAL 100K", "departures": 10, "gear": 2}])),
    (RIGID, dict(traffic=[{"wheels": 4, "aircraft": "DUAL 100K", "gear": 2}])),
    (RIGID, dict(traffic=[{"departures": 10}])),
    (RIGID, dict(traffic=[("DUAL 150K", 10)])),
    (RIGID, dict(traffic=[("LIGHT AC", 10)])),
    (RIGID, dict(traffic=[("DUAL 100K", "many")])),
    (RIGID, dict(traffic=[("DUAL 100K", 10, -5)])),
    (RIGID, dict(traffic=[{"aircraft": "DUAL 100K"}])),
    (RIGID, dict(traffic=[("DUAL 100K", 0)])),
    (RIGID, dict(aircraft_file="NONE.OKT")),
    (RIGID, dict(aircraft_file="FCRAFT.OKT")),
    (RIGID, dict(pavement_type=3)),
    (RIGID, dict(pavement_type=1.5)),
    (RIGID, dict(pavement_type="new")),
    (RIGID, dict(frost_code=5, degree_days=1500, dry_density=120)),
    (RIGID, dict(frost_code=0, dry_density=120)),
    (RIGID, dict(frost_code=0, degree_days=1500)),
    (RIGID, dict(FROST, degree_days=4500.1)),
    (RIGID, dict(FROST, dry_density=99.5)),
    (RIGID, dict(degree_days=1500)),
    (RIGID, dict(dry_density=120)),
    (RIGID, dict(FROST, frost_code=2)),
    (RIGID, dict(FROST, frost_code=2, subgrade_k=DROP, granular_base_thickness=4)),
    (RIGID, dict(FROST, frost_code=2, subgrade_k=DROP, granular_base_type=1)),
    (RIGID, dict(FROST, frost_code=2, subgrade_k=DROP, nonfrost_base_thickness=-1)),
    (RIGID, dict(nonfrost_base_thickness=4)),
    (RIGID, dict(subgrade_k=DROP)),
    (RIGID, dict(subgrade_k=0)),
    (RIGID, dict(granular_base_thickness=-2)),
    (RIGID, dict(granular_base_type=2)),
    (RIGID, dict(granular_base_thickness=4, granular_base_type=3)),
    (RIGID, dict(stabilized_base_thickness=-1)),
    (RIGID, dict(design_option=3)),
    (RIGID, dict(design_option=2)),
    (RIGID, dict(concrete_strength=DROP)),
    (RIGID, dict(concrete_strength=-650)),
    (RIGID, dict(steel_area=0.2, slab_length=25)),
    (RIGID, dict(steel_area=2.5)),
    (RIGID, dict(slab_length=2.0)),
    (RIGID, dict(steel_type=2)),
    (RIGID, dict(steel_area=0.2, steel_type=7)),
    (RIGID, dict(elastic_modulus=0)),
    (RIGID, dict(poisson_ratio=1.0)),
    (RIGID, dict(OVERLAY, base_slab_thickness=-1)),
    (RIGID, dict(OVERLAY, existing_slab_strength=DROP)),
    (RIGID, dict(OVERLAY, existing_slab_strength=0)),
    (RIGID, dict(OVERLAY, rigid_condition_index=1.2)),
    (RIGID, dict(OVERLAY, flexible_condition_index=-0.1)),
    (RIGID, dict(base_slab_thickness=10)),
    (RIGID, dict(subgrade_k=float("nan"))),
    (RIGID, dict(subgrade_k=1e300)),
    (RIGID, dict(subgrade_k=True)),
    (FLEXIBLE, dict(subgrade_k=150)),
    (FLEXIBLE, dict(subgrade_frost_code=5)),
    (FLEXIBLE, dict(subgrade_frost_code=2)),
    (FLEXIBLE, dict(subgrade_cbr=DROP)),
    (FLEXIBLE, dict(subgrade_cbr=0)),
    (FLEXIBLE, dict(subgrade_frost_code=0, dry_density=120)),
    (FLEXIBLE, dict(subgrade_frost_code=0, degree_days=1500)),
    (FLEXIBLE, dict(degree_days=1500)),
    (FLEXIBLE, dict(dry_density=120)),
    (FLEXIBLE, dict(subbase_cbr="15")),
    (FLEXIBLE, dict(subbase_cbr=[15, "x"])),
    (FLEXIBLE, dict(subbase_count=4)),
    (FLEXIBLE, dict(subbase_count=2)),
    (FLEXIBLE, dict(subbase_cbr=DROP, subbase_count=1)),
    (FLEXIBLE, dict(subbase_frost_code=[1])),
    (FLEXIBLE, dict(subgrade_frost_code=2, subgrade_cbr=DROP, subbase_frost_code=[1, 2])),
    (FLEXIBLE, dict(subgrade_frost_code=2, subgrade_cbr=DROP, subbase_frost_code=[5])),
    (FLEXIBLE, dict(subgrade_frost_code=2, subgrade_cbr=DROP, subbase_frost_code=[0.5])),
    (FLEXIBLE, dict(subgrade_frost_code=2, subgrade_cbr=DROP, subbase_frost_code=[2])),
    (FLEXIBLE, dict(subbase_cbr=[0])),
    (FLEXIBLE, dict(base_item=207)),
    (FLEXIBLE, dict(compaction_subgrade_type=3)),
    (FLEXIBLE, dict(base_equivalency_factor=1.4)),
    (FLEXIBLE, dict(subbase_stabilization_type=1)),
    (FLEXIBLE, dict(subbase_equivalency_factor=1.2)),
    (FLEXIBLE, dict(STABILIZED, base_equivalency_factor=DROP)),
    (FLEXIBLE, dict(STABILIZED, base_equivalency_factor=0)),
    (FLEXIBLE, dict(STABILIZED, subbase_stabilization_type=DROP)),
    (FLEXIBLE, dict(STABILIZED, subbase_equivalency_factor=DROP)),
    (FLEXIBLE, dict(STABILIZED, subbase_equivalency_factor=-1)),
    (FLEXIBLE, dict(STABILIZED, base_stabilization_type=1.5)),
    (FLEXIBLE, dict(STABILIZED, subbase_cbr=DROP)),
    (FLEXIBLE, dict(subbase_cbr=DROP, base_stabilization_type=1, base_equivalency_factor=1.2,
                    subbase_equivalency_factor=1.1)),
    (FLEXIBLE, dict(swell_potential=2)),
    (FLEXIBLE, dict(moisture_potential=1)),
    (FLEXIBLE, dict(swell_potential=4, moisture_potential=1)),
    (FLEXIBLE, dict(swell_potential=2, moisture_potential=3)),
]


def changed(base, changes):
    d = dict(base)
    for k, v in changes.items():
        if v is DROP:
            d.pop(k, None)
        else:
            d[k] = v
    return d


def study_error(folder, design):
    """ktz-study's "KEY: RULE" (or "RULE") for the design written as a file."""
    (folder / "in.toml").write_text(toml_of([design]))
    run = run_study("run", "in.toml", cwd=folder)
    assert run.returncode == 1, design
    line = run.stderr.decode()
    m = re.fullmatch(r"ktz-study: in\.toml:\d+: (.*)\n", line)
    assert m, line
    return m.group(1)


def python_error(design):
    with pytest.raises(ktz.InputError) as caught:
        ktz.designs([design])
    return caught.value


@pytest.mark.parametrize("base,changes", CASES, ids=[
    ",".join(changes) + ("=" + repr(next(iter(changes.values())))[:12] if changes else "")
    for _, changes in CASES])
def test_refusal_names_the_key_and_rule_of_ktz_study(folder, base, changes):
    design = changed(base, changes)
    expected = study_error(folder, design)
    e = python_error(design)
    assert isinstance(e, ValueError)
    assert e.index == 0
    assert str(e) == "designs[0]: " + expected
    assert expected == (e.key + ": " + e.rule if expected.startswith(e.key + ": ") else e.rule)
    # The key is always named: a design's missing key too.
    assert e.key
    # The same through the single-design functions.
    keys = dict(design)
    program = keys.pop("program", None)
    if program in ("rigid", "flexible") and "name" in keys:
        with pytest.raises(ktz.InputError) as single:
            getattr(ktz, program)(**keys)
        assert (single.value.key, single.value.rule) == (e.key, e.rule)


def test_a_fault_names_the_design_of_a_list(folder):
    good = dict(RIGID)
    bad = dict(RIGID, name="b", subgrade_k=-3)
    with pytest.raises(ktz.InputError) as e:
        ktz.designs([good, dict(good, name="a2"), bad])
    assert (e.value.index, e.value.key) == (2, "subgrade_k")
    # Two designs of one name: a rule of the whole list.
    with pytest.raises(ktz.InputError) as e:
        ktz.designs([good, dict(good, name="a2"), good])
    assert e.value.key == "name" and "names two designs" in e.value.rule
    assert e.value.index == 2 and str(e.value).startswith("designs[2]: name: ")
    with pytest.raises(ktz.InputError) as e:
        ktz.designs([good, "not a design"])
    assert e.value.index == 1
    # A long list is read in parts on several threads: the first fault in list order, and
    # two designs of one name (or of one report name) in different parts, are still found.
    many = [dict(good, name="d%d" % i) for i in range(3000)]
    many[2900]["name"] = "d 5"
    many[5]["name"] = "d_5"
    with pytest.raises(ktz.InputError) as e:
        ktz.designs(many, jobs=8)
    assert (e.value.index, e.value.key) == (2900, "name")
    many[2900]["name"] = "x"
    many[2500]["subgrade_k"] = -1
    many[1700]["concrete_strength"] = 0
    with pytest.raises(ktz.InputError) as e:
        ktz.designs(iter(many), jobs=3)
    assert (e.value.index, e.value.key) == (1700, "concrete_strength")


def random_value(rnd):
    pick = rnd.randrange(12)
    if pick == 0:
        return rnd.choice([float("nan"), float("inf"), -float("inf"), 1e300, -1e-300, 1e39])
    if pick == 1:
        return rnd.randint(-2**70, 2**70)
    if pick == 2:
        return rnd.choice(["", "x" * 50, "DUAL 100K", "\0", "é"])
    if pick == 3:
        return [random_value(rnd) for _ in range(rnd.randrange(5))]
    if pick == 4:
        return {rnd.choice(["aircraft", "load", "departures", "x"]): random_value(rnd)}
    if pick == 5:
        return rnd.choice([None, True, False, object(), b"bytes", 1j])
    if pick == 6:
        return tuple(random_value(rnd) for _ in range(rnd.randrange(4)))
    return rnd.choice([rnd.randint(-5, 5), rnd.uniform(-1000, 5000), rnd.randint(0, 50000)])


def test_random_keyword_values_never_crash(folder):
    rnd = random.Random(413)
    keys = sorted({k for base, changes in CASES for k in list(base) + list(changes)})
    outcomes = {"designed": 0, "refused": 0}
    for i in range(3000):
        base = dict(rnd.choice([RIGID, FLEXIBLE]))
        for _ in range(rnd.randint(1, 4)):
            base[rnd.choice(keys)] = random_value(rnd)
        if rnd.random() < 0.1:
            nested = []
            nested.append(nested)
            base[rnd.choice(keys)] = nested
        program = base.pop("program", "rigid")
        function = ktz.flexible if program == "flexible" else ktz.rigid
        try:
            d = function(**base)
            d.to_dict()
            assert all(not (isinstance(v, float) and math.isnan(v))
                       for r in d.rows for v in r.to_dict().values())
            outcomes["designed"] += 1
        except ktz.InputError as e:
            assert isinstance(e.rule, str) and e.rule
            outcomes["refused"] += 1
        except TypeError:
            outcomes["refused"] += 1  # a "program" keyword
    assert outcomes["designed"] > 0 and outcomes["refused"] > 0, outcomes
