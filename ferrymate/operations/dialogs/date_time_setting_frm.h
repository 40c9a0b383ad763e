#pragma once
// TDateTimeSettingFrm, "時刻設定": the cartridge's clock as read (greyed), how
// far it is from the PC's, and the date and time to set, which start at the
// PC's clock on every show. Left as they are, they stand for the PC's clock:
// OK takes the PC's time at that moment; once the user changed either, OK
// keeps what they show. OK and Cancel; neither is the default button, so
// Enter sets nothing by accident.

#include "ferrymate/operations/cartridge_dialogs.h"
#include "ferrymate/operations/clock_value.h"
#include "ferrymate/operations/dialogs/centred_dialog.h"

#include <functional>

class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimeEdit;

namespace pf {

class TDateTimeSettingFrm : public CentredDialog {
    Q_OBJECT
  public:
    explicit TDateTimeSettingFrm(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;
    QLabel* CasDateLabel = nullptr;
    QLabel* CasTimeLabel = nullptr;
    // How far the cartridge's clock is from the PC's.
    QLabel* DifferenceLabel = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QDateEdit* SetDate = nullptr;
    QTimeEdit* SetTime = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // The cartridge's clock and its distance from the PC's, in the labels.
    void showCartridgeClock(const ClockShown& clock);
    // The date of SetDate and the time of SetTime.
    ClockValue chosen() const;
    // The PC's clock that the pickers start at (the local clock unless a
    // test sets another).
    void setPcClock(std::function<ClockValue()> clock) { m_pcClock = std::move(clock); }

    void accept() override;

  protected:
    // The pickers at the PC's date and time each time the dialog shows.
    void showEvent(QShowEvent* event) override;

  private:
    void showInPickers(const ClockValue& clock);

    std::function<ClockValue()> m_pcClock;
    bool m_pickersEdited = false;
    bool m_settingPickers = false;
};

} // namespace pf
