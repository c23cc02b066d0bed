#pragma once

#include <QGroupBox>

class QPushButton;

// The Manage section: two large buttons that open its panels, "Print Features" and
// "UserName and Password Control".
class ManageSection : public QGroupBox {
  public:
    explicit ManageSection(QWidget* parent);

    QPushButton* cmdPrintControl;
    QPushButton* cmdProfile;
    QGroupBox* frameManageSub1;
    QGroupBox* frameManageSub2;
};
