#!/usr/bin/python3
"""What the web edition costs, measured side by side in one run of headless
Chromium (figures vary between runs on a shared machine: compare the ratio,
not the times):
  - what a first visit transfers, gzip-compressed (the page, the module,
    fonts and pictures, and what the offline worker fetches besides);
  - navigation to the first keystroke the page can take, against a static
    page with the same pictures (median of RUNS loads each), and the same
    with nothing kept from an earlier visit;
  - one keystroke through the module to the redrawn page (median of 500);
  - a megabyte pasted into a field, refused and taken, to the redrawn page
    (median of 9 each), and, given the desktop's benchmark program
    (build/bench/startup/window_keystroke_bench), the window's time for the
    same paste, the two measured in turn, and the ratio of the two.
    cost.py PAGE_FOLDER [RUNS [WINDOW_BENCH]]"""
import gzip
import json
import os
import pathlib
import re
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "web"))
import browser  # noqa: E402

# The static page: the same pictures, and the window's captions in the same
# three faces (the page's own font rules), so that both pay for the
# pictures, the fonts and the first layout of text; it is ready at its load
# event.
STATIC_PAGE = """<!DOCTYPE html><html><head><meta charset="utf-8"><title>static</title>
<style>%s</style></head>
<body><div id="window" style="font-family: 'Trumbel Sans'">%s
<p>¿Cuanto cuesta tu compra? <b>La vuelta en Euros</b> <b><i>¡ FALTA DINERO !</i></b></p></div>
<script>addEventListener('load', () => {
  window.readyAt = performance.now(); document.documentElement.dataset.ready = 'true'; });</script>
</body></html>"""


def transfer_size(folder):
    total = 0
    for path in sorted(pathlib.Path(folder).rglob("*")):
        if path.is_file() and path.name not in ("trumbel.html", "static.html"):
            total += len(gzip.compress(path.read_bytes(), 9))
    return total


def load_time(driver, url, script, forget=False):
    """The time SCRIPT reads once URL is ready; with FORGET, the page's
    storage emptied first, as on a first visit."""
    if forget:
        driver.get(url)
        driver.execute_script("localStorage.clear()")
    driver.get("about:blank")
    driver.get(url)
    browser.wait_ready(driver)
    return driver.execute_script(script)


def load_times(driver, runs, *pages):
    """Median load time of each (url, script), loaded in turn so that both
    see the same machine: a shared machine's load comes and goes."""
    times = [[] for _ in pages]
    for _ in range(runs):
        for page_times, (url, script, *forget) in zip(times, pages):
            page_times.append(load_time(driver, url, script, *forget))
    return [statistics.median(t) for t in times]


PASTES = ("refused", "taken")


def page_pastes(driver, url, count):
    """The page's median time (ms) for a megabyte pasted into the pesetas
    field, refused (1s) and taken (0s), to the redrawn page; each paste into
    the page loaded anew."""
    times = {}
    for name, digit in [("refused", "1"), ("taken", "0")]:
        runs = []
        for _ in range(count):
            driver.get(url)
            browser.wait_ready(driver)
            runs.append(driver.execute_script("""
                const text = arguments[0].repeat(1 << 20);
                const start = performance.now();
                window.trumbel.run('paste', text);
                document.body.offsetHeight;
                return performance.now() - start;""", digit))
        times[name] = statistics.median(runs)
    return times


def window_pastes(bench, repetitions):
    """The desktop window's median time (ms) for the same megabyte pasted,
    refused and taken, offscreen."""
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    report = json.loads(subprocess.run(
        [bench, "--benchmark_filter=MegabytePaste", "--benchmark_format=json",
         "--benchmark_repetitions=%d" % repetitions],
        check=True, capture_output=True, text=True, env=environment).stdout)
    times = {}
    for run in report["benchmarks"]:
        if run.get("aggregate_name") == "median":
            times["taken" if run["name"].split("/")[1].endswith("1") else "refused"] = run["real_time"]
    return times


def pastes_beside_window(driver, url, bench, rounds=5):
    """The page's and the window's paste times taken in turn, ROUNDS times,
    so that both see the same machine; the median of each and of the
    rounds' ratios."""
    page, window, ratios = {k: [] for k in PASTES}, {k: [] for k in PASTES}, {k: [] for k in PASTES}
    for _ in range(rounds):
        on_page, in_window = page_pastes(driver, url, 5), window_pastes(bench, 5)
        for kind in PASTES:
            page[kind].append(on_page[kind])
            window[kind].append(in_window[kind])
            ratios[kind].append(on_page[kind] / in_window[kind])
    return {kind: (statistics.median(page[kind]), statistics.median(window[kind]), statistics.median(ratios[kind]))
            for kind in PASTES}


def main(folder, runs="15", bench=None):
    runs = int(runs)
    pictures = "".join('<img src="art/%s">' % p.name for p in sorted(pathlib.Path(folder, "art").glob("image?.png")))
    static = pathlib.Path(folder, "static.html")
    fonts = "\n".join(re.findall(r"@font-face[^}]*}", pathlib.Path(folder, "index.html").read_text(encoding="utf-8")))
    static.write_text(STATIC_PAGE % (fonts, pictures), encoding="utf-8")
    try:
        size = transfer_size(folder)
        with browser.served(folder) as server, browser.chromium() as driver:
            page, plain, unkept = load_times(driver, runs,
                                             (server.url + "index.html", "return window.trumbel.readyAt"),
                                             (server.url + "static.html", "return window.readyAt"),
                                             (server.url + "index.html", "return window.trumbel.readyAt", True))
            driver.get(server.url + "index.html")
            browser.wait_ready(driver)
            keystrokes = driver.execute_script("""
                const times = [];
                for (let i = 0; i < 500; ++i) {
                  const start = performance.now();
                  window.trumbel.run(i % 10 === 9 ? 'key Escape' : 'type ' + (i % 10));
                  document.body.offsetHeight;  // the layout of the redrawn page
                  times.push(performance.now() - start);
                }
                times.sort((a, b) => a - b);
                return times[250];""")
            page_url = server.url + "index.html"
            pastes = page_pastes(driver, page_url, 9)
            beside_window = pastes_beside_window(driver, page_url, bench) if bench else None
    finally:
        static.unlink()
    print("first visit transfers (gzip -9): %d bytes (%.2f MB; limit 1 MB)" % (size, size / 1e6))
    print("navigation to first keystroke: %.1f ms; static page with the same pictures: %.1f ms; "
          "ratio %.2f (limit 1.5)" % (page, plain, page / plain))
    print("  the same with nothing kept from an earlier visit (the browser's separators looked up): "
          "%.1f ms, ratio %.2f" % (unkept, unkept / plain))
    print("keystroke to redrawn page, median of 500: %.3f ms (limit 1 ms)" % keystrokes)
    print("a megabyte pasted to redrawn page, median of 9: %.0f ms refused (a megabyte of 1s), "
          "%.0f ms taken (a megabyte of 0s)" % (pastes["refused"], pastes["taken"]))
    for kind, (page_time, window_time, ratio) in (beside_window or {}).items():
        print("a megabyte %s, in turn with the desktop window (5 rounds): page %.0f ms, window %.0f ms; "
              "the page takes %.2f times as long (limit 1.5)" % (kind, page_time, window_time, ratio))


if __name__ == "__main__":
    main(*sys.argv[1:])
