/*
 * Moves text between entry fields and the values behind their data links. given_ holds the text
 * last exchanged with the link, and store, refusal and showAsRead skip a text equal to it. scatter
 * fills the parts and gather writes them back; gather drops store's answer and goes on after a
 * refusal, so a caller that wants all or nothing asks readable first.
 */
#include "rt/gui/text_part.h"

#include <QApplication>
#include <QWidget>

#include "rt/core/codepage.h"
#include "rt/gui/focus_handlers.h"
#include "rt/gui/focus_order.h"
#include "rt/gui/message_box.h"

namespace rt::gui {

using namespace rt::literals;

void TextPart::setData() {
  if (!link_.get) return;
  setData(link_.get().text());
  // As the part shows it: a memo's line ends and a field's own form included.
  given_ = editBuffer();
}

std::string TextPart::getData() {
  // Taken before store, so the caller gets the text even when the link refuses it.
  std::string text = editBuffer();
  static_cast<void>(store());
  return text;
}

bool TextPart::store() {
  std::string text = editBuffer();
  // A link without a setter has nowhere to write, which counts as success.
  if (!link_.set || !changed(text)) return true;
  if (!link_.read) {
    link_.set(Value(text));
  } else {
    Reading reading = link_.read(text);
    if (!reading.value) {
      refuse(reading.refusal);
      return false;
    }
    link_.set(*reading.value);
  }
  // Only reached once set has returned: after a refusal or an exception the text still counts as
  // changed and the next store tries again.
  given_ = std::move(text);
  return true;
}

// Keeps plain pointers, so the parts must outlive this object if putBack is called.
HandedTexts::HandedTexts(const std::vector<TextPart*>& parts) {
  for (TextPart* part : parts) given_.emplace_back(part, part->given_);
}

void HandedTexts::putBack() const {
  for (const auto& [part, given] : given_) part->given_ = given;
}

std::optional<std::string> TextPart::refusal() const {
  if (!link_.set || !link_.read || !changed(editBuffer())) return std::nullopt;
  Reading reading = link_.read(editBuffer());
  if (reading.value) return std::nullopt;
  return reading.refusal;
}

void TextPart::showAsRead() {
  const std::string text = editBuffer();
  if (!link_.read || !changed(text)) return;
  const Reading reading = link_.read(text);
  // given_ stays as it was. If it holds "01.02.1950" and the user types "01021950", the shown form
  // equals it again and nothing is written; any other date still counts as changed.
  if (reading.shown && *reading.shown != text) setData(*reading.shown);
}

std::string TextPart::name() const {
  std::string name;
  for (char c : trim(label_))
    if (c != '~') name += c;
  if (!name.empty() && name.back() == ':') name.pop_back();
  return name;
}

void TextPart::refuse(std::string_view why) {
  // TextPart is no widget itself, so this casts across to the concrete class's widget side;
  // without one the message has no parent window and no focus is moved.
  auto* part = dynamic_cast<QWidget*>(this);
  // "Geb./gest.: 31.02.1941 ist kein gültiges Datum."
  const std::string named = name();
  std::string text = named.empty() ? std::string(why) : named + ": " + std::string(why);
  // Not every field stands for a stored value (a count's criteria do not): what stays is the value before.
  text += "\r\nBitte berichtigen; bis dahin gilt der Wert davor.";
  messageBox(part != nullptr ? part->window() : nullptr, text, "Eingabe nicht übernommen"_cp850, Buttons::Ok,
             Icon::Warning);
  if (part != nullptr) enterPart(*part);
}

void scatter(const std::vector<TextPart*>& parts) {
  for (TextPart* part : parts) part->setData();
}

void gather(const std::vector<TextPart*>& parts) {
  for (TextPart* part : parts) part->getData();
}

bool readable(const std::vector<TextPart*>& parts) {
  for (TextPart* part : parts) {
    if (std::optional<std::string> why = part->refusal()) {
      part->refuse(*why);
      return false;
    }
  }
  return true;
}

void refuseOnLeaving(TextPart& part) {
  auto* widget = dynamic_cast<QWidget*>(&part);
  if (widget == nullptr) return;
  // The earlier handler is kept and chained, so calling this twice for one part stacks two checks.
  FocusHandler before = focusLossHandler(*widget);
  // Holds the part by reference, so the handler must not run after the part is gone.
  setFocusLossHandler(*widget, [before, &part](QWidget& left) {
    if (before) before(left);
    // One refusal at a time: the focus it sends back leaves other parts on the way.
    static bool refusing = false;
    const QWidget* next = QApplication::focusWidget();
    // No focus widget, or one in another window such as a message box, is not taken as leaving for
    // another part.
    if (refusing || next == nullptr || next == &left || next->window() != left.window()) return;
    if (std::optional<std::string> why = part.refusal()) {
      // The destructor clears the flag even if refuse throws; left set, it would silence the check
      // for every part, since they share it.
      struct Refusing {
        Refusing() { refusing = true; }
        ~Refusing() { refusing = false; }
      } during;
      part.refuse(*why);
    }
  });
}

}  // namespace rt::gui
