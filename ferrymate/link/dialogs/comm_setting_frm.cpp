/*
 * Builds the serial settings dialog by hand and keeps three views in step: the port and speed
 * combos, a tree mapping each COMn to its device path and state, and an editable device combo.
 * m_devices holds one device path per COMn entry and is reloaded from the current settings at each
 * show. m_found holds the devices that the replaceable discovery function returned. Editing the
 * device text stores it in the current port's slot and refills the tree, while m_filling marks
 * text changes made by the code so they are not stored as edits.
 */
#include "ferrymate/link/dialogs/comm_setting_frm.h"

#include "ferrymate/link/dialogs/dialog_frame.h"
#include "ferrymate/link/port_choices.h"
#include "ferrymate/platform/qt_text.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace pf {
namespace {

// Stored in column 1 of tree rows, so a click recovers the full path even when the shown text is
// elided.
constexpr int kDeviceRole = Qt::UserRole; // a row's or item's device path

void selectOrFirst(QComboBox* combo, int index) {
    // Negative and out-of-range indices fall back to the first item: a stored speed index of 5
    // selects 38400.
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : 0);
}

} // namespace

// Starts with real port discovery and the current per-port device table; both are fetched again
// when the dialog is shown.
TCommSettingFrm::TCommSettingFrm(QWidget* parent)
    : QDialog(parent, kDialogFrame | Qt::WindowCloseButtonHint),
      m_discovery([] { return DiscoverSerialPorts(); }), m_devices(CurrentPortDevices()) {
    setObjectName(QStringLiteral("CommSettingFrm"));
    setWindowTitle(QStringLiteral("通信設定"));
    setFixedSize(600, 312);
    auto* portLabel = new QLabel(QStringLiteral("通信ポート："), this);
    portLabel->setGeometry(16, 18, 80, 20);
    CommPortCombo = new QComboBox(this);
    CommPortCombo->setObjectName(QStringLiteral("CommPortCombo"));
    // Item n of this combo selects m_devices[n] in showDeviceOfPort and deviceEdited.
    CommPortCombo->addItems({"COM1", "COM2", "COM3", "COM4", "COM5"});
    CommPortCombo->setGeometry(100, 16, 120, 22);
    auto* speedLabel = new QLabel(QStringLiteral("通信速度："), this);
    speedLabel->setGeometry(260, 18, 80, 20);
    SpeedCombo = new QComboBox(this);
    SpeedCombo->setObjectName(QStringLiteral("SpeedCombo"));
    SpeedCombo->addItems({"38400", "9600"});
    SpeedCombo->setGeometry(340, 16, 120, 22);
    portLabel->setBuddy(CommPortCombo);
    speedLabel->setBuddy(SpeedCombo);

    PortMapView = new QTreeWidget(this);
    PortMapView->setObjectName(QStringLiteral("PortMapView"));
    PortMapView->setGeometry(16, 50, 568, 150);
    PortMapView->setRootIsDecorated(false);
    PortMapView->setTextElideMode(Qt::ElideMiddle); // keeps both ends of long by-id names
    PortMapView->setTextElideMode(Qt::ElideMiddle); // keeps the ends of long by-id names
    PortMapView->setHeaderLabels(
        {QStringLiteral("ポート"), QStringLiteral("デバイス"), QStringLiteral("状態")});
    PortMapView->header()->resizeSection(0, 60);
    PortMapView->header()->resizeSection(1, 250);
    PortMapView->header()->setStretchLastSection(true);

    auto* deviceLabel = new QLabel(QStringLiteral("デバイス："), this);
    deviceLabel->setGeometry(16, 212, 80, 20);
    DeviceCombo = new QComboBox(this);
    DeviceCombo->setObjectName(QStringLiteral("DeviceCombo"));
    // Editable so that any path can be typed; NoInsert keeps typed text out of the item list.
    DeviceCombo->setEditable(true);
    DeviceCombo->setInsertPolicy(QComboBox::NoInsert);
    DeviceCombo->setGeometry(100, 210, 400, 22);
    deviceLabel->setBuddy(DeviceCombo);
    RescanButton = new QPushButton(QStringLiteral("再検索"), this);
    RescanButton->setObjectName(QStringLiteral("RescanButton"));
    RescanButton->setGeometry(509, 210, 75, 22);
    DeviceInfo = new QLabel(this);
    DeviceInfo->setObjectName(QStringLiteral("DeviceInfo"));
    DeviceInfo->setGeometry(100, 238, 484, 20);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setGeometry(212, 276, 75, 22);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("Button1"));
    cancel->setGeometry(313, 276, 75, 22);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(CommPortCombo, &QComboBox::currentIndexChanged, this, &TCommSettingFrm::showDeviceOfPort);
    connect(DeviceCombo, &QComboBox::currentTextChanged, this, &TCommSettingFrm::deviceEdited);
    // Queued: the click rebuilds the view, which must not happen inside the
    // view's own click handling.
    connect(PortMapView, &QTreeWidget::itemClicked, this, &TCommSettingFrm::portMapClicked,
            Qt::QueuedConnection);
    connect(RescanButton, &QPushButton::clicked, this, &TCommSettingFrm::rescan);
}

CommPortSettings TCommSettingFrm::selectedSettings() const {
    CommPortSettings settings;
    settings.portName = CommPortCombo->currentText().toStdString();
    // Index 1 gives 9600; any other index, including -1, gives 38400.
    settings.baudRate = SpeedCombo->currentIndex() == 1 ? 9600 : 38400;
    return settings;
}

void TCommSettingFrm::selectIndices(int portIndex, int speedIndex) {
    selectOrFirst(CommPortCombo, portIndex);
    selectOrFirst(SpeedCombo, speedIndex);
}

void TCommSettingFrm::setDiscovery(Discovery discovery) {
    m_discovery = std::move(discovery);
}

void TCommSettingFrm::showEvent(QShowEvent* event) {
    // m_devices is fetched again from CurrentPortDevices at every show, so edits left from an
    // earlier showing are replaced.
    reload();
    QDialog::showEvent(event);
}

void TCommSettingFrm::reload() {
    m_devices = CurrentPortDevices();
    rescan();
}

void TCommSettingFrm::rescan() {
    // The combo list is refilled before the port's device is shown, and showDeviceOfPort then
    // refills the tree.
    m_found = m_discovery();
    fillDeviceCombo();
    showDeviceOfPort(CommPortCombo->currentIndex());
}

QString TCommSettingFrm::stateText(const PortChoice& choice) const {
    if (choice.device.empty())
        return QStringLiteral("未設定");
    if (!choice.present)
        return QStringLiteral("ありません");
    return choice.identity.empty() ? QStringLiteral("あります")
                                   : QStringLiteral("あります: ") + qtText(choice.identity);
}

void TCommSettingFrm::fillPortMap() {
    PortMapView->clear();
    const int selected = CommPortCombo->currentIndex();
    for (const PortChoice& choice : DescribePortChoices(m_found, m_devices)) {
        auto* row = new QTreeWidgetItem(PortMapView,
                                        {qtText(choice.portName), qtText(choice.device), stateText(choice)});
        row->setData(1, kDeviceRole, qtText(choice.device));
        row->setToolTip(1, qtText(choice.device));
        row->setToolTip(2, row->text(2));
        // Selects the row whose position equals the port combo's index, relying on port rows
        // following the combo's order.
        row->setSelected(PortMapView->indexOfTopLevelItem(row) == selected);
        if (!choice.present)
            row->setForeground(2, QColor(200, 0, 0));
    }
    // Devices that no port uses come after the port rows, so their positions are at or past
    // m_devices.size(), which portMapClicked relies on.
    for (const SerialDevice& device : UnmappedDevices(m_found, m_devices)) {
        const std::string path = StablePathOf(device);
        auto* row =
            new QTreeWidgetItem(PortMapView, {QStringLiteral("-"), qtText(path),
                                              QStringLiteral("未割り当て: ") + qtText(device.Identity())});
        row->setData(1, kDeviceRole, qtText(path));
        row->setToolTip(1, qtText(path));
        row->setToolTip(2, row->text(2));
        row->setForeground(0, QColor(120, 120, 120));
    }
}

void TCommSettingFrm::fillDeviceCombo() {
    // clear and addItem may change the edit text; m_filling keeps deviceEdited from storing that
    // change in m_devices.
    m_filling = true;
    DeviceCombo->clear();
    for (const SerialDevice& device : m_found) {
        DeviceCombo->addItem(qtText(StablePathOf(device)), qtText(StablePathOf(device)));
        DeviceCombo->setItemData(DeviceCombo->count() - 1, qtText(device.Description()), Qt::ToolTipRole);
    }
    m_filling = false;
}

void TCommSettingFrm::showDeviceOfPort(int index) {
    if (index < 0 || index >= static_cast<int>(m_devices.size()))
        return;
    m_filling = true;
    // Setting the text fires deviceEdited with m_filling set, so nothing is stored then. The call
    // after it runs with m_filling clear, stores the same text back and refreshes the info line
    // and the tree.
    DeviceCombo->setEditText(qtText(m_devices[static_cast<std::size_t>(index)]));
    m_filling = false;
    deviceEdited(DeviceCombo->currentText());
}

void TCommSettingFrm::deviceEdited(const QString& device) {
    const int index = CommPortCombo->currentIndex();
    if (index < 0 || index >= static_cast<int>(m_devices.size()))
        return;
    if (!m_filling)
        m_devices[static_cast<std::size_t>(index)] = device.toStdString();
    // The info line shows a description only when FindSerialDevice finds the text among the
    // discovered devices; otherwise it is cleared.
    const SerialDevice* found = FindSerialDevice(m_found, device.toStdString());
    DeviceInfo->setText(found ? qtText(found->Description()) : QString());
    fillPortMap();
}

// A COMn row selects that port; a device no COMn names becomes the selected
// port's device.
void TCommSettingFrm::portMapClicked() {
    QTreeWidgetItem* row = PortMapView->currentItem();
    if (!row)
        return;
    const int index = PortMapView->indexOfTopLevelItem(row);
    // Rows before m_devices.size() are port rows. Later rows are unmapped devices, whose full path
    // replaces the device text, and deviceEdited then stores it for the current port.
    if (index < static_cast<int>(m_devices.size()))
        CommPortCombo->setCurrentIndex(index);
    else
        DeviceCombo->setEditText(row->data(1, kDeviceRole).toString());
}

} // namespace pf
