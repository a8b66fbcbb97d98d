"""Shared fixtures: a scratch folder holding the sample aircraft data, ktz-study's path, and
designs written as a ktz-study file."""

import os
import shutil
import subprocess

import pytest

DATA = os.environ.get("KTZ_DATA", os.path.join(os.path.dirname(__file__), "..", "..", "data"))
FIXTURES = os.environ.get("KTZ_FIXTURES", os.path.join(DATA, "..", "tests", "study", "fixtures"))
STUDY = os.environ.get("KTZ_STUDY", "ktz-study")


@pytest.fixture
def folder(tmp_path, monkeypatch):
    """A scratch folder, made the current one, with RCRAFT.OKT, FCRAFT.OKT and SWING.OKT."""
    for name in ("RCRAFT.OKT", "FCRAFT.OKT"):
        shutil.copy(os.path.join(DATA, name), tmp_path / name)
    shutil.copy(os.path.join(FIXTURES, "SWING.OKT"), tmp_path / "SWING.OKT")
    monkeypatch.chdir(tmp_path)
    return tmp_path


def toml_value(v):
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, (int, float)):
        return repr(v)
    if isinstance(v, str):
        return '"' + v.replace("\\", "\\\\").replace('"', '\\"') + '"'
    if isinstance(v, dict):
        return "{ " + ", ".join("%s = %s" % (k, toml_value(x)) for k, x in v.items()) + " }"
    return "[" + ", ".join(toml_value(x) for x in v) + "]"


def traffic_table(entry):
    if isinstance(entry, tuple):
        keys = ("aircraft", "departures", "load")
        return {k: x for k, x in zip(keys, entry) if x is not None}
    return entry


def toml_of(designs):
    """The designs (dicts of keys, traffic entries as tuples or dicts) as a ktz-study file."""
    out = []
    for d in designs:
        out.append("[[design]]")
        for k, v in d.items():
            if v is None:
                continue
            if k == "traffic" and isinstance(v, list):
                v = [traffic_table(e) for e in v]
            out.append("%s = %s" % (k, toml_value(v)))
        out.append("")
    return "\n".join(out)


def run_study(*args, cwd=None):
    return subprocess.run([STUDY, *args], cwd=cwd, capture_output=True)
