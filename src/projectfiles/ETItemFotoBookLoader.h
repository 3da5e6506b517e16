#pragma once

#include "ETXMLReadTree.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QDomElement>
#include <QFileInfo>
#include <QMap>
#include <QString>

class ETPhotoFunImageAbstract;
class ETPhotoFunModel;

// Prepared files of an order copy, keyed by the photo area they belong to
// (the same alias as the writer's).
using ETPreparedFileMap = QMap<ETPhotoFunImageAbstract*, QString>;

// The one door through which documents are saved to and loaded from project
// files. Saving always writes the current format; loading picks the reader
// by the file's suffix and the version the file declares. A test may install
// a loader of its own in place of the built-in one.
class ETItemFotoBookLoader
{
    Q_DECLARE_TR_FUNCTIONS(ETItemFotoBookLoader)

public:
    // Why the last load answered false.
    enum LoadFailure {
        NoFailure,
        // The reader in charge loads nothing (a "txt" file).
        NotReadable,
        // Missing, unreadable or damaged file (the user was shown why).
        Unreadable,
        // A format version this program does not know (the user was told).
        UnknownVersion,
        // Written by a newer program.
        NewerProgram,
        // The file's product is not in the catalogue.
        ProductMissing
    };

    virtual ~ETItemFotoBookLoader();

    // The installed loader, or the built-in one.
    static ETItemFotoBookLoader* instance();
    // Installs a loader (not owned; it must outlive its use); null restores
    // the built-in one. GUI thread only.
    static void setInstance(ETItemFotoBookLoader* loader);

    // An ordinary save: no prepared files.
    virtual bool saveFotoBook(const QFileInfo& file, ETPhotoFunModel* model, const QString& imageFolder);
    // Writes the project file of the document; imageFolder is written as the
    // folder of its pictures. The maps (null when empty) name the prepared
    // pictures and alpha files of an order copy. True only when the whole
    // file was written and took the place of the old one (kept as "<name>~").
    virtual bool saveFotoBook(const QFileInfo& file, ETPhotoFunModel* model, const ETPreparedFileMap* pictures,
                              const ETPreparedFileMap* alphaFiles, const QString& imageFolder);
    // Fills the document from the file; true when the reader in charge
    // filled it. lastLoadFailure() tells why it did not.
    virtual bool loadFotoBook(const QFileInfo& file, ETPhotoFunModel* model);
    // The project file's content as saveFotoBook would write it, taken on
    // the GUI thread for the restore copy; empty when it cannot be made. The
    // copy names the user's own file of the project (empty for one never
    // saved), so that the project opened from it is saved there, not into
    // the restore folder.
    virtual QByteArray saveFotoBookToMemory(ETPhotoFunModel* model, const QString& imageFolder,
                                            const QString& restoreCopyOf);
    // The root attribute by which a restore copy names the user's file
    // ("restorecopyof"); a project without it is no restore copy.
    static QString restoreCopyAttribute();

    // Why the last loadFotoBook of this loader answered false (NoFailure
    // after a successful one).
    LoadFailure lastLoadFailure() const { return myLastFailure; }

    // The root element of a project file read whole; a null element (after
    // the debug line "Could not open config file: …" and, for a damaged file,
    // the parser's message box) when it cannot be read.
    static QDomElement readProjectRoot(const QFileInfo& file);
    // The same into a read tree: its root element, or a null node as above.
    static ETXMLReadNode readProjectTree(const QFileInfo& file, ETXMLReadTree& tree);
    // The same, read only as far as the root element's start tag (its
    // attributes, nothing below it): what kind of file it is. Damage further
    // on is found when the file is read whole.
    static ETXMLReadNode readProjectRootElement(const QFileInfo& file, ETXMLReadTree& tree);

    // The picture folder of a project file: "<base>_<suffix>-Dateien" beside
    // it when that folder exists, else "<base>-Dateien" (existing or not).
    static QDir pictureFolderFor(const QFileInfo& file);

protected:
    void setLastLoadFailure(LoadFailure failure) { myLastFailure = failure; }

private:
    // loadFotoBook without the notice of unreadable pictures.
    bool readFotoBook(const QFileInfo& file, ETPhotoFunModel* model);

    LoadFailure myLastFailure = NoFailure;
    // Whether the entry tells the user of texts the last reader kept as
    // plain text (the readers of 2.0 and 3.0 tell it themselves).
    bool myTellsRefusedTexts = true;
};
