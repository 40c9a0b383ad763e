#include "ferrymate/link/dialogs/progress_frm.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>

namespace pf {
namespace {

// The bar is drawn in the classic style, with plain rectangle fills. The
// default style's bar is anti-aliased and shaded, and Qt fills such shapes
// on its thread pool: every repaint during a transfer would wake three or
// four threads and cost twice the CPU. Kept as it is where the classic style
// is not built in.
void paintPlainly(QProgressBar& bar) {
    QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"));
    if (!classic)
        return;
    classic->setParent(&bar);
    bar.setStyle(classic);
}

} // namespace

TProgressFrm::TProgressFrm(QWidget* parent) : CancelOnCloseDialog(parent) {
    setObjectName(QStringLiteral("ProgressFrm"));
    setWindowTitle(QStringLiteral("ファイル転送中・・・"));
    setFixedSize(300, 138);
    auto* label = new QLabel(QStringLiteral("転送中："), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(16, 14, 56, 20);
    FileName = new QLabel(this);
    FileName->setObjectName(QStringLiteral("FileName"));
    FileName->setGeometry(72, 14, 212, 20);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setGeometry(16, 42, 268, 18);
    paintPlainly(*ProgressBar);
    CancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(112, 74, 75, 22);
    connect(CancelButton, &QPushButton::clicked, this, &TProgressFrm::cancelClicked);
    setCancelButton(CancelButton);
    Details = new QLabel(this);
    Details->setObjectName(QStringLiteral("Details"));
    Details->setGeometry(8, 102, 284, 30);
    Details->setAlignment(Qt::AlignCenter);
}

} // namespace pf
