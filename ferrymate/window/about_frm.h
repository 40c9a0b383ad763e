#pragma once
// TAboutFrm, "Ferrymateについて": icon, banner, version and OK.

#include "ferrymate/operations/dialogs/centred_dialog.h"

namespace pf {

class TAboutFrm : public CentredDialog {
    Q_OBJECT
  public:
    explicit TAboutFrm(QWidget* parent = nullptr);
};

} // namespace pf
