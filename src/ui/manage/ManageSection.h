#pragma once

#include <QGroupBox>

class Context;
class CredentialsPanel;
class PrintFeaturesPanel;
class QPushButton;

// The Manage section: two large buttons that open its panels, "Print Features" and
// "UserName and Password Control", and the button that opens Password Health.
class ManageSection : public QGroupBox {
    Q_OBJECT
  public:
    ManageSection(Context& context, QWidget* parent);

    QPushButton* cmdPrintControl;
    QPushButton* cmdProfile;
    QPushButton* cmdPasswordHealth;
    PrintFeaturesPanel* frameManageSub1;
    CredentialsPanel* frameManageSub2;

    // The section's buttons, with no panel open.
    void showButtons();

  public slots:
    void cmdPrintControl_Click();
    void cmdProfile_Click();
    void cmdPasswordHealth_Click();

  private:
    Context& context_;
};
