"""numpy.loadtxt on the file a Tessel reader benchmark has just read, in the same run.

    python3 bench/loadtxt_peer.py FILE TESSEL_SECONDS TESSEL_BATCH KWARGS [READ_OPTION...]

KWARGS are numpy.loadtxt's keyword arguments as Python source ("" for none); the
READ_OPTIONs are given to `tessel-batch read FILE` for the memory comparison.
Prints numpy's best of three runs, the time ratio and both peak resident sizes.
"""
import sys
import time

import numpy

from peak_rss import peak_kib


def main(path, tessel_seconds, batch, kwargs, read_options):
    call = f"numpy.loadtxt({path!r}{', ' + kwargs if kwargs else ''})"
    times = []
    for _ in range(3):
        start = time.perf_counter()
        eval(call, {"numpy": numpy})
        times.append(time.perf_counter() - start)
    best = min(times)
    print(f"numpy.loadtxt {best:.4f}")
    print(f"ratio (numpy / tessel) {best / tessel_seconds:.2f}")

    tessel_rss = peak_kib([batch, "read", path] + read_options)
    numpy_rss = peak_kib([sys.executable, "-c", f"import numpy; {call}"])
    print(f"peak RSS tessel-batch {' '.join(['read'] + read_options)} {tessel_rss / 1024:.1f} MiB")
    print(f"peak RSS numpy.loadtxt {numpy_rss / 1024:.1f} MiB")
    print(f"memory ratio (numpy / tessel) {numpy_rss / tessel_rss:.2f}")


if __name__ == "__main__":
    main(sys.argv[1], float(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5:])
