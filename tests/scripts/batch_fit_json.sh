#!/bin/bash
# tessel-batch fit --json: one JSON object whose values are those of the plain
# output, its statistics consistent with each other, nulls for what the data
# do not determine.
set -u
BUILD="$1"
SOURCE="$2"
BATCH="$BUILD/tessel-batch"
DATA="$SOURCE/tests/data/nist"
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
command -v python3 >/dev/null || { echo "python3 is missing"; exit 77; }

fit=(fit "$DATA/Misra1a.xy" --formula "[a]*(1-exp(-[b]*x))" --init a=500,b=1e-4 --precision 1e-10)
"$BATCH" "${fit[@]}" > "$work/plain.txt" || fail "plain fit exits $?"
"$BATCH" "${fit[@]}" --json > "$work/fit.json" || fail "fit --json exits $?"

python3 - "$work/plain.txt" "$work/fit.json" <<'PY' || fail "Misra1a --json: see above"
import json, math, sys
plain = dict(line.split(None, 1) for line in open(sys.argv[1]))
text = open(sys.argv[2]).read()
j = json.loads(text)  # one object, nothing after it
ok = True
def check(cond, what):
    global ok
    if not cond:
        print("  not so:", what); ok = False
check(j["model"] == "User" and j["formula"] == "[a]*(1-exp(-[b]*x))", "model and formula")
check(j["weighted"] is False and j["ended"] == "converged", "weighted, ended")
check((j["n"], j["free"], j["dof"]) == (14, 2, 12), "n, free, dof")
check(j["iterations"] == int(plain["iterations"]), "iterations as the plain output")
names = [p["name"] for p in j["parameters"]]
check(names == ["a", "b"], "parameter names")
for p in j["parameters"]:
    value, sd = (float(v) for v in plain[p["name"]].split())
    check(p["value"] == value and p["sd"] == sd, p["name"] + " value and sd exactly as the plain output")
    low, high = p["ci95"]
    check(math.isclose(high - p["value"], j["t95"] * sd, rel_tol=1e-12) and
          math.isclose(p["value"] - low, j["t95"] * sd, rel_tol=1e-12), p["name"] + " interval")
# NIST's certified residual sum of squares and deviations of Misra1a.
check(math.isclose(j["rss"], 1.2455138894e-01, rel_tol=1e-9), "rss %r" % j["rss"])
check(j["chi2"] == j["rss"], "chi2 of an unweighted fit is the rss")
check(math.isclose(j["reduced_chi2"], j["rss"] / 12, rel_tol=1e-15), "reduced chi2")
check(math.isclose(j["parameters"][0]["sd"], 2.7070075241, rel_tol=1e-7), "sd of a")
check(math.isclose(j["t95"], 2.1788128296672, rel_tol=1e-12), "t for 12 degrees")
check(0.9999 < j["r2"] < 1, "r2")
c = j["correlation"]
check(c[0][0] == 1 and c[1][1] == 1 and c[0][1] == c[1][0] and -1 < c[0][1] < -0.99, "correlation %r" % c)
sys.exit(0 if ok else 1)
PY

# Only a*b is determined: null deviations, intervals and correlation rows.
printf '1 2\n2 2.1\n3 1.9\n4 2\n' > "$work/flat.dat"
"$BATCH" fit "$work/flat.dat" --formula "[a]*[b]" --init a=2,b=1 --json > "$work/open.json" 2>/dev/null ||
  fail "undetermined fit --json exits $?"
python3 -c '
import json, sys
j = json.load(open(sys.argv[1]))
ok = all(p["sd"] is None and p["ci95"] is None for p in j["parameters"]) and j["correlation"] == [None, None]
ok = ok and abs(j["parameters"][0]["value"] * j["parameters"][1]["value"] - 2) < 1e-3
sys.exit(0 if ok else 1)' "$work/open.json" || fail "undetermined: $(cat "$work/open.json")"

# A fixed parameter keeps its value, without an interval.
"$BATCH" fit "$DATA/Misra1a.xy" --model 6 --degree 2 --init a=1.5 --fixed a --json > "$work/fixed.json" ||
  fail "fixed fit --json exits $?"
python3 -c '
import json, sys
j = json.load(open(sys.argv[1]))
a = j["parameters"][0]
ok = a["fixed"] and a["value"] == 1.5 and a["sd"] == 0 and a["ci95"] is None
ok = ok and j["free"] == 2 and len(j["correlation"]) == 2 and j["dof"] == j["n"] - 2
sys.exit(0 if ok else 1)' "$work/fixed.json" || fail "fixed: $(cat "$work/fixed.json")"

[ $failures -eq 0 ] && echo "all passed"
exit $failures
