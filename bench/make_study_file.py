#!/usr/bin/python3
"""Writes a large ktz-study input for the end-to-end benchmarks.

  make_study_file.py designs N > big.toml   N designs: the example's five designs in turn,
                                            each named with its number
  make_study_file.py points N > curves.toml the example's designs and studies of the
                                            runway's slab over about N points in all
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


if __name__ == "__main__":
    {"designs": designs, "points": points}[sys.argv[1]](int(sys.argv[2]))
