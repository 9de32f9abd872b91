#pragma once

namespace exchange {

// ZumAbholen: hands the triples recorded at the head office to the pick-up
// directories of the sites, network directory + site code + "\QZ\", behind
// what a site has not fetched yet, with the day's copy in T_SIC under the
// weekday digit. The five tracking tables are held for exclusive use while
// they are taken aside and emptied, so that no triple recorded meanwhile is
// emptied unsent; then the triples taken go to every site, each file noted
// when written. A run broken off, or a site whose start-up is fetching just
// then, leaves the rest for the next run, which first finishes it, only where
// it is missing, and ends there. A missing folder or file ends the run with a
// message before anything changes.
void ZumAbholen();

}  // namespace exchange
