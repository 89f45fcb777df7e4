#!/usr/bin/env python3
"""Reference values of weighted fits, made once with scipy's curve_fit.

    python3 tools/weighted_fit_references.py > /tmp/table.txt

Fits each file of tests/data/weighted/ (x y sigma) with sigma as relative
weights (absolute_sigma=False, deviations sqrt(C_kk * chi2 / (N - free))) from
a far start, to full convergence, and prints the rows of the table in
tests/core/fit_weighted_test.cpp: the file, the formula, the parameters with
their standard deviations, and chi-square sum(((y - f) / sigma)^2).
"""
import os
import numpy as np
from scipy.optimize import curve_fit

here = os.path.dirname(os.path.abspath(__file__))
data = os.path.join(here, "..", "tests", "data", "weighted")

# file, formula, model, its exact Jacobian (so that the covariance is not
# limited by finite differences), start
cases = [
    ("line.dat", "[a]+[b]*x", lambda x, a, b: a + b * x,
     lambda x, a, b: np.column_stack([np.ones_like(x), x]), [0.0, 1.0]),
    ("decay.dat", "[a]*exp(-[b]*x)+[c]", lambda x, a, b, c: a * np.exp(-b * x) + c,
     lambda x, a, b, c: np.column_stack([np.exp(-b * x), -a * x * np.exp(-b * x), np.ones_like(x)]),
     [300.0, 0.2, 10.0]),
    ("misra1a.dat", "[a]*(1-exp(-[b]*x))", lambda x, a, b: a * (1 - np.exp(-b * x)),
     lambda x, a, b: np.column_stack([1 - np.exp(-b * x), a * x * np.exp(-b * x)]), [500.0, 1e-4]),
]

for name, formula, model, jacobian, start in cases:
    x, y, s = np.loadtxt(os.path.join(data, name), unpack=True)
    p, cov = curve_fit(model, x, y, p0=start, sigma=s, absolute_sigma=False, jac=jacobian,
                       xtol=1e-15, ftol=1e-15, gtol=1e-15, maxfev=100000)
    sd = np.sqrt(np.diag(cov))
    chi2 = float(np.sum(((y - model(x, *p)) / s) ** 2))
    values = ", ".join("%r" % v for v in p)
    deviations = ", ".join("%r" % v for v in sd)
    print('{"%s", "%s", {%s}, {%s}, {%s}, %r},' % (name, formula, ", ".join("%r" % v for v in start),
                                                  values, deviations, chi2))
