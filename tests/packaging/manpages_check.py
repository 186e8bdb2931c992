#!/usr/bin/env python3
"""The manual pages keep step with --help: every command word and option that a
program's usage text names must appear in its manual page's synopsis.

usage: manpages_check.py MANDIR PROGRAM...   (each PROGRAM a built executable)
"""
import os
import re
import subprocess
import sys


def usage_words(program):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    run = subprocess.run([program, "--help"], capture_output=True, text=True, env=env, timeout=60)
    if run.returncode != 0:
        sys.exit(f"{program} --help failed with status {run.returncode}: {run.stderr}")
    name = os.path.basename(program)
    words = set()
    for line in run.stdout.splitlines():
        line = line.strip()
        if line.startswith("usage:"):
            line = line[len("usage:"):].strip()
        if not line.startswith(name + " "):
            continue
        # Up to the explanation that some usage lines carry after two blanks or "(".
        line = re.split(r"\s{2,}|\(", line[len(name):])[0]
        for token in re.findall(r"[A-Za-z-]+", line):
            if token.startswith("-") or token.islower():
                words.add(token)
    return words


def synopsis(page):
    with open(page, encoding="utf-8") as f:
        text = f.read()
    match = re.search(r"^\.SH SYNOPSIS\n(.*?)^\.SH ", text, re.S | re.M)
    if not match:
        sys.exit(f"{page}: no SYNOPSIS section")
    # Roff's "\-" is a plain minus in what a reader sees.
    return set(re.findall(r"[A-Za-z-]+", match.group(1).replace("\\-", "-")))


def main():
    mandir, programs = sys.argv[1], sys.argv[2:]
    failures = 0
    for program in programs:
        name = os.path.basename(program)
        page = os.path.join(mandir, name + ".1")
        missing = sorted(usage_words(program) - synopsis(page))
        if missing:
            failures += 1
            print(f"{page}: the synopsis lacks {', '.join(missing)} from {name} --help")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
