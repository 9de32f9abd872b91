#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "caseform/field_builder.h"
#include "caseform/layout.h"
#include "rt/core/memvars.h"
#include "rt/core/value.h"
#include "rt/db/edit_base.h"
#include "rt/db/station_activity.h"
#include "rt/gui/colours.h"

namespace dialogs {
class AKDialog;
}

namespace caseform {

// The name ids by which the form finds its case-number and surname fields.
inline constexpr int ID_SLE_PRIMKEY = 1;
inline constexpr int ID_SLE_NAME = 5;

// The case form over the current record of work area 1: built when made, run
// until the user leaves it, then left through the leaving sequence.
//
// Between two actions the shown record is not locked. Every action that writes
// the record locks it, writes all entry fields back in their order, commits
// and records the change against the image taken at the last reload, so that
// what field rules and called routines wrote in between is recorded with it.
// What another station stored in the case since it was shown stays: only the
// fields changed here are written, and where both changed a field the user
// decides; the other station's changes are not recorded as this one's.
// At the end of the table (an empty table, a last case not found) nothing is
// locked, written or recorded.
class CaseForm {
 public:
  explicit CaseForm(std::string_view title);
  ~CaseForm();
  CaseForm(const CaseForm&) = delete;
  CaseForm& operator=(const CaseForm&) = delete;

  // The event loop until the user leaves, then the leaving sequence.
  void run();

  dialogs::AKDialog& dialog() const { return *dialog_; }

  // GATHER over the form's own entry fields writes as its save does, and
  // storeCase stores as it does.
  friend void GATHER(const rt::Value& aEditControls);
  friend bool storeCase(const rt::Value& aEditControls, const rt::Value& aData1, std::string_view cV, QWidget* owner);
  const std::vector<EditControl>& editControls() const { return controls_; }

 private:
  // Entry field 1 to 68 by its number.
  rt::gui::TextPart& field(int number) const;
  QWidget& fieldWidget(int number) const;
  // Every entry field, in order.
  std::vector<rt::gui::TextPart*> parts() const;

  // Building.
  void buildFrame();
  void buildGroupFrames();
  void buildNavigationRow();
  void buildHeaderFields(FieldBuilder& build);
  void buildPlaceOfDeathFields(FieldBuilder& build);
  void buildServiceFields(FieldBuilder& build);
  void buildClientFields(FieldBuilder& build);
  void buildFuneralFields(FieldBuilder& build);
  void buildActionButtons(FieldBuilder& build);
  void buildStatusLine(FieldBuilder& build);
  void bindKeys();

  // The steps around every action.
  // A case to write into: not the end of the table, nor a deleted case.
  bool onRecord() const;
  // Whether every field's text can be stored; the first that cannot is
  // refused with a message and takes the focus, and nothing is written.
  bool fieldsReadable() const;
  bool holds(const rt::Value& aEditControls) const;
  // False when the shown case is not to be written: another station deleted
  // it meanwhile, or the clerk gave up waiting for its lock. The typed values
  // then stay on the screen. At the end of the table there is nothing to lock.
  [[nodiscard]] bool lockShown();
  void releaseShown();
  // The entry fields written over the record locked and read afresh, and
  // the age where the dates changed (tables::followAge).
  void gather();
  // Every write of entry fields into the locked record goes through here, a
  // field rule's as the save's: what another station stored in the case since
  // it was shown stays, unless it was typed over here, and is not recorded as
  // this station's change.
  void writeMerged(const std::function<void()>& write);
  // The entry fields loaded from the record, which is the base of the next gather.
  void scatter();
  // `store` with what the form holds of the typing: a store taken back
  // (false) leaves the fields to be written by the next save as typed.
  [[nodiscard]] bool keepingTyped(const std::function<bool()>& store);
  // `write` (into the locked case) and the record of the change against
  // aData1 as one store, "Speichern zu Auftrag 4711" for `doing` "Speichern":
  // false when it was taken back (and told), the fields still showing what
  // was typed, to be written by the next save.
  [[nodiscard]] bool storeShown(std::string_view doing, const std::function<void()>& write);
  // False when the shown case could not be written; a form at the end of
  // the table has nothing to write and goes on.
  [[nodiscard]] bool writeShown();
  // Every field written back into the locked case and `transfer` (of the
  // case as it now stands) as one store: what was typed goes out with it or
  // not at all. No change record: the transfer carries the whole case.
  [[nodiscard]] bool transferTyped(const std::function<void()>& transfer);
  [[nodiscard]] bool saveStep();
  // With `renewImage` false the next save records again, against the older
  // image, whatever the routine between the two steps wrote into the case.
  void reloadStep(bool renewImage = true);
  // aData1, and the base of the next gather from the record as it stands.
  void takeImage();
  void backgroundStep();
  void focusFirstField();
  // Where the clerk typed stays; a focus gone from the entry fields goes to the first.
  void keepFocusInForm();
  // An action of a button, a key or a field rule: a run-time fault in it goes
  // to the error handler, which shows it; the form stays open.
  void act(const std::function<void()>& action);
  // Routines of later subsystems by their system names; values handed back
  // come back in `arguments`. The one a button or key opens tells the user
  // when it is not built in yet; the ones the form runs by itself (the record
  // image, the change record, a field rule's lookup) then do nothing.
  rt::Value callChosen(std::string_view name, std::vector<rt::Value>&& arguments = {});
  rt::Value callChosen(std::string_view name, std::vector<rt::Value>& arguments);
  static rt::Value callSilently(std::string_view name, std::vector<rt::Value>& arguments);

  // The buttons of the navigation row and of the field groups.
  void navigate(std::string_view routine);
  void search();
  void newCase();
  // "~EHE" and "~ANSP": every field written, then the routine fills fields
  // of the form; the record stays locked until the next step releases it.
  void fillByRoutine(std::string_view routine, std::string_view doing);

  // The action buttons: the save step, the routine, the reload step; while
  // the routine runs, other stations are told `doing` on the shown case.
  void runAction(std::string_view doing, bool renewImage, const std::function<void()>& routine);
  // "Rechnung zu Auftrag 4711", or `doing` alone where the form shows no case.
  std::string onShownCase(std::string_view doing) const;
  // TFM and KK: the text-mode letter of the case in its console window.
  void textModeLetter(std::string_view procedure, std::string_view title);
  void letterToClient();

  // Typing at the end of the table is told, since no case takes it.
  static bool editsText(int key);
  bool isEntryField(const QWidget* part) const;
  bool atEnd() const;
  void tellNoCase();

  // The keys without a button.
  void activate(const char* button);
  void endKey();
  void questionnaire();
  void remoteDeletion();
  void transferCase();
  void transferBlock();
  void nextBackground();
  void help();
  // After a deletion the form shows the next case, else the one before, else none.
  void deleteCase();

  // Field rules, run when a field loses the input focus to another part of
  // the form (not when the window itself loses it). Going back, no rule
  // sends the focus on, so that the fields before its own stay reachable by
  // keys: the hospital lookup runs only forward, and the home address of
  // field 17 is filled either way.
  enum class Leaving { Any, Forward };
  void rule(int number, std::function<void()> work, Leaving leaving = Leaving::Any);
  bool leftWithinForm() const;
  bool wentBack(int number) const;
  // The form's own moves of the input focus run no field rule, and enter the
  // field as Enter and Tab do.
  void focusTo(QWidget& part);
  void homeAddress();
  // From the button the user chose it; from field 19 it runs by itself.
  void hospitalLookup(bool chosen);
  void showStored(int number);
  void funeralWeekday();
  // Entries 28 and 52 both show DEKO: leaving one puts its text into the other.
  void keepTwins(int first, int second);

  // Leaving.
  bool askToLeave();
  // The leaving sequence's save, while the form is still open: a wait given
  // up or a store taken back keeps it open with what was typed; a case
  // deleted meanwhile is left without writing.
  [[nodiscard]] bool storeForLeaving();
  void leave();

  rt::Value formValue() const;
  rt::Value controlsValue() const;

  rt::Memvars::PrivateScope process_;
  // Names the shown case for other stations, and what was named before once the form is left.
  rt::db::StationActivity doing_;
  Layout layout_;
  std::string title_;
  std::string cV_;
  rt::Value aData1_;
  rt::db::EditBase base_;
  std::string cVerst0_;
  rt::gui::Colour nBGFarbe_;
  std::unique_ptr<dialogs::AKDialog> dialog_;
  std::vector<EditControl> controls_;
  bool movingFocus_ = false;
  CaseForm* outerForm_;
};

}  // namespace caseform
