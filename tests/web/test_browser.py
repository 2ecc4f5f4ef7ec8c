"""The page in a real headless Chromium, against lx36web and lx36sim: two devices added to the
trend follow values written into the simulator, a value edited in the device table lands in
the simulator, drive 0's files are listed; the time axis reads in order over a few seconds, ten
minutes and a day across midnight; each signal fills its own lane. Screenshots of each state are
saved into the build folder."""

import datetime
import os
import re
import time

import pytest
from selenium.common.exceptions import StaleElementReferenceException
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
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


def open_page(driver, web):
    """The page loaded afresh (a new URL differing only after # would not reload it)."""
    driver.get("about:blank")
    driver.get(web.url)


def shot(driver, name):
    folder = os.environ.get("LX36WEB_SCREENSHOT_DIR", os.getcwd())
    assert driver.save_screenshot(os.path.join(folder, f"lx36web-{name}.png"))


def add_to_trend(driver, device):
    field = driver.find_element(By.ID, "trend-device")
    field.send_keys(device)
    driver.find_element(By.ID, "trend-add").click()
    waiter(driver).until(lambda d: field.get_attribute("value") == "")  # taken: the field empties


def test_trend_follows_the_simulator_and_a_table_edit_lands_in_it(setup):
    sim, web, driver = setup
    wait = waiter(driver)
    sim.ctl("write", "D200", "100")
    open_page(driver, web)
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
    field.send_keys(Keys.CONTROL, "a")  # as a user does: the table refreshes beneath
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

    shot(driver, "browser")


def test_a_cancelled_edit_writes_nothing(setup):
    sim, web, driver = setup
    wait = waiter(driver)
    sim.ctl("write", "D302", "5")
    driver.find_element(By.ID, "read-button").click()
    row = "tr[data-device='D302']"
    wait.until(lambda d: d.find_element(By.CSS_SELECTOR, row + " input").get_attribute("value") == "5")
    row = driver.find_element(By.CSS_SELECTOR, row)
    field = row.find_element(By.TAG_NAME, "input")
    field.send_keys(Keys.CONTROL, "a")
    field.send_keys("9")
    row.find_element(By.TAG_NAME, "button").click()
    wait.until(ready.visibility_of_element_located((By.ID, "confirm-cancel"))).click()
    time.sleep(0.5)
    assert sim.words("D302") == [5]


# ---- the time axis -------------------------------------------------------------------------

MONTHS = {m: i + 1 for i, m in enumerate("Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec".split())}


def label_times(ticks):
    """The labels as times, the date carried from the last label that shows one."""
    day, times = None, []
    for tick in ticks:
        lines = tick["label"] if isinstance(tick["label"], list) else [tick["label"]]
        if len(lines) > 1:
            d, month, year = lines[1].split()
            day = datetime.date(int(year), MONTHS[month], int(d))
        clock = re.fullmatch(r"(\d\d):(\d\d)(?::(\d\d)(?:\.(\d\d\d))?)?", lines[0])
        assert clock and day, ticks
        h, m, sec, ms = (int(g or 0) for g in clock.groups())
        times.append(datetime.datetime.combine(day, datetime.time(h, m, sec, ms * 1000)))
    return times


# (window, sample step) in ms; the day starts at noon so that it crosses midnight.
WINDOWS = [("10s", 10_000, 100), ("10min", 600_000, 1000), ("24h", 86_400_000, 60_000)]


@pytest.mark.parametrize("name, window, step", WINDOWS)
def test_the_time_axis_reads_in_order(setup, name, window, step):
    _, web, driver = setup
    open_page(driver, web)
    waiter(driver).until(lambda d: d.execute_script("return !!window.lx36web.trend.chart"))
    ticks = driver.execute_script("""
        const [window, step] = arguments;
        const start = new Date(2027, 0, 3, 12, 0, 0).getTime();
        const samples = [];
        for (let t = start; t <= start + window; t += step) samples.push({t, values: [(t / step) % 100]});
        lx36web.inject({devices: ['D100'], kinds: ['word'], samples});
        return lx36web.axis();""", window, step)
    times = label_times(ticks)
    assert len(times) >= 3 and all(a < b for a, b in zip(times, times[1:])), ticks
    assert all(":" in (t["label"][0] if isinstance(t["label"], list) else t["label"]) for t in ticks)
    if name == "24h":  # the date shows again where the day changes
        assert len({t.date() for t in times}) == 2 and sum(isinstance(t["label"], list) for t in ticks) == 2
    zone = driver.execute_script("return Intl.DateTimeFormat().resolvedOptions().timeZone")
    assert zone in driver.execute_script("return lx36web.trend.chart.options.scales.x.title.text")
    shot(driver, "axis-" + name)


# ---- lanes ---------------------------------------------------------------------------------

def test_each_signal_fills_its_own_lane_and_bits_get_one_only_when_trended(setup):
    sim, web, driver = setup
    wait = waiter(driver)
    sim.ctl("write", "D100", "0", "0")
    sim.ctl("bit-off", "M20")
    web.ok("POST", "/api/monitor/stop")
    open_page(driver, web)
    wait.until(lambda d: d.find_element(By.ID, "model").text == "T4RCPU")
    driver.find_element(By.ID, "trend-interval").find_element(By.CSS_SELECTOR, "option[value='200']").click()
    add_to_trend(driver, "D100")
    wait.until(lambda d: "D100" in charted(d))
    add_to_trend(driver, "D101")
    wait.until(lambda d: charted(d) == {"D100": 0, "D101": 0})
    assert driver.execute_script("return Object.keys(lx36web.trend.chart.scales)").count("x") == 1
    assert len(driver.execute_script("return Object.keys(lx36web.trend.chart.scales)")) == 3  # no bit lane
    sim.ctl("write", "D100", "5", "48879")
    wait.until(lambda d: charted(d) == {"D100": 5, "D101": 48879})
    for lane in driver.execute_script("return lx36web.lanes()"):
        assert (lane["high"] - lane["low"]) / (lane["max"] - lane["min"]) >= 0.8, lane
    shot(driver, "lanes")
    add_to_trend(driver, "M20")
    wait.until(lambda d: set(charted(d)) == {"D100", "D101", "M20"})
    bit = driver.execute_script("return lx36web.lanes()")[2]
    assert (bit["min"], bit["max"]) == (-0.2, 1.2)
    assert bit["bottom"] - bit["top"] < driver.execute_script("return lx36web.lanes()")[0]["bottom"] - \
        driver.execute_script("return lx36web.lanes()")[0]["top"]


# ---- error information, a phone, the keyboard ------------------------------------------------

def test_error_words_show_their_names_and_the_raw_words_are_one_click_away(setup):
    sim, web, driver = setup
    wait = waiter(driver)
    sim.ctl("write", "SD0", "0xC10A", "0x2701", "0x0315", "0x0405", "1234", "0", "0x40")
    try:
        open_page(driver, web)
        wait.until(lambda d: "0xC10A" in d.find_element(By.ID, "error-table").text)
        rows = {row.find_element(By.TAG_NAME, "th").text: row.find_element(By.TAG_NAME, "td").text
                for row in driver.find_elements(By.CSS_SELECTOR, "#error-table tr")}
        assert "run state does not allow" in rows["error code"]
        assert rows["time of the error"] == "2027-01-03 15:04:05"
        assert (rows["error step"], rows["module"]) == ("1234", "I/O 0x0040")
        raw = driver.find_element(By.ID, "error-raw")
        assert not raw.is_displayed()
        driver.find_element(By.CSS_SELECTOR, "#error-words summary").click()
        assert raw.is_displayed() and "0xC10A" in raw.text
        driver.execute_script("document.getElementById('errors').scrollIntoView()")
        shot(driver, "errors")
    finally:
        sim.ctl("write", "SD0", *["0"] * 7)


def test_a_phone_wide_viewport_scrolls_only_down(setup):
    _, web, driver = setup
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": 400, "height": 860, "deviceScaleFactor": 1, "mobile": True})
    web.ok("POST", "/api/monitor/stop")
    try:
        open_page(driver, web)
        waiter(driver).until(lambda d: d.find_element(By.ID, "model").text == "T4RCPU")
        add_to_trend(driver, "D100")
        width, room = driver.execute_script(
            "return [document.documentElement.scrollWidth, document.documentElement.clientWidth]")
        assert room == 400 and width <= room
        shot(driver, "phone")
    finally:
        driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


def test_the_keyboard_reaches_the_trend_and_the_error_words(setup):
    _, web, driver = setup
    wait = waiter(driver)
    web.ok("POST", "/api/monitor/stop")
    open_page(driver, web)
    wait.until(lambda d: d.find_element(By.ID, "model").text == "T4RCPU")
    field = driver.find_element(By.ID, "trend-device")
    field.send_keys("NOPE7" + Keys.ENTER)
    wait.until(lambda d: field.get_attribute("aria-invalid") == "true")
    assert field.get_attribute("value") == "NOPE7"  # a refused device keeps what was typed
    field.clear()
    driver.find_element(By.ID, "trend-interval").find_element(By.CSS_SELECTOR, "option[value='200']").click()
    field.send_keys("D100" + Keys.ENTER)
    wait.until(lambda d: "D100" in charted(d) and field.get_attribute("value") == "")
    # Two seconds of samples to zoom into (the zoom keeps at least one second).
    wait.until(lambda d: d.execute_script(
        "const s = lx36web.trend.samples; return s.length > 2 && s[s.length - 1].t - s[0].t > 2000"))
    chart = driver.find_element(By.ID, "trend-chart")
    window = "const x = lx36web.trend.chart.options.scales.x; return x.min === undefined ? null : [x.min, x.max]"
    chart.send_keys("+")
    zoomed = driver.execute_script(window)
    chart.send_keys(Keys.ARROW_LEFT)
    panned = driver.execute_script(window)
    assert zoomed and panned and panned[0] < zoomed[0]
    chart.send_keys("0")
    assert driver.execute_script(window) is None  # the whole window again, following the samples
    summary = driver.find_element(By.CSS_SELECTOR, "#error-words summary")
    summary.send_keys(Keys.ENTER)
    assert driver.find_element(By.ID, "error-raw").is_displayed()


# ---- the live device table -----------------------------------------------------------------

def test_the_table_shows_another_clients_write_within_two_periods_and_failed_rows_say_why(setup):
    sim, web, driver = setup
    wait = waiter(driver)
    sim.ctl("write", "D31997", "1", "2", "3")
    open_page(driver, web)
    driver.find_element(By.ID, "trend-interval").find_element(By.CSS_SELECTOR, "option[value='1000']").click()
    first = driver.find_element(By.ID, "read-device")
    first.clear()
    first.send_keys("D31997")
    rows = driver.find_element(By.ID, "read-count")
    rows.clear()
    rows.send_keys("4" + Keys.ENTER)
    value = "tr[data-device='{}'] td.value input"
    wait.until(lambda d: d.find_element(By.CSS_SELECTOR, value.format("D31999")).get_attribute("value") == "3")
    # D32000 answers every read with an end code: its row says so, the others read on.
    failed = driver.find_element(By.CSS_SELECTOR, "tr[data-device='D32000']")
    assert "failed" in failed.get_attribute("class") and "0xC1E0" in failed.text and "never" in failed.text
    sim.ctl("write", "D31998", "4321")
    written = time.time() * 1000
    wait.until(lambda d: d.find_element(By.CSS_SELECTOR, value.format("D31998")).get_attribute("value") == "4321")
    row = driver.execute_script("return table.rows.find((r) => r.device === 'D31998')")
    assert row["value"] == 4321 and row["readAt"] - written < 2 * 1000  # read within two periods
    changed = driver.find_element(By.CSS_SELECTOR, "tr[data-device='D31998']")
    assert "changed" in changed.get_attribute("class")
    assert re.fullmatch(r"\d\d:\d\d:\d\d\.\d\d\d", changed.find_element(By.CSS_SELECTOR, "td.read-at").text)
    assert re.match(r"4 rows in \d+ requests?, read at", driver.find_element(By.ID, "table-note").text)
    driver.find_element(By.ID, "read-type").find_element(By.XPATH, "option[text()='hex']").click()
    wait.until(lambda d: d.find_element(By.CSS_SELECTOR, value.format("D31998")).get_attribute("value") == "0x10E1")
    driver.execute_script("document.getElementById('devices').scrollIntoView()")
    shot(driver, "table")


# ---- several controllers -------------------------------------------------------------------

def test_with_two_controllers_both_overview_rows_update():
    east, west = Simulator("ascii"), Simulator("binary")
    web = Web("--controller", f"east=tcp://127.0.0.1:{east.port}",
              "--controller", f"west=tcp://127.0.0.1:{west.port}?coding=binary")
    driver, profile = browser.start()
    try:
        wait = waiter(driver)
        driver.get(web.url + "&controller=west")
        wait.until(lambda d: d.find_element(By.ID, "controller-name").text == "west")
        row = "#overview-table tr[data-controller='{}']"
        cells = lambda d, name: [c.text for c in d.find_elements(By.CSS_SELECTOR, row.format(name) + " td")]  # noqa
        wait.until(lambda d: cells(d, "east")[1:4:2] == ["RUN", "online"] and cells(d, "west")[1] == "RUN")
        assert "shown" in driver.find_element(By.CSS_SELECTOR, row.format("west")).get_attribute("class")
        clocks = {name: cells(driver, name)[2] for name in ("east", "west")}
        east.ctl("write", "D0", "1")
        web.ok("POST", "/api/c/east/remote/stop")
        west.stop()
        # east's row shows its stop and its clock running on; west's shows it gone.
        wait.until(lambda d: cells(d, "east")[1] == "STOP" and cells(d, "east")[2] != clocks["east"])
        wait.until(lambda d: cells(d, "west")[3] == "offline" and cells(d, "west")[4])
        shot(driver, "controllers")
    finally:
        browser.stop(driver, profile)
        web.stop()
        east.stop()
        west.stop()


# ---- nobody watching -----------------------------------------------------------------------

def test_sampling_stops_within_the_idle_time_after_the_last_page_closes():
    sim = Simulator("ascii", "--log")
    web = Web("--host", "127.0.0.1", "--port", str(sim.port), "--idle-stop", "2")
    driver, profile = browser.start()
    reads = lambda: sim.requests().count("0802/0000")  # noqa: E731
    try:
        open_page(driver, web)
        waiter(driver).until(lambda d: d.find_element(By.ID, "model").text == "T4RCPU")
        driver.find_element(By.ID, "trend-interval").find_element(By.CSS_SELECTOR, "option[value='200']").click()
        add_to_trend(driver, "D0")
        time.sleep(3)  # longer than the idle stop: an open page keeps it sampling
        before = reads()
        time.sleep(0.6)
        assert reads() > before
        driver.get("about:blank")  # the last page closes
        closed = time.monotonic()
        quiet = None
        while time.monotonic() - closed < 10:
            before = reads()
            time.sleep(0.6)
            if reads() == before:
                quiet = time.monotonic() - 0.6 - closed
                break
        assert quiet is not None and quiet < 2 + 1.5, quiet
        assert web.ok("GET", "/api/monitor")["paused"] is True
    finally:
        browser.stop(driver, profile)
        web.stop()
        sim.stop()


def test_the_csv_keeps_iso_times_with_milliseconds_and_the_zone(setup):
    _, web, driver = setup
    driver.execute_cdp_cmd("Emulation.setTimezoneOverride", {"timezoneId": "America/St_Johns"})
    try:
        open_page(driver, web)
        waiter(driver).until(lambda d: d.execute_script("return !!window.lx36web.trend.chart"))
        csv = driver.execute_script("""
            lx36web.inject({devices: ['D100', 'M5'], kinds: ['word', 'bit'],
                            samples: [{t: Date.UTC(2027, 0, 4, 3, 29, 59, 250), values: [7, 1]},
                                      {t: Date.UTC(2027, 0, 4, 3, 30, 0, 5), values: [8, 0]}]});
            return lx36web.csv();""")
        # 03:30 UTC is midnight in Newfoundland (UTC-03:30): the date turns with the zone's clock.
        assert csv.splitlines() == ["time (America/St_Johns),D100,M5",
                                    "2027-01-03T23:59:59.250-03:30,7,1",
                                    "2027-01-04T00:00:00.005-03:30,8,0"]
        assert "America/St_Johns" in driver.execute_script("return lx36web.trend.chart.options.scales.x.title.text")
    finally:
        driver.execute_cdp_cmd("Emulation.setTimezoneOverride", {"timezoneId": ""})
