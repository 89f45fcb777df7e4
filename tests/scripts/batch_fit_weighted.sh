#!/bin/bash
# tessel-batch with --columns X,Y,S fits weighted by the σ column: the
# parameters and deviations of scipy's curve_fit (the reference rows of the
# core weighted-fit test), "weighted": true, and other values than the same
# points without σ; also when the fitted curve is not the first in the store.
set -u
BUILD="$1"
SOURCE="$2"
BATCH="$BUILD/tessel-batch"
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command -v python3 >/dev/null || { echo "python3 is missing"; exit 77; }

python3 - "$BATCH" "$SOURCE" "$work" <<'PY' || failures=$((failures + 1))
import json, math, re, subprocess, sys
batch, source, work = sys.argv[1:4]
data = source + "/tests/data/weighted/"

# The scipy rows: {"file", "formula", {start}, {values}, {deviations}, chi2}
text = open(source + "/tests/core/fit_weighted_test.cpp").read()
numbers = lambda s: [float(v) for v in s.split(",")]
cases = [(f, formula, numbers(start), numbers(values), numbers(sds), float(chi2))
         for f, formula, start, values, sds, chi2 in re.findall(
             r'\{"(\w+\.dat)", "([^"]+)", \{([^}]*)\},\s*\{([^}]*)\},\s*\{([^}]*)\}, ([-+.0-9e]+)\}', text)]
ok = len(cases) == 3
if not ok:
    print("FAIL: expected the 3 scipy cases, found", len(cases))

def digits(a, b):
    return 17 if a == b else -math.log10(abs(a - b) / abs(b))

def fail(*what):
    global ok
    print("FAIL:", *what)
    ok = False

def run(*args):
    done = subprocess.run([batch, *args], capture_output=True, text=True)
    if done.returncode != 0:
        fail(" ".join(args), "exits", done.returncode, done.stderr.strip())
        return None
    return done.stdout

for f, formula, start, values, sds, chi2 in cases:
    init = ",".join("%s=%r" % (chr(ord("a") + k), v) for k, v in enumerate(start))
    fit = ["fit", data + f, "--formula", formula, "--init", init, "--precision", "1e-15", "--json"]
    weighted, plain = run(*fit, "--columns", "1,2,3"), run(*fit, "--columns", "1,2")
    if weighted is None or plain is None:
        continue
    w, p = json.loads(weighted), json.loads(plain)
    if w["weighted"] is not True or p["weighted"] is not False:
        fail(f, "weighted:", w["weighted"], "without sigma:", p["weighted"])
    for k, (value, sd) in enumerate(zip(values, sds)):
        got = w["parameters"][k]
        if digits(got["value"], value) < 6 or digits(got["sd"], sd) < 6:
            fail(f, got["name"], got["value"], got["sd"], "scipy", value, sd)
    if digits(w["chi2"], chi2) < 6:
        fail(f, "chi2", w["chi2"], "scipy", chi2)
    if all(digits(a["value"], b["value"]) >= 6 for a, b in zip(w["parameters"], p["parameters"])):
        fail(f, "the fit without sigma gives the same values")

    # The curve with σ loaded after another one: plot fits the last curve,
    # and the session it writes keeps the fitted parameters.
    out = work + "/" + f + ".tessel"
    if run("plot", data + "decay.dat", data + f, "--columns", "1,2,3", "--formula", formula, "--init", init,
           "--precision", "1e-15", "--surface", "session", "--output", out) is None:
        continue
    header = open(out, "rb").read().split(b"\n\n")[0].decode("ascii")
    params = [float(line.split()[2]) for line in header.splitlines() if line.startswith("parameter=")]
    for k, value in enumerate(values):
        if k >= len(params) or digits(params[k], value) < 6:
            fail(f, "after another curve: parameters", params, "scipy", values)
            break
sys.exit(0 if ok else 1)
PY

[[ $failures == 0 ]] && echo "weighted batch fits agree with scipy"
exit $((failures > 0))
