#!/usr/bin/python3
"""Screenshots of the page with the sample purchase, at device scale 1 and 2.
    page_screenshots.py PAGE_FOLDER OUTPUT_FOLDER"""
import os
import sys

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import browser


def main(folder, output):
    for scale in (1, 2):
        with browser.served(folder) as server, browser.chromium(scale=scale) as driver:
            driver.get(server.url)
            browser.wait_ready(driver)
            for keys in (Keys.TAB, Keys.TAB, "20", Keys.TAB, "3,45", Keys.TAB, Keys.TAB):
                ActionChains(driver).send_keys(keys).perform()
            driver.find_element("id", "window").screenshot(
                os.path.join(output, "page-scale%d.png" % scale))


if __name__ == "__main__":
    main(*sys.argv[1:])
