#pragma once

namespace rt::expr {

// Makes the tables compile their index keys and filter texts here, as stored
// texts; the program calls it once at start, before it opens a table with an
// index.
void install();

}  // namespace rt::expr
