/*
 * Lets a name typed with a double quote through as one path: accept resolves it against the shown
 * folder, adds the default extension, checks it exists when opening or may be replaced when
 * saving, then stores it in typed_, which ChosenFile returns ahead of Qt's selectedFiles.
 */
#include "platform/TypedNameFileDialog.h"

#include "platform/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

QString TypedNameFileDialog::ChosenFile() const
{
    if (!typed_.isEmpty()) return typed_;
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.front();
}

void TypedNameFileDialog::accept()
{
    auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString text = edit ? edit->text() : QString();
    // Cleared first so a later unquoted accept never leaves an earlier typed name for ChosenFile.
    typed_.clear();
    // Past here the text holds a quote, so edit is non-null.
    if (!text.contains(u'"')) return QFileDialog::accept();
    // Relative to the folder shown; a folder is opened, as Qt does.
    const QString typed = directory().absoluteFilePath(text);
    if (QFileInfo(typed).isDir()) {
        setDirectory(typed);
        edit->clear();
        return;
    }
    // With the default extension, as Qt adds it to a name without one.
    const QString path = WithDefaultExt(typed, defaultSuffix());
    const QFileInfo info(path);
    const bool save = acceptMode() == AcceptSave;
    if (!save && !info.exists()) {
        QMessageBox::warning(this, windowTitle(), tr("%1\nFile not found.").arg(path));
        return;
    }
    if (save && info.exists() && !testOption(DontConfirmOverwrite) &&
        QMessageBox::warning(
            this, windowTitle(),
            tr("%1 already exists.\nDo you want to replace it?").arg(info.fileName()),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    typed_ = path;
    // QDialog's accept, because QFileDialog's would parse the quoted text again.
    QDialog::accept();
}
