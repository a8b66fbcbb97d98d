"""Airport pavement designs from Python, with the numbers of KTZ412M and KTZ413M.

The designs are those of the interactive programs, KTZ412M (rigid: concrete slabs) and
KTZ413M (flexible: the CBR method), computed by their own C++ steps. Every input is a key of
the ktz-study file (``man ktz-study`` lists them) with the same default and the same
refusal rules; a refused value raises :class:`InputError`, which names the key and the rule.

>>> import ktz
>>> fleet = ktz.read_aircraft("RCRAFT.OKT")
>>> d = ktz.rigid(fleet, traffic=[("DUAL 100K", 1200), ("DTANDEM 400K", 800)],
...               subgrade_k=150, granular_base_thickness=6, concrete_strength=650)
>>> d.critical.slab_thickness
18.5

``ktz.designs`` and ``ktz.study`` compute many designs at once on every core and return
ktz-study's CSV columns and values, as a pandas DataFrame when pandas is installed.
"""

import os as _os

from . import _ktz

try:
    import numpy as _np
    import pandas as _pd
except ImportError:  # pragma: no cover - without pandas the rows come as dicts
    _np = None
    _pd = None

__all__ = [
    "InputError",
    "Aircraft",
    "AircraftList",
    "Design",
    "Row",
    "read_aircraft",
    "rigid",
    "flexible",
    "designs",
    "study",
    "curves",
]

InputError = _ktz.InputError
Design = _ktz.Design
Row = _ktz.Row

_DATA_FILES = {"RCRAFT.OKT": "rigid", "FCRAFT.OKT": "flexible"}


class Aircraft:
    """One aircraft of a data file: its name and numbers as attributes.

    Rigid files (RCRAFT.OKT): name, gross_load, gear_load_divisor, main_gear_load_fraction,
    pass_to_coverage, gear_class, main_gear_wheels, stress_coefficients and
    angled_stress_coefficients. Flexible files (FCRAFT.OKT): name, gross_load,
    main_gear_wheels, load_repetition_row, wheel_load_multiplier, main_gear_load_fraction,
    gear_class, contact_area, pass_to_coverage, second_pass_to_coverage,
    nominal_surface_thickness, minimum_base_category and depth_factors.
    """

    def __init__(self, fields):
        self.__dict__.update(fields)

    def to_dict(self):
        """The fields as a dict."""
        return dict(self.__dict__)

    def __repr__(self):
        return "Aircraft(%s)" % ", ".join("%s=%r" % kv for kv in self.__dict__.items())


class AircraftList(list):
    """The aircraft of one data file, in file order; printed as a table.

    Give it to :func:`rigid`, :func:`flexible` or as ``aircraft_file`` of a design to
    design with these aircraft without reading the file again.
    """

    def __init__(self, handle):
        super().__init__(Aircraft(r) for r in handle.records())
        self._handle = handle
        self.path = handle.path
        self.program = handle.program

    def _table(self):
        keys = [k for k in self[0].__dict__ if not isinstance(self[0].__dict__[k], tuple)] if self else []
        rows = [[str(getattr(a, k)) for k in keys] for a in self]
        return keys, rows

    def __repr__(self):
        keys, rows = self._table()
        if not keys:
            return "AircraftList(%r, empty)" % self.path
        widths = [max(len(k), *(len(r[i]) for r in rows)) for i, k in enumerate(keys)]
        line = lambda cells: "  ".join(c.ljust(w) if i == 0 else c.rjust(w)
                                       for i, (c, w) in enumerate(zip(cells, widths)))
        return "\n".join(["%s (%s, %d aircraft)" % (self.path, self.program, len(self)),
                          line(keys)] + [line(r) for r in rows])

    def _repr_html_(self):
        keys, rows = self._table()
        head = "".join("<th>%s</th>" % k for k in keys)
        body = "".join("<tr>%s</tr>" % "".join("<td>%s</td>" % c for c in r) for r in rows)
        return "<table><tr>%s</tr>%s</table>" % (head, body)

    def to_frame(self):
        """The aircraft as a pandas DataFrame, one row each."""
        return _pd.DataFrame([a.to_dict() for a in self])


def read_aircraft(path, program=None):
    """Reads an aircraft data file by its program's own reader.

    ``program`` is "rigid" or "flexible"; it may be left out for the programs' own file
    names, RCRAFT.OKT (rigid) and FCRAFT.OKT (flexible). A file the program would refuse
    raises :class:`InputError` (key "aircraft_file") with the program's message.
    """
    path = _os.fspath(path)
    if program is None:
        program = _DATA_FILES.get(_os.path.basename(path).upper())
        if program is None:
            error = InputError("program: give program='rigid' or 'flexible' for %s" % path)
            error.key, error.rule, error.index = "program", error.args[0][9:], None
            raise error
    return AircraftList(_ktz.read_aircraft(path, program))


def _keys(program, aircraft, keys):
    if "program" in keys:
        raise TypeError("ktz.%s() sets the program itself: no 'program' key" % program)
    keys = dict(keys, program=program)
    if aircraft is not None:
        keys["aircraft_file"] = aircraft._handle if isinstance(aircraft, AircraftList) else aircraft
    elif isinstance(keys.get("aircraft_file"), AircraftList):
        keys["aircraft_file"] = keys["aircraft_file"]._handle
    keys.setdefault("name", "design")
    return keys


def rigid(aircraft=None, /, **keys):
    """A rigid (concrete) pavement design, computed as KTZ412M computes it.

    ``aircraft`` is an :class:`AircraftList` or the path of a rigid data file (default:
    aircraft_file, else RCRAFT.OKT in the current folder). The other keywords are the keys
    of a rigid ktz-study design: traffic (a list of (aircraft, departures) or (aircraft,
    departures, load) tuples, or of dicts {aircraft, load, departures}), subgrade_k,
    concrete_strength, pavement_type, frost_code, degree_days, dry_density,
    nonfrost_base_thickness, granular_base_thickness, granular_base_type,
    stabilized_base_thickness, design_option, steel_area, slab_length, steel_type,
    elastic_modulus, poisson_ratio, base_slab_thickness, existing_slab_strength,
    rigid_condition_index, flexible_condition_index, name (default "design") and
    project_title (default: the name). A key given None is left out.

    Returns a :class:`Design`: ``.critical``, ``.noncrit`` and ``.edge`` rows with the
    ktz-study columns as attributes, ``.non_closures``, ``.lookup_failure``, ``.report()``
    and ``.to_dict()``. A refused value raises :class:`InputError` naming the key.
    """
    return _ktz.design(_keys("rigid", aircraft, keys))


def flexible(aircraft=None, /, **keys):
    """A flexible (CBR) pavement design, computed as KTZ413M computes it.

    ``aircraft`` is an :class:`AircraftList` or the path of a flexible data file (default:
    aircraft_file, else FCRAFT.OKT in the current folder). The other keywords are the keys
    of a flexible ktz-study design: traffic, subgrade_cbr, subgrade_frost_code,
    degree_days, dry_density, subbase_count, subbase_cbr (a list, one CBR per subbase),
    subbase_frost_code, base_item, compaction_subgrade_type, base_stabilization_type,
    base_equivalency_factor, subbase_stabilization_type, subbase_equivalency_factor,
    swell_potential, moisture_potential, name (default "design") and project_title.

    Returns a :class:`Design` as :func:`rigid` does.
    """
    return _ktz.design(_keys("flexible", aircraft, keys))


def _design_to_dict(self):
    """The design as plain values: name, program, non_closures, lookup_failure and its rows
    (each a dict of the columns it fills)."""
    return {
        "name": self.name,
        "program": self.program,
        "non_closures": self.non_closures,
        "lookup_failure": self.lookup_failure,
        "rows": [r.to_dict() for r in self.rows],
    }


def _design_area(area):
    def get(self):
        for r in self.rows:
            if r.area == area:
                return r
        raise AttributeError(area)

    return property(get, doc="The %s row." % area)


def _design_getitem(self, area):
    for r in self.rows:
        if r.area == area:
            return r
    raise KeyError(area)


def _design_repr(self):
    return "<ktz.Design %r (%s): %s>" % (self.name, self.program, "; ".join(
        "%s %s" % (r.area, r.slab_thickness if r.slab_thickness is not None
                   else r.required_thickness if r.required_thickness is not None
                   else r.total_thickness) for r in self.rows))


Design.critical = _design_area("CRITICAL")
Design.noncrit = _design_area("NONCRIT")
Design.edge = _design_area("EDGE")
Design.to_dict = _design_to_dict
Design.__getitem__ = _design_getitem
Design.__repr__ = _design_repr

def _frame(columns):
    if _pd is None:
        return columns
    # Series of a given dtype: pandas then looks at no value of a column to infer its type.
    data = {}
    for name, column in columns:
        if isinstance(column, tuple):
            dtype, raw = column
            data[name] = _pd.Series(_np.frombuffer(raw, dtype=dtype), copy=False)
        else:
            data[name] = _pd.Series(column, dtype=object, copy=False)
    return _pd.DataFrame(data, copy=False)


def designs(designs, jobs=None):
    """Many designs at once: a list of dicts of ktz-study keys (each with its "program",
    "name" and "traffic"; "aircraft_file" a path or an :class:`AircraftList`).

    Computed in C++ on ``jobs`` threads (default: every core) without the GIL. Returns
    ktz-study's CSV, one row per design and traffic area, in list order: a pandas
    DataFrame when pandas is installed, else a list of dicts. Each value is the CSV's
    (a number as read from its CSV text, a text as written, an empty cell NaN or None).
    A refused value raises :class:`InputError` with ``.index``, the design's position.
    """
    return _frame(_ktz.designs(designs, jobs, _pd is not None))


def _source(source):
    if isinstance(source, _os.PathLike):
        return _os.fspath(source), True
    return source, "\n" not in source


def study(source, jobs=None):
    """The designs of a ktz-study file, given as its path or its text: the rows of
    ``ktz-study run`` (see :func:`designs`). Aircraft files are found as ktz-study finds
    them, from the current folder."""
    text, is_path = _source(source)
    return _frame(_ktz.study(text, is_path, jobs, _pd is not None))


def _curve_frame(name, areas, layers, columns):
    frame = _frame(columns)
    if _pd is not None:
        frame.attrs.update(study=name, areas=list(areas), layers=list(layers))
    return frame


def curves(source=None, /, *, design=None, vary=None, areas=None, layers=None, name=None,
           jobs=None):
    """The points of design curves, the values of ``ktz-study curves``' CSV.

    ``curves(path_or_text)``: every [[study]] of a ktz-study file, as a dict from the
    study's name to its points. ``curves(design={...}, vary={"departures": [1200, 3000]},
    areas=[...], layers=[...])``: one study of one design (keys as in :func:`designs`;
    ``vary`` names one or two inputs, each a rising list or [from, to, step]).

    The points are one row per design point and area: the study's name and its varied
    inputs first, then ktz-study's columns; a DataFrame's ``attrs`` holds the study's
    areas and layers (the columns its chart draws).
    """
    if source is not None:
        text, is_path = _source(source)
        return {n: _curve_frame(n, a, l, c)
                for n, a, l, c in _ktz.curves(text, is_path, jobs, _pd is not None)}
    if design is None or vary is None:
        raise TypeError("curves() takes a study file, or design= and vary=")
    design = dict(design)
    design.setdefault("name", "design")
    if isinstance(design.get("aircraft_file"), AircraftList):
        design["aircraft_file"] = design["aircraft_file"]._handle
    study_table = {"name": name or design["name"], "design": design["name"], "vary": vary,
                   "areas": areas, "layers": layers}
    ((n, a, l, c),) = _ktz.curve(design, study_table, jobs, _pd is not None)
    return _curve_frame(n, a, l, c)
