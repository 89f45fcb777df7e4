"""Peak resident size of commands, for the benchmark scripts.

    python3 bench/peak_rss.py COMMAND [ARG...]   prints the peak in KiB

Each command runs in a fresh helper process so that earlier children do not count.
"""
import resource
import subprocess
import sys


def peak_kib(command):
    code = ("import resource, subprocess, sys;"
            "subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, check=True);"
            "print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)")
    out = subprocess.run([sys.executable, "-c", code] + command, capture_output=True, text=True, check=True)
    return int(out.stdout.strip())


if __name__ == "__main__":
    print(peak_kib(sys.argv[1:]))
