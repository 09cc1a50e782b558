#!/usr/bin/env python3
"""Reads CTest's JUnit report and prints the failed tests that wrote no output at all (a
program that ended before its main() ran), as one regular-expression alternation of their
escaped names; with --others, the failed tests that did write something."""
import re
import sys
import xml.etree.ElementTree as ElementTree


def main(arguments):
    others = arguments[:1] == ["--others"]
    report = arguments[-1]
    chosen = []
    for case in ElementTree.parse(report).getroot().iter("testcase"):
        failed = case.get("status") == "fail" or case.find("failure") is not None
        if not failed:
            continue
        output = (case.findtext("system-out") or "").strip()
        if (output != "") == others:
            chosen.append(re.escape(case.get("name", "")))
    print("|".join(chosen))


if __name__ == "__main__":
    main(sys.argv[1:])
