#pragma once

namespace rt::os {

// Large blocks freed and taken again at a steady pace (a PDF writer takes two
// of 10 MB for every page) stay with the process, rather than going back to
// the system and being mapped and faulted in anew each time. Called once is
// enough, and more change nothing.
void keepLargeBlocks();

}  // namespace rt::os
