"""The aircraft lists, the design objects and the design curves."""

import math
import os

import pytest

import ktz
from conftest import DATA, run_study
from test_equivalence import TEXT_COLUMNS, csv_rows, expect_csv


def test_read_aircraft_gives_the_files_aircraft(folder):
    rigid = ktz.read_aircraft("RCRAFT.OKT")
    assert rigid.program == "rigid" and [a.name for a in rigid][:3] == [
        "SINGLE 30K", "SINGLE 60K", "DUAL 100K"]
    dual = rigid[2]
    assert (dual.gross_load, dual.gear_class, dual.main_gear_wheels) == (100000.0, 2, 4)
    # The 32-bit values as their shortest decimals: 0.95, not 0.949999988079071.
    assert dual.main_gear_load_fraction == 0.95
    assert "DTANDEM 800K" in repr(rigid) and "<table>" in rigid._repr_html_()
    flexible = ktz.read_aircraft(folder / "SWING.OKT", program="flexible")
    assert flexible.program == "flexible" and len(flexible[0].depth_factors) == 10
    with pytest.raises(ktz.InputError) as e:
        ktz.read_aircraft("SWING.OKT")
    assert e.value.key == "program"
    with pytest.raises(ktz.InputError) as e:
        ktz.read_aircraft("FCRAFT.OKT", program="rigid")
    assert e.value.key == "aircraft_file" and "FCRAFT.OKT, line" in e.value.rule


def test_an_aircraft_list_designs_without_the_file(folder):
    fleet = ktz.read_aircraft("RCRAFT.OKT")
    os.remove("RCRAFT.OKT")
    keys = dict(traffic=[("DUAL 100K", 1200), ("DTANDEM 400K", 800)], subgrade_k=150,
                granular_base_thickness=6, concrete_strength=650)
    d = ktz.rigid(fleet, **keys)
    assert [r.slab_thickness for r in d.rows] == [18.5, 16.5, 13.0]
    frame = ktz.designs([dict(keys, program="rigid", name="a", aircraft_file=fleet)])
    assert list(frame.slab_thickness) == [18.5, 16.5, 13.0]
    with pytest.raises(ktz.InputError) as e:
        ktz.rigid(**keys)
    # No aircraft_file was given, so the refusal names the data file and no key.
    assert e.value.key == "" and "RCRAFT.OKT: cannot open the aircraft data file" in e.value.rule


def test_a_design_object_holds_rows_counts_and_values(folder):
    d = ktz.flexible(traffic=[("DUAL 100K", 1200)], subgrade_cbr=6, subbase_cbr=[15],
                     name="TWY B")
    assert (d.name, d.program, d.non_closures, d.lookup_failure) == ("TWY B", "flexible", 0,
                                                                    False)
    assert d.critical is not None and d["EDGE"].area == "EDGE"
    assert (d.critical.surface_thickness, d.critical.base_thickness,
            d.critical.computed_base_thickness, d.critical.subbase_1_thickness) == (
        4.0, 8.0, 7.5, 9.5)
    assert d.critical.slab_thickness is None
    with pytest.raises(AttributeError):
        d.critical.no_such_column
    values = d.to_dict()
    assert values["rows"][0]["subbase_1_thickness"] == 9.5
    assert "slab_thickness" not in values["rows"][0]
    assert "ktz.Design 'TWY B'" in repr(d)


def test_help_shows_the_keys():
    assert "concrete_strength" in ktz.rigid.__doc__ and "subgrade_cbr" in ktz.flexible.__doc__
    assert "plain=True" in ktz.Design.report.__doc__


def test_curves_are_the_points_of_ktz_study_curves(folder):
    study = os.path.join(DATA, "airport-study.toml")
    run = run_study("curves", "-o", "charts", study, cwd=folder)
    assert run.returncode == 0, run.stderr
    curves = ktz.curves(study)
    assert curves
    for name, frame in curves.items():
        path = folder / "charts" / (name.replace(" ", "_") + ".csv")
        header, rows = csv_rows(path.read_text())
        assert list(frame.columns) == header
        expect_csv(header, rows, frame.to_dict("records"), TEXT_COLUMNS | {"study"})
        assert frame.attrs["areas"] and frame.attrs["layers"]


def test_one_curve_of_a_design_given_in_python(folder):
    frame = ktz.curves(design=dict(program="rigid", traffic=[("DUAL 100K", 1200)], subgrade_k=150,
                                   concrete_strength=650),
                       vary={"concrete_strength": [550, 800, 50]}, areas=["CRITICAL"])
    critical = frame[frame.area == "CRITICAL"]
    assert list(critical.concrete_strength) == [550.0, 600.0, 650.0, 700.0, 750.0, 800.0]
    slab = list(critical.slab_thickness)
    assert slab == sorted(slab, reverse=True) and not any(math.isnan(v) for v in slab)
    with pytest.raises(ktz.InputError) as e:
        ktz.curves(design=dict(program="rigid", traffic=[("DUAL 100K", 1200)], subgrade_k=150,
                               concrete_strength=650), vary={"colour": [1, 2]})
    assert e.value.key == "vary.colour"


def test_a_study_file_fault_keeps_its_file_and_line(folder):
    text = "[[design]]\nprogram = \"rigid\"\nname = \"a\"\nsubgrade_k = 150\n" \
           "traffic = [{ aircraft = \"DUAL 100K\", departures = 10 }]\nconcrete_strength = 0\n"
    with pytest.raises(ktz.InputError) as e:
        ktz.study(text)
    assert str(e.value) == ("<text>:6: concrete_strength: the flexural strength must be greater "
                            "than 0 (0)")
    assert (e.value.key, e.value.index) == ("concrete_strength", None)
    (folder / "in.toml").write_text(text)
    with pytest.raises(ktz.InputError) as e:
        ktz.study(folder / "in.toml")
    assert str(e.value).endswith("in.toml:6: concrete_strength: the flexural strength must be "
                                 "greater than 0 (0)")


def test_the_examples_numbers_read_as_the_reports_print_them(folder):
    """800 departures read 800 in a spreadsheet or pandas, as the report prints "800."."""
    pandas = pytest.importorskip("pandas")
    import io

    run = run_study("run", os.path.join(DATA, "airport-study.toml"), cwd=folder)
    assert run.returncode == 0, run.stderr
    frame = pandas.read_csv(io.StringIO(run.stdout.decode()))
    shoulder = frame[frame.design_departures == 800]
    assert set(shoulder.design) == {"runway shoulder"}
    assert len(shoulder) == len(frame[frame.design == "runway shoulder"]) == 3
    # The unrounded total lies within a quarter inch of the design's half-inch total.
    critical = shoulder[shoulder.area == "CRITICAL"].iloc[0]
    assert abs(critical.unrounded_total_thickness - critical.total_thickness) <= 0.25
