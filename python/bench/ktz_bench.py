"""Designs per second of ktz.designs, and the cost of one ktz.rigid call over the C++ design.

Run from a folder holding RCRAFT.OKT and FCRAFT.OKT (the sample data is copied to a
scratch folder when it does not):

    PYTHONPATH=build/python /usr/bin/python3 python/bench/ktz_bench.py [designs]

ktz.designs is timed on 1, 2, 4, ... threads up to every core, with the DataFrame built
(the dicts of keys read, every design read by the study file's rules and computed, the
columns made). One ktz.rigid call is timed against the C++ computation of the same design
alone (ktz-study's compute_design, timed in the module).
"""

import os
import shutil
import sys
import tempfile
import time

import ktz

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "data")

# The designs of bench/study_bench.cc: between them every path of both computations.
MIX = [
    dict(program="rigid", traffic=[("DUAL 200K", 3000), ("DTANDEM 400K", 1200, 380000),
                                   ("SINGLE 60K", 6000)],
         subgrade_k=100, granular_base_thickness=6, stabilized_base_thickness=4,
         concrete_strength=650),
    dict(program="rigid", traffic=[("DTANDEM 800K", 2500)], design_option=2, frost_code=2,
         degree_days=1500, dry_density=120, nonfrost_base_thickness=8, concrete_strength=700,
         slab_length=25, steel_type=3),
    dict(program="rigid", pavement_type=2, traffic=[("DUAL 100K", 8000), ("SINGLE 30K", 20000)],
         subgrade_k=150, concrete_strength=700, base_slab_thickness=10,
         existing_slab_strength=600, rigid_condition_index=0.8, flexible_condition_index=0.9,
         steel_area=0.2, steel_type=1),
    dict(program="rigid", traffic=[("SINGLE 30K", 50000)], frost_code=0, degree_days=3000,
         dry_density=130, subgrade_k=300, concrete_strength=600),
    dict(program="rigid", pavement_type=2, traffic=[("DTANDEM 400K", 1000), ("DUAL 200K", 4000)],
         frost_code=4, degree_days=800, dry_density=110, concrete_strength=750,
         base_slab_thickness=12, existing_slab_strength=650, rigid_condition_index=0.5,
         flexible_condition_index=0.7),
    dict(program="rigid", traffic=[("DUAL 100K", 12000), ("DTANDEM 800K", 600),
                                   ("SINGLE 60K", 9000), ("DUAL 200K", 2000)],
         subgrade_k=50, granular_base_thickness=9, granular_base_type=2, concrete_strength=680),
    dict(program="flexible", traffic=[("DUAL 100K", 1200), ("SINGLE 30K", 5000)],
         subgrade_cbr=6, subbase_cbr=[12, 25]),
    dict(program="flexible", traffic=[("DTANDEM 400K", 800)], subgrade_frost_code=0,
         degree_days=1200, dry_density=115, subgrade_cbr=5, subbase_cbr=[15], base_item=208),
    dict(program="flexible", traffic=[("DTANDEM 600K", 3000), ("DUAL 200K", 6000),
                                      ("SINGLE 60K", 10000)],
         subgrade_frost_code=3, subbase_cbr=[20, 0, 40], subbase_frost_code=[0, 2, -1]),
    dict(program="flexible", traffic=[("SINGLE 60K", 25000)], subgrade_cbr=12),
    dict(program="flexible", traffic=[("DUAL 200K", 4000, 210000), ("DTANDEM 400K", 900)],
         subgrade_cbr=3.5, subbase_cbr=[10, 20, 30]),
    dict(program="flexible", traffic=[("DUAL 100K", 2000)], subgrade_cbr=4, subbase_cbr=[9],
         compaction_subgrade_type=2, base_stabilization_type=3, base_equivalency_factor=1.6,
         subbase_stabilization_type=1, subbase_equivalency_factor=1.2, swell_potential=2,
         moisture_potential=1),
]


def batch(n):
    return [dict(MIX[i % len(MIX)], name="d%d" % i) for i in range(n)]


def best(f, repeat):
    times = []
    for _ in range(repeat):
        t = time.perf_counter()
        f()
        times.append(time.perf_counter() - t)
    return min(times)


def main():
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 100000
    if not os.path.exists("RCRAFT.OKT"):
        os.chdir(tempfile.mkdtemp())
        for f in ("RCRAFT.OKT", "FCRAFT.OKT"):
            shutil.copy(os.path.join(DATA, f), f)
    os.system("uptime")
    designs = batch(n)
    cores = os.cpu_count()
    threads = [1]
    while threads[-1] * 2 < cores:
        threads.append(threads[-1] * 2)
    threads.append(cores)
    print("ktz.designs of %d designs (DataFrame built):" % n)
    for j in threads:
        t = best(lambda: ktz.designs(designs, jobs=j), 3)
        print("  %2d threads: %9.0f designs/s" % (j, n / t))

    # One design through ktz.rigid against the C++ computation of the same design alone.
    fleet = ktz.read_aircraft("RCRAFT.OKT")
    keys = dict(MIX[0])
    del keys["program"]
    calls = 20000

    def one_by_one():
        for _ in range(calls):
            ktz.rigid(fleet, **keys)

    t_call = best(one_by_one, 5) / calls
    t_cpp = min(ktz._ktz.compute_seconds(dict(keys, program="rigid", name="d"), calls)
                for _ in range(5))
    print("one ktz.rigid call: %.2f us; the C++ design alone: %.2f us; the call adds %.2f us"
          % (t_call * 1e6, t_cpp * 1e6, (t_call - t_cpp) * 1e6))


if __name__ == "__main__":
    main()
