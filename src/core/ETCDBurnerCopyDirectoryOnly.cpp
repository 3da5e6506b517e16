/*
 * Copies an order folder to another folder in place of making a disc. burn() derives the folder
 * from the target name, refuses overlapping folders, removes the old tree and copies the new one.
 * Removal and copying go through two exchangeable functions kept under a mutex. The remaining
 * overrides describe a burner without a drive, which is ready and finished at any time.
 */
#include "ETCDBurnerCopyDirectoryOnly.h"

#include "ETFileHandler.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <mutex>

namespace {

void removeTree(const QString& path)
{
    // Removes links as links, never what they point to, and changes no
    // mode through a link.
    ETFileHandler().removeDirectory(path);
}

// Copies recursively and goes on after a failure, so that as much as possible arrives; the result
// is true only if every step worked. A missing source counts as nothing to copy and succeeds.
bool copyTree(const QString& source, const QString& target)
{
    const QDir from(source);
    if (!from.exists())
        return true;
    if (!QDir().mkpath(target))
        return false;
    bool ok = true;
    const QFileInfoList files = from.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& file : files) {
        const QString copy = target + QLatin1Char('/') + file.fileName();
        // QFile::copy() does not overwrite, so an older file of that name has to go first.
        QFile::remove(copy);
        // The copy stands before "&& ok" on purpose: the other way round, one failure would skip
        // all later files.
        ok = QFile::copy(file.absoluteFilePath(), copy) && ok;
    }
    // Links to folders are left out, since following one could lead outside the source or round in
    // a circle.
    const QFileInfoList folders =
        from.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& folder : folders)
        ok = copyTree(folder.absoluteFilePath(), target + QLatin1Char('/') + folder.fileName()) && ok;
    return ok;
}

// The pair that burn() works with; the file-local functions serve until setTreeOperations()
// replaces them.
struct TreeOperations
{
    std::mutex mutex;
    ETCDBurnerCopyDirectoryOnly::TreeRemover remover = removeTree;
    ETCDBurnerCopyDirectoryOnly::TreeCopier copier = copyTree;
};

TreeOperations& treeOperations()
{
    static TreeOperations ops;
    return ops;
}

} // namespace

ETCDBurnerCopyDirectoryOnly::ETCDBurnerCopyDirectoryOnly()
{
    registerBurner(this);
}

ETCDBurnerCopyDirectoryOnly::~ETCDBurnerCopyDirectoryOnly() = default;

// The working folder is checked on each call, but the burner is created and registered only once
// and then kept until the program ends.
bool ETCDBurnerCopyDirectoryOnly::registerInDevelopmentSetup()
{
    if (!isInsideFolder(QDir::currentPath(), developmentFolder()))
        return false;
    static ETCDBurnerCopyDirectoryOnly* burner = new ETCDBurnerCopyDirectoryOnly();
    return burner != nullptr;
}

QString ETCDBurnerCopyDirectoryOnly::developmentFolder()
{
    return QDir::homePath() + QStringLiteral("/zelk-development");
}

// Compares cleaned absolute paths, so neither path has to exist and relative ones count from the
// working folder. A folder counts as inside itself.
bool ETCDBurnerCopyDirectoryOnly::isInsideFolder(const QString& path, const QString& folder)
{
    const QString cleanPath = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString cleanFolder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // The added slash keeps siblings apart: "/a/order2" does not lie inside "/a/order", though it
    // starts with the same text.
    return cleanPath == cleanFolder || cleanPath.startsWith(cleanFolder + QLatin1Char('/'));
}

// An empty function restores the default. Both are exchanged under one lock, so burn() cannot pick
// up a half-changed pair.
void ETCDBurnerCopyDirectoryOnly::setTreeOperations(TreeRemover remover, TreeCopier copier)
{
    std::scoped_lock lock(treeOperations().mutex);
    treeOperations().remover = remover ? std::move(remover) : TreeRemover(removeTree);
    treeOperations().copier = copier ? std::move(copier) : TreeCopier(copyTree);
}

QString ETCDBurnerCopyDirectoryOnly::name() const
{
    return QStringLiteral("JustCopyToDirectory");
}

QString ETCDBurnerCopyDirectoryOnly::externalName() const
{
    return tr("Debug: alles in ein Verzeichnis kopieren.");
}

QString ETCDBurnerCopyDirectoryOnly::libraryName() const
{
    return QStringLiteral("None");
}

// With 0 the inherited writeSpeeds() gives an empty list.
int ETCDBurnerCopyDirectoryOnly::maxWriteSpeed() const
{
    return 0;
}

int ETCDBurnerCopyDirectoryOnly::currentWriteSpeed() const
{
    return 0;
}

bool ETCDBurnerCopyDirectoryOnly::setWriteSpeed(int)
{
    return true;
}

bool ETCDBurnerCopyDirectoryOnly::isBurnProofSupported() const
{
    return false;
}

bool ETCDBurnerCopyDirectoryOnly::isBurnProofEnabled() const
{
    return false;
}

bool ETCDBurnerCopyDirectoryOnly::setBurnProofEnabled(bool)
{
    return false;
}

int ETCDBurnerCopyDirectoryOnly::bufferSizeInKB() const
{
    return 0;
}

bool ETCDBurnerCopyDirectoryOnly::isTestWriteSupported() const
{
    return false;
}

bool ETCDBurnerCopyDirectoryOnly::burn(const QString& sourceDir, const QString& target)
{
    // "/a/cd.iso" becomes the folder "/a/cd"; a target without that ending is used as it is.
    QString folder = target;
    if (folder.endsWith(QLatin1String(".iso")))
        folder.chop(4);
    // The target is deleted first: it must be a folder of its own, neither
    // the order folder nor one that holds it or lies inside it.
    if (folder.isEmpty() || isInsideFolder(folder, sourceDir) || isInsideFolder(sourceDir, folder)) {
        qWarning().noquote() << QStringLiteral("ETCDBurnerCopyDirectoryOnly::burn refuses target %1 for %2")
                                    .arg(folder, sourceDir);
        return false;
    }

    TreeRemover remover;
    TreeCopier copier;
    {
        // Copied out so that the long removal and copy run without the lock. A change made
        // meanwhile takes effect with the next burn.
        std::scoped_lock lock(treeOperations().mutex);
        remover = treeOperations().remover;
        copier = treeOperations().copier;
    }
    // Without this, files of an earlier copy that the new source lacks would stay in the target.
    remover(folder);
    const bool copied = copier(sourceDir, folder);
    emit endAction(MakeImage);
    return copied;
}

bool ETCDBurnerCopyDirectoryOnly::writesImageOnly() const
{
    return true;
}

// Nothing is left for a second step, so callers that run both steps see success.
bool ETCDBurnerCopyDirectoryOnly::finishBurn(const QString&, int)
{
    return true;
}

bool ETCDBurnerCopyDirectoryOnly::isReady()
{
    return true;
}

// burn() returns only when the copy is done, so waitUntilFinished() ends at once.
bool ETCDBurnerCopyDirectoryOnly::isFinished()
{
    return true;
}

uint ETCDBurnerCopyDirectoryOnly::actions() const
{
    return MakeImage;
}
