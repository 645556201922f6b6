#!/usr/bin/env python3
"""Sums the compile time a build spent, from a build directory's .ninja_log.

Ninja appends a line per output of each job it ran (start and end in milliseconds, and
the command's hash); a rebuild appends it again, so only the last run of each output
counts, and a job with several outputs counts once. The sum is the job-seconds: what the
build costs a machine with N cores is roughly sum / N.

  scripts/ninja_job_seconds.py build/release            # total, compile and link
  scripts/ninja_job_seconds.py build/release --top 20   # and the slowest jobs
  scripts/ninja_job_seconds.py old/.ninja_log new/.ninja_log   # two builds side by side
"""
import argparse
import os
import sys


def read_log(path):
    if os.path.isdir(path):
        path = os.path.join(path, ".ninja_log")
    jobs = {}
    with open(path, encoding="utf-8") as log:
        header = log.readline()
        if not header.startswith("# ninja log v"):
            sys.exit(f"{path}: not a ninja log (first line {header.strip()!r})")
        for number, line in enumerate(log, start=2):
            fields = line.rstrip("\n").split("\t")
            if len(fields) < 4:
                sys.exit(f"{path}:{number}: expected start, end, mtime and output, got {line.strip()!r}")
            start, end, output = int(fields[0]), int(fields[1]), fields[3]
            command = fields[4] if len(fields) > 4 else output
            # Later lines are later builds of the output.
            jobs[output] = (start, end, command)
    # One entry per job: the outputs of one run of one command share their times.
    runs = {}
    for output, (start, end, command) in jobs.items():
        runs.setdefault((start, end, command), output)
    return path, {output: (end - start) / 1000.0 for (start, end, _), output in runs.items()}


def kind(output):
    if output.endswith((".o", ".obj", ".gch", ".pch")):
        return "compile"
    if output.endswith((".a", ".so")) or "." not in os.path.basename(output):
        return "link"
    return "other"


def summary(jobs):
    sums = {"compile": 0.0, "link": 0.0, "other": 0.0}
    for output, seconds in jobs.items():
        sums[kind(output)] += seconds
    return sums


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("logs", nargs="+", help="a .ninja_log or the build directory holding it")
    parser.add_argument("--top", type=int, default=0, help="also list the N slowest jobs of each log")
    args = parser.parse_args()
    for given in args.logs:
        path, jobs = read_log(given)
        sums = summary(jobs)
        total = sum(sums.values())
        print(f"{path}: {len(jobs)} jobs, {total:.1f} job-seconds "
              f"(compile {sums['compile']:.1f}, link {sums['link']:.1f}, other {sums['other']:.1f}); "
              f"{total / 2 / 60:.1f} min on 2 cores")
        for output, seconds in sorted(jobs.items(), key=lambda item: -item[1])[:args.top]:
            print(f"  {seconds:8.2f}  {output}")


if __name__ == "__main__":
    main()
