#include "DialogPreviewPresenter.h"

#include "report/ReportError.h"
#include "report/ReportLayout.h"
#include "report/ReportRenderer.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <memory>

namespace {

// A preview window that owns its printer and its copy of the report, so each preview prints what
// it shows however many are open.
class ReportPreview : public QPrintPreviewDialog {
  public:
    ReportPreview(std::unique_ptr<QPrinter> printer, const ReportLayout& report)
        : QPrintPreviewDialog(printer.get()), printer_(std::move(printer)), report_(report) {
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(report.title());
        resize(900, 700); // a page at a size that can be read, toolbar included
        connect(this, &QPrintPreviewDialog::paintRequested, this, &ReportPreview::paint);
    }

  private:
    void paint(QPrinter* printer) {
        // The report was checked against this printer's page before the preview was shown; a
        // printer chosen since may take other paper.
        try {
            ReportRenderer::print(report_, *printer);
        } catch (const ReportError& error) {
            qWarning("The report could not be painted: %s", qUtf8Printable(error.message()));
        }
    }

    std::unique_ptr<QPrinter> printer_;
    ReportLayout report_;
};

} // namespace

DialogPreviewPresenter::~DialogPreviewPresenter() {
    closeAll();
}

QPageLayout DialogPreviewPresenter::printerPage() const {
    return QPrinter().pageLayout();
}

void DialogPreviewPresenter::present(const ReportLayout& report) {
    auto* preview = new ReportPreview(std::make_unique<QPrinter>(), report);
    open_.removeAll(nullptr);
    open_.append(preview);
    preview->show();
}

void DialogPreviewPresenter::closeAll() {
    for (const QPointer<QPrintPreviewDialog>& preview : std::as_const(open_)) {
        if (preview)
            delete preview.data();
    }
    open_.clear();
}
