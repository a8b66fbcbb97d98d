#!/usr/bin/python3
"""Writes a large ktz-study input for the end-to-end benchmarks.

  make_study_file.py designs N > big.toml   N designs: the example's five designs in turn,
                                            each named with its number
  make_study_file.py points N > curves.toml the example's designs and studies of the
                                            runway's slab over about N points in all
  make_study_file.py random N > random.toml N designs: the example's designs with their
                                            numbers drawn at random (a fixed seed)
"""
import re
import sys
from pathlib import Path

EXAMPLE = Path(__file__).resolve().parent.parent / "data" / "airport-study.toml"


def example_designs():
    text = EXAMPLE.read_text()
    body = text[text.index("[[design]]"):text.index("[[study]]")]
    return ["[[design]]" + part for part in body.split("[[design]]")[1:]]


def designs(n):
    tables = example_designs()
    out = sys.stdout
    for i in range(n):
        table = tables[i % len(tables)]
        out.write(re.sub(r'^name = "(.*)"$', lambda m: f'name = "{m.group(1)} #{i}"', table,
                         count=1, flags=re.M))


def points(n):
    for table in example_designs():
        sys.stdout.write(table)
    # Studies of 10 000 points each (the most one axis may hold), the last one the rest.
    left = n
    k = 0
    while left > 0:
        count = min(left, 10000)
        sys.stdout.write(f'[[study]]\nname = "slab {k}"\ndesign = "runway 09-27"\n'
                         f'vary = {{ concrete_strength = [500, {500 + 0.025 * (count - 1) + 0.01:.3f}, 0.025] }}\n\n')
        left -= count
        k += 1


def random_designs(n):
    import random
    rng = random.Random(18)
    tables = example_designs()

    def draw(match):
        key, value = match.group(1), match.group(2)
        ranges = {"departures": (100, 60000), "subgrade_k": (50, 500), "concrete_strength": (500, 900),
                  "subgrade_cbr": (3, 20), "degree_days": (200, 4500), "dry_density": (100, 150),
                  "granular_base_thickness": (1, 12), "stabilized_base_thickness": (0, 8),
                  "nonfrost_base_thickness": (0, 12), "base_slab_thickness": (6, 16),
                  "existing_slab_strength": (500, 800), "load": (100000, 800000)}
        if key not in ranges:
            return match.group(0)
        low, high = ranges[key]
        return f"{key} = {round(rng.uniform(low, high), rng.choice([0, 1, 2, 3]))}"

    for i in range(n):
        table = tables[i % len(tables)]
        table = re.sub(r'^name = "(.*)"$', lambda m: f'name = "{m.group(1)} #{i}"', table,
                       count=1, flags=re.M)
        table = re.sub(r"\b(\w+) = (\d+(?:\.\d+)?)", draw, table)
        sys.stdout.write(table)


if __name__ == "__main__":
    {"designs": designs, "points": points, "random": random_designs}[sys.argv[1]](int(sys.argv[2]))
