#!/usr/bin/python3
"""Puts the page's style sheet and its two scripts (the module's loader and
the page's own) inside index.html: the page then needs no second round trip
before it can start the module, whose WebAssembly the page asks for from
its head, and no script waits for a style sheet to arrive.
    inline_page_parts.py PAGE_FOLDER"""
import pathlib
import sys

# Each part: how the page loads it, and the element that carries it.
PARTS = (
    ("trumbel.css", '<link rel="stylesheet" href="%s">', "<style>\n%s</style>", "</style"),
    ("trumbel-core.js", '<script src="%s"></script>', "<script>\n%s\n</script>", "</script"),
    ("trumbel.js", '<script src="%s"></script>', "<script>\n%s\n</script>", "</script"),
)


def main(folder):
    folder = pathlib.Path(folder)
    page = (folder / "index.html").read_text(encoding="utf-8")
    for name, loaded, carried, closing in PARTS:
        tag = loaded % name
        if tag not in page:
            sys.exit("index.html does not load %s" % name)
        text = (folder / name).read_text(encoding="utf-8")
        if closing in text:
            sys.exit("%s holds %s" % (name, closing))
        page = page.replace(tag, carried % text)
        (folder / name).unlink()
    (folder / "index.html").write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main(*sys.argv[1:])
