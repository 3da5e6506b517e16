/*
 * Writes the disc image to a target file chosen by the caller, using the base class to build the
 * arguments and run the tool. burn() checks the target, lets the tool write a ".part" file beside
 * it and renames that on success. A failed or cancelled run therefore leaves an existing target as
 * it was. The drive and the second step of the base class are overridden away.
 */
#include "ETCDBurnerIsoImage.h"

#include "ETPlatformIndependent.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// The base constructor does the registering, so the first call also makes the burner visible in
// the registry.
ETCDBurnerIsoImage* ETCDBurnerIsoImage::instance()
{
    static ETCDBurnerIsoImage* burner = new ETCDBurnerIsoImage();
    return burner;
}

// The base's own image file is never written by this burner; it gets a name
// of its own so that a clean-up cannot touch the disc burner's image.
ETCDBurnerIsoImage::ETCDBurnerIsoImage()
    : ETCDBurnerXorriso(ETPlatformIndependent::instance()->orderWorkDir().absoluteFilePath(QStringLiteral("zelk-image.iso")))
{
}

ETCDBurnerIsoImage::~ETCDBurnerIsoImage() = default;

// Works on canonical paths, so links are resolved. If "/tmp/order" links to "/data/order", a new
// target "/tmp/order/cd.iso" becomes "/data/order/cd.iso" and is recognised as inside. A folder,
// or a target's parent, that does not exist gives false.
bool ETCDBurnerIsoImage::isInsideFolder(const QString& path, const QString& folder)
{
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    if (canonicalFolder.isEmpty())
        return false;
    // The file itself may not exist yet: its folder decides.
    const QFileInfo file(path);
    QString canonical = file.canonicalFilePath();
    if (canonical.isEmpty()) {
        const QString parent = QFileInfo(file.absolutePath()).canonicalFilePath();
        if (parent.isEmpty())
            return false;
        canonical = parent + QLatin1Char('/') + file.fileName();
    }
    return canonical == canonicalFolder || canonical.startsWith(canonicalFolder + QLatin1Char('/'));
}

void ETCDBurnerIsoImage::cleanUp()
{
    // burn() removes its temporary file itself.
}

QString ETCDBurnerIsoImage::name() const
{
    return QStringLiteral("xorriso-iso");
}

QString ETCDBurnerIsoImage::externalName() const
{
    return tr("Nur ISO-Image erzeugen (xorriso)");
}

// All branches run to the one exit at the end, so beginAction and endAction come in pairs whatever
// happens.
bool ETCDBurnerIsoImage::burn(const QString& sourceDir, const QString& target)
{
    setFailureText(QString());
    emit beginAction(MakeImage);
    bool made = false;
    // An empty target stays empty here, so that the next check can catch it.
    const QString targetPath = target.isEmpty() ? QString() : QFileInfo(target).absoluteFilePath();
    if (targetPath.isEmpty() || !QFileInfo(sourceDir).isDir()) {
        qWarning().noquote() << QStringLiteral("ETCDBurnerIsoImage::burn no folder %1 or no target %2").arg(sourceDir, target);
        setFailureText(tr("Es wurde keine Datei für das ISO-Image angegeben."));
    } else if (isInsideFolder(targetPath, sourceDir)) {
        qWarning().noquote() << QStringLiteral("ETCDBurnerIsoImage::burn target %1 lies inside %2").arg(targetPath, sourceDir);
        setFailureText(tr("Das ISO-Image kann nicht im Ordner der Bestellung liegen."));
    } else {
        const QString part = targetPath + QStringLiteral(".part");
        // A left-over from an earlier run must not pass the isFile() test below as the new image.
        QFile::remove(part);
        // runTool() sets its own failure text, or none after a cancel, so nothing is added here.
        made = runTool(imageArguments(sourceDir, imageLabels(), part)) && QFileInfo(part).isFile();
        if (made) {
            // QFile::rename() does not overwrite. The old image is given up only now, when the new
            // one is complete.
            if (QFileInfo(targetPath).isFile())
                QFile::remove(targetPath);
            made = QFile::rename(part, targetPath);
            if (!made)
                setFailureText(tr("Das ISO-Image konnte nicht unter %1 gespeichert werden.")
                                   .arg(QDir::toNativeSeparators(targetPath)));
        }
        if (!made)
            QFile::remove(part);
    }
    emit endAction(MakeImage);
    return made;
}

bool ETCDBurnerIsoImage::isAvailable() const
{
    return toolFound();
}

bool ETCDBurnerIsoImage::writesImageOnly() const
{
    return true;
}

// The base version would look for a drive and burn its own image file; here the target is already
// finished.
bool ETCDBurnerIsoImage::finishBurn(const QString&, int)
{
    return true;
}

uint ETCDBurnerIsoImage::actions() const
{
    return MakeImage;
}
