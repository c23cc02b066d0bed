#include "ManageSection.h"

#include "Controls.h"
#include "Twips.h"

#include <QPushButton>

namespace {

QGroupBox* makePanel(const QString& name, const QString& caption, QWidget* parent) {
    auto* panel = new QGroupBox(caption, parent);
    panel->setObjectName(name);
    panel->setGeometry(Twips::rect(0, 0, 8430, 4335));
    panel->setVisible(false);
    panel->setEnabled(false);
    return panel;
}

QPushButton* makeBigButton(const QString& name, const QString& caption, const QRect& geometry,
                           QWidget* parent) {
    QPushButton* button = Controls::button(name, caption, geometry, parent);
    QFont font = button->font();
    font.setPointSize(14);
    font.setBold(true);
    button->setFont(font);
    return button;
}

} // namespace

ManageSection::ManageSection(QWidget* parent) : QGroupBox(QStringLiteral("Manage"), parent) {
    setObjectName(QStringLiteral("frameManage"));
    setGeometry(Twips::rect(2520, 120, 8430, 4335));
    setVisible(false);
    setAutoFillBackground(true);

    cmdPrintControl =
        makeBigButton(QStringLiteral("cmdPrintControl"), QStringLiteral("Print Controls"),
                      Twips::rect(960, 1080, 2895, 1815), this);
    cmdProfile = makeBigButton(QStringLiteral("cmdProfile"), QStringLiteral("Security"),
                               Twips::rect(4575, 1080, 2895, 1815), this);
    frameManageSub1 =
        makePanel(QStringLiteral("frameManageSub1"), QStringLiteral("Print Features"), this);
    frameManageSub2 = makePanel(QStringLiteral("frameManageSub2"),
                                QStringLiteral("UserName and Password Control"), this);
}
