// SPDX-License-Identifier: MIT
// Everything the calculator's geodesy offers, for callers that want it all.
#pragma once

#include "calculator/geodesy/angles.h"
#include "calculator/geodesy/constants.h"
#include "calculator/geodesy/coordinates.h"
#include "calculator/geodesy/datum.h"
#include "calculator/geodesy/factors.h"
#include "calculator/geodesy/geodesic.h"
#include "calculator/geodesy/grid_line.h"
#include "calculator/geodesy/pseudo_grid.h"
#include "calculator/geodesy/transverse_mercator.h"
#include "calculator/geodesy/vicgrid.h"
#include "calculator/geodesy/zones.h"
