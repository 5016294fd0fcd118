#!/usr/bin/python3
"""Writes the page as one HTML file, for opening from a folder or a USB stick
(file://), where a browser refuses to fetch the module, the fonts and the
pictures beside it: the styles, fonts, pictures and scripts go inside, the
module in a build that carries its WebAssembly with it. No worker, no
manifest: they need a server.
    make_single_file.py PAGE_FOLDER SINGLE_FILE_MODULE.js OUTPUT.html"""
import base64
import pathlib
import re
import sys


def data_url(path, kind):
    return "data:%s;base64,%s" % (kind, base64.b64encode(path.read_bytes()).decode("ascii"))


def main(folder, module, output):
    folder = pathlib.Path(folder)
    page = (folder / "index.html").read_text(encoding="utf-8")
    css = (folder / "trumbel.css").read_text(encoding="utf-8")
    css = re.sub(r"url\((fonts/[^)]+)\)", lambda m: "url(%s)" % data_url(folder / m.group(1), "font/ttf"), css)
    script = (folder / "trumbel.js").read_text(encoding="utf-8")
    # The pictures by their file names, as the page asks for them.
    pictures = {p.name: data_url(p, "image/png") for p in sorted((folder / "art").glob("*.png"))}
    picture_table = "window.trumbelPictures = %s;\n" % repr(pictures).replace("'", '"')
    page = page.replace('<link rel="manifest" href="manifest.webmanifest">\n', "")
    page = re.sub(r'<link rel="preload"[^>]*>\n', "", page)
    page = page.replace('href="favicon.png"', 'href="%s"' % data_url(folder / "favicon.png", "image/png"))
    page = page.replace('<link rel="stylesheet" href="trumbel.css">', "<style>\n%s</style>" % css)
    module_text = pathlib.Path(module).read_text(encoding="utf-8").replace("</script", "<\\/script")
    page = page.replace('<script src="trumbel-core.js"></script>', "<script>\n%s\n</script>" % module_text)
    page = page.replace('<script src="trumbel.js"></script>', "<script>\n%s%s</script>" % (picture_table, script))
    pathlib.Path(output).write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main(*sys.argv[1:])
