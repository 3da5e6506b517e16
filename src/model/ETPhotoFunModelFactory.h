#pragma once

#include "ETProductType.h"

#include <QFileInfo>
#include <QObject>

class ETPhotoFunController;
class ETPhotoFunModel;

// The one place that creates documents, new or from a project file, choosing
// the document class by the product kind.
class ETPhotoFunModelFactory : public QObject
{
    Q_OBJECT

public:
    static ETPhotoFunModelFactory* instance();

    // The document of a project file (owned by the caller): a photo book,
    // a calendar or a gift by the product kind; null for any other kind.
    ETPhotoFunModel* createModel(const ETProductType& type, const QFileInfo& file);
    // A new document (owned by the caller, set up by it): a photo book, a
    // calendar, or a gift for any other kind.
    ETPhotoFunModel* createEmptyModel(const ETProductType& type);

    // Makes / removes the connections between a document and the editor controller.
    void connectModel(ETPhotoFunModel* model, ETPhotoFunController* controller);
    void disconnectModel(ETPhotoFunModel* model, ETPhotoFunController* controller);

private:
    ETPhotoFunModelFactory() = default;
};
