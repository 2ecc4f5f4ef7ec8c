"""Headless Chromium for the page tests, found on PATH or through LX36_CHROMIUM and
LX36_CHROMEDRIVER, started clean: a new empty profile, no network of its own."""

import os
import shutil
import tempfile

CHROMIUM_NAMES = ("chromium", "chromium-browser")


def find_chromium():
    configured = os.environ.get("LX36_CHROMIUM")
    if configured:
        return configured if os.access(configured, os.X_OK) else None
    for name in CHROMIUM_NAMES:
        found = shutil.which(name)
        if found:
            return found
    return None


def find_chromedriver():
    configured = os.environ.get("LX36_CHROMEDRIVER")
    if configured:
        return configured
    return shutil.which("chromedriver") or "/usr/bin/chromedriver"


def start(width=1400, height=1500):
    """A driver and the profile folder to remove when done."""
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service

    profile = tempfile.mkdtemp(prefix="lx36web-chromium-")
    options = webdriver.ChromeOptions()
    options.binary_location = find_chromium()
    for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--disable-dev-shm-usage",  # containers give /dev/shm too little room
                 f"--user-data-dir={profile}", f"--window-size={width},{height}"):
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium's sandbox refuses to run as root
    driver = webdriver.Chrome(service=Service(executable_path=find_chromedriver()), options=options)
    driver.set_page_load_timeout(30)
    driver.set_script_timeout(30)
    return driver, profile


def stop(driver, profile):
    try:
        driver.quit()
    finally:
        shutil.rmtree(profile, ignore_errors=True)
