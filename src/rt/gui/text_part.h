#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rt/gui/data_link.h"

namespace rt::gui {

// What the single- and multi-line entry fields share: a text, typed or shown,
// and the data link behind it.
class TextPart {
 public:
  virtual ~TextPart() = default;

  void setDataLink(DataLink link) {
    link_ = std::move(link);
    given_.reset();
  }
  const DataLink& dataLink() const { return link_; }
  // How messages name the part: the caption the user reads beside it (CP850).
  void setLabel(std::string_view cp850) { label_ = cp850; }
  const std::string& label() const { return label_; }
  // The caption as a message names the part: without its mnemonic mark and
  // final colon ("Geb./gest.").
  std::string name() const;

  // Shows the value read through the data link (its text); the value stays untouched.
  void setData();
  // Shows a text; the value gets it only at the next getData.
  virtual void setData(std::string_view cp850) = 0;
  // Hands the text as it stands to the data link and returns it; see store().
  std::string getData();
  // Hands the text to the data link, unless it is the text the link last
  // gave or took: a value only looked at is not written, so that a blank
  // number stays blank and a stored value keeps its form. A text the link's
  // reader refuses is not written: the user is told why, the part keeps the
  // text and takes the focus for the correction, and the answer is false.
  bool store();
  // Why the link cannot read the text as it stands; nothing when it can or
  // when the text is the one the link gave.
  std::optional<std::string> refusal() const;
  // A text typed here that the link reads is shown in the form the reader
  // gives its value ("01021950" as "01.02.1950"); the value stays untouched.
  // The part does so when it is left.
  void showAsRead();
  // Tells the user that the text is refused and why, and gives the part the focus.
  void refuse(std::string_view why);
  // The text as typed.
  virtual std::string editBuffer() const = 0;

 private:
  friend class HandedTexts;
  // Whether the text is other than the link last gave or took; with neither
  // (a text the program showed before any read), every text is.
  bool changed(const std::string& text) const { return given_ != text; }

  DataLink link_;
  std::string label_;
  std::optional<std::string> given_;
};

// What parts last handed their links, to be put back where that was not
// kept (a store taken back): the next gather hands their texts on again.
class HandedTexts {
 public:
  explicit HandedTexts(const std::vector<TextPart*>& parts);
  void putBack() const;

 private:
  std::vector<std::pair<TextPart*, std::optional<std::string>>> given_;
};

// Every part reads its value, in order.
void scatter(const std::vector<TextPart*>& parts);
// Every part writes its text through its link, in order.
void gather(const std::vector<TextPart*>& parts);
// Whether every part's link can read its text; the first that cannot is
// refused (TextPart::refuse), so that nothing is written before it is mended.
[[nodiscard]] bool readable(const std::vector<TextPart*>& parts);

// From now on, leaving the part for another part of its window with a text
// its link cannot read refuses it there and then, as a key that saves would;
// what the part did on leaving before still runs first.
void refuseOnLeaving(TextPart& part);

}  // namespace rt::gui
