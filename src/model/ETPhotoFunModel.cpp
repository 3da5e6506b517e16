#include "ETPhotoFunModel.h"

#include "ETAPMProductDescription.h"
#include "ETApplicationControl.h"
#include "ETConfigEditor.h"
#include "ETConfigGeneral.h"
#include "ETDocumentDirectSteps.h"
#include "ETEditorAccess.h"
#include "ETDocumentSteps.h"
#include "ETEnumRegistry.h"
#include "ETFileHandler.h"
#include "ETFotoBookPageBundle.h"
#include "ETImageDiskHandling.h"
#include "ETImage.h"
#include "ETItemFotoBookLoader.h"
#include "ETLocrServiceData.h"
#include "ETLogger.h"
#include "ETMementoModel.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunModelCalendar.h"
#include "ETPhotoFunModelRestoreSnapshot.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageFactory.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunPosition.h"
#include "ETPlatformIndependent.h"
#include "ETPriceClass.h"
#include "ETProductAbstract.h"
#include "ETProductKind.h"
#include "ETRecentFilesManager.h"
#include "ETTextDocumentBuilder.h"
#include "ETRequesterController.h"
#include "ETResolvedPath.h"
#include "ETSaveInBackground.h"
#include "ETTemplateRegistry.h"
#include "ETThemeFactory.h"
#include "ETUniqueFileName.h"
#include "ETWriteFailures.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSet>
#include <QThread>
#include <QXmlStreamReader>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int EditorMode = 2;

// Every file of the folder gets owner and user write permission. A symbolic
// link is left alone: its target may lie outside the project.
void makeWritable(const QDir& folder)
{
    ETFileHandler files;
    for (const QFileInfo& info : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks))
        files.setReadOnly(info, false);
}

// The names of the picture files that the project file at the path names
// (as version 3.0, 2.0 and 1.0 files store them): the files of its picture
// folder that this project wrote. Only a regular file is read.
QSet<QString> namedPictureFiles(const QFileInfo& projectFile)
{
    QSet<QString> names;
    const QFileInfo file(projectFile.absoluteFilePath());
    if (!file.isFile())
        return names;
    QFile in(file.absoluteFilePath());
    if (!in.open(QIODevice::ReadOnly))
        return names;
    QXmlStreamReader xml(&in);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView element = xml.name();
        if (element != QLatin1String("image") && element != QLatin1String("imagebackground"))
            continue;
        for (const char* attribute : {"filename", "xlink:href"}) {
            QString stored = xml.attributes().value(QLatin1String(attribute)).toString();
            stored.replace(QLatin1Char('\\'), QLatin1Char('/'));
            const QString name = QFileInfo(stored).fileName();
            if (!name.isEmpty() && name != QLatin1String(".") && name != QLatin1String(".."))
                names.insert(name);
        }
    }
    return names;
}

// Whether the path is a regular file itself (not a link, a folder or a device).
bool isPlainFile(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

// The backup the project file writer keeps of the file it replaces.
QFileInfo backupOf(const QFileInfo& projectFile)
{
    return QFileInfo(projectFile.absoluteFilePath() + QLatin1Char('~'));
}

// Whether the two files hold the same bytes.
bool sameContent(const QString& a, const QString& b)
{
    QFile first(a);
    QFile second(b);
    if (first.size() != second.size() || !first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 Chunk = 1 << 16;
    while (!first.atEnd()) {
        const QByteArray left = first.read(Chunk);
        if (left.isEmpty() || left != second.read(Chunk))
            return false;
    }
    return second.atEnd();
}

// A picture this project copied into its folder before that shows from
// another file now (its own file again, as no frame used it for a while
// and an undo brought it back, or a copy saved under another name) shows
// from its copy in the folder again: saved once more, it keeps the name
// the earlier save (and the backup of that save) gave it, rather than a
// second copy under a new name. Only the files that the project's saved
// states name are taken, a file of the same bytes first under the
// picture's own name; one that another picture shows from stays that one's.
void returnToEarlierCopies(const QList<ETImage*>& used, const QDir& folder, const QSet<QString>& named)
{
    if (named.isEmpty())
        return;
    const QString inside = QDir::cleanPath(folder.absolutePath()) + QLatin1Char('/');
    QSet<QString> taken;
    for (ETImage* image : used) {
        if (image && QDir::cleanPath(image->absoluteFilePath()).startsWith(inside))
            taken.insert(QFileInfo(image->absoluteFilePath()).fileName());
    }
    QStringList names(named.cbegin(), named.cend());
    names.sort();
    for (ETImage* image : used) {
        const QFileInfo current(image ? image->absoluteFilePath() : QString());
        if (!image || QDir::cleanPath(current.absoluteFilePath()).startsWith(inside) || !current.isFile())
            continue;
        QStringList candidates = names;
        if (candidates.removeAll(current.fileName()) > 0)
            candidates.prepend(current.fileName());
        for (const QString& name : std::as_const(candidates)) {
            const QString copy = folder.absoluteFilePath(name);
            if (taken.contains(name) || !isPlainFile(copy) || QFileInfo(copy).size() != current.size()
                || !sameContent(current.absoluteFilePath(), copy))
                continue;
            image->returnToFile(QFileInfo(copy));
            taken.insert(name);
            break;
        }
    }
}

void removeFolderTree(const QString& path)
{
    // Made by this program just now: files and no links; removed without
    // following any.
    QDir folder(path);
    for (const QFileInfo& entry : folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                      | QDir::NoDotAndDotDot))
        QFile::remove(entry.absoluteFilePath());
    QDir().rmdir(path);
}

// Puts a real folder in the place of the picture folder that is a symbolic
// link: a new folder beside it receives copies of the pictures the project
// uses from it and of those its file names, then the link (only the link)
// goes and the new folder takes its name. The pictures keep their paths.
// The folder the link named is neither changed nor emptied. False, with
// the link in place, when that cannot be done.
bool replaceLinkedPictureFolder(const QString& folderPath, const QList<ETImage*>& used, const QSet<QString>& named)
{
    QString fresh;
    for (int attempt = 0; attempt < 100 && fresh.isEmpty(); ++attempt) {
        const QString candidate =
            folderPath + QStringLiteral(".neu-%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        if (::mkdir(QFile::encodeName(candidate).constData(), 0755) == 0)
            fresh = candidate;
    }
    if (fresh.isEmpty())
        return false;
    QSet<QString> names = named;
    const QString prefix = QDir::cleanPath(folderPath) + QLatin1Char('/');
    for (ETImage* image : used) {
        const QString path = image ? QDir::cleanPath(image->absoluteFilePath()) : QString();
        if (path.startsWith(prefix) && !path.mid(prefix.size()).contains(QLatin1Char('/')))
            names.insert(path.mid(prefix.size()));
    }
    for (const QString& name : std::as_const(names)) {
        const QFileInfo source(prefix + name);
        if (!source.isFile())
            continue;
        if (!QFile::copy(source.absoluteFilePath(), fresh + QLatin1Char('/') + name)) {
            qWarning().noquote() << QStringLiteral("ETPhotoFunModel::save konnte %1 nicht kopieren.")
                                        .arg(source.absoluteFilePath());
            removeFolderTree(fresh);
            return false;
        }
    }
    const QByteArray link = QFile::encodeName(folderPath);
    const QByteArray target = QFile::encodeName(QFileInfo(folderPath).symLinkTarget());
    if (::unlink(link.constData()) != 0) {
        removeFolderTree(fresh);
        return false;
    }
    if (::rename(QFile::encodeName(fresh).constData(), link.constData()) != 0) {
        // The link as it was.
        if (::symlink(target.constData(), link.constData()) != 0)
            qWarning().noquote() << QStringLiteral("ETPhotoFunModel::save konnte die Verknüpfung %1 nicht "
                                                   "wiederherstellen.")
                                        .arg(folderPath);
        removeFolderTree(fresh);
        return false;
    }
    return true;
}

// The folders that making the path would create, deepest first: the path
// itself and each missing folder above it. A link is never among them.
QStringList missingFolders(const QString& path)
{
    QStringList missing;
    QString current = QDir::cleanPath(path);
    while (!current.isEmpty()) {
        const QFileInfo entry(current);
        if (entry.exists() || entry.isSymLink())
            break;
        missing.append(current);
        const QString parent = entry.absolutePath();
        if (parent == current)
            break;
        current = parent;
    }
    return missing;
}

// Takes back the folders a failed save made, deepest first, as long as each
// is still empty: a folder that holds a file (a picture a frame now shows
// from) stays, and so does every folder above it.
void removeEmptyMadeFolders(const QStringList& made)
{
    for (const QString& folder : made) {
        if (!QDir().rmdir(folder))
            break;
    }
}

// Where a project saved at the file would lie among the restore copies
// the background save keeps: under a restore copy's name in the restore
// folder, or inside the picture folder of one. The next copy would replace
// that project and its pictures, and the next start would take the file
// for a copy a crash left.
enum class RestoreCopyPlace { None, CopyName, CopyPictures };

RestoreCopyPlace restoreCopyPlace(const QFileInfo& file, const QString& suffix)
{
    const QString folder = ETSaveInBackground::instance()->restoreFolder();
    if (folder.isEmpty())
        return RestoreCopyPlace::None;
    const QString restoreFolder = ETResolvedPath::of(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    const QString chosen = ETResolvedPath::of(QDir::cleanPath(file.absoluteFilePath()));
    if (restoreFolder.isEmpty() || !ETResolvedPath::isBelow(chosen, restoreFolder))
        return RestoreCopyPlace::None;
    const QString inside = chosen.mid(restoreFolder.size() + 1);
    const QString first = inside.section(QLatin1Char('/'), 0, 0);
    if (first == inside) {
        const QFileInfo name(first);
        return name.suffix().compare(suffix, Qt::CaseInsensitive) == 0
                && ETSaveInBackground::isRestoreCopyBaseName(name.completeBaseName())
            ? RestoreCopyPlace::CopyName
            : RestoreCopyPlace::None;
    }
    // A restore copy's picture folder: "<name>_<suffix>-Dateien".
    const QString ending = QLatin1Char('_') + suffix + QStringLiteral("-Dateien");
    return first.endsWith(ending, Qt::CaseInsensitive)
            && ETSaveInBackground::isRestoreCopyBaseName(first.left(first.size() - ending.size()))
        ? RestoreCopyPlace::CopyPictures
        : RestoreCopyPlace::None;
}

} // namespace

ETPhotoFunModel::ETPhotoFunModel(int kind) : QObject(nullptr), myProductType(0), myKind(kind)
{
    myPageListModel = new ETPhotoFunPageListModel(this);
    myLocrData = new ETLocrServiceData;
    myDirty = false;
    connect(myPageListModel, &ETPhotoFunPageListModel::dataChanged, this, &ETPhotoFunModel::dataChanged);
    connect(myPageListModel, &ETPhotoFunPageListModel::dataChanged, this, &ETPhotoFunModel::setDirty);
    connect(myPageListModel, &ETPhotoFunPageListModel::rowsAboutToBeRemoved, this,
            &ETPhotoFunModel::pagesAboutToBeRemoved);
    connect(myPageListModel, &ETPhotoFunPageListModel::rowsRemoved, this, &ETPhotoFunModel::pagesRemoved);
    connect(myPageListModel, &ETPhotoFunPageListModel::numOfPagesChanged, myPageListModel,
            &ETPhotoFunPageListModel::updatePageBundles);
}

ETPhotoFunModel::~ETPhotoFunModel()
{
    // No worker outlives the document: texts not built yet build their own.
    myTextDocumentBuilder.reset();
    delete myLocrData;
    myLocrData = nullptr;
    disconnect(myPageListModel, nullptr, this, nullptr);
    disconnect(this, nullptr, myPageListModel, nullptr);
    // The document owns its page list model and, through it, its pages.
    delete myPageListModel;
    myPageListModel = nullptr;
}

ETTextDocumentBuilder* ETPhotoFunModel::textDocumentBuilder()
{
    if (!myTextDocumentBuilder)
        myTextDocumentBuilder = std::make_unique<ETTextDocumentBuilder>();
    return myTextDocumentBuilder.get();
}

// ---------------------------------------------------------------------------
// Virtual operations with a base behaviour

void ETPhotoFunModel::reset()
{
    myFile = QFileInfo();
    myProjectLock.reset();
    myFileReadOnly = false;
    myFileContentLeftOut = false;
    for (ETPhotoFunPage* page : myPageListModel->pages())
        page->clear();
}

bool ETPhotoFunModel::load()
{
    // Asked from within a save on this thread, the lock would wait for itself.
    if (mySavingThread.load() == QThread::currentThreadId())
        return false;
    std::scoped_lock lock(myMutex);
    return loadUnlocked();
}

bool ETPhotoFunModel::loadUnlocked()
{
    myFile.refresh();
    if (!myFile.exists())
        return false;
    myFileContentLeftOut = false;
    const bool loaded = ETItemFotoBookLoader::instance()->loadFotoBook(myFile, this);
    if (loaded)
        myDirty = false;
    return loaded;
}

bool ETPhotoFunModel::saveAs()
{
    return false;
}

bool ETPhotoFunModel::hasPageNumbers(int) const
{
    return false;
}

void ETPhotoFunModel::setPageNumbers(int)
{
}

int ETPhotoFunModel::gridSpacing() const
{
    return ETConfigEditor::instance()->gridSpacing() * 10;
}

QDate ETPhotoFunModel::startDate() const
{
    return QDate();
}

QDate ETPhotoFunModel::endDate() const
{
    return QDate();
}

double ETPhotoFunModel::scaleFactor() const
{
    return 1.0;
}

bool ETPhotoFunModel::canDropAt(const ETPhotoFunPosition& position, const QMimeData* data) const
{
    const ETPhotoFunPageList touched = position.touchedPages();
    if (touched.isEmpty())
        return false;
    ETPhotoFunPage* page = position.page();
    ETFotoBookPageBundle* bundle = page ? page->buddies() : nullptr;
    const ETPhotoFunPageList spread = bundle ? bundle->pages() : ETPhotoFunPageList{page};
    ETPhotoFunAreaList areas;
    for (ETPhotoFunPage* candidate : spread) {
        for (ETPhotoFunArea* area : candidate->areas().filterByType(ALLAREATYPES)) {
            if (area->position().intersects(position) & 23)
                areas.append(area);
        }
    }
    return myPageListModel->canDropMimeData(myPageListModel->indexOf(touched.first()), data, areas);
}

bool ETPhotoFunModel::convertForBinding(int)
{
    return false;
}

void ETPhotoFunModel::changeTheme(const ETTheme& newTheme)
{
    setTheme(newTheme);
    const int binding = myProductType.binding();
    if (!(binding & myTheme.bindings())) {
        qWarning().noquote() << QStringLiteral("ETPhotoFunModel::changeTheme %1 unterstüzt das binding %2 nicht")
                                    .arg(myTheme.id(), ETEnumRegistry::instance()->bindingsToString(binding));
        return;
    }
    if (!myTheme.noCoverAtStartup()) {
        ETTemplate* cover = ETTemplateRegistry::instance()->findThemeTemplate(ETPriceClass(QStringLiteral("11")),
                                                                               myTheme, myProductType);
        if (cover && myPageListModel->page(0))
            ETDocumentDirectSteps::access()->setPageTemplates(myPageListModel->page(0), {cover});
    }
    const ETPhotoFunPageFactory factory(this);
    for (ETPhotoFunPage* page : myPageListModel->pages())
        factory.applyDefaultTemplates(page, myTheme, myPageListModel->alignmentOf(page), 0);
}

void ETPhotoFunModel::setProductType(const ETProductType& type, bool)
{
    myProductType = type;
    myPageListModel->relayoutBundles();
    emit productTypeChanged(type);
}

bool ETPhotoFunModel::hasBarcodeOnCover() const
{
    return myProductType.hasBarcodeOnCover();
}

int ETPhotoFunModel::minNumberOfPages() const
{
    return myProductType.minNumOfPages();
}

int ETPhotoFunModel::maxNumberOfPages() const
{
    return myProductType.maxNumOfPages();
}

int ETPhotoFunModel::defaultNumberOfPages() const
{
    return myProductType.defaultSellingPages();
}

int ETPhotoFunModel::pageStep() const
{
    return myProductType.pageStep();
}

QSize ETPhotoFunModel::usableNormalPageSize() const
{
    return myProductType.usablePrintSize(NORMALPAGE);
}

bool ETPhotoFunModel::horizontalPages() const
{
    return myProductType.horizontalPages();
}

void ETPhotoFunModel::restoreMemento(const ETMementoModel* memento)
{
    if (!memento)
        return;
    setProductType(memento->productType(), true);
    // The snapshot's own copy of the theme, as the document held it.
    const ETTheme* theme = memento->theme().theme();
    setTheme(theme ? *theme : ETTheme());
    myPageListModel->restoreMemento(memento->pageListMemento());
    setMementoValues(memento->firstTemplate(), memento->secondTemplate());
}

namespace {

// Whether the file lies (after every link) in the folder.
bool modelFileLiesIn(const QFileInfo& file, const QString& folder)
{
    const QString dir = QDir(folder).canonicalPath();
    const QString path = file.canonicalFilePath();
    return !dir.isEmpty() && !path.isEmpty() && path.startsWith(dir + QLatin1Char('/'));
}

} // namespace

bool ETPhotoFunModel::isProgramCopy() const
{
    ETImageDiskHandling* disk = ETImageDiskHandling::instance();
    return modelFileLiesIn(myFile, disk->cartFolder().absolutePath()) || modelFileLiesIn(myFile, disk->imageFolder());
}

bool ETPhotoFunModel::hasUserProjectFile() const
{
    return myFile.exists() && !isProgramCopy();
}

QString ETPhotoFunModel::proposedFileName(const QString& fallback) const
{
    return myFile.fileName().isEmpty() || isProgramCopy() ? fallback : myFile.fileName();
}

int ETPhotoFunModel::contentWarning() const
{
    return 0;
}

bool ETPhotoFunModel::convertTo(int)
{
    return false;
}

QStringList ETPhotoFunModel::pageCountTexts() const
{
    return QStringList();
}

int ETPhotoFunModel::pageCountForStep(int) const
{
    return 0;
}

int ETPhotoFunModel::stepForPageCount(int) const
{
    return 0;
}

QStringList ETPhotoFunModel::bindingTexts(int) const
{
    return QStringList();
}

QString ETPhotoFunModel::productParameter() const
{
    return QString();
}

QString ETPhotoFunModel::productVariant() const
{
    return QString();
}

QList<ETImage*> ETPhotoFunModel::usedImages() const
{
    return myPageListModel->usedImages();
}

QStringList ETPhotoFunModel::missingPictures() const
{
    return myPageListModel->missingPictures();
}

void ETPhotoFunModel::productTypeUpdated()
{
}

bool ETPhotoFunModel::allowsProductChange() const
{
    return false;
}

void ETPhotoFunModel::setFile(const QFileInfo& file)
{
    myFile = file;
}

void ETPhotoFunModel::setProductParameter(QString)
{
}

void ETPhotoFunModel::setProductVariant(QString)
{
}

void ETPhotoFunModel::showSettingsDialog()
{
}

void ETPhotoFunModel::setDirty()
{
    if (myDirty || ETApplicationControl::instance()->currentModeID() != EditorMode)
        return;
    myDirty = true;
    // The window's mark is the project's the editor shows: a document of
    // the cart, read while the editor shows another, changes only itself.
    const ETEditorAccess* editor = ETEditorAccess::installed();
    const ETPhotoFunModel* shown = editor ? editor->currentModel() : nullptr;
    if (!shown || shown == this)
        ETApplicationControl::instance()->markModified();
}

void ETPhotoFunModel::createPages()
{
    const QList<int> types = myProductType.pageTypes(defaultNumberOfPages());
    const ETPhotoFunPageList current = myPageListModel->pages();
    if (!current.isEmpty())
        ETDocumentDirectSteps::access()->removePages(this, current);
    const ETPhotoFunPageFactory factory(this);
    ETPhotoFunPageList pages;
    for (int type : types)
        pages.append(factory.createPage(static_cast<ETPhotoFunPageType>(type)));
    myPageListModel->insertPages(pages, myPageListModel->count() == 0 ? 0 : 1);
}

void ETPhotoFunModel::setStartDate(const QDate&)
{
}

void ETPhotoFunModel::setEndDate(const QDate&)
{
}

// ---------------------------------------------------------------------------
// Non-virtual operations

void ETPhotoFunModel::setUp(const ETProductType& type, const QString& themeId)
{
    setProductType(type, true);
    createPages();
    myPageListModel->updatePageBundles();
    changeTheme(ETThemeFactory::instance()->themeById(themeId));
    productTypeUpdated();
}

void ETPhotoFunModel::setTheme(const ETTheme& theme)
{
    myTheme = theme;
    emit themeChanged(myTheme.id());
}

int ETPhotoFunModel::numberOfPages(bool withCovers, bool withEmpty) const
{
    return myPageListModel->numberOfPages(withCovers, withEmpty);
}

int ETPhotoFunModel::numberOfNormalPages() const
{
    return myPageListModel->numberOfPages(false, false);
}

int ETPhotoFunModel::numberOfUsedNormalPages() const
{
    return myPageListModel->numberOfUsedNormalPages();
}

ETPhotoFunPage* ETPhotoFunModel::pageAtOffset(ETPhotoFunPage* page, int offset) const
{
    return myPageListModel->pageAtOffset(page, offset);
}

ETPhotoFunPage* ETPhotoFunModel::firstPage() const
{
    return myPageListModel->page(0);
}

ETPhotoFunPage* ETPhotoFunModel::lastPage() const
{
    return myPageListModel->page(myPageListModel->count() - 1);
}

ETFotoBookPageBundle* ETPhotoFunModel::firstBundle() const
{
    return myPageListModel->bundleOf(firstPage());
}

ETFotoBookPageBundle* ETPhotoFunModel::lastBundle() const
{
    return myPageListModel->bundleOf(lastPage());
}

ETFotoBookPageBundle* ETPhotoFunModel::nextBundle(ETPhotoFunPage* thePage) const
{
    Q_ASSERT_X(thePage, "ETPhotoFunModel::nextBundle", "thePage ist NULL");
    ETFotoBookPageBundle* own = myPageListModel->bundleOf(thePage);
    for (int i = myPageListModel->indexOf(thePage) + 1; i > 0 && i < myPageListModel->count(); ++i) {
        ETFotoBookPageBundle* bundle = myPageListModel->bundleOf(myPageListModel->page(i));
        if (bundle != own)
            return bundle;
    }
    return nullptr;
}

ETFotoBookPageBundle* ETPhotoFunModel::nextBundle(ETFotoBookPageBundle* bundle) const
{
    if (!bundle)
        return nullptr;
    Q_ASSERT_X(bundle->firstPage(), "ETPhotoFunModel::nextBundle", "thePageBundle->first() ist NULL");
    return bundle->firstPage() ? nextBundle(bundle->firstPage()) : nullptr;
}

ETFotoBookPageBundle* ETPhotoFunModel::prevBundle(ETFotoBookPageBundle* bundle) const
{
    if (!bundle)
        return nullptr;
    Q_ASSERT_X(bundle->firstPage(), "ETPhotoFunModel::prevBundle", "thePageBundle->first() ist NULL");
    const int index = myPageListModel->indexOf(bundle->firstPage());
    return index > 0 ? myPageListModel->bundleOf(myPageListModel->page(index - 1)) : nullptr;
}

void ETPhotoFunModel::insertPages(const ETPhotoFunPageList& pages, int position)
{
    Q_ASSERT_X(myPageListModel, "ETPhotoFunModel::insertPages", "pageListModel ist NULL");
    if (pages.isEmpty())
        return;
    myPageListModel->insertPages(pages, position);
    if (ETPhotoFunPage* spine = myPageListModel->spinePage()) {
        if (ETFotoBookPageBundle* bundle = myPageListModel->bundleOf(spine))
            bundle->refresh();
    }
}

void ETPhotoFunModel::removePages(const ETPhotoFunPageList& pages)
{
    Q_ASSERT_X(myPageListModel, "ETPhotoFunModel::removePages", "pageListModel ist NULL");
    if (pages.isEmpty())
        return;
    Q_ASSERT_X(pages.first(), "ETPhotoFunModel::removePages", "keine pages zum löschen gefunden.");
    if (!pages.first())
        return;
    const int n = static_cast<int>(pages.size());
    int lowest = myPageListModel->count();
    int highest = -1;
    for (ETPhotoFunPage* page : pages) {
        const int index = myPageListModel->indexOf(page);
        if (index < 0)
            continue;
        lowest = std::min(lowest, index);
        highest = std::max(highest, index);
    }
    if (highest >= 0 && n + lowest == highest + 1) {
        myPageListModel->removePages(lowest, n);
    } else {
        for (ETPhotoFunPage* page : pages) {
            const int index = myPageListModel->indexOf(page);
            if (index >= 0)
                myPageListModel->removePages(index, 1);
        }
    }
    if (ETPhotoFunPage* spine = myPageListModel->spinePage()) {
        if (ETFotoBookPageBundle* bundle = myPageListModel->bundleOf(spine))
            bundle->refresh();
    }
}

void ETPhotoFunModel::swapPages(ETPhotoFunPage* thePageLeftA, ETPhotoFunPage* thePageRightA,
                                ETPhotoFunPage* thePageLeftB, ETPhotoFunPage* thePageRightB)
{
    Q_ASSERT_X(thePageLeftA, "ETPhotoFunModel::swapPages", "thePageLeftA ist NULL");
    Q_ASSERT_X(thePageRightA, "ETPhotoFunModel::swapPages", "thePageRightA ist NULL");
    Q_ASSERT_X(thePageLeftB, "ETPhotoFunModel::swapPages", "thePageLeftB ist NULL");
    Q_ASSERT_X(thePageRightB, "ETPhotoFunModel::swapPages", "thePageRightB ist NULL");
    if (!thePageLeftA || !thePageRightA || !thePageLeftB || !thePageRightB)
        return;
    myPageListModel->swapPages(thePageLeftA, thePageLeftB);
    myPageListModel->swapPages(thePageRightA, thePageRightB);
}

ETPhotoFunPageList ETPhotoFunModel::pagesWithAreaType(int mask) const
{
    return myPageListModel->pagesWithAreaType(mask);
}

QList<ETPhotoFunPagePropertiesPage> ETPhotoFunModel::pageProperties() const
{
    return myPageListModel->pageProperties();
}

void ETPhotoFunModel::countImageReferences() const
{
    myPageListModel->countImageReferences();
}

ETPhotoFunPageGeometry ETPhotoFunModel::pageGeometryFor(int pageType, int alignment) const
{
    return myProductType.marginsByPageType(myProductType, pageType, alignment, numberOfNormalPages());
}

int ETPhotoFunModel::productionPageNumber(ETPhotoFunPage* page) const
{
    const bool covers = myPageListModel->hasCoverPages();
    const QList<int> numbering = myProductType.sequenceFor(numberOfNormalPages() + (covers ? 1 : 0));
    const int entry = myPageListModel->numberInBook(page) - (covers ? 0 : 1);
    // A page without a running number in a document without covers is not numbered.
    if (entry < 0 || entry >= numbering.size())
        return 0;
    return numbering.at(entry);
}

int ETPhotoFunModel::editorStartDoublePage() const
{
    return myProductType.editorStartDoublePage();
}

int ETPhotoFunModel::qualityLevel(double dpi) const
{
    if (dpi <= 0)
        return -1;
    const ETProductAbstract* theProduct = product();
    const ETAPMProductDescription* article = theProduct ? theProduct->article() : nullptr;
    if (!article)
        return -1;
    return article->qualityLevel(dpi);
}

void ETPhotoFunModel::setLocrServiceData(const ETLocrServiceData& data)
{
    *myLocrData = data;
}

void ETPhotoFunModel::setMementoValues(ETTemplate* first, ETTemplate* second)
{
    myMementoValues[0] = first;
    myMementoValues[1] = second;
}

void ETPhotoFunModel::setTemplateForNormalPages(ETTemplate* templ, int insertionStrategy)
{
    ETTemplate* first = mementoValue(0);
    ETTemplate* second = mementoValue(1);
    switch (insertionStrategy) {
    case 3:
        first = second = templ;
        break;
    case 4:
    case 6:
        first = templ;
        break;
    case 5:
    case 7:
        second = templ;
        break;
    default:
        return;
    }
    setMementoValues(first, second);
}

void ETPhotoFunModel::setCalendarYear(const QDate& date)
{
    auto* calendar = qobject_cast<ETPhotoFunModelCalendar*>(this);
    if (!calendar) {
        ETLogger::instance()->log(QStringLiteral("ETUndoCommandFunModelSetDate::doCoreAction() kein Kalender"));
        return;
    }
    calendar->setStartDate(date);
    calendar->setEndDate(date.addYears(1).addDays(-1));
}

bool ETPhotoFunModel::takesPageCount(int wanted) const
{
    return myPageListModel && productType().maxNumOfPages() >= wanted;
}

int ETPhotoFunModel::stepChangePageCount(ETDocumentSteps& steps, int wanted, int doNotAsk)
{
    if (!takesPageCount(wanted))
        return 0;
    const int current = numberOfNormalPages();
    int result = 0;
    if (wanted > current) {
        int added = 0;
        while (added < wanted - current) {
            const int step = stepAddPages(steps);
            if (step <= 0)
                break;
            added += step;
        }
        result = added != 0 ? 1 : 0;
    } else if (wanted < current) {
        ETPhotoFunPageList leaving;
        for (int i = myPageListModel->count() - 1; i >= 0 && leaving.size() < current - wanted; --i) {
            if (myPageListModel->page(i)->type() == NORMALPAGE)
                leaving.append(myPageListModel->page(i));
        }
        const bool allowed = doNotAsk || leaving.allPagesEmpty() || steps.mayRemovePagesWithContent();
        if (allowed) {
            steps.takePagesOut(this, leaving);
            result = leaving.isEmpty() ? 0 : 1;
        }
    }
    return result;
}

int ETPhotoFunModel::stepAddPages(ETDocumentSteps& steps)
{
    const int n = productType().pageStep();
    if (n <= 0)
        return 0;
    if (numberOfPages(false, true) >= productType().maxNumOfPages())
        return 0;
    ETPhotoFunPageListModel* pages = myPageListModel;
    // New pages go right after the last page that is not an empty page, so
    // trailing empty pages stay last.
    const int position = pages->lastNonEmptyIndex();
    const ETPhotoFunPageFactory factory(this);
    ETPhotoFunPageList created;
    for (int i = 0; i < n; ++i)
        created.append(factory.createPage(NORMALPAGE));
    steps.insertPages(this, created, position + 1);
    for (int i = 1; i <= n; ++i) {
        ETPhotoFunPage* page = pages->page(position + i);
        if (!page)
            continue;
        const int alignment = pages->alignmentOf(page);
        factory.applyDefaultTemplates(page, theme(), alignment, 0);
        if (page->type() != NORMALPAGE)
            continue;
        ETTemplate* remembered = alignment == 1 ? mementoValue(0)
            : alignment == 2                    ? mementoValue(1)
                                                : nullptr;
        if (remembered)
            steps.setPageTemplates(page, {remembered}, 1, 0);
    }
    return n;
}

QString ETPhotoFunModel::imageFolderName(const QFileInfo& file)
{
    return file.completeBaseName() + QLatin1Char('_') + file.suffix() + QStringLiteral("-Dateien");
}

bool ETPhotoFunModel::save(const QFileInfo& fileInfo, bool quiet)
{
    // The picture progress processes events: a save started from them would
    // wait for itself on the document's lock. Another thread waits its turn.
    if (mySavingThread.load() == QThread::currentThreadId())
        return false;
    std::scoped_lock lock(myMutex);
    struct Owner
    {
        std::atomic<Qt::HANDLE>& thread;
        ~Owner() { thread = nullptr; }
    } owner {mySavingThread};
    mySavingThread = QThread::currentThreadId();
    // Why a write of this save failed: a full disk is told as such.
    ETWriteFailures failures;
    const auto noteRoom = qScopeGuard([this, &failures] { myLastSaveLackedRoom = failures.lackedRoom(); });

    const QString relative = imageFolderName(fileInfo);
    const QString folderPath = fileInfo.absolutePath() + QLatin1Char('/') + relative;
    // The pictures of the folder that this project wrote: those the file
    // being replaced and its backup name. Only these may go when no longer
    // used, and only once no kept file names them.
    const QSet<QString> written = namedPictureFiles(fileInfo) + namedPictureFiles(backupOf(fileInfo));
    // A folder that is a link to another folder is no folder of this
    // project's own: saving never writes or deletes through it.
    const QFileInfo folderEntry(folderPath);
    const bool linked = folderEntry.isSymLink();
    const QString linkTarget = linked ? folderEntry.symLinkTarget() : QString();
    if (linked && !replaceLinkedPictureFolder(folderPath, usedImages(), written)) {
        qWarning().noquote() << QStringLiteral("ETPhotoFunModel::save Bilderordner %1 ist eine Verknüpfung und "
                                               "konnte nicht ersetzt werden.")
                                    .arg(folderPath);
        return false;
    }
    const QDir folder(folderPath);
    if (folder.exists())
        makeWritable(folder);
    // A save that fails (a full disk) takes back the folders it made while
    // they are empty: no project file names them. One that holds a copied
    // picture stays, as the frame shows that copy now.
    const QStringList madeFolders = missingFolders(folder.absolutePath());
    if (!folder.exists() && !QDir().mkpath(folder.absolutePath())) {
        ETWriteFailures::note(errno);
        removeEmptyMadeFolders(madeFolders);
        return false;
    }
    // A save that fails (a full disk, or stopped) takes back what it wrote:
    // the pictures show from the files they showed from before, their new
    // copies go, and so do the folders it made. What the folder held before
    // stays.
    const QStringList heldBefore = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    // A picture a frame let go of meanwhile is no longer asked.
    QList<std::pair<QPointer<ETImage>, QFileInfo>> placesBefore;
    for (ETPhotoFunArea* area : myPageListModel->allAreas(ALLAREATYPES)) {
        if (ETImage* image = area->image())
            placesBefore.append({QPointer<ETImage>(image), QFileInfo(image->absoluteFilePath())});
    }
    const auto takeBack = [&] {
        const QString inside = QDir::cleanPath(folder.absolutePath()) + QLatin1Char('/');
        for (const auto& [image, former] : std::as_const(placesBefore)) {
            if (!image)
                continue;
            const QString copy = image->absoluteFilePath();
            if (copy == former.absoluteFilePath() || !QDir::cleanPath(copy).startsWith(inside))
                continue;
            image->returnToFile(former);
            // The name goes back too: the next save copies under it again.
            if (!heldBefore.contains(QFileInfo(copy).fileName()) && isPlainFile(copy) && QFile::remove(copy))
                ETUniqueFileName::instance()->giveBack(QFileInfo(copy));
        }
        removeEmptyMadeFolders(madeFolders);
    };
    returnToEarlierCopies(usedImages(), folder, written);
    QStringList gone;
    if (!myPageListModel->copyImagesTo(folder, quiet, &gone)) {
        if (!linked)
            takeBack();
        else
            removeEmptyMadeFolders(madeFolders);
        return false;
    }
    makeWritable(folder);
    setFile(fileInfo);
    const bool saved = ETItemFotoBookLoader::instance()->saveFotoBook(myFile, this, relative);
    if (!saved && !linked)
        takeBack();
    else if (!saved)
        removeEmptyMadeFolders(madeFolders);
    if (saved) {
        myDirty = false;
        myLeftOut = gone;
        // Pictures this project wrote that no picture of the document uses
        // any more, only now that the new project file is in place: a save
        // that fails or is stopped half way leaves the old file with every
        // picture it names. Decided by the pictures in use, not by write
        // permission (as root every file is writable). Files the project did
        // not write, links and folders stay, and so do the pictures the
        // backup of the replaced file names: opened, it shows them all.
        QSet<QString> used;
        for (ETImage* image : usedImages()) {
            if (image)
                used.insert(QFileInfo(image->absoluteFilePath()).canonicalFilePath());
        }
        // A picture a frame stands for is found by its name: a file of that
        // name that turned up again in the folder is the frame's.
        for (const QString& missing : missingPictures()) {
            const QString canonical = QFileInfo(folder, QFileInfo(missing).fileName()).canonicalFilePath();
            if (!canonical.isEmpty())
                used.insert(canonical);
        }
        const QSet<QString> backedUp = namedPictureFiles(backupOf(myFile));
        for (const QString& name : written) {
            const QString path = folder.absoluteFilePath(name);
            if (!backedUp.contains(name) && isPlainFile(path) && !used.contains(QFileInfo(path).canonicalFilePath()))
                QFile::remove(path);
        }
    }
    myFile.refresh();
    if (linked && saved)
        ETRequesterController::instance()->pictureFolderWasLink(QDir::toNativeSeparators(folderPath),
                                                                QDir::toNativeSeparators(linkTarget));
    // Frames whose picture file is gone show so now (the mark of a missing
    // picture), not the picture kept in memory; they keep the picture, which
    // shows again should its file come back.
    if (!gone.isEmpty())
        showGonePictures(gone);
    // The user's save tells which pictures it could not keep: only the
    // project file names them now. A copy in the program's own folders (the
    // cart's) names no folder: the user has no business there.
    if (saved && !quiet && !gone.isEmpty())
        ETRequesterController::instance()->picturesNotCopied(
            gone, isProgramFolder(folder.absolutePath()) ? QString() : QDir::toNativeSeparators(folderPath));
    return saved;
}

bool ETPhotoFunModel::leftOutPictureIsBack() const
{
    if (myLeftOut.isEmpty())
        return false;
    for (ETImage* image : usedImages()) {
        const QString file = image ? image->absoluteFilePath() : QString();
        if (myLeftOut.contains(file) && QFileInfo(file).isFile())
            return true;
    }
    return false;
}

void ETPhotoFunModel::notePictureBack(const QString& file)
{
    if (myLeftOut.contains(file) && leftOutPictureIsBack())
        setDirty();
}

void ETPhotoFunModel::showGonePictures(const QStringList& gone)
{
    for (ETPhotoFunArea* area : myPageListModel->allAreas(IMAGEAREA | IMAGEBACKGROUNDAREA)) {
        if (ETImage* image = area->image(); image && gone.contains(image->absoluteFilePath()))
            area->emitContentChanged();
    }
}

bool ETPhotoFunModel::isProgramFolder(const QString& folder)
{
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + QLatin1Char('/');
    for (const QString& own : {ETPlatformIndependent::instance()->tempDir().absolutePath(),
                               ETImageDiskHandling::instance()->imageFolder()}) {
        if (!own.isEmpty() && path.startsWith(QDir::cleanPath(own) + QLatin1Char('/')))
            return true;
    }
    return false;
}

void ETPhotoFunModel::setProjectLock(std::unique_ptr<ETProjectFileLock> lock)
{
    myProjectLock = std::move(lock);
}

std::unique_ptr<ETProjectFileLock> ETPhotoFunModel::takeProjectLock()
{
    return std::move(myProjectLock);
}

bool ETPhotoFunModel::assistantAllowed() const
{
    const int productKind = myProductType.productKind();
    return productKind == ProductKindPhotoBook || productKind == ProductKindCalendar;
}

std::unique_ptr<ETRestoreSnapshot> ETPhotoFunModel::createRestoreSnapshot()
{
    return ETPhotoFunModelRestoreSnapshot::create(this);
}

void ETPhotoFunModel::fixSuffix()
{
    if (myFile.filePath().isEmpty() || myFile.suffix().toLower() == QLatin1String("qpt"))
        return;
    QString path = myFile.absoluteFilePath();
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot > path.lastIndexOf(QLatin1Char('/')))
        path.truncate(dot);
    myFile = QFileInfo(path + QStringLiteral(".qpt"));
}

bool ETPhotoFunModel::convertToDerivedType(int number)
{
    return convert(myProductType.typeWithBinding(number));
}

QStringList ETPhotoFunModel::derivedBindingTexts(int number) const
{
    return myProductType.alternativeBindingNames(number);
}

bool ETPhotoFunModel::runSaveAs(const QString& filter, const QString& caption, const QString& proposedName,
                                bool warnFirst)
{
    ETRequesterController* requester = ETRequesterController::instance();
    const QString folderBefore = ETConfigGeneral::instance()->lastDataDirectory();
    for (;;) {
        const QString name = requester->getSaveFileName(filter, caption, proposedName);
        if (name.isEmpty())
            return false;
        const QFileInfo chosen(name);
        // Saving over a project open in another copy of the program would
        // wipe out what that copy saves.
        if (ETProjectFileLock::isHeldElsewhere(chosen)) {
            requester->projectOpenElsewhere(QDir::toNativeSeparators(chosen.absoluteFilePath()));
            continue;
        }
        if (const RestoreCopyPlace place = restoreCopyPlace(chosen, fileSuffix()); place != RestoreCopyPlace::None) {
            requester->projectAtRestoreCopy(QDir::toNativeSeparators(chosen.absoluteFilePath()),
                                            place == RestoreCopyPlace::CopyPictures);
            // The chooser opens again where it opened, not in the folder refused.
            ETConfigGeneral::instance()->setLastDataDirectory(folderBefore);
            continue;
        }
        if (save(chosen, false)) {
            ETRecentFilesManager::instance()->addFile(chosen.absoluteFilePath());
            if (!myProjectLock || myProjectLock->projectPath() != QDir::cleanPath(chosen.absoluteFilePath())) {
                auto lock = std::make_unique<ETProjectFileLock>(chosen);
                myProjectLock.reset();
                if (lock->tryLock() == ETProjectFileLock::Result::Locked)
                    myProjectLock = std::move(lock);
            }
            myFileReadOnly = false;
            myFileContentLeftOut = false;
            return true;
        }
        // A full disk is said as such, whether or not the caller warns of
        // other failures itself.
        if (lastSaveLackedRoom())
            requester->fotoBookNoRoom(chosen.absolutePath());
        else if (warnFirst)
            requester->fotoBookNotSaved();
        // "Nein": the user gives up; the document was not saved.
        if (requester->askRetrySaveFotoBook())
            return false;
    }
}
