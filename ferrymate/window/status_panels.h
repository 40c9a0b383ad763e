#pragma once
// StatusBar: the window's status bar with three sunken text panels whose
// widths the layout sets. A panel too narrow for its text shows the whole
// text as its tooltip.

#include <QWidget>

#include <array>

class QLabel;

namespace pf {

// The panels, left to right. Plain numbers underneath, as the panels are
// indexed.
namespace StatusPanel {
enum : int {
    PcSelection = 0,        // the PC list's selection and its folder's free space
    CartridgeSelection = 1, // the cartridge list's selection and the area's free space
    Connection = 2,         // "接続中" or "切断中"
};
} // namespace StatusPanel

class StatusPanels : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kHeight = 19;
    explicit StatusPanels(QWidget* parent = nullptr);

    void setPanelText(int panel, const QString& text);
    QString panelText(int panel) const;
    void setPanelWidths(int panel0, int panel1, int panel2);
    int panelWidth(int panel) const;

  private:
    void fitToolTip(QLabel* panel);

    std::array<QLabel*, 3> m_panels{};
};

} // namespace pf
