#pragma once
// The window's answer to the cartridge commands' questions: the description
// dialog TSetInfoFrm, the clock dialog TDateTimeSettingFrm and the cartridge
// information box TPFAboutFrm, each shown modally. Only translates between
// the operations' plain values and the dialogs' controls.

#include "ferrymate/operations/cartridge_dialogs.h"

namespace pf {

class TDateTimeSettingFrm;
class TPFAboutFrm;
class TSetInfoFrm;

class CartridgeDialogWindows final : public CartridgeDialogs {
  public:
    CartridgeDialogWindows(TSetInfoFrm& setInfo, TDateTimeSettingFrm& dateTime, TPFAboutFrm& about)
        : m_setInfo(setInfo), m_dateTime(dateTime), m_about(about) {}

    bool askDescription(std::string& description) override;
    bool askClock(const ClockShown& cartridge, ClockValue& chosen) override;
    // Empties Note, puts the lines into it (decoded from Shift-JIS) and shows
    // the box.
    void showInformation(const std::vector<std::string>& lines) override;

  private:
    TSetInfoFrm& m_setInfo;
    TDateTimeSettingFrm& m_dateTime;
    TPFAboutFrm& m_about;
};

} // namespace pf
