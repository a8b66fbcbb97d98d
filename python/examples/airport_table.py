"""A design table of a whole airport, and a design curve drawn with matplotlib.

Run from the top of the checkout after the build (scripts/test or cmake --build build):

    PYTHONPATH=build/python /usr/bin/python3 python/examples/airport_table.py [OUTPUT_DIR]

It designs the runway, the taxiways and the aprons of one airport (rigid and flexible
sections) in one ktz.designs call, prints the table of the critical area of each section,
writes it to OUTPUT_DIR/airport.csv, and draws the slab thickness of the runway against its
annual departures for three concrete strengths into OUTPUT_DIR/runway-curve.png.
"""

import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

import ktz  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "data")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(out, exist_ok=True)
    rigid = ktz.read_aircraft(os.path.join(DATA, "RCRAFT.OKT"))
    flexible = ktz.read_aircraft(os.path.join(DATA, "FCRAFT.OKT"))
    print(rigid)

    mix = [("DUAL 100K", 3000), ("DUAL 200K", 1500), ("DTANDEM 400K", 800)]
    runway = dict(program="rigid", name="runway 04-22", aircraft_file=rigid, traffic=mix,
                  subgrade_k=150, granular_base_thickness=6, concrete_strength=650)
    sections = [
        runway,
        dict(program="rigid", name="taxiway A", aircraft_file=rigid,
             traffic=[("DTANDEM 800K", 2500)], frost_code=2, degree_days=1500, dry_density=120,
             nonfrost_base_thickness=8, concrete_strength=700, slab_length=25, steel_type=3),
        dict(program="rigid", name="apron 1 overlay", aircraft_file=rigid, pavement_type=2,
             traffic=mix, subgrade_k=150, concrete_strength=700, base_slab_thickness=10,
             existing_slab_strength=600, rigid_condition_index=0.8,
             flexible_condition_index=0.9),
        dict(program="flexible", name="taxiway B", aircraft_file=flexible,
             traffic=[("DUAL 100K", 1200), ("SINGLE 30K", 5000)], subgrade_cbr=6,
             subbase_cbr=[15]),
        dict(program="flexible", name="GA apron", aircraft_file=flexible,
             traffic=[("SINGLE 60K", 25000)], subgrade_cbr=12, compaction_subgrade_type=2),
        dict(program="flexible", name="service road", aircraft_file=flexible,
             traffic=[("DUAL 100K", 2000)], subgrade_cbr=4, subbase_cbr=[9, 20],
             swell_potential=2, moisture_potential=1),
    ]
    table = ktz.designs(sections)
    critical = table[table.area == "CRITICAL"]
    print(critical[["design", "program", "controlling_aircraft", "design_departures",
                    "slab_thickness", "required_thickness", "total_thickness",
                    "non_closures"]].to_string(index=False))
    table.to_csv(os.path.join(out, "airport.csv"), index=False)

    # The runway's slab against its traffic: every point a whole design.
    fig, ax = plt.subplots(figsize=(7, 4.5))
    for strength in (600, 650, 700):
        points = ktz.curves(design=dict(runway, traffic=[("DTANDEM 400K", 800)],
                                        concrete_strength=strength),
                            vary={"departures": [500, 20000, 500]})
        row = points[points.area == "CRITICAL"]
        ax.step(row.departures, row.slab_thickness, where="post", label="%d psi" % strength)
    ax.set_xlabel("annual departures of the DTANDEM 400K")
    ax.set_ylabel("critical slab thickness (in)")
    ax.set_title("Runway 04-22: slab thickness against traffic (k = 150 pci on 6 in base)")
    ax.grid(True, alpha=0.3)
    ax.legend(title="flexural strength")
    fig.tight_layout()
    png = os.path.join(out, "runway-curve.png")
    fig.savefig(png, dpi=100)
    print(png)


if __name__ == "__main__":
    main()
