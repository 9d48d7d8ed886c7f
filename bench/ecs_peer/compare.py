#!/usr/bin/env python3
"""The comparison's report: the correctness gate over the two --check outputs, then our time over the
peer's for every benchmark of both JSON outputs (medians of the repetitions).

    compare.py vant_check.txt entt_check.txt vant.json entt.json
"""
import json
import re
import sys


def read_checks(path):
    out = {}
    for line in open(path):
        m = re.match(r"(\S+) position=(\S+) hp=(\S+)", line)
        if m:
            out[m.group(1)] = (float(m.group(2)), int(m.group(3)))
    return out


def read_medians(path):
    out = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("aggregate_name") == "median":
            out[b["run_name"]] = b["real_time"] * {"ns": 1e-3, "us": 1.0, "ms": 1e3}[b["time_unit"]]
    return out


def main():
    ours, peer = read_checks(sys.argv[1]), read_checks(sys.argv[2])
    failed = False
    for name, (pos, hp) in sorted(ours.items()):
        base = name.split("_")[0] + "_" + name.split("_")[1] if "_" in name else name
        ref = peer.get(name) or peer.get(base)
        if ref is None:
            continue
        exact = not name.startswith("S1") and not name.startswith("S6") and not name.startswith("S8")
        ok = (pos == ref[0]) if exact else abs(pos - ref[0]) <= 1e-9 * abs(ref[0])
        ok = ok and hp == ref[1]
        failed |= not ok
        print(f"gate {name:24} {'ok' if ok else 'DIFFERS'} {pos!r} {ref[0]!r} hp {hp} {ref[1]}")
    t_ours, t_peer = read_medians(sys.argv[3]), read_medians(sys.argv[4])
    print("| case | N | ours (us) | peer (us) | ratio |")
    print("|---|---|---|---|---|")
    for name in sorted(set(t_ours) | set(t_peer), key=lambda n: (n.split("/")[0], int(n.split("/")[1]))):
        case, n = name.split("/")
        if name in t_ours and name in t_peer:
            print(f"| {case} | {n} | {t_ours[name]:.1f} | {t_peer[name]:.1f} | {t_ours[name] / t_peer[name]:.2f} |")
        elif name in t_ours:
            base = "_".join(case.split("_")[:2]) if case.count("_") >= 2 else case.split("_")[0]
            ref = t_peer.get(f"{base}/{n}")
            ratio = f"{t_ours[name] / ref:.2f}" if ref else "-"
            print(f"| {case} (ours) | {n} | {t_ours[name]:.1f} | {ref and f'{ref:.1f}' or '-'} | {ratio} |")
        else:
            base = "_".join(case.split("_")[:2]) if case.count("_") >= 2 else case.split("_")[0]
            ref = t_ours.get(f"{base}/{n}")
            ratio = f"{ref / t_peer[name]:.2f}" if ref else "-"
            print(f"| {case} (peer) | {n} | {ref and f'{ref:.1f}' or '-'} | {t_peer[name]:.1f} | {ratio} |")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
