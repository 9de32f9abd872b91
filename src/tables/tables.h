#pragma once

// Table access and data upkeep: the catalogue of every table of the system.
#include "tables/catalogue.h"
