"""The page in a real headless Chromium, against lx36web and lx36sim: two devices added to the
trend follow values written into the simulator, a value edited in the device table lands in
the simulator, drive 0's files are listed, and a screenshot is saved into the build folder."""

import os
import time

import pytest
from selenium.common.exceptions import StaleElementReferenceException
from selenium.webdriver.common.by import By
from selenium.webdriver.support import expected_conditions as ready
from selenium.webdriver.support.ui import WebDriverWait

import browser
from conftest import Simulator, Web

WAIT = 20


@pytest.fixture(scope="module")
def setup():
    sim = Simulator("ascii", "--sample")
    web = Web("--host", "127.0.0.1", "--port", str(sim.port))
    driver, profile = browser.start()
    yield sim, web, driver
    browser.stop(driver, profile)
    web.stop()
    sim.stop()


def waiter(driver):
    # The device table is drawn anew after each read, so an element found a moment ago may be gone.
    return WebDriverWait(driver, WAIT, ignored_exceptions=[StaleElementReferenceException])


def charted(driver):
    """{label: last value} of the chart's data sets."""
    return {s["label"]: s["last"] for s in driver.execute_script("return window.lx36web.charted()")}


def add_to_trend(driver, device):
    field = driver.find_element(By.ID, "trend-device")
    field.send_keys(device)
    driver.find_element(By.ID, "trend-add").click()


def test_trend_follows_the_simulator_and_a_table_edit_lands_in_it(setup):
    sim, web, driver = setup
    wait = waiter(driver)
    sim.ctl("write", "D200", "100")
    driver.get(web.url)
    wait.until(lambda d: d.find_element(By.ID, "model").text == "T4RCPU")
    assert driver.find_element(By.ID, "run-state").text in ("RUN", "STOP", "PAUSE")
    assert driver.execute_script("return typeof Chart") == "function"

    driver.find_element(By.ID, "trend-interval").find_element(By.CSS_SELECTOR, "option[value='200']").click()
    add_to_trend(driver, "D200")
    wait.until(lambda d: "D200" in charted(d))
    add_to_trend(driver, "M10")
    wait.until(lambda d: set(charted(d)) == {"D200", "M10"})
    wait.until(lambda d: charted(d) == {"D200": 100, "M10": 0})

    # The chart follows what the simulator holds, written past lx36web.
    for value in (250, 900, 400, 1200, 700):
        sim.ctl("write", "D200", str(value))
        sim.ctl("bit-on" if value > 500 else "bit-off", "M10")
        wait.until(lambda d, v=value: charted(d) == {"D200": v, "M10": int(v > 500)})
        time.sleep(0.5)

    # Edit D301 in the device table, confirm, and find the value in the simulator.
    device = driver.find_element(By.ID, "read-device")
    device.clear()
    device.send_keys("D300")
    count = driver.find_element(By.ID, "read-count")
    count.clear()
    count.send_keys("8")
    driver.find_element(By.ID, "read-button").click()
    row = wait.until(ready.presence_of_element_located((By.CSS_SELECTOR, "tr[data-device='D301']")))
    field = row.find_element(By.TAG_NAME, "input")
    field.clear()
    field.send_keys("777")
    row.find_element(By.TAG_NAME, "button").click()
    wait.until(ready.visibility_of_element_located((By.ID, "confirm-text")))
    assert "777" in driver.find_element(By.ID, "confirm-text").text
    driver.find_element(By.ID, "confirm-ok").click()
    wait.until(lambda d: sim.words("D301") == [777])
    wait.until(lambda d: "wrote 777 to D301" in d.find_element(By.ID, "messages").text)

    # The sample files of drive 0 are listed.
    driver.find_element(By.ID, "drive-list").click()
    wait.until(lambda d: d.find_elements(By.CSS_SELECTOR, "tr[data-file='MAIN.TPG']"))

    shots = os.environ.get("LX36WEB_SCREENSHOT_DIR", os.getcwd())
    assert driver.save_screenshot(os.path.join(shots, "lx36web-browser.png"))


def test_a_cancelled_edit_writes_nothing(setup):
    sim, web, driver = setup
    wait = waiter(driver)
    sim.ctl("write", "D302", "5")
    driver.find_element(By.ID, "read-button").click()
    row = "tr[data-device='D302']"
    wait.until(lambda d: d.find_element(By.CSS_SELECTOR, row + " input").get_attribute("value") == "5")
    row = driver.find_element(By.CSS_SELECTOR, row)
    field = row.find_element(By.TAG_NAME, "input")
    field.clear()
    field.send_keys("9")
    row.find_element(By.TAG_NAME, "button").click()
    wait.until(ready.visibility_of_element_located((By.ID, "confirm-cancel"))).click()
    time.sleep(0.5)
    assert sim.words("D302") == [5]
