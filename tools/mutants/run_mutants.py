#!/usr/bin/env python3
"""Plants faults one at a time and tells which of them the native tests catch.

Each fault of the list file is one exact text replacement in one source
file. The script copies the tree (without build folders) into a scratch
folder, builds it there once (no sanitizers, its own build folder), then for
each fault: replaces the text, rebuilds, runs the chosen test binaries with a
time limit, and puts the file back. A fault is caught when a test binary
fails or runs out of time; one whose text is not found exactly once, or that
does not compile, is reported as such and not counted.

List file format (UTF-8):

    == name: what a user would notice
    path/of/the/file.cpp
    <<<
    the text as it stands (one or more lines)
    >>>
    the text with the fault
    ==

Usage:
    tools/mutants/run_mutants.py LIST [--scratch DIR] [--jobs 6] [--only NAME,...]
"""
import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys
import time

# Test binaries that exercise battle/, play/, control/flows/ and sim/, and
# the number of shards the long ones are split into.
TEST_BINARIES = [
    ("tests/battle/battle_test", 2),
    ("tests/control/control_flows_test", 4),
    ("tests/control/control_flow_runs_test", 2),
    ("tests/control/control_test", 2),
    ("tests/control/control_practice_game_test", 1),
    ("tests/control/control_rehearsal_test", 1),
    ("tests/play/play_primitives_test", 1),
    ("tests/play/play_reading_test", 1),
    ("tests/sim/sim_rules_test", 1),
    ("tests/sim/sim_host_test", 1),
    ("tests/sim/sim_layout_test", 1),
    ("tests/sim/sim_shipped_scenarios_test", 1),
    ("tests/sim/sim_text_test", 1),
]
# A binary that takes longer than this under a fault is taken as hanging.
TEST_TIME_LIMIT_S = 60


def parse_list(path):
    faults = []
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    i = 0
    while i < len(lines):
        line = lines[i]
        if not line.startswith("== ") :
            i += 1
            continue
        name = line[3:].strip()
        file = lines[i + 1].strip()
        assert lines[i + 2] == "<<<", f"{name}: '<<<' expected"
        j = i + 3
        old = []
        while lines[j] != ">>>":
            old.append(lines[j])
            j += 1
        j += 1
        new = []
        while lines[j] != "==":
            new.append(lines[j])
            j += 1
        faults.append({"name": name, "file": file, "old": "\n".join(old), "new": "\n".join(new)})
        i = j + 1
    return faults


def copy_tree(source, scratch):
    # Unchanged files keep their times, so the scratch build redoes only what changed.
    src = os.path.join(scratch, "src")
    os.makedirs(src, exist_ok=True)
    subprocess.run(
        f"tar --exclude=./build --exclude=./.git -cf - . | tar -xf - -C '{src}'",
        shell=True, cwd=source, check=True)
    deps = os.path.join(source, "build", "deps")
    if os.path.isdir(deps) and not os.path.isdir(os.path.join(src, "build", "deps")):
        shutil.copytree(deps, os.path.join(src, "build", "deps"), symlinks=True)
    return src


def build(src, build_dir, jobs):
    if not os.path.exists(os.path.join(build_dir, "build.ninja")):
        subprocess.run(["cmake", "-S", src, "-B", build_dir, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                        "-DKETHRA_SANITIZE=OFF"], check=True, stdout=subprocess.DEVNULL)
    targets = [os.path.basename(b) for b, _ in TEST_BINARIES]
    r = subprocess.run(["cmake", "--build", build_dir, "-j", str(jobs), "--target", *targets],
                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    return r.returncode == 0, r.stdout.decode(errors="replace")


def run_one(build_dir, binary, shard, shards):
    env = dict(os.environ, GTEST_TOTAL_SHARDS=str(shards), GTEST_SHARD_INDEX=str(shard))
    path = os.path.join(build_dir, binary)
    start = time.time()
    try:
        r = subprocess.run([path, "--gtest_brief=1"], cwd=os.path.dirname(path), env=env,
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=TEST_TIME_LIMIT_S)
    except subprocess.TimeoutExpired:
        return binary, "hung", time.time() - start, []
    failed = [l.split("]", 1)[1].strip().split(" ")[0] for l in r.stdout.decode(errors="replace").splitlines()
              if l.startswith("[  FAILED  ]") and "(" in l]
    return binary, ("failed" if r.returncode != 0 else "passed"), time.time() - start, failed


def run_tests(build_dir, jobs):
    runs = [(b, s, n) for b, n in TEST_BINARIES for s in range(n)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        return list(pool.map(lambda a: run_one(build_dir, *a), runs))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("list")
    parser.add_argument("--source", default=os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
    parser.add_argument("--scratch", default="/tmp/kethra-mutants")
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--only", default="")
    args = parser.parse_args()

    faults = parse_list(args.list)
    planted_files = {f["file"] for f in faults}
    if args.only:
        wanted = set(args.only.split(","))
        faults = [f for f in faults if f["name"].split(":")[0] in wanted]
    src = copy_tree(args.source, args.scratch)
    # A file an earlier run planted in may have an object newer than its
    # copied time: rebuild every file of the list.
    for file in planted_files:
        os.utime(os.path.join(src, file))
    build_dir = os.path.join(args.scratch, "build")
    ok, out = build(src, build_dir, args.jobs)
    if not ok:
        print(out[-3000:])
        sys.exit("the unchanged tree does not build")
    base = [r for r in run_tests(build_dir, args.jobs) if r[1] != "passed"]
    if base:
        sys.exit(f"the unchanged tree fails its tests: {base}")

    caught = missed = 0
    for fault in faults:
        path = os.path.join(src, fault["file"])
        with open(path, encoding="utf-8") as f:
            text = f.read()
        label = fault["name"]
        if text.count(fault["old"]) != 1:
            print(f"SKIP   {label}: the text is found {text.count(fault['old'])} times", flush=True)
            continue
        try:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text.replace(fault["old"], fault["new"]))
            start = time.time()
            ok, out = build(src, build_dir, args.jobs)
            if not ok:
                print(f"NOBUILD {label}", flush=True)
                continue
            results = run_tests(build_dir, args.jobs)
            spent = time.time() - start
            bad = [r for r in results if r[1] != "passed"]
            if bad:
                caught += 1
                tests = sorted({t for r in bad for t in r[3]})
                how = ", ".join(f"{os.path.basename(r[0])} {r[1]} {r[2]:.0f}s" for r in bad)
                print(f"CAUGHT {label} ({spent:.0f}s): {how}; {' '.join(tests[:6])}", flush=True)
            else:
                missed += 1
                print(f"MISSED {label} ({spent:.0f}s)", flush=True)
        finally:
            # Written anew, so the file is newer than the faulty object and is rebuilt.
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    # The build folder is left as the tree stands.
    build(src, build_dir, args.jobs)
    total = caught + missed
    if total:
        print(f"caught {caught} of {total} ({100.0 * caught / total:.0f} %)")


if __name__ == "__main__":
    main()
