#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rt/gui/data_link.h"

namespace rt::gui {

// What the single- and multi-line entry fields share: a text, typed or shown,
// and the data link behind it.
class TextPart {
 public:
  virtual ~TextPart() = default;

  void setDataLink(DataLink link) { link_ = std::move(link); }
  const DataLink& dataLink() const { return link_; }

  // Shows the value read through the data link (its text); the value stays untouched.
  void setData();
  // Shows a text; the value gets it only at the next getData.
  virtual void setData(std::string_view cp850) = 0;
  // Hands the text as it stands to the data link and returns it.
  std::string getData();
  // The text as typed.
  virtual std::string editBuffer() const = 0;

 private:
  DataLink link_;
};

// Every part reads its value, in order.
void scatter(const std::vector<TextPart*>& parts);
// Every part writes its text through its link, in order.
void gather(const std::vector<TextPart*>& parts);

}  // namespace rt::gui
