"""Type hints of the package ktz: airport pavement designs with the programs' numbers."""

import os
from typing import Any, Iterable, Literal, Mapping, Optional, Sequence, Union

Number = Union[int, float]
TrafficEntry = Union[
    tuple[str, Number],
    tuple[str, Number, Number],
    Mapping[str, Union[str, Number]],
]
Source = Union[str, os.PathLike[str]]

class InputError(ValueError):
    """A value the study file refuses."""

    key: str
    rule: str
    index: Optional[int]

class Aircraft:
    name: str
    gross_load: float
    gear_class: int
    main_gear_wheels: int
    main_gear_load_fraction: float
    pass_to_coverage: float
    def __getattr__(self, name: str) -> Any: ...
    def to_dict(self) -> dict[str, Any]: ...

class AircraftList(list[Aircraft]):
    path: str
    program: Literal["rigid", "flexible"]
    def to_frame(self) -> Any: ...

class Row:
    """One traffic area of a design: the ktz-study columns as attributes."""

    design: str
    program: str
    area: str
    controlling_aircraft: str
    design_load: float
    design_departures: float
    equivalent_coverages: float
    equivalent_departures: str
    design_k: Optional[float]
    frost_penetration: Optional[float]
    slab_thickness: Optional[float]
    required_thickness: Optional[float]
    total_thickness: Optional[float]
    non_closures: int
    lookup_failure: int
    def __getattr__(self, column: str) -> Union[float, int, str, None]: ...
    def __getitem__(self, column: str) -> Union[float, int, str, None]: ...
    def to_dict(self) -> dict[str, Union[float, int, str]]: ...

class Design:
    """One design computed: its rows, its counts and its report."""

    name: str
    program: Literal["rigid", "flexible"]
    non_closures: int
    lookup_failure: bool
    rows: list[Row]
    critical: Row
    noncrit: Row
    edge: Row
    def __getitem__(self, area: str) -> Row: ...
    def report(self, plain: bool = False) -> Union[bytes, str]: ...
    def to_dict(self) -> dict[str, Any]: ...

def read_aircraft(path: Source, program: Optional[Literal["rigid", "flexible"]] = None) -> AircraftList: ...
def rigid(
    aircraft: Union[AircraftList, Source, None] = None,
    /,
    *,
    traffic: Sequence[TrafficEntry],
    concrete_strength: Number,
    subgrade_k: Optional[Number] = None,
    name: str = "design",
    project_title: Optional[str] = None,
    aircraft_file: Union[AircraftList, Source, None] = None,
    pavement_type: Optional[int] = None,
    frost_code: Optional[int] = None,
    degree_days: Optional[Number] = None,
    dry_density: Optional[Number] = None,
    nonfrost_base_thickness: Optional[Number] = None,
    granular_base_thickness: Optional[Number] = None,
    granular_base_type: Optional[int] = None,
    stabilized_base_thickness: Optional[Number] = None,
    design_option: Optional[int] = None,
    steel_area: Optional[Number] = None,
    slab_length: Optional[Number] = None,
    steel_type: Optional[int] = None,
    elastic_modulus: Optional[Number] = None,
    poisson_ratio: Optional[Number] = None,
    base_slab_thickness: Optional[Number] = None,
    existing_slab_strength: Optional[Number] = None,
    rigid_condition_index: Optional[Number] = None,
    flexible_condition_index: Optional[Number] = None,
) -> Design: ...
def flexible(
    aircraft: Union[AircraftList, Source, None] = None,
    /,
    *,
    traffic: Sequence[TrafficEntry],
    subgrade_cbr: Optional[Number] = None,
    name: str = "design",
    project_title: Optional[str] = None,
    aircraft_file: Union[AircraftList, Source, None] = None,
    subgrade_frost_code: Optional[int] = None,
    degree_days: Optional[Number] = None,
    dry_density: Optional[Number] = None,
    subbase_count: Optional[int] = None,
    subbase_cbr: Optional[Sequence[Number]] = None,
    subbase_frost_code: Optional[Sequence[int]] = None,
    base_item: Optional[int] = None,
    compaction_subgrade_type: Optional[int] = None,
    base_stabilization_type: Optional[int] = None,
    base_equivalency_factor: Optional[Number] = None,
    subbase_stabilization_type: Optional[int] = None,
    subbase_equivalency_factor: Optional[Number] = None,
    swell_potential: Optional[int] = None,
    moisture_potential: Optional[int] = None,
) -> Design: ...
def designs(designs: Iterable[Mapping[str, Any]], jobs: Optional[int] = None) -> Any:
    """A pandas DataFrame (a list of dicts without pandas) of ktz-study's CSV."""
def study(source: Source, jobs: Optional[int] = None) -> Any: ...
def curves(
    source: Optional[Source] = None,
    /,
    *,
    design: Optional[Mapping[str, Any]] = None,
    vary: Optional[Mapping[str, Sequence[Number]]] = None,
    areas: Optional[Sequence[str]] = None,
    layers: Optional[Sequence[str]] = None,
    name: Optional[str] = None,
    jobs: Optional[int] = None,
) -> Any: ...
