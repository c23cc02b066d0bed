#pragma once

#include "report/ReportLayout.h"
#include "ui/widgets/PreviewPresenter.h"

#include <QList>

// Keeps the reports the program would show in a preview, on Letter paper in portrait.
class RecordingPresenter : public PreviewPresenter {
  public:
    QList<ReportLayout> shown;
    int closings = 0;

    QPageLayout printerPage() const override {
        return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
    }
    void present(const ReportLayout& report) override { shown.append(report); }
    void closeAll() override { ++closings; }
};
