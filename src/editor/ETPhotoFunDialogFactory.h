#pragma once

#include "ETFactory.h"

#include <QColor>

class ETImage;
class ETPhotoFunModelFotoBook;
class ETShadowConfig;
class ETTextOutline;
class QDialog;
struct ETOrderSource;

// Builds, runs and reads the small modal dialogs of the editor: leaving the
// editor, the frame and shadow of a frame, the margin and letter outline of
// a text frame, the order way with the newsletter, and the page numbering.
// Each operation copies the user's choices into the caller's variables and
// answers whether the dialog was accepted; no document is changed here
// (the page numbering writes only the book's numbering settings).
// Every dialog runs through the requester's answer source.
class ETPhotoFunDialogFactory : public ETFactory
{
    Q_OBJECT

public:
    static ETPhotoFunDialogFactory* instance();

    // "Bearbeitung beenden". Whatever the answer, the states of the check
    // boxes are written; *save is false when its box was not offered.
    bool endEditingDialog(bool* addToCart, bool* save, bool offerSave, bool alreadySaved);
    // "Rahmen einstellen": width in tenths of a millimetre, colour, shadow
    // and the scope (0 this picture, 1 this page, 2 all pages). image may
    // be null. A masked picture takes no border: the dialog says so.
    bool borderDialog(int* width, QColor* colour, ETShadowConfig* shadow, ETImage* image, int* scope,
                      bool masked = false);
    // "Eigenschaften des Textfeldes": margin in tenths of a millimetre and
    // the letter outline.
    bool textAreaDialog(double* margin, ETTextOutline* outline);
    // "Bitte wählen Sie Ihren Bestellweg". The choice is written, and the
    // newsletter subscription sent, only when the dialog is accepted.
    bool orderWayDialog(ETOrderSource* source, bool* newsletter);
    // Edits the page-numbering settings of the book.
    bool pageNumberingDialog(ETPhotoFunModelFotoBook* model);

public slots:
    // The colour chooser of a colour push button (the sender).
    void displayColorChooser();

private:
    ETPhotoFunDialogFactory();
    QDialog* createDialog(const QString& title);
    static void setButtonColor(QWidget* button, const QColor& colour);
};
