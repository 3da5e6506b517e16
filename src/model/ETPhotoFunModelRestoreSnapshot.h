#pragma once

#include "ETRestoreSnapshot.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>

#include <memory>

class ETPhotoFunModel;

// The restore copy of a document, taken on the GUI thread: the project file's
// content and the picture files it uses. Writing it on a worker thread touches
// neither the document's file nor its modified state.
class ETPhotoFunModelRestoreSnapshot : public ETRestoreSnapshot
{
public:
    // Null when the project file's content cannot be made now.
    static std::unique_ptr<ETPhotoFunModelRestoreSnapshot> create(ETPhotoFunModel* model);

    // The project into the file, the pictures into its picture folder beside it.
    bool writeRestoreCopy(const QFileInfo& file) override;

    QByteArray content() const { return myContent; }
    QStringList pictures() const { return myPictures; }

private:
    ETPhotoFunModelRestoreSnapshot(const QByteArray& content, const QStringList& pictures,
                                   const QHash<QString, QString>& names);

    QByteArray myContent;
    QStringList myPictures;
    // The pictures that take another name in the copy's picture folder
    // (another picture has theirs), by their own path.
    QHash<QString, QString> myNames;
};
