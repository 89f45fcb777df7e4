#!/usr/bin/env bash
# The fit alone on 1,000,000 noisy points of a*exp(-b*x)+c (x in [0, 10],
# a = 5, b = 0.7, c = 1, noise sigma 0.05, fixed seed; start a = 4, b = 0.5,
# c = 0.5): Tessel (`tessel-batch fit --timing`, precision 1e-10), scipy's
# curve_fit (MINPACK lm) with an analytic and with its numeric Jacobian, and
# GSL's trust-region Levenberg-Marquardt with an analytic Jacobian, in one
# run, on every core and on one (taskset -c 0). Prints the best of RUNS
# times of each and the ratios. scipy and GSL are benchmark-only peers.
#   bash bench/fit_vs_scipy.sh BUILD_DIR [RUNS] [POINTS]
set -euo pipefail
build=${1:?usage: fit_vs_scipy.sh BUILD_DIR [RUNS] [POINTS]}
runs=${2:-5}
points=${3:-1000000}
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3   # Debian's, with python3-numpy and python3-scipy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
file="$work/decay.dat"

"$python" - "$file" "$points" <<'PY'
import sys, numpy
path, n = sys.argv[1], int(sys.argv[2])
rng = numpy.random.default_rng(15)
x = numpy.linspace(0.0, 10.0, n)
y = 5.0 * numpy.exp(-0.7 * x) + 1.0 + rng.normal(0.0, 0.05, n)
numpy.savetxt(path, numpy.column_stack((x, y)), fmt="%.17g")
PY
gcc -O2 -o "$work/fit_peer_gsl" "$here/fit_peer_gsl.c" -lgsl -lgslcblas -lm
echo "file: $points points, $(stat -c %s "$file") bytes; best of $runs runs; $(nproc) cores"

best_seconds() {  # command...: the least fit_seconds of $runs runs
  local best="" s
  for _ in $(seq "$runs"); do
    s=$("$@" | awk '$1 == "fit_seconds" { print $2 }')
    best=$(awk -v a="$best" -v b="$s" 'BEGIN { print (a == "" || b < a) ? b : a }')
  done
  echo "$best"
}

tessel_fit=("$build/tessel-batch" fit "$file" --formula '[a]*exp(-[b]*x)+[c]' --init a=4,b=0.5,c=0.5
            --precision 1e-10 --timing)
echo "Tessel: $("${tessel_fit[@]}" | tr '\n' ' ')"
echo "GSL:    $("$work/fit_peer_gsl" "$file" 4 0.5 0.5 | tr '\n' ' ')"

cat >"$work/scipy_fit.py" <<'PY'
import sys, time, numpy
from scipy.optimize import curve_fit
path, jacobian, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
data = numpy.loadtxt(path)
x, y = data[:, 0].copy(), data[:, 1].copy()
def model(x, a, b, c):
    return a * numpy.exp(-b * x) + c
def jac(x, a, b, c):
    e = numpy.exp(-b * x)
    return numpy.column_stack((e, -a * x * e, numpy.ones_like(x)))
best = None
for _ in range(runs):
    start = time.perf_counter()
    p, _ = curve_fit(model, x, y, p0=(4.0, 0.5, 0.5), jac=jac if jacobian == "analytic" else None)
    seconds = time.perf_counter() - start
    best = seconds if best is None else min(best, seconds)
print(" ".join(f"{v:.10g}" for v in p))
print(f"fit_seconds {best:.6f}")
PY

declare -A seconds
for cores in all one; do
  pin=()
  [ "$cores" = one ] && pin=(taskset -c 0)
  seconds[tessel_$cores]=$(best_seconds "${pin[@]}" "${tessel_fit[@]}")
  seconds[gsl_$cores]=$(best_seconds "${pin[@]}" "$work/fit_peer_gsl" "$file" 4 0.5 0.5)
  for j in analytic numeric; do
    out=$("${pin[@]}" "$python" "$work/scipy_fit.py" "$file" "$j" "$runs")
    [ "$cores" = all ] && echo "scipy $j: $(echo "$out" | head -n 1)"
    seconds[scipy_${j}_$cores]=$(awk '$1 == "fit_seconds" { print $2 }' <<<"$out")
  done
done

printf '\n%-30s %12s %12s\n' "fit alone (ms)" "all cores" "one core"
for peer in tessel scipy_analytic scipy_numeric gsl; do
  printf '%-30s %12.1f %12.1f\n' "$peer" "$(awk -v s="${seconds[${peer}_all]}" 'BEGIN { print 1000 * s }')" \
    "$(awk -v s="${seconds[${peer}_one]}" 'BEGIN { print 1000 * s }')"
done
printf '\n%-30s %12s %12s\n' "ratio (peer / tessel)" "all cores" "one core"
for peer in scipy_analytic scipy_numeric gsl; do
  printf '%-30s %12.2f %12.2f\n' "$peer" \
    "$(awk -v p="${seconds[${peer}_all]}" -v t="${seconds[tessel_all]}" 'BEGIN { print p / t }')" \
    "$(awk -v p="${seconds[${peer}_one]}" -v t="${seconds[tessel_one]}" 'BEGIN { print p / t }')"
done
