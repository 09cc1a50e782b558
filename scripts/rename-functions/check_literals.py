#!/usr/bin/env python3
"""Checks that no string or character literal changed between a commit and the work tree
(nor, in a CMake file, anything outside the C++ it writes).

check_literals.py REPO [COMMIT]   (COMMIT defaults to HEAD)
"""
import os, re, subprocess, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import rename_functions as rf

repo = os.path.abspath(sys.argv[1])
commit = sys.argv[2] if len(sys.argv) > 2 else "HEAD"
changed = subprocess.run(["git", "-C", repo, "diff", "--name-only", commit], check=True,
                         capture_output=True, text=True).stdout.split()


def literals(path, text):
    code, com = rf.masked(path, text)
    # literal text = the characters the mask blanked outside comments
    out, cur = [], []
    for t, c, m in zip(text, code, com):
        if c != t and m != t:
            cur.append(t)
        elif cur:
            out.append("".join(cur))
            cur = []
    if cur:
        out.append("".join(cur))
    return out


bad = 0
for path in changed:
    if not (path.endswith(rf.CODE_EXTS) or rf.is_cmake(path)) or not os.path.exists(os.path.join(repo, path)):
        continue
    old = subprocess.run(["git", "-C", repo, "show", "%s:%s" % (commit, path)],
                         capture_output=True, text=True, errors="surrogateescape").stdout
    new = rf.read(os.path.join(repo, path))
    if literals(path, old) != literals(path, new):
        bad += 1
        print("literals differ:", path)
print("%d changed files checked, %d with changed literals" % (len(changed), bad))
sys.exit(1 if bad else 0)
