#include "ui/widgets/DialogPreviewPresenter.h"

#include "report/ReportError.h"
#include "report/ReportLayout.h"
#include "report/ReportRenderer.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/WindowPlacement.h"

#include <QAction>
#include <QCoreApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <memory>

namespace {

// Holds the preview's printer in a base made before the dialog and taken down after it: the
// dialog's own print dialogs refer to the printer until the very end.
struct OwnPrinter {
    std::unique_ptr<QPrinter> ownPrinter = std::make_unique<QPrinter>();
};

// A preview window that owns its printer and its copy of the report, so each preview prints what
// it shows however many are open.
class ReportPreview : private OwnPrinter, public QPrintPreviewDialog {
  public:
    explicit ReportPreview(const ReportLayout& report)
        : QPrintPreviewDialog(ownPrinter.get()), report_(report) {
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(report.title());
        resize(900, 700); // a page at a size that can be read, toolbar included
        WindowPlacement::fitToScreen(*this);
        // On a small screen the toolbar takes smaller pictures rather than hide its last
        // buttons, "Print" among them, behind an arrow.
        if (auto* toolbar = findChild<QToolBar*>();
            toolbar && toolbar->sizeHint().width() > width())
            toolbar->setIconSize(toolbar->iconSize() * 2 / 3);
        connect(this, &QPrintPreviewDialog::paintRequested, this, &ReportPreview::paint);
        prepareKeyboard();
    }

  private:
    // The toolbar's buttons are reached with Tab like every other button, and Ctrl+P prints
    // as "Print" does.
    void prepareKeyboard() {
        for (QToolButton* button : findChildren<QToolButton*>())
            button->setFocusPolicy(Qt::TabFocus);
        const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
        for (QAction* action : findChildren<QAction*>()) {
            if (action->text() == print) {
                action->setShortcut(QKeySequence::Print);
                action->setToolTip(QStringLiteral("Print (%1)")
                                       .arg(action->shortcut().toString(QKeySequence::NativeText)));
            }
        }
    }

    void paint(QPrinter* printer) {
        // The report was checked against this printer's page before the preview was shown; a
        // printer or paper chosen since may not take it. Said once the painting is over.
        try {
            ReportRenderer::print(report_, *printer);
        } catch (const std::exception& error) {
            const QString reason = [&error] {
                const auto* report = dynamic_cast<const ReportError*>(&error);
                return report ? report->message() : QString::fromUtf8(error.what());
            }();
            QTimer::singleShot(0, this, [reason] {
                MessageBox::show(
                    QStringLiteral("The report could not be printed on this paper.\n\n%1")
                        .arg(reason));
            });
        }
    }

    ReportLayout report_;
};

} // namespace

DialogPreviewPresenter::~DialogPreviewPresenter() {
    for (const QPointer<QPrintPreviewDialog>& preview : std::as_const(open_))
        delete preview.data();
}

QPageLayout DialogPreviewPresenter::printerPage() const {
    return QPrinter().pageLayout();
}

void DialogPreviewPresenter::present(const ReportLayout& report) {
    auto* preview = new ReportPreview(report);
    open_.removeAll(nullptr);
    open_.append(preview);
    preview->show();
    WindowPlacement::fitToScreen(*preview); // its frame, now that it has one
}

// A preview may have its print or file dialog open, running an event loop of its own: those are
// answered Cancel, the preview leaves the screen at once and goes once their loops are over.
void DialogPreviewPresenter::closeAll() {
    for (const QPointer<QPrintPreviewDialog>& preview : std::as_const(open_)) {
        if (!preview)
            continue;
        for (QDialog* dialog : preview->findChildren<QDialog*>())
            dialog->reject();
        preview->hide();
        preview->deleteLater();
    }
    open_.clear();
}
