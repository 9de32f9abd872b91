#pragma once

namespace rt::gui {

// A tone of the given frequency (Hz) and duration (eighteenths of a second).
// The desktop offers one warning sound, so both only state the wish.
void tone(int frequency, int duration);

// How many tones were sounded since the start, so that a test can hear them.
int tonesSounded();

}  // namespace rt::gui
