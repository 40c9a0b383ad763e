/*
 * Lays out three sunken QLabel panels by hand inside a plain widget kHeight high. setPanelWidths
 * places them from left to right and lets the last reach the bar's right edge. Both setPanelText
 * and setPanelWidths recheck the text through fitToolTip, so the tooltip follows changes of text
 * and of width.
 */
#include "ferrymate/window/status_panels.h"

#include <QLabel>

namespace pf {

StatusPanels::StatusPanels(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StatusBar"));
    for (std::size_t i = 0; i < m_panels.size(); ++i) {
        auto* panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setContentsMargins(2, 0, 2, 0);
        m_panels[i] = panel;
    }
    setPanelWidths(320, 220, 100);
}

void StatusPanels::setPanelText(int panel, const QString& text) {
    // at() throws std::out_of_range for an index outside 0 to 2.
    QLabel* label = m_panels.at(static_cast<std::size_t>(panel));
    label->setText(text);
    fitToolTip(label);
}

void StatusPanels::fitToolTip(QLabel* panel) {
    // The text counts as cut when its width is more than the label's contents width. Otherwise the
    // tooltip is cleared.
    const bool cut = panel->fontMetrics().horizontalAdvance(panel->text()) > panel->contentsRect().width();
    panel->setToolTip(cut ? panel->text() : QString());
}

QString StatusPanels::panelText(int panel) const {
    return m_panels.at(static_cast<std::size_t>(panel))->text();
}

void StatusPanels::setPanelWidths(int panel0, int panel1, int panel2) {
    const int widths[] = {panel0, panel1, panel2};
    int left = 0;
    for (std::size_t i = 0; i < m_panels.size(); ++i) {
        // The last panel takes what is left of the bar, as the last panel of
        // a status bar does.
        const int width = i + 1 == m_panels.size() ? std::max(widths[i], this->width() - left) : widths[i];
        // Each label is 2 narrower than its slot and starts one pixel down. With widths 320, 220
        // and 100 on a 700-wide bar, the last starts at 540 and takes max(100, 160), so its label
        // is 158 wide.
        m_panels[i]->setGeometry(left, 1, std::max(width - 2, 1), kHeight - 2);
        fitToolTip(m_panels[i]);
        left += widths[i];
    }
}

int StatusPanels::panelWidth(int panel) const {
    // The 2 taken off in setPanelWidths is added back, so the value is the panel's slot width.
    return m_panels.at(static_cast<std::size_t>(panel))->width() + 2;
}

} // namespace pf
