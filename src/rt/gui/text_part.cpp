#include "rt/gui/text_part.h"

namespace rt::gui {

void TextPart::setData() {
  if (link_.get) setData(link_.get().text());
}

std::string TextPart::getData() {
  std::string text = editBuffer();
  if (link_.set) link_.set(Value(text));
  return text;
}

void scatter(const std::vector<TextPart*>& parts) {
  for (TextPart* part : parts) part->setData();
}

void gather(const std::vector<TextPart*>& parts) {
  for (TextPart* part : parts) part->getData();
}

}  // namespace rt::gui
