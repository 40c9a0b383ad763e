#pragma once
// TCommSettingFrm, "通信設定": the port list (COM1..COM5) and the speed list
// (38400, 9600), which are the live settings the next connection reads; and
// which device each COMn stands for: the serial devices of the machine, the
// device of each COMn and whether it is there, and a device field that
// changes the selected COMn's device. The chosen devices are handed back to
// the window, which applies and stores them on OK; the dialog holds no other
// logic.

#include "ferrymate/link/comm_port_settings.h"
#include "ferrymate/link/port_choices.h"
#include "ferrymate/link/serial_port_discovery.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace pf {

class TCommSettingFrm : public QDialog {
    Q_OBJECT
  public:
    using Discovery = std::function<std::vector<SerialDevice>()>;

    explicit TCommSettingFrm(QWidget* parent = nullptr);

    QComboBox* CommPortCombo = nullptr;
    QComboBox* SpeedCombo = nullptr;
    // COM1..COM5 with their devices and states, then the devices no COMn
    // names ("未割り当て").
    QTreeWidget* PortMapView = nullptr;
    // The device of the selected COMn: typed, or picked from the devices found.
    QComboBox* DeviceCombo = nullptr;
    QLabel* DeviceInfo = nullptr;
    QPushButton* RescanButton = nullptr;

    // Port name and baud rate of the current selections.
    CommPortSettings selectedSettings() const;
    // Selects the stored indices; an index outside a list selects its first
    // entry.
    void selectIndices(int portIndex, int speedIndex);

    // Where the devices come from (the machine's, unless a test says else).
    void setDiscovery(Discovery discovery);
    // Starts from the current mapping and the devices there are now; done
    // each time the dialog is shown.
    void reload();
    // The devices of COM1..COM5 as chosen in the dialog.
    const std::vector<std::string>& chosenDevices() const { return m_devices; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void rescan();
    void fillPortMap();
    void fillDeviceCombo();
    void showDeviceOfPort(int index);
    void deviceEdited(const QString& text);
    void portMapClicked();
    QString stateText(const PortChoice& choice) const;

    Discovery m_discovery;
    std::vector<SerialDevice> m_found;
    std::vector<std::string> m_devices;
    bool m_filling = false;
};

} // namespace pf
