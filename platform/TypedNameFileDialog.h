// Qt's file dialog, but a name typed with a double quote in it is taken as
// typed. Qt reads such a text as a list of quoted names ("a" "b") and picks
// one of them, so `my "best" game.rtf` would be best.rtf, in whatever folder
// the dialog shows; on Linux a quote is an ordinary character of a name.
#pragma once

#include <QFileDialog>

class TypedNameFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    // The file chosen: the name as typed when it holds a quote, else Qt's.
    QString ChosenFile() const;

    void accept() override;

private:
    QString typed_;
};
