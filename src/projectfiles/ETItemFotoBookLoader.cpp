#include "ETItemFotoBookLoader.h"

#include "ETHtmlImportLimits.h"
#include "ETImage.h"
#include "ETImageLoader.h"
#include "ETItemFotoBookLoaderPBF.h"
#include "ETItemFotoBookLoaderTXT.h"
#include "ETItemFotoBookLoaderVersion1_0.h"
#include "ETItemFotoBookLoaderVersion2_0.h"
#include "ETItemFotoBookLoaderVersion3_0.h"
#include "ETLogger.h"
#include "ETPhotoFunModel.h"
#include "ETRequesterController.h"
#include "ETUnreadablePictures.h"
#include "ETVersionConfig.h"
#include "ETXMLBuilder.h"
#include "ETXMLFileReaders.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDomDocument>
#include <QDomElement>

#include <atomic>

namespace {

std::atomic<ETItemFotoBookLoader*>& installed()
{
    static std::atomic<ETItemFotoBookLoader*> loader {nullptr};
    return loader;
}

} // namespace

ETItemFotoBookLoader::~ETItemFotoBookLoader() = default;

ETItemFotoBookLoader* ETItemFotoBookLoader::instance()
{
    static ETItemFotoBookLoader builtIn;
    ETItemFotoBookLoader* loader = installed().load();
    return loader ? loader : &builtIn;
}

void ETItemFotoBookLoader::setInstance(ETItemFotoBookLoader* loader)
{
    installed().store(loader);
}

bool ETItemFotoBookLoader::saveFotoBook(const QFileInfo& file, ETPhotoFunModel* model, const QString& imageFolder)
{
    return saveFotoBook(file, model, nullptr, nullptr, imageFolder);
}

bool ETItemFotoBookLoader::saveFotoBook(const QFileInfo& file, ETPhotoFunModel* model,
                                        const ETPreparedFileMap* pictures, const ETPreparedFileMap* alphaFiles,
                                        const QString& imageFolder)
{
    if (!model)
        return false;
    // The order copy is "data.qpt", its pictures beside it (picture folder
    // "."). Where the order folder holds one already (a second book of the
    // order, a later order of the run) the copy gets a numbered name from the
    // unique-name service and is the order copy all the same.
    const bool isDataQpt = file.fileName() == QLatin1String("data.qpt") || imageFolder == QLatin1String(".");
    ETLogger::instance()->log(QStringLiteral("FS: %1").arg(file.absoluteFilePath()));
    const QDomDocument document = ETItemFotoBookLoaderVersion3_0::instance()->renderFotoBook(
        model, file.absoluteDir(), pictures, alphaFiles, imageFolder, isDataQpt);
    // Written through a temporary file: true only once the whole text took
    // the old file's place.
    return ETXMLBuilder().saveDocument(document, file);
}

QByteArray ETItemFotoBookLoader::saveFotoBookToMemory(ETPhotoFunModel* model, const QString& imageFolder,
                                                     const QString& restoreCopyOf)
{
    if (!model)
        return QByteArray();
    QDomDocument document = ETItemFotoBookLoaderVersion3_0::instance()->renderFotoBook(
        model, model->fileInfo().absoluteDir(), nullptr, nullptr, imageFolder, false);
    QDomElement root = document.documentElement();
    if (!root.isNull())
        root.setAttribute(restoreCopyAttribute(), restoreCopyOf);
    return ETXMLBuilder::documentText(document, 1).toUtf8();
}

QString ETItemFotoBookLoader::restoreCopyAttribute()
{
    return QStringLiteral("restorecopyof");
}

QDir ETItemFotoBookLoader::pictureFolderFor(const QFileInfo& file)
{
    // The base name ends at the last dot, the suffix is what follows it.
    const QString folder = file.absolutePath() + QLatin1Char('/');
    const QDir current(folder + file.completeBaseName() + QLatin1Char('_') + file.suffix()
                       + QStringLiteral("-Dateien"));
    if (current.exists())
        return current;
    return QDir(folder + file.completeBaseName() + QStringLiteral("-Dateien"));
}

QDomElement ETItemFotoBookLoader::readProjectRoot(const QFileInfo& file)
{
    bool parsed = false;
    QDomElement root = readXmlFile(file, &parsed);
    if (!parsed) {
        // A damaged file is shown to the user with the parser's own words;
        // what was read before the damage is not used.
        (void)readXmlDocument(file);
        root = QDomElement();
    }
    if (root.isNull())
        qWarning().noquote() << QStringLiteral("Could not open config file: %2/%1")
                                    .arg(file.absoluteFilePath(), QDir::currentPath());
    return root;
}

namespace {

// The root element the reader put into the tree; a null node (with the
// parser's box for a damaged file) when it failed.
ETXMLReadNode projectRootOf(const QFileInfo& file, ETXMLReadTree& tree,
                            bool (*read)(const QFileInfo&, ETXMLReadTree&))
{
    ETXMLReadNode root;
    if (read(file, tree)) {
        root = tree.documentElement();
    } else {
        // A damaged file is shown to the user with the parser's own words;
        // what was read before the damage is not used.
        tree = ETXMLReadTree();
        (void)readXmlDocument(file);
    }
    if (root.isNull())
        qWarning().noquote() << QStringLiteral("Could not open config file: %2/%1")
                                    .arg(file.absoluteFilePath(), QDir::currentPath());
    return root;
}

} // namespace

ETXMLReadNode ETItemFotoBookLoader::readProjectTree(const QFileInfo& file, ETXMLReadTree& tree)
{
    return projectRootOf(file, tree, readXmlFile);
}

ETXMLReadNode ETItemFotoBookLoader::readProjectRootElement(const QFileInfo& file, ETXMLReadTree& tree)
{
    return projectRootOf(file, tree, readXmlRootElement);
}

bool ETItemFotoBookLoader::loadFotoBook(const QFileInfo& file, ETPhotoFunModel* model)
{
    ETUnreadablePictures unreadable;
    const qint64 refusedBefore = ETHtmlImportLimits::refusedOnThisThread();
    const bool loaded = readFotoBook(file, model);
    // The readers of version 1.0 and of PBF books keep the plain text of a
    // text beyond the import bounds without saying so (those of 2.0 and 3.0
    // tell it with their other warnings).
    if (const qint64 refused = ETHtmlImportLimits::refusedOnThisThread() - refusedBefore;
        loaded && refused > 0 && myTellsRefusedTexts)
        ETRequesterController::instance()->warning(
            tr("Fehler beim Laden"),
            tr("%1 Text(e) zu umfangreich oder zu tief verschachtelt: nur der Text ohne Formatierung wurde geladen.")
                .arg(refused));
    // Frames whose picture file no reader decodes, or whose file is not
    // there, were left empty and marked: the user is told once, with every
    // such file, unless an enclosing reading (the cart's restore) tells it.
    if (loaded && !unreadable.isEnclosed()) {
        if (!unreadable.fileNames().isEmpty())
            ETRequesterController::instance()->imageFileUnreadable(unreadable.fileNames().join(QStringLiteral(", ")));
        if (!unreadable.tooLargeFileNames().isEmpty())
            ETRequesterController::instance()->projectPicturesTooLarge(unreadable.tooLargeFileNames(),
                                                                       ETImageLoader::largestPicturePixels() / 1000000);
        if (!unreadable.missingFiles().isEmpty())
            ETRequesterController::instance()->picturesMissing(unreadable.missingFiles(), unreadable.missingOrigins());
        // A picture damaged since it was put in (cut short or overwritten on
        // the disk) decodes only in part: the user hears of it now, as when
        // such a file is dropped, not only when the book is ordered. The
        // check marks its frames on the way.
        const QList<ETImage*> pictures = model->usedImages();
        ETImage::checkDamage(pictures);
        QStringList damaged;
        for (ETImage* picture : pictures) {
            const QString name = picture ? picture->fileInfo().fileName() : QString();
            if (picture && !picture->isBroken() && picture->isDamaged() && !damaged.contains(name))
                damaged << name;
        }
        if (!damaged.isEmpty())
            ETRequesterController::instance()->imageFilesDamaged(damaged);
    }
    return loaded;
}

bool ETItemFotoBookLoader::readFotoBook(const QFileInfo& file, ETPhotoFunModel* model)
{
    myLastFailure = NoFailure;
    myTellsRefusedTexts = true;
    ETLogger::instance()->log(QStringLiteral("FL: %1").arg(file.absoluteFilePath()));

    // Everything after the first dot of the name: "old.book.pbf" is no PBF book.
    const QString suffix = file.completeSuffix().toUpper();
    if (suffix == QLatin1String("PBF")) {
        // The PBF reader shows the user why a file could not be read.
        const bool loaded = ETItemFotoBookLoaderPBF::instance()->loadFotoBook(file, model);
        if (!loaded)
            myLastFailure = Unreadable;
        return loaded;
    }
    if (suffix == QLatin1String("TXT")) {
        myLastFailure = NotReadable;
        return ETItemFotoBookLoaderTXT::instance()->loadFotoBook(file, model);
    }

    // Files of versions 2.0 and 3.0 are read from a read tree (the largest
    // files, read once); the reader of 1.0 files takes a DOM document.
    ETXMLReadTree tree;
    const ETXMLReadNode root = readProjectTree(file, tree);
    if (root.isNull()) {
        myLastFailure = Unreadable;
        return false;
    }

    // A page count that is no count is a damaged file: read on, it would
    // open with its pages dropped and could be ordered as another product.
    if (root.hasAttribute(u"normalpages")) {
        bool isNumber = false;
        const int normalPages = root.attribute(QStringLiteral("normalpages")).trimmed().toInt(&isNumber);
        if (!isNumber || normalPages < 0) {
            ETRequesterController::instance()->warning(
                tr("Fehler beim Öffnen"),
                tr("Die Projektdatei %1 ist beschädigt und kann nicht geöffnet werden: ihre Seitenzahl "
                   "\"%2\" ist ungültig.")
                    .arg(file.fileName(), root.attribute(QStringLiteral("normalpages"))));
            myLastFailure = Unreadable;
            return false;
        }
    }

    const QDir projectFolder = file.absoluteDir();
    const QDir pictureFolder = pictureFolderFor(file);

    // Taken as written: " 3.0" or "3.00" is no version this program reads.
    QString version = root.attribute(QStringLiteral("version"));
    if (version.isEmpty())
        version = QStringLiteral("2.2");

    bool loaded = false;
    if (version == QLatin1String("1.0")) {
        const QDomElement document = readProjectRoot(file);
        if (document.isNull()) {
            myLastFailure = Unreadable;
            return false;
        }
        loaded =
            ETItemFotoBookLoaderVersion1_0::instance()->loadFotoBook(document, model, projectFolder, pictureFolder);
    } else if (version == QLatin1String("2.0")) {
        myTellsRefusedTexts = false;
        loaded = ETItemFotoBookLoaderVersion2_0::instance()->loadFotoBook(root, model, projectFolder, pictureFolder);
    } else if (version == QLatin1String("3.0")) {
        myTellsRefusedTexts = false;
        loaded = ETItemFotoBookLoaderVersion3_0::instance()->loadFotoBook(root, model, projectFolder, pictureFolder);
    } else {
        ETRequesterController::instance()->warning(
            tr("Fehler beim Öffnen"),
            tr("Unbekannte Formatsversion: %1. Vermutlich wurde diese Datei mit einer neueren Version des "
               "Programms erstellt.")
                .arg(version));
        myLastFailure = UnknownVersion;
        return false;
    }
    if (!loaded) {
        // The readers refuse a file of a newer program and a product the
        // catalogue does not have; nothing else makes them fail here.
        const int written = ETXMLBuilder().getIntAttribute(root, QStringLiteral("programversion"), 0);
        myLastFailure = written > ETVersionConfig::instance()->versionAsNumber() ? NewerProgram : ProductMissing;
    }
    return loaded;
}
