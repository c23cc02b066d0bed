#pragma once

#include <QPageLayout>

class ReportLayout;

// Shows a report in a preview window from which the user prints it. The window never blocks the
// main window. Tests replace the presenter to see what would be shown.
class PreviewPresenter {
  public:
    virtual ~PreviewPresenter() = default;

    // The printer's page: a report without paper of its own prints on it.
    virtual QPageLayout printerPage() const = 0;
    virtual void present(const ReportLayout& report) = 0;
    // The lock leaves no address on screen: every preview still open is closed.
    virtual void closeAll() = 0;
};
