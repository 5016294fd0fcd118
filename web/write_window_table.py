#!/usr/bin/python3
"""Writes the window's table (the JSON the page driver prints with
--layout) into the page's empty table element, so that the page draws the
window as soon as its script runs, without waiting for the module.
    write_window_table.py PAGE.html TABLE.json"""
import json
import pathlib
import sys

PLACE = '<script id="window-table" type="application/json"></script>'


def main(page, table):
    page = pathlib.Path(page)
    text = page.read_text(encoding="utf-8")
    if PLACE not in text:
        sys.exit("%s has no place for the window's table" % page)
    # Parsed and written again: a table that is no JSON stops the build, and
    # no "<" can close the element early.
    data = json.dumps(json.loads(pathlib.Path(table).read_text(encoding="utf-8")),
                      ensure_ascii=False, separators=(",", ":")).replace("<", "\\u003c")
    page.write_text(text.replace(PLACE, PLACE.replace("></", ">%s</" % data)), encoding="utf-8")


if __name__ == "__main__":
    main(*sys.argv[1:])
