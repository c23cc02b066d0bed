#pragma once

#include <QGroupBox>

class Context;
class CredentialsPanel;
class PrintFeaturesPanel;
class QPushButton;

// The Manage section: two large buttons that open its panels, "Print Features" and
// "UserName and Password Control".
class ManageSection : public QGroupBox {
    Q_OBJECT
  public:
    ManageSection(Context& context, QWidget* parent);

    QPushButton* cmdPrintControl;
    QPushButton* cmdProfile;
    PrintFeaturesPanel* frameManageSub1;
    CredentialsPanel* frameManageSub2;

    // The two large buttons, with no panel open.
    void showButtons();

  public slots:
    void cmdPrintControl_Click();
    void cmdProfile_Click();

  private:
    Context& context_;
};
