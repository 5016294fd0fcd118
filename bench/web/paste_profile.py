#!/usr/bin/python3
"""Where a pasted megabyte's time goes on the page: Chromium's sampling
profiler (every 0.1 ms) over the paste, as bench/web/cost.py makes it, in a
page loaded anew for each (the first paste, into memory the module has not
used yet) or after one paste already made (WARM). Prints the median time
and, for the heaviest functions, the time spent in them and in what they
call, per paste. The module's functions are named where it was linked with
names (add --profiling-funcs to its link options); otherwise they show as
wasm-function[N].
    paste_profile.py PAGE_FOLDER [refused|taken] [RUNS] [warm]"""
import collections
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "web"))
import browser  # noqa: E402

PASTE = """
    const text = arguments[0].repeat(1 << 20);
    if (arguments[1]) {
      window.trumbel.run('paste', text);
      window.trumbel.run('key Ctrl+A');
      window.trumbel.run('key Delete');
      document.body.offsetHeight;
    }
    return text.length;"""

TIMED = """
    const text = arguments[0].repeat(1 << 20);
    const start = performance.now();
    window.trumbel.run('paste', text);
    document.body.offsetHeight;
    return performance.now() - start;"""


def short(name):
    for long, brief in (("std::__2::basic_string<char, std::__2::char_traits<char>, std::__2::allocator<char> >",
                         "string"),
                        ("std::__2::basic_string_view<char, std::__2::char_traits<char> >", "string_view")):
        name = name.replace(long, brief)
    return name[:100]


def inclusive_times(profile):
    """Milliseconds in each function and in what it calls."""
    nodes = {node["id"]: node for node in profile["nodes"]}
    parent = {child: node["id"] for node in profile["nodes"] for child in node.get("children", [])}
    times = collections.Counter()
    deltas = profile["timeDeltas"][1:] + [0]
    for sample, delta in zip(profile["samples"], deltas):
        seen = set()
        while sample is not None:
            name = short(nodes[sample]["callFrame"]["functionName"] or "(anonymous)")
            if name not in seen:
                times[name] += delta / 1000
                seen.add(name)
            sample = parent.get(sample)
    return times


def main(folder, kind="taken", runs="7", warm=None):
    digit = {"refused": "1", "taken": "0"}[kind]
    runs = int(runs)
    totals, pastes = collections.Counter(), []
    with browser.served(folder) as server, browser.chromium() as driver:
        driver.execute_cdp_cmd("Profiler.enable", {})
        driver.execute_cdp_cmd("Profiler.setSamplingInterval", {"interval": 100})
        for _ in range(runs):
            driver.get(server.url + "index.html")
            browser.wait_ready(driver)
            driver.execute_script(PASTE, digit, bool(warm))
            driver.execute_cdp_cmd("Profiler.start", {})
            pastes.append(driver.execute_script(TIMED, digit))
            totals.update(inclusive_times(driver.execute_cdp_cmd("Profiler.stop", {})["profile"]))
    print("a megabyte %s, %s: median %.0f ms of %d" % (kind, "after one paste" if warm else "first paste",
                                                       statistics.median(pastes), runs))
    for name, total in totals.most_common(30):
        print("%8.1f ms  %s" % (total / runs, name))


if __name__ == "__main__":
    main(*sys.argv[1:])
