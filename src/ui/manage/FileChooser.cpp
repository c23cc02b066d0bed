/*
 * Asks for a file path: an installed script answers alone when there is one, otherwise Qt's own
 * save or open dialog does.
 */
#include "ui/manage/FileChooser.h"

#include <QApplication>
#include <QFileDialog>

namespace {
FileChooser::Script& script() {
    static FileChooser::Script instance;
    return instance;
}
} // namespace

void FileChooser::setScript(Script s) {
    script() = std::move(s);
}

QString FileChooser::choose(Purpose purpose, const QString& caption, const QString& suggestedPath,
                            const QString& filter) {
    // An empty script counts as none, so setScript({}) brings the dialogs back.
    if (script())
        return script()(purpose, caption, suggestedPath);
    QWidget* parent = QApplication::activeWindow();
    if (purpose == Purpose::Save)
        return QFileDialog::getSaveFileName(parent, caption, suggestedPath, filter);
    return QFileDialog::getOpenFileName(parent, caption, suggestedPath, filter);
}
