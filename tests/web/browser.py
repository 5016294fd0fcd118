"""The web edition in headless Chromium for the tests: a private static
server on a free port of 127.0.0.1 and a browser driven through
chromium-driver. Nothing is downloaded; the browser is Debian's."""
import contextlib
import functools
import http.server
import json
import os
import shutil
import socket
import sys
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

SKIP = 77


def require_page(folder):
    if not os.path.exists(os.path.join(folder, "index.html")):
        print("no web edition at %s (bash scripts/build-web builds it)" % folder)
        sys.exit(SKIP)
    for tool in ("chromium", "chromedriver"):
        if not shutil.which(tool):
            print("%s is not installed" % tool)
            sys.exit(SKIP)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".webmanifest": "application/manifest+json"})

    def log_message(self, *args):
        pass


class Server:
    """Serves `folder` on 127.0.0.1 until stopped."""

    def __init__(self, folder, port=0):
        handler = functools.partial(QuietHandler, directory=folder)
        http.server.ThreadingHTTPServer.allow_reuse_address = True
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    @property
    def url(self):
        return "http://127.0.0.1:%d/" % self.port

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


@contextlib.contextmanager
def served(folder):
    server = Server(folder)
    try:
        yield server
    finally:
        server.stop()


@contextlib.contextmanager
def chromium(scale=1, language="es-ES", width=800, height=700):
    profile = tempfile.mkdtemp(prefix="trumbel-web-")
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium")
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--user-data-dir=" + profile, "--lang=" + language,
                     "--force-device-scale-factor=%s" % scale,
                     "--window-size=%d,%d" % (width, height), "--allow-file-access-from-files",
                     "--no-first-run", "--disable-extensions", "--disable-background-networking"):
        options.add_argument(argument)
    options.add_experimental_option("prefs", {"intl.accept_languages": language})
    driver = webdriver.Chrome(service=Service(shutil.which("chromedriver")), options=options)
    # A script may replay megabyte pastes in fresh windows, which a loaded
    # machine takes minutes for: the test's own time limit is what ends it.
    driver.set_script_timeout(540)
    try:
        yield driver
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


def wait_ready(driver, timeout=120):
    WebDriverWait(driver, timeout).until(
        lambda d: d.execute_script("return document.documentElement.dataset.ready === 'true'"))


def state(driver):
    return json.loads(driver.execute_script("return window.trumbel.run('state')"))


def control(driver, name):
    return driver.find_element(By.CSS_SELECTOR, '[data-name="%s"]' % name)
