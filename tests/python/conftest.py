# SPDX-License-Identifier: MIT
"""Shared fixtures: the module under test, the demonstration grid, the batch
program the Python results are compared with, and the Dask example."""

import importlib.util
import os
import re
import subprocess
from pathlib import Path

import pytest

SOURCE_DIR = Path(os.environ.get("TESSERANT_SOURCE_DIR", Path(__file__).resolve().parents[2]))
DEMO_GRID = SOURCE_DIR / "samples" / "grids" / "demo_se_australia.gsb"

# The one line of an output file that differs between two runs: the time.
CREATED = re.compile(r"^Output file created: (?:Mon|Tue|Wed|Thu|Fri|Sat|Sun) "
                     r"(?:Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                     r"\d\d \d\d:\d\d:\d\d \d{4}$", re.M)


@pytest.fixture(scope="session")
def tesserant():
    import tesserant as module
    return module


@pytest.fixture(scope="session")
def grid_path():
    return str(DEMO_GRID)


@pytest.fixture(scope="session")
def grid(tesserant, grid_path):
    return tesserant.Grid(grid_path)


@pytest.fixture(scope="session")
def batch():
    program = os.environ.get("TESSERANT_BATCH")
    if not program:
        pytest.skip("TESSERANT_BATCH names the tesserant-batch program to compare with")
    return program


@pytest.fixture(scope="session")
def example():
    """examples/dask_transform.py as a module."""
    path = SOURCE_DIR / "examples" / "dask_transform.py"
    found = importlib.util.spec_from_file_location("dask_transform", path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


def run_batch(batch, grid_path, input_path, output_path, *options):
    """tesserant-batch on a CSV file of decimal degrees; its exit status."""
    command = [batch, "--grid", grid_path, "--format", "csv", "--input-type", "2",
               "--output-type", "2", *options, str(input_path), str(output_path)]
    return subprocess.run(command, capture_output=True, text=True).returncode


def without_time(text):
    """The text of an output file with its creation time blanked, after
    checking that there is exactly one, well formed."""
    assert len(CREATED.findall(text)) == 1, text[:400]
    return CREATED.sub("Output file created: (time)", text)
