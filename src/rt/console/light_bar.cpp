#include "rt/console/light_bar.h"

#include <algorithm>

#include "rt/console/keys.h"
#include "rt/console/options.h"
#include "rt/core/collation.h"

namespace rt::console {

namespace {

int chosenByCharacter(const std::vector<Prompt>& prompts, int key) {
  if (key < ' ' || key > 0xFF) return 0;
  unsigned char wanted = upperChar(static_cast<unsigned char>(key));
  for (std::size_t i = 0; i < prompts.size(); ++i) {
    std::size_t first = prompts[i].text.find_first_not_of(' ');
    if (first != std::string::npos && upperChar(static_cast<unsigned char>(prompts[i].text[first])) == wanted)
      return static_cast<int>(i) + 1;
  }
  return 0;
}

// The highlight after a step from `current`, by the menu wrap.
int stepped(int current, int step, int count) {
  int next = current + step;
  if (next >= 1 && next <= count) return next;
  if (!options().menuWrap) return current;
  return next < 1 ? count : 1;
}

}  // namespace

int lightBar(Console& console, const std::vector<Prompt>& prompts, int start) {
  int count = static_cast<int>(prompts.size());
  if (count == 0) return 0;
  Screen& screen = console.screen();
  auto show = [&](int number, Attribute attribute) {
    const Prompt& prompt = prompts[number - 1];
    screen.write(prompt.row, prompt.column, prompt.text, attribute);
  };
  for (int number = 1; number <= count; ++number) show(number, console.colours().standard);
  int current = std::clamp(start, 1, count);
  for (;;) {
    show(current, console.colours().enhanced);
    screen.setCursor(prompts[current - 1].row, prompts[current - 1].column);
    int key = console.readKey();
    int next = current;
    // A held key's repeats move the bar but choose nothing, nor leave; the
    // key that chose or left holds its repeats back from what comes next.
    const bool chooses = !console.keyboard().lastRepeated();
    switch (key) {
      case key::Enter:
      case key::Esc:
        if (!chooses) break;
        console.keyboard().movedOn();
        return key == key::Enter ? current : 0;
      case key::Up:
      case key::Left: next = stepped(current, -1, count); break;
      case key::Down:
      case key::Right: next = stepped(current, 1, count); break;
      case key::Home:
      case key::PgUp: next = 1; break;
      case key::End:
      case key::PgDn: next = count; break;
      default:
        if (int chosen = chooses ? chosenByCharacter(prompts, key) : 0) {
          show(current, console.colours().standard);
          show(chosen, console.colours().enhanced);
          // The line's key chose it; an Enter pressed with it must not choose on the next menu.
          console.keyboard().absorbEnter();
          return chosen;
        }
    }
    if (next != current) show(current, console.colours().standard);
    current = next;
  }
}

}  // namespace rt::console
