/*
 * Edits a text in a screen window. The text is kept as paragraphs without their line ends, and the
 * cursor is a paragraph and a byte offset in it. Screen lines are not stored: layout() derives
 * them anew for each drawing and each handled key. editMemo() loops over show(), which draws and
 * sets the height that paging uses, then readKey() and handle(), until Ctrl+W returns the joined
 * text or Esc returns nothing.
 */
#include "rt/console/memo_editor.h"

#include <algorithm>
#include <vector>

#include "rt/console/internal/message_slot.h"
#include "rt/console/keys.h"
#include "rt/console/options.h"

namespace rt::console {

namespace {

// One screen line: a piece of a paragraph (a stored line).
struct Line {
  int paragraph = 0;
  int start = 0;
  int length = 0;
  bool last = true;  // the paragraph's last piece
};

class MemoEditor {
 public:
  MemoEditor(std::string_view text, int width) : width_(std::max(width, 1)) {
    for (;;) {
      std::size_t end = text.find('\n');
      std::string_view line = text.substr(0, end);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      // Even an empty text leaves one paragraph, so the cursor has a paragraph to stand in from
      // the start.
      paragraphs_.emplace_back(line);
      if (end == std::string_view::npos) break;
      text.remove_prefix(end + 1);
    }
  }

  std::string text() const {
    std::string joined;
    for (std::size_t i = 0; i < paragraphs_.size(); ++i) joined += (i ? "\r\n" : "") + paragraphs_[i];
    return joined;
  }

  // Word wrap: a piece ends after the last blank that fits, or at the width.
  std::vector<Line> layout() const {
    std::vector<Line> lines;
    for (int p = 0; p < static_cast<int>(paragraphs_.size()); ++p) {
      const std::string& text = paragraphs_[p];
      int size = static_cast<int>(text.size());
      int start = 0;
      for (;;) {
        if (size - start <= width_) {
          lines.push_back(Line{p, start, size - start, true});
          break;
        }
        // A blank right after a full line may hang off its end.
        std::size_t blank = text.rfind(' ', start + width_);
        // At width 10, "Ein langer Satz" breaks at the blank at offset 10: the first piece has 11
        // characters, one more than the width, and the next starts at 11. The length is at least
        // 1, so the loop ends.
        int length = blank != std::string::npos && static_cast<int>(blank) >= start
                         ? static_cast<int>(blank) - start + 1
                         : width_;
        lines.push_back(Line{p, start, length, false});
        start += length;
      }
    }
    return lines;
  }

  // The screen line of the cursor.
  int cursorLine(const std::vector<Line>& lines) const {
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
      const Line& line = lines[i];
      // The offset between two pieces belongs to the later one; only a paragraph's last piece also
      // takes the offset after its end.
      if (line.paragraph == paragraph_ && offset_ >= line.start && (offset_ < line.start + line.length || line.last))
        return i;
    }
    return 0;
  }

  int cursorColumn(const std::vector<Line>& lines) const {
    // On a hanging blank or after a full last line the cursor is one column past the window, so it
    // is shown in the last column.
    return std::min(offset_ - lines[cursorLine(lines)].start, width_ - 1);
  }

  // To `column` of screen line `index`, staying on that line.
  void moveToLine(const std::vector<Line>& lines, int index, int column) {
    const Line& line = lines[std::clamp(index, 0, static_cast<int>(lines.size()) - 1)];
    paragraph_ = line.paragraph;
    // One past a wrapped piece is already the next line, so End stops on the piece's last
    // character.
    offset_ = line.start + std::min(column, line.last ? line.length : line.length - 1);
  }

  void handle(int key) {
    // These lines describe the text before the key, so they no longer hold once a case has edited
    // it.
    std::vector<Line> lines = layout();
    int index = cursorLine(lines);
    int column = offset_ - lines[index].start;
    std::string& text = paragraphs_[paragraph_];
    switch (key) {
      case key::Up: moveToLine(lines, index - 1, column); break;
      case key::Down: moveToLine(lines, index + 1, column); break;
      case key::PgUp: moveToLine(lines, index - height_, column); break;
      case key::PgDn: moveToLine(lines, index + height_, column); break;
      case key::Home: moveToLine(lines, index, 0); break;
      case key::End: moveToLine(lines, index, lines[index].length); break;
      case key::Left:
        if (offset_ > 0)
          --offset_;
        else if (paragraph_ > 0)
          offset_ = static_cast<int>(paragraphs_[--paragraph_].size());
        break;
      case key::Right:
        if (offset_ < static_cast<int>(text.size()))
          ++offset_;
        else if (paragraph_ + 1 < static_cast<int>(paragraphs_.size()))
          ++paragraph_, offset_ = 0;
        break;
      case key::Enter:
        paragraphs_.insert(paragraphs_.begin() + paragraph_ + 1, text.substr(offset_));
        // The insertion may move the strings in memory and leave text dangling, so the paragraph
        // is looked up again.
        paragraphs_[paragraph_].resize(offset_);
        ++paragraph_;
        offset_ = 0;
        break;
      case key::Backspace:
        if (offset_ > 0) {
          text.erase(--offset_, 1);
        } else if (paragraph_ > 0) {
          // The old length is the seam and must be taken before the join: with "ab" and "cd" the
          // cursor lands at 2.
          offset_ = static_cast<int>(paragraphs_[paragraph_ - 1].size());
          joinWithNext(paragraph_ - 1);
          --paragraph_;
        }
        break;
      case key::Del:
        if (offset_ < static_cast<int>(text.size()))
          text.erase(offset_, 1);
        else if (paragraph_ + 1 < static_cast<int>(paragraphs_.size()))
          joinWithNext(paragraph_);
        break;
      case key::Ins: options().insert = !options().insert; break;
      default:
        if (key < ' ' || key > 0xFF) break;
        if (options().insert || offset_ >= static_cast<int>(text.size()))
          text.insert(text.begin() + offset_, static_cast<char>(key));
        else
          text[offset_] = static_cast<char>(key);
        ++offset_;
    }
  }

  void show(Console& console, int top, int left, int height) {
    height_ = height;
    std::vector<Line> lines = layout();
    int index = cursorLine(lines);
    firstLine_ = std::clamp(firstLine_, index - height + 1, index);
    for (int row = 0; row < height; ++row) {
      int i = firstLine_ + row;
      std::string text;
      if (i < static_cast<int>(lines.size()))
        text = paragraphs_[lines[i].paragraph].substr(lines[i].start, lines[i].length);
      // The blanks cover what an earlier drawing left, and a hanging blank is cut off.
      text.resize(width_, ' ');
      console.write(top + row, left, text);
    }
    console.screen().setCursor(top + index - firstLine_, left + cursorColumn(lines));
  }

 private:
  void joinWithNext(int paragraph) {
    paragraphs_[paragraph] += paragraphs_[paragraph + 1];
    paragraphs_.erase(paragraphs_.begin() + paragraph + 1);
  }

  int width_;
  int height_ = 1;
  std::vector<std::string> paragraphs_;
  int paragraph_ = 0;
  // Byte offset from 0 to the paragraph's size; at the size, typing appends.
  int offset_ = 0;
  int firstLine_ = 0;
};

}  // namespace

std::optional<std::string> editMemo(Console& console, std::string_view text, int top, int left, int bottom, int right) {
  MemoEditor editor(text, right - left + 1);
  // Taken from the editor rather than from the argument, because text() turns a bare LF into CR LF
  // and would differ with nothing typed.
  const std::string before = editor.text();
  MessageSlot message(console.screen(), console.colours().standard);
  for (;;) {
    editor.show(console, top, left, bottom - top + 1);
    int key = console.readKey();
    if (key == key::CtrlW) return editor.text();
    // An unchanged text ends at once; after a refused question the loop goes on with text and
    // cursor kept.
    if (key != key::Esc) {
      editor.handle(key);
    } else if (editor.text() == before || dropTyped(console, message)) {
      // What was typed went only when the user said so.
      return std::nullopt;
    }
  }
}

}  // namespace rt::console
