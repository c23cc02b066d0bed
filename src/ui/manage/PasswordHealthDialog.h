#pragma once

#include <QDialog>

class Context;
class HealthCheck;
class HealthTableModel;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
struct HealthReport;

// Password Health: every entry of the passwords book that has a weak, reused or empty password
// or an http:// title, worst first, with a line that counts them. The check runs on a worker
// thread behind a progress bar that can be cancelled. No password is ever shown, and nothing
// of the check is kept once the window closes. Double-click or Enter on a row asks for that
// entry to be opened in the passwords book.
class PasswordHealthDialog : public QDialog {
    Q_OBJECT
  public:
    PasswordHealthDialog(Context& context, QWidget* parent);
    ~PasswordHealthDialog() override;

    // Shows the window over the parent and starts the check, or brings forward the one that is
    // open. It closes itself at the lock.
    static PasswordHealthDialog* open(Context& context, QWidget* parent);

    QLabel* lblHealthCounts;
    QProgressBar* prgHealth;
    QPushButton* cmdHealthCancel;
    QTableView* tblHealth;
    QPushButton* cmdHealthCheckAgain;
    QPushButton* cmdHealthClose;

    bool isChecking() const;

  public slots:
    // Reads the entries and starts the check; a check under way is cancelled first.
    void check();
    void cmdHealthCancel_Click();
    void cmdHealthCheckAgain_Click();

  private:
    void createControls();
    void showProgress(int done, int total);
    void showReport(const HealthReport& report);
    void setChecking(bool checking);
    void tblHealth_Activated(const QModelIndex& index);

    Context& context_;
    HealthCheck* check_;
    HealthTableModel* model_;
};
