#pragma once

#include <QByteArray>
#include <QFileInfo>
#include <QString>

class ETPhotoFunModel;

// Saves and loads project files. Until the project file format is built it
// reads only the outline of a project (version, theme, product name and one
// normal page per "page" element) and writes nothing; tests install a
// recording loader of their own.
class ETItemFotoBookLoader
{
public:
    virtual ~ETItemFotoBookLoader();

    // The installed loader, or the built-in one.
    static ETItemFotoBookLoader* instance();
    // Installs a loader (not owned; it must outlive its use); null restores
    // the built-in one. GUI thread only.
    static void setInstance(ETItemFotoBookLoader* loader);

    // Writes the project file of the document, its pictures referred to in
    // the folder of the relative name; true on success.
    virtual bool saveFotoBook(const QFileInfo& file, ETPhotoFunModel* model, const QString& imageFolder);
    // Fills the document from the file; true on success.
    virtual bool loadFotoBook(const QFileInfo& file, ETPhotoFunModel* model);
    // The project file's content as saveFotoBook would write it, taken on
    // the GUI thread for the restore copy; empty when it cannot be made.
    virtual QByteArray saveFotoBookToMemory(ETPhotoFunModel* model, const QString& imageFolder);
};
