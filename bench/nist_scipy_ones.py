#!/usr/bin/env python3
"""scipy's curve_fit (Levenberg-Marquardt, MINPACK) on the NIST StRD nonlinear
problems from every parameter at 1, at its tightest tolerances; prints the
worst parameter LRE per problem and "scipy N", the problems with LRE >= 6.

    nist_scipy_ones.py DIRECTORY     (problems.json and xy/)
"""
import json
import math
import re
import sys
import warnings

import numpy as np
from scipy.optimize import curve_fit


def python_formula(text, letters):
    """The formula language to a numpy expression of x and p[k]."""
    text = text.replace("^", "**")
    text = re.sub(r"\blog\(", "np.log10(", text)
    text = re.sub(r"\bln\(", "np.log(", text)
    for name in ("exp", "sin", "cos", "tan", "sqrt", "abs", "atan"):
        target = "arctan" if name == "atan" else name
        text = re.sub(r"(?<![\w.])" + name + r"\(", "np." + target + "(", text)
    return re.sub(r"\[(\w)\]", lambda m: "p[%d]" % letters.index(m.group(1)), text)


def lre(value, certified):
    if value == certified:
        return 11.0
    error = abs(value - certified) / abs(certified)
    return 0.0 if not math.isfinite(error) else max(0.0, min(11.0, -math.log10(error)))


def main():
    directory = sys.argv[1] if len(sys.argv) > 1 else "/work/shared/nist"
    problems = json.load(open(directory + "/problems.json"))
    good = 0
    warnings.simplefilter("ignore")
    for name, p in problems.items():
        data = np.loadtxt(directory + "/" + p["file"])
        x, y = data[:, 0], data[:, 1]
        letters = p["letters"]
        expression = python_formula(p["formula"], letters)
        model = eval("lambda x, *p: (" + expression + ") + 0 * x")
        worst = 0.0
        try:
            fitted, _ = curve_fit(model, x, y, p0=[1.0] * len(letters), method="lm",
                                  ftol=1e-15, xtol=1e-15, gtol=1e-15, maxfev=100000)
            worst = min(lre(v, c) for v, c in zip(fitted, p["certified"]))
        except Exception:
            worst = 0.0
        good += worst >= 6
        print("%-10s %5.1f" % (name, worst))
    print("scipy %d" % good)


if __name__ == "__main__":
    main()
