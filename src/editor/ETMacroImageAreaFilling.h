#pragma once

#include "ETMacro.h"

#include <QList>
#include <QString>

class ETImage;
class ETPhotoFunArea;
class ETPhotoFunModel;
class ETPhotoFunPageListModel;
class ETProgressDialogController;

// The shared part of the macros that put a list of pictures into picture
// frames ("Bilder einfügen"): the document, the start page (an index into
// all pages), an optional start frame, the pictures (copied) and an
// optional progress dialog that closes while the user is asked.
class ETMacroImageAreaFilling : public ETMacro {
public:
    ETMacroImageAreaFilling(ETUndoStack* stack, ETPhotoFunModel* model, int startPage, ETPhotoFunArea* startArea,
                            const QList<ETImage*>& pictures, ETProgressDialogController* progress);

    QString text() const override;

protected:
    // The page list when the start page is one of its pages; otherwise logs
    // the message (with the start page for %1) and answers null.
    ETPhotoFunPageListModel* pagesFromValidStart(const QString& invalidStartMessage) const;

    ETPhotoFunModel* myModel;
    int myStartPage;
    ETPhotoFunArea* myStartArea;
    QList<ETImage*> myPictures;
    ETProgressDialogController* myProgress;
};
