#pragma once

#include "ui/widgets/PreviewPresenter.h"

#include <QList>
#include <QPointer>

class QPrintPreviewDialog;

// The previews as print preview dialogs, each with a printer of its own: from there the user
// prints on any printer of the system, or to a PDF file.
class DialogPreviewPresenter : public PreviewPresenter {
  public:
    DialogPreviewPresenter() = default;
    ~DialogPreviewPresenter() override;
    DialogPreviewPresenter(const DialogPreviewPresenter&) = delete;
    DialogPreviewPresenter& operator=(const DialogPreviewPresenter&) = delete;

    QPageLayout printerPage() const override;
    void present(const ReportLayout& report) override;
    void closeAll() override;

  private:
    QList<QPointer<QPrintPreviewDialog>> open_;
};
