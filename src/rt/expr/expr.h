#pragma once

// The expression language: compiled texts naming fields, named values and
// routines; the built-in functions and the number and text conversions; the
// registry of routines called by name.
#include "rt/expr/argument_reader.h"
#include "rt/expr/conversions.h"
#include "rt/expr/expression.h"
#include "rt/expr/install.h"
#include "rt/expr/macros.h"
#include "rt/expr/registry.h"
#include "rt/expr/transform.h"
