#!/usr/bin/env python3
"""Checks that a program's --help and its manual page name the same options.

    check_man_pages.py MAN_PAGE PROGRAM

Every option word of the help text (-x, --word) must appear in the page, and
every option that the page's OPTIONS section describes must appear in the
help text. Exit code 0 when they agree, 1 with the differences otherwise.
"""
import re
import subprocess
import sys

OPTION = re.compile(r"(?<![\w\\-])(--?[A-Za-z][A-Za-z0-9-]*)")


def page_text(path):
    """The page's words without roff escapes and font changes."""
    with open(path, encoding="utf-8") as page:
        text = page.read()
    text = re.sub(r"\\f[BIRP]", "", text)
    text = text.replace("\\-", "-").replace("\\c", "")
    return text


def page_options(text):
    """The first option word of each tagged paragraph in OPTIONS."""
    section = re.search(r"^\.SH OPTIONS$(.*?)^\.SH ", text, re.M | re.S)
    if not section:
        return set()
    options = set()
    lines = section.group(1).splitlines()
    for index, line in enumerate(lines):
        if line.startswith(".TP") and index + 1 < len(lines):
            found = OPTION.search(lines[index + 1].replace('"', " "))
            if found:
                options.add(found.group(1))
    return options


def main():
    page_path, program = sys.argv[1], sys.argv[2]
    run = subprocess.run([program, "--help"], capture_output=True, check=False)
    if run.returncode != 0:
        print(f"{program} --help ended with {run.returncode}")
        return 1
    help_text = run.stdout.decode("utf-8", "replace")
    help_words = set(OPTION.findall(help_text))
    text = page_text(page_path)
    page_words = set(OPTION.findall(text)) | {w.rstrip("-") for w in OPTION.findall(text)}
    missing_in_page = sorted(w for w in help_words if w not in page_words)
    missing_in_help = sorted(w for w in page_options(text) if w not in help_words)
    for word in missing_in_page:
        print(f"{page_path}: the help names {word}, the page does not")
    for word in missing_in_help:
        print(f"{program} --help: the page describes {word}, the help does not")
    return 1 if missing_in_page or missing_in_help else 0


if __name__ == "__main__":
    sys.exit(main())
