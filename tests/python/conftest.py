# SPDX-License-Identifier: MIT
"""Shared fixtures: the module under test, the demonstration grid and the
batch program the Python results are compared with."""

import os
from pathlib import Path

import pytest

SOURCE_DIR = Path(os.environ.get("TESSERANT_SOURCE_DIR", Path(__file__).resolve().parents[2]))
DEMO_GRID = SOURCE_DIR / "samples" / "grids" / "demo_se_australia.gsb"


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


def from_environment(name, what):
    """The value of an environment variable the test runner sets, or a skip
    saying what it names."""
    value = os.environ.get(name)
    if not value:
        pytest.skip("%s names %s" % (name, what))
    return value


@pytest.fixture(scope="session")
def batch():
    return from_environment("TESSERANT_BATCH", "the tesserant-batch program to compare with")
