#include "ETItemFotoBookLoaderVersion3_0.h"
#include "ETProjectReaderSteps.h"

#include "ETAbstractDecoration.h"
#include "ETApplicationConfig.h"
#include "ETCalendariumParameters.h"
#include "ETCanvasMaker.h"
#include "ETCrossSellingRegistry.h"
#include "ETDecorationClipart.h"
#include "ETDecorationFading.h"
#include "ETDecorationRegistry.h"
#include "ETDocumentDirectSteps.h"
#include "ETEditImageManipulator.h"
#include "ETEnumRegistry.h"
#include "ETFileHandler.h"
#include "ETFotoBookPageBundle.h"
#include "ETHtmlImportLimits.h"
#include "ETImage.h"
#include "ETItemRegistry.h"
#include "ETLocrServiceData.h"
#include "ETLogInfo.h"
#include "ETOnlineAccess.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunCalendarium.h"
#include "ETPhotoFunClipart.h"
#include "ETPhotoFunDummy.h"
#include "ETPhotoFunHole.h"
#include "ETPhotoFunHoleBackside.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunImageBackground.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelFotoBook.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunPageFactory.h"
#include "ETPhotoFunPageNumber.h"
#include "ETPhotoFunPosition.h"
#include "ETPhotoFunText.h"
#include "ETProductAbstract.h"
#include "ETProductCalendar.h"
#include "ETProductFotoBook.h"
#include "ETProductKind.h"
#include "ETProductRegistry.h"
#include "ETProgressDialogController.h"
#include "ETProjectFileDefaults.h"
#include "ETRequesterController.h"
#include "ETSecretStore.h"
#include "ETTemplate.h"
#include "ETTemplateRegistry.h"
#include "ETUnreadablePictures.h"
#include "ETTextDocumentBuilder.h"
#include "ETTextOutline.h"
#include "ETThreadSanitizer.h"
#include "ETVersionConfig.h"
#include "ETXMLBuilder.h"

#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

namespace {

// Texts belong to the thread that read them (the GUI thread for the open
// book); an order copy written on a worker has the owner build them.
void buildTextOnItsThread(ETPhotoFunText* text)
{
    if (text->thread() == QThread::currentThread()) {
        text->buildDocument();
    } else {
        ETThreadSanitizer::HandOver handOver;
        QMetaObject::invokeMethod(text, handOver.task([text] { text->buildDocument(); }),
                                  Qt::BlockingQueuedConnection);
        handOver.join();
    }
}

// Page coordinates and sizes read from a file stay within 100 m either way,
// so that every rectangle and crop computed from them stays an int.
constexpr int ProjectCoordinateLimit = 1000000;
// A book never has more pages than this; larger counts in a file are damage.
constexpr int ProjectPageLimit = 2000;
// A text's margin stays within what its dialog offers (tenths of a millimetre).
constexpr double MaximumTextMargin = 1000.0;

const QString UnknownPictureFile = QStringLiteral("kvbunknownfile.jpeg");

// Content kinds of page backgrounds and the attribute that marks each.
struct ProjectContentMarker
{
    int kind;
    const char* attribute;
};

constexpr ProjectContentMarker projectContentMarkers[] = {
    {1, "type"},
    {2, "content_foreground_mask"},
    {4, "content_full_page"},
    {8, "content_greetingcard"},
    {16, "content_0"},
    {32, "content_1"},
    {64, "content_2"},
    {128, "content_3"},
    {256, "content_4"},
    {512, "content_background_mask"},
    {1024, "content_frame"},
};

// The order in which the reader applies the kinds after the main template.
const char* const projectReadContentKinds[] = {
    "content_foreground_mask", "content_greetingcard", "content_full_page", "content_0",
    "content_1",               "content_2",            "content_3",         "content_4",
    "content_background_mask", "content_frame",
};

// Halves go upward (2.5 gives 3, -2.5 gives -2); the result is clamped to
// the int range first, as converting a NaN or an out-of-range double is
// undefined.
int projectRoundHalfUp(double value)
{
    if (std::isnan(value))
        return 0;
    const double rounded = std::floor(value + 0.5);
    return int(std::clamp(rounded, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

// Whether the picture file's name is one a frame can stand for (not "."
// or "..").
bool projectIsPictureName(const QFileInfo& file)
{
    const QString name = file.fileName();
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..");
}

// Where the project file says a picture was when it was saved: the stored
// path made whole against the project's folder (a path of another system,
// with a drive letter or backslashes, as written). A picture that never
// reached the picture folder (gone from its place before the save) is
// found there, not in the picture folder.
QString projectPictureOrigin(const QDir& projectFolder, const QString& stored)
{
    const bool foreign = stored.contains(QLatin1Char('\\')) || (stored.size() > 1 && stored.at(1) == QLatin1Char(':'));
    return foreign ? stored : QDir::cleanPath(projectFolder.absoluteFilePath(stored));
}

// The picture area, without a picture, standing for the file that it could
// not show: the crop read with it stays for the picture's return (a scale of
// 0 fits the picture then). A file that is not there is noted for the user
// when asked, with where the project says it came from.
ETPhotoFunArea* projectKeepMissingPicture(ETPhotoFunImageAbstract* area, const QFileInfo& file, const QPoint& offset,
                                          double scale, bool useABK, ETAbstractDecoration* fading, bool noteMissing,
                                          const QString& cameFrom = QString())
{
    if (noteMissing)
        ETUnreadablePictures::noteMissing(file.absoluteFilePath(), cameFrom);
    const QPointF topLeft(projectRoundHalfUp(double(offset.x()) * scale),
                          projectRoundHalfUp(double(offset.y()) * scale));
    area->setImageState(nullptr, topLeft, scale, useABK ? 1 : 0, fading);
    area->setMissingPicture(file.absoluteFilePath());
    return area;
}

// A number of the file taken toward zero and kept within the limits; NaN
// gives the fallback.
int projectTruncate(double value, int limit, int fallback)
{
    if (std::isnan(value))
        return fallback;
    return int(std::trunc(std::clamp(value, -double(limit), double(limit))));
}

int projectClamp(int value, int low, int high)
{
    return std::clamp(value, low, high);
}

// A side of a frame as stored, or 0 when it is damaged: missing, not a
// number, under a tenth of a millimetre or beyond the coordinate limit.
int projectStoredSide(const ETXMLReadNode& areaElement, const QString& name)
{
    ETXMLBuilder builder;
    const double side = builder.getDoubleAttribute(areaElement, name, 0.0);
    if (!std::isfinite(side) || side < 1.0 || side > double(ProjectCoordinateLimit))
        return 0;
    return int(side);
}

// The size a frame of a damaged size is given, so that its picture, text or
// clipart stays in the book: a damaged side takes the other side when that
// one is sound (a square), else a third of the page's side, and ends within
// the page (bleed included) where the frame starts: a frame reaching past
// its page would print across the fold of a book, under the next page.
QSize projectSoundAreaSize(int width, int height, const QPoint& at, const ETPhotoFunPage* page)
{
    constexpr int fallbackSide = 1000;
    const QSize pageSize = page ? page->fullSize() : QSize();
    const ETPhotoFunMargins bleed = page ? page->bleedMargins() : ETPhotoFunMargins();
    const QPoint pageStart(-bleed.left, -bleed.top);
    const auto sound = [](int stored, int other, int start, int pageFrom, int pageSide) {
        if (stored > 0)
            return stored;
        int side = other > 0 ? other : (pageSide > 0 ? pageSide / 3 : fallbackSide);
        if (pageSide > 0) {
            const int room = pageFrom + pageSide - std::max(start, pageFrom);
            side = std::min(side, room > 0 ? room : pageSide);
        }
        return std::max(side, 1);
    };
    return QSize(sound(width, height, at.x(), pageStart.x(), pageSize.width()),
                 sound(height, width, at.y(), pageStart.y(), pageSize.height()));
}

// Decimal fractions: six significant digits, no trailing zeros.
QString projectDecimal(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    return QString::number(value, 'g', 6);
}

QString projectColor(const QColor& colour)
{
    return colour.isValid() ? colour.name() : QStringLiteral("#");
}

QString projectFlag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

QString projectAreaTypeName(uint type)
{
    const QString name = ETEnumRegistry::instance()->areaTypesToString(int(type));
    if (name.isEmpty() || name.contains(QLatin1Char(',')))
        return QStringLiteral("NULLAREA");
    return name;
}

QString projectRelativePath(const QDir& projectFolder, const QString& file)
{
    return QDir::fromNativeSeparators(projectFolder.relativeFilePath(file));
}

// The main template's identifier as stored, with the theme field of
// three-field identifiers of older files.
QString projectTemplateName(const QString& stored, bool mainTemplate)
{
    QString name = stored;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (mainTemplate && name.count(QLatin1Char(',')) == 2)
        name += QStringLiteral(",normal");
    return name;
}

// The file name part of a stored path, whatever system wrote its separators.
QString projectFileNamePart(const QString& stored)
{
    QString path = stored;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path.section(QLatin1Char('/'), -1);
}

// What the files named by the document being read on this thread turned out
// to be, by absolute path: its frames name the same few pictures (and master
// pictures) again and again, and every look at a file asks the file system,
// the format probe even opens it.
struct ProjectFileFacts
{
    QHash<QString, bool> pictureFiles;
    QHash<QString, bool> pictureFormats;
    QHash<QString, bool> insidePictureFolder;
    // Texts whose HTML was beyond the import bounds (only their plain text was kept).
    int refusedTexts = 0;
    // Frames whose stored size was damaged (they were given a sound one).
    int resizedAreas = 0;
};
thread_local ProjectFileFacts* t_fileFacts = nullptr;

// Set while this thread reads the copy of a document that an order run
// prepares: the copy is read on the order thread, so it shows no window,
// asks nothing, leaves the logins and the template catalogue alone, and
// finds each picture by the path it was written with.
// The copy being read takes the templates, decorations and pictures of the
// document it was made from; the copy being written collects them.
using ProjectDocumentCopy = ETItemFotoBookLoaderVersion3_0::DocumentCopy;
thread_local const ProjectDocumentCopy* t_documentCopyRead = nullptr;
thread_local ProjectDocumentCopy* t_documentCopyWritten = nullptr;
thread_local bool t_readingDocumentCopy = false;
// The entry beside the copy's text of the "area" element being read: the
// elements are read in the order they were written.
thread_local qsizetype t_documentCopyNextArea = 0;
thread_local const ETItemFotoBookLoaderVersion3_0::DocumentCopyArea* t_documentCopyArea = nullptr;

class ProjectDocumentCopyScope
{
public:
    explicit ProjectDocumentCopyScope(const ProjectDocumentCopy* copy)
        : myPrevious(std::exchange(t_documentCopyRead, copy)),
          myPreviousFlag(std::exchange(t_readingDocumentCopy, true)),
          myPreviousArea(std::exchange(t_documentCopyNextArea, 0))
    {
    }
    ~ProjectDocumentCopyScope()
    {
        t_documentCopyRead = myPrevious;
        t_readingDocumentCopy = myPreviousFlag;
        t_documentCopyNextArea = myPreviousArea;
        t_documentCopyArea = nullptr;
    }
    ProjectDocumentCopyScope(const ProjectDocumentCopyScope&) = delete;
    ProjectDocumentCopyScope& operator=(const ProjectDocumentCopyScope&) = delete;

private:
    const ProjectDocumentCopy* myPrevious;
    bool myPreviousFlag;
    qsizetype myPreviousArea;
};

// The shared object the copy being read names, else the fallback's.
template <typename T, typename Fallback>
T* projectCopyShared(QHash<QString, T*> ProjectDocumentCopy::*table, const QString& name, Fallback fallback)
{
    if (t_documentCopyRead) {
        if (T* shared = (t_documentCopyRead->*table).value(name, nullptr))
            return shared;
    }
    return fallback();
}

template <typename T>
void projectCopyKeep(QHash<QString, T*> ProjectDocumentCopy::*table, const QString& name, T* object)
{
    if (t_documentCopyWritten && object && !name.isEmpty())
        (t_documentCopyWritten->*table).insert(name, object);
}

class ProjectFileFactsScope
{
public:
    ProjectFileFactsScope() : myPrevious(std::exchange(t_fileFacts, &myFacts)) {}
    ~ProjectFileFactsScope() { t_fileFacts = myPrevious; }
    ProjectFileFactsScope(const ProjectFileFactsScope&) = delete;
    ProjectFileFactsScope& operator=(const ProjectFileFactsScope&) = delete;

    int refusedTexts() const { return myFacts.refusedTexts; }
    int resizedAreas() const { return myFacts.resizedAreas; }

private:
    ProjectFileFacts myFacts;
    ProjectFileFacts* myPrevious;
};

// The first page the book being read shows a number on (0 while no book
// with numbers is read). A page before it keeps its number hidden in the
// editor, and the file keeps that number too; read, it would show on the
// page and print in the order: it is left out.
thread_local int t_firstNumberedPage = 0;

class FirstNumberedPageScope
{
public:
    explicit FirstNumberedPageScope(int page) : myPrevious(std::exchange(t_firstNumberedPage, page)) {}
    ~FirstNumberedPageScope() { t_firstNumberedPage = myPrevious; }
    FirstNumberedPageScope(const FirstNumberedPageScope&) = delete;
    FirstNumberedPageScope& operator=(const FirstNumberedPageScope&) = delete;

private:
    int myPrevious;
};

// The worker that builds the texts of the document being read ahead, while
// the rest is read; told at the end that nothing more comes.
thread_local ETTextDocumentBuilder* t_projectTextBuilder = nullptr;

class ProjectTextBuilderScope
{
public:
    explicit ProjectTextBuilderScope(ETTextDocumentBuilder* builder)
        : myBuilder(builder), myPrevious(std::exchange(t_projectTextBuilder, builder))
    {
    }
    ~ProjectTextBuilderScope()
    {
        t_projectTextBuilder = myPrevious;
        if (myBuilder)
            myBuilder->close();
    }
    ProjectTextBuilderScope(const ProjectTextBuilderScope&) = delete;
    ProjectTextBuilderScope& operator=(const ProjectTextBuilderScope&) = delete;

private:
    ETTextDocumentBuilder* myBuilder;
    ETTextDocumentBuilder* myPrevious;
};

// The fact about the path, found once per document while one is read.
template <typename Find>
bool projectFileFact(QHash<QString, bool> ProjectFileFacts::*facts, const QString& absolutePath, Find find)
{
    if (!t_fileFacts)
        return find();
    QHash<QString, bool>& known = t_fileFacts->*facts;
    const auto found = known.constFind(absolutePath);
    if (found != known.cend())
        return *found;
    const bool fact = find();
    known.insert(absolutePath, fact);
    return fact;
}

// A regular file that a picture may be read from.
bool projectIsPictureFile(const QFileInfo& file)
{
    return projectFileFact(&ProjectFileFacts::pictureFiles, file.absoluteFilePath(),
                           [&file] { return file.exists() && file.isFile() && file.isReadable(); });
}

// A picture file of the picture folder: a regular, readable file that no
// symbolic link leads out of the folder, so that neither the book nor a copy
// saved elsewhere takes in a file from outside the project.
bool projectIsPictureInFolder(const QDir& pictureFolder, const QFileInfo& file)
{
    return projectIsPictureFile(file)
           && projectFileFact(&ProjectFileFacts::insidePictureFolder, file.absoluteFilePath(), [&pictureFolder, &file] {
                  return !ETFileHandler().absoluteFilePath(pictureFolder, file.fileName()).isEmpty();
              });
}

// The file a photo area's stored name stands for: the picture of that name
// in the picture folder, or in a document copy the stored path itself.
QFileInfo projectPictureFile(const QDir& pictureFolder, const QString& stored)
{
    return QFileInfo(pictureFolder, t_readingDocumentCopy ? stored : projectFileNamePart(stored));
}

// The original a lost copy of the picture folder was made from, when it
// shows: one that does not is no stand-in and is not reported (the frame
// names the copy it lost).
ETImage* projectOriginalOfLostCopy(ETImage* original)
{
    if (!original)
        return nullptr;
    // A picture of this run that showed from the lost copy shows from its
    // own file again.
    if (!QFileInfo(original->absoluteFilePath()).isFile())
        original->leaveCopy();
    if (!QFileInfo(original->absoluteFilePath()).isFile() || original->isBroken())
        return nullptr;
    const QSize size = original->size();
    return size.width() > 0 && size.height() > 0 && !original->isBroken() ? original : nullptr;
}

bool projectIsReadablePicture(const QDir& pictureFolder, const QFileInfo& file)
{
    return t_readingDocumentCopy ? projectIsPictureFile(file) : projectIsPictureInFolder(pictureFolder, file);
}

// A file's template goes onto the page as the user would put it there (what
// it replaces goes); a copy's page holds its document page's background
// templates side by side, each under its kind, as they were.
void projectApplyTemplate(ETPhotoFunPage* page, ETTemplate* templ, int flags)
{
    if (t_readingDocumentCopy) {
        if (ETPhotoFunBackground* background = page->background())
            background->setTemplate(templ);
    } else {
        page->setTemplate(templ, flags);
    }
}

// A copy has the pages of its document, of the kinds its text names in that
// order, also where the product would take more or fewer: the product's
// pages are replaced by those.
void projectSetCopyPages(ETPhotoFunModel* model, const QList<ETPhotoFunPageType>& types)
{
    ETPhotoFunPageListModel* pages = model->pageListModel();
    const ETPhotoFunPageList current = pages->pages();
    if (!current.isEmpty())
        ETDocumentDirectSteps::access()->removePages(model, current);
    const ETPhotoFunPageFactory factory(model);
    ETPhotoFunPageList created;
    for (const ETPhotoFunPageType type : types)
        created.append(factory.createPage(type));
    model->insertPages(created, pages->count());
    pages->updatePageBundles();
}

bool projectHasPictureFormat(const QString& absolutePath)
{
    return projectFileFact(&ProjectFileFacts::pictureFormats, absolutePath,
                           [&absolutePath] { return !QImageReader::imageFormat(absolutePath).isEmpty(); });
}

} // namespace

ETItemFotoBookLoaderVersion3_0* ETItemFotoBookLoaderVersion3_0::instance()
{
    // Created on first use and never destroyed: order threads may still write.
    static ETItemFotoBookLoaderVersion3_0* const loader = new ETItemFotoBookLoaderVersion3_0;
    return loader;
}

ETItemFotoBookLoaderVersion3_0::ETItemFotoBookLoaderVersion3_0() = default;
ETItemFotoBookLoaderVersion3_0::~ETItemFotoBookLoaderVersion3_0() = default;

QString ETItemFotoBookLoaderVersion3_0::readerName() const
{
    return QStringLiteral("ETItemFotoBookLoaderVersion3_0");
}

bool ETItemFotoBookLoaderVersion3_0::readsVersion3Additions() const
{
    return true;
}

QString ETItemFotoBookLoaderVersion3_0::defaultProductName()
{
    return ETProjectFileDefaults::defaultProductName();
}

// ---------------------------------------------------------------------------
// Writing

QDomDocument ETItemFotoBookLoaderVersion3_0::renderFotoBook(ETPhotoFunModel* model, const QDir& projectFolder,
                                                            const ETPreparedFileMap* images,
                                                            const ETPreparedFileMap* alphas, const QString& imageDir,
                                                            bool isDataQpt) const
{
    QDomDocument doc;
    ETXMLBuilder builder;
    QDomElement root = builder.addElement(doc, doc, QStringLiteral("fotobook"));
    if (!model)
        return doc;
    const ETProductType type = model->productType();
    const QDate start = model->startDate();
    root.setAttribute(QStringLiteral("version"), QStringLiteral("3.0"));
    root.setAttribute(QStringLiteral("savetime"),
                      QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")));
    root.setAttribute(QStringLiteral("theme"), model->theme().id());
    root.setAttribute(QStringLiteral("productname"), type.name());
    root.setAttribute(QStringLiteral("producttype"), QString::number(type.id()));
    root.setAttribute(QStringLiteral("fotobooksize"), type.toString());
    root.setAttribute(QStringLiteral("totalpages"), QString::number(model->numberOfPages(true, true)));
    root.setAttribute(QStringLiteral("normalpages"), QString::number(model->numberOfPages(false, false)));
    root.setAttribute(QStringLiteral("covercolor"), QStringLiteral("000000"));
    root.setAttribute(QStringLiteral("startdatecalendarium"),
                      start.isValid() ? start.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    root.setAttribute(QStringLiteral("programversion"), QString::number(ETVersionConfig::instance()->versionAsNumber()));
    root.setAttribute(QStringLiteral("productvariant"), model->productVariant());
    root.setAttribute(QStringLiteral("productparameter"), model->productParameter());
    root.setAttribute(QStringLiteral("isDataQpt"), projectFlag(isDataQpt));
    root.setAttribute(QStringLiteral("imagedir"), imageDir);

    if (auto* book = qobject_cast<ETPhotoFunModelFotoBook*>(model)) {
        QDomElement numbering = builder.addElement(doc, root, QStringLiteral("pagenumbering"));
        numbering.setAttribute(QStringLiteral("position"), QString::number(book->pageNumberPosition));
        if (book->pageNumberPosition != 0) {
            numbering.setAttribute(QStringLiteral("format"), QString::number(book->pageNumberFormat));
            numbering.setAttribute(QStringLiteral("startingpage"), QString::number(book->firstNumberedPage));
            numbering.setAttribute(QStringLiteral("margin"), QString::number(book->pageNumberMargin));
            numbering.setAttribute(QStringLiteral("fontfamily"), book->pageNumberFont);
            numbering.setAttribute(QStringLiteral("fontsize"), QString::number(book->pageNumberFontSize));
            numbering.setAttribute(QStringLiteral("fontbold"), projectFlag(book->pageNumberFontFlags[0] != 0));
            numbering.setAttribute(QStringLiteral("fontitalics"), projectFlag(book->pageNumberFontFlags[1] != 0));
            numbering.setAttribute(QStringLiteral("textstring"), book->pageNumberTemplate);
            numbering.setAttribute(QStringLiteral("textcolor"), projectColor(book->pageNumberColor));
            numbering.setAttribute(QStringLiteral("bgcolor"), projectColor(book->pageNumberBackground));
            const ETTextOutline outline(book->pageNumberOutlineEnabled, book->pageNumberOutlineColor,
                                        book->pageNumberOutlineWidth);
            outline.writeToXml(doc, numbering);
        }
    }

    QDomElement extra = builder.addElement(doc, root, QStringLiteral("extra"));
    QDomElement services = builder.addElement(doc, extra, QStringLiteral("onlineservices"));
    // The order copy leaves the folder of the user's machine: no login in it.
    // The password itself stays in the secret store; the file names the user.
    if (!isDataQpt && model->locrServiceData()) {
        const QString user = model->locrServiceData()->first();
        const QString secretName = ETOnlineAccess::instance()->locrPasswordSecretName(user);
        if (!user.isEmpty() && !ETSecretStore::instance()->password(secretName).isEmpty()) {
            QDomElement locr = builder.addElement(doc, services, QStringLiteral("servicelocr"));
            locr.setAttribute(QStringLiteral("user"), ETOnlineAccess::instance()->encodeCredential(user));
        }
    }

    ETPhotoFunPageListModel* pages = model->pageListModel();
    const int count = pages ? pages->numberOfPages(true, true) : 0;
    for (int i = 0; i < count; ++i) {
        if (ETPhotoFunPage* page = pages->page(i))
            renderPage(doc, root, page, projectFolder, images, alphas);
    }
    return doc;
}

QDomElement ETItemFotoBookLoaderVersion3_0::renderPage(QDomDocument& doc, QDomElement& parent, ETPhotoFunPage* page,
                                                       const QDir& projectFolder, const ETPreparedFileMap* images,
                                                       const ETPreparedFileMap* alphas) const
{
    ETXMLBuilder builder;
    QDomElement element = builder.addElement(doc, parent, QStringLiteral("page"));
    element.setAttribute(QStringLiteral("pagenr"), QString::number(page->numberInBook()));
    element.setAttribute(QStringLiteral("type"), ETEnumRegistry::instance()->pageTypeToString(page->type()));
    // The background templates in ascending content kind (each kind is one bit).
    if (ETPhotoFunBackground* background = page->background()) {
        for (int bit = 0; bit < 31; ++bit) {
            if (background->backgroundFor(1 << bit))
                renderBackground(doc, element, background, 1 << bit);
        }
    }
    // The number of a page before the first numbered one is hidden and not
    // stored (read, it would be left out): a book whose first numbered page
    // was lowered and put back stores as it did before.
    const QDomElement numbering =
        builder.namedChild(doc.documentElement(), QStringLiteral("pagenumbering")).toElement();
    const bool numbered = !numbering.isNull() && builder.getIntAttribute(numbering, QStringLiteral("position"), 0) != 0;
    const int firstNumbered = numbered ? builder.getIntAttribute(numbering, QStringLiteral("startingpage"), 0) : 0;
    const ETPhotoFunAreaList areas = page->areas().filterByType(ALLAREATYPES).sortedByZPosition();
    for (ETPhotoFunArea* area : areas) {
        if (auto* text = qobject_cast<ETPhotoFunText*>(area); numbered && text && text->isPageNumber()
            && (area->boundingPage() ? area->boundingPage()->numberInBook() : 0) < firstNumbered)
            continue;
        renderArea(doc, element, page, area, projectFolder, images, alphas);
        if (t_documentCopyWritten && !t_documentCopyWritten->areas.isEmpty())
            t_documentCopyWritten->areas.last().placeOnPage = page->areas().indexOf(area);
    }
    return element;
}

QDomElement ETItemFotoBookLoaderVersion3_0::renderBackground(QDomDocument& doc, QDomElement& pageElement,
                                                             ETPhotoFunBackground* background, int contentKind) const
{
    ETXMLBuilder builder;
    ETTemplate* templ = background ? background->backgroundFor(contentKind) : nullptr;
    QDomElement element = builder.addElement(doc, pageElement, QStringLiteral("background"));
    QRect shown;
    QSize pageSize;
    if (templ && background) {
        const QSize imageSize = templ->image(0x2000).size();
        shown = background->sourceRect(imageSize);
        pageSize = background->pageSize();
    }
    // A template without a picture shows nothing: its scale is written 0.
    const double scale = shown.width() > 0 ? double(pageSize.width()) / double(shown.width()) : 0.0;
    element.setAttribute(QStringLiteral("scale"), projectDecimal(scale));
    bool marked = false;
    for (const ProjectContentMarker& marker : projectContentMarkers) {
        if (marker.kind == contentKind) {
            element.setAttribute(QString::fromLatin1(marker.attribute), QStringLiteral("1"));
            marked = true;
        }
    }
    if (!marked)
        qWarning().noquote() << QStringLiteral("ETItemFotoBookLoaderVersion3_0::renderBackground unbekannter ContentTyp: %1")
                                    .arg(contentKind);
    element.setAttribute(QStringLiteral("templatename"), templ ? templ->identifier() : QString());
    if (templ)
        projectCopyKeep(&ProjectDocumentCopy::templates, templ->identifier(), templ);
    element.setAttribute(QStringLiteral("left"), QString::number(-shown.left()));
    element.setAttribute(QStringLiteral("top"), QString::number(-shown.top()));
    return element;
}

QDomElement ETItemFotoBookLoaderVersion3_0::renderArea(QDomDocument& doc, QDomElement& pageElement,
                                                       ETPhotoFunPage* holder, ETPhotoFunArea* area,
                                                       const QDir& projectFolder, const ETPreparedFileMap* images,
                                                       const ETPreparedFileMap* alphas) const
{
    // A read text that was never shown is built before its area is written:
    // building may still grow the area.
    if (auto* text = qobject_cast<ETPhotoFunText*>(area); text && !text->hasDocument())
        buildTextOnItsThread(text);
    ETXMLBuilder builder;
    QDomElement element = builder.addElement(doc, pageElement, QStringLiteral("area"));
    // An area held by a spread's right page may be measured on its first
    // page; the file reads it as measured on the page that holds it.
    ETPhotoFunPage* measuredOn = area->page();
    const bool otherBuddy = !t_documentCopyWritten && holder && measuredOn && measuredOn != holder
        && measuredOn->buddies() && measuredOn->buddies()->contains(holder);
    const QRect rect = otherBuddy ? area->position().toBuddyCoordinates(holder).rect() : area->rect();
    const uint type = area->areaType();
    // A copy notes beside its text what the text does not say.
    const qsizetype copied = t_documentCopyWritten ? t_documentCopyWritten->areas.size() : -1;
    if (t_documentCopyWritten)
        t_documentCopyWritten->areas.append({area->page() ? area->page()->index() : -1, nullptr, -1});
    element.setAttribute(QStringLiteral("left"), QString::number(rect.left()));
    element.setAttribute(QStringLiteral("top"), QString::number(rect.top()));
    element.setAttribute(QStringLiteral("areatype"), projectAreaTypeName(type));
    element.setAttribute(QStringLiteral("zposition"), QString::number(area->zPosition()));
    element.setAttribute(QStringLiteral("isresizable"), projectFlag(area->isResizable()));
    element.setAttribute(QStringLiteral("rotation"), QString::number(area->rotation()));
    element.setAttribute(QStringLiteral("height"), QString::number(rect.bottom() - rect.top() + 1));
    element.setAttribute(QStringLiteral("width"), QString::number(rect.right() - rect.left() + 1));
    element.setAttribute(QStringLiteral("sizeborder"), QString::number(area->borderWidth()));
    if (area->borderColor().isValid())
        element.setAttribute(QStringLiteral("colorborder"), projectColor(area->borderColor()));
    if (type == IMAGEAREA) {
        const ETShadowConfig shadow = area->shadow();
        element.setAttribute(QStringLiteral("shadowEnabled"), QString::number(shadow.enabled()));
        element.setAttribute(QStringLiteral("shadowDistance"), QString::number(shadow.distance()));
        element.setAttribute(QStringLiteral("shadowAngle"), QString::number(shadow.angle()));
        element.setAttribute(QStringLiteral("shadowIntensity"), QString::number(shadow.intensity()));
    }

    switch (type) {
    case IMAGEAREA:
        if (auto* image = qobject_cast<ETPhotoFunImageAbstract*>(area))
            renderImage(doc, element, image, projectFolder, images, alphas);
        break;
    case IMAGEBACKGROUNDAREA:
        if (auto* image = qobject_cast<ETPhotoFunImageAbstract*>(area))
            renderImageBackground(doc, element, image, projectFolder, images, alphas);
        break;
    case TEXTAREA: {
        auto* text = qobject_cast<ETPhotoFunText*>(area);
        if (!text)
            break;
        if (text->isPageNumber()) {
            const QDomElement numbering = builder.namedChild(pageElement.ownerDocument().documentElement(),
                                                             QStringLiteral("pagenumbering"))
                                              .toElement();
            if (numbering.isNull() || builder.getIntAttribute(numbering, QStringLiteral("position"), 0) == 0)
                break;
        }
        if (text->backgroundColor().isValid())
            element.setAttribute(QStringLiteral("backgroundcolor"), projectColor(text->backgroundColor()));
        QDomElement content = builder.addTextElement(doc, element, QStringLiteral("text"), text->htmlAsShown());
        content.setAttribute(QStringLiteral("isSpineText"), projectFlag(text->isSpineText()));
        // A layout's sample text stays a sample in the cart's copy and after reopening.
        if (!text->placeholderText().isEmpty())
            content.setAttribute(QStringLiteral("placeholder"), text->placeholderText());
        // The HTML leaves out the space between box and letters and the
        // centring upright in the box.
        content.setAttribute(QStringLiteral("textMargin"), QString::number(text->documentMargin()));
        content.setAttribute(QStringLiteral("verticallyCentered"), projectFlag(text->isVerticallyCentered()));
        text->outline().writeToXml(doc, content);
        content.setAttribute(QStringLiteral("isPageNumber"), projectFlag(text->isPageNumber()));
        if (text->isPageNumber())
            content.setAttribute(QStringLiteral("pageNumber"),
                                 QString::number(area->boundingPage() ? area->boundingPage()->numberInBook() : 0));
        break;
    }
    case CALENDARIUMAREA: {
        QDomElement content = builder.addElement(doc, element, QStringLiteral("calendararea"));
        content.setAttribute(QStringLiteral("width"), QString::number(rect.width()));
        content.setAttribute(QStringLiteral("height"), QString::number(rect.height()));
        if (auto* calendar = qobject_cast<ETPhotoFunCalendarium*>(area)) {
            calendar->parameters().save(doc, content);
            if (copied >= 0)
                t_documentCopyWritten->areas[copied].calendar =
                    std::make_shared<const ETCalendariumParameters>(calendar->parameters());
        }
        break;
    }
    case DUMMYAREA:
    case HOLEAREA:
    case HOLEBACKSIDEAREA: {
        QDomElement content = builder.addElement(doc, element, QStringLiteral("rect"));
        content.setAttribute(QStringLiteral("width"), QString::number(rect.width()));
        content.setAttribute(QStringLiteral("height"), QString::number(rect.height()));
        break;
    }
    case CLIPARTAREA:
        if (auto* clipart = qobject_cast<ETPhotoFunClipart*>(area))
            renderClipart(doc, element, clipart);
        break;
    default: {
        const QString name = QStringLiteral("unbekannte_area%1").arg(type);
        builder.addElement(doc, element, name);
        qWarning().noquote() << name;
        break;
    }
    }
    return element;
}

QDomElement ETItemFotoBookLoaderVersion3_0::renderImage(QDomDocument& doc, QDomElement& areaElement,
                                                        ETPhotoFunImageAbstract* area, const QDir& projectFolder,
                                                        const ETPreparedFileMap* images,
                                                        const ETPreparedFileMap* alphas) const
{
    return renderPhoto(doc, areaElement, area, projectFolder, images, alphas, false);
}

QDomElement ETItemFotoBookLoaderVersion3_0::renderImageBackground(QDomDocument& doc, QDomElement& areaElement,
                                                                  ETPhotoFunImageAbstract* area,
                                                                  const QDir& projectFolder,
                                                                  const ETPreparedFileMap* images,
                                                                  const ETPreparedFileMap* alphas) const
{
    return renderPhoto(doc, areaElement, area, projectFolder, images, alphas, true);
}

QDomElement ETItemFotoBookLoaderVersion3_0::renderPhoto(QDomDocument& doc, QDomElement& areaElement,
                                                        ETPhotoFunImageAbstract* area, const QDir& projectFolder,
                                                        const ETPreparedFileMap* images,
                                                        const ETPreparedFileMap* alphas, bool background) const
{
    ETXMLBuilder builder;
    const QPointF offset = area->photoTopLeft();
    double left = projectRoundHalfUp(offset.x());
    double top = projectRoundHalfUp(offset.y());
    double scale = area->photoScale();
    // The order copy's prepared pictures are cut to their frames.
    if (images) {
        left = top = 0;
        scale = 0;
    }
    QDomElement element =
        builder.addElement(doc, areaElement, background ? QStringLiteral("imagebackground") : QStringLiteral("image"));
    element.setAttribute(QStringLiteral("scale"), projectDecimal(scale));
    // The file holds the offset in picture pixels. A photo at scale 0 keeps
    // it undivided; a background without a positive scale has none.
    if (background ? scale > 0 : scale != 0) {
        left = projectRoundHalfUp(left / scale);
        top = projectRoundHalfUp(top / scale);
    } else if (background) {
        left = top = 0;
    }
    element.setAttribute(QStringLiteral("left"), QString::number(int(left)));
    element.setAttribute(QStringLiteral("top"), QString::number(int(top)));
    ETImage* image = area->image();
    // A frame that stands for a missing picture names it again: the picture
    // comes back once its file is in the picture folder.
    const QString missing = area->missingPicture();
    if (!image && missing.isEmpty())
        return element;
    ETImage* master = image ? image->masterImage() : nullptr;
    QString file = image ? image->absoluteFilePath() : missing;
    QString alpha;
    if (images && images->contains(area))
        file = QFileInfo(images->value(area)).fileName();
    if (alphas && alphas->contains(area))
        alpha = QFileInfo(alphas->value(area)).fileName();
    if (image)
        projectCopyKeep(&ProjectDocumentCopy::pictures, image->absoluteFilePath(), image);
    if (master)
        projectCopyKeep(&ProjectDocumentCopy::pictures, master->absoluteFilePath(), master);
    // The master is named by the user's own file where it still is: the
    // saved copy in the project's picture folder stands for it, a book
    // opened again (in a later run, or moved) links its copies to the
    // user's pictures through this name, and a book whose picture folder
    // went finds its pictures there again.
    QString masterFile = file;
    if (master) {
        const QFileInfo own = master->sourceFile();
        masterFile = !own.filePath().isEmpty() && own.isFile() ? own.absoluteFilePath() : master->absoluteFilePath();
    }
    renderImageFile(element, file, masterFile, area->useABK() ? 1 : 0,
                    background ? nullptr : area->fading(), projectFolder, alpha, area->alphaPreservation() ? 1 : 0);
    if (background) {
        int side = BUNDLE;
        if (auto* photoBackground = qobject_cast<ETPhotoFunImageBackground*>(area))
            side = photoBackground->backgroundPosition();
        QString name = ETEnumRegistry::instance()->backgroundPositionsToString(side);
        if (name.isEmpty() || name.contains(QLatin1Char(',')))
            name = QStringLiteral("UNKNOWN");
        element.setAttribute(QStringLiteral("backgroundPosition"), name);
    }
    return element;
}

void ETItemFotoBookLoaderVersion3_0::renderImageFile(QDomElement& element, const QString& file,
                                                     const QString& masterFile, int useABK,
                                                     ETAbstractDecoration* fading, const QDir& projectFolder,
                                                     const QString& alphaFile, int alphaFlag) const
{
    // A bare name is a prepared file beside the order copy.
    const bool bare = !file.contains(QLatin1Char('/'));
    element.setAttribute(QStringLiteral("filename"), bare ? file : projectRelativePath(projectFolder, file));
    element.setAttribute(QStringLiteral("filenamemaster"), masterFile);
    element.setAttribute(QStringLiteral("useABK"), QString::number(useABK));
    if (fading) {
        element.setAttribute(QStringLiteral("fading"), fading->uniqueName());
        projectCopyKeep(&ProjectDocumentCopy::fadings, fading->uniqueName(), fading);
    }
    element.setAttribute(QStringLiteral("originalImageHasAlpha"), QString::number(alphaFlag));
    element.setAttribute(QStringLiteral("alphaFileName"),
                         alphaFile.isEmpty() || !alphaFile.contains(QLatin1Char('/'))
                             ? alphaFile
                             : projectRelativePath(projectFolder, alphaFile));
}

QDomElement ETItemFotoBookLoaderVersion3_0::renderClipart(QDomDocument& doc, QDomElement& areaElement,
                                                          ETPhotoFunClipart* area) const
{
    ETXMLBuilder builder;
    QDomElement element = builder.addElement(doc, areaElement, QStringLiteral("clipart"));
    if (ETAbstractDecoration* clipart = area->clipart()) {
        element.setAttribute(QStringLiteral("uniqueName"), clipart->uniqueName());
        projectCopyKeep(&ProjectDocumentCopy::cliparts, clipart->uniqueName(), clipart);
    } else {
        // An area that lost its decoration keeps its place in the file; the
        // reader drops it.
        qCDebug(zelkLog).noquote() << QStringLiteral(
            "ETItemFotoBookLoaderVersion3_0::renderClipart clipart ohne Dekoration");
        element.setAttribute(QStringLiteral("uniqueName"), QString());
    }
    return element;
}

// ---------------------------------------------------------------------------
// Reading

ETItemFotoBookLoaderVersion3_0::DocumentCopy ETItemFotoBookLoaderVersion3_0::renderDocumentCopy(
    ETPhotoFunModel* model) const
{
    DocumentCopy copy;
    ProjectDocumentCopy* const previous = std::exchange(t_documentCopyWritten, &copy);
    // From the root folder every picture keeps its whole path; the copy
    // flag keeps the login out (the copy reader would not read it anyway).
    copy.text = ETXMLBuilder::documentText(
        renderFotoBook(model, QDir::root(), nullptr, nullptr, QStringLiteral("undefined"), true), -1);
    t_documentCopyWritten = previous;
    if (model) {
        copy.productType = model->productType();
        copy.theme = std::make_shared<const ETTheme>(model->theme());
    }
    return copy;
}

bool ETItemFotoBookLoaderVersion3_0::loadDocumentCopy(const DocumentCopy& copy, ETPhotoFunModel* model)
{
    ETXMLReadTree tree;
    if (!tree.setContent(copy.text))
        return false;
    const ProjectDocumentCopyScope scope(&copy);
    const ETDocumentDirectSteps::OwnStepsScope ownSteps;
    return loadFotoBook(tree.documentElement(), model, QDir::root(), QDir::root());
}

bool ETItemFotoBookLoaderVersion3_0::loadFotoBook(const ETXMLReadNode& rootNode, ETPhotoFunModel* model,
                                                  const QDir& projectFolder, const QDir& pictureFolder)
{
    QDir imageFolder = pictureFolder;
    const ETXMLReadNode root = rootNode.toElement();
    if (root.isNull() || !model)
        return false;
    // Nothing is made for the canvas while the file is read: each spread
    // gets its scene and items when first shown or rendered.
    const ETCanvasMaker::ReadingScope reading;
    ETXMLBuilder builder;
    const QString themeId = builder.getAttribute(root, QStringLiteral("theme"), QStringLiteral("normal"));
    const QString productName = builder.getAttribute(root, QStringLiteral("productname"), defaultProductName());
    const int productTypeId = builder.getIntAttribute(root, QStringLiteral("producttype"), -1);
    const int programVersion = builder.getIntAttribute(root, QStringLiteral("programversion"), 0);
    // A file of a newer program is not read; nothing has changed yet.
    if (programVersion > ETVersionConfig::instance()->versionAsNumber())
        return false;

    const bool additions = readsVersion3Additions();
    model->setProductVariant(builder.getAttribute(root, QStringLiteral("productvariant"), QString()));
    if (additions) {
        model->setProductParameter(builder.getAttribute(root, QStringLiteral("productparameter"), QString()));
        if (!t_readingDocumentCopy)
            myIsDataQpt = builder.getBoolAttribute(root, QStringLiteral("isDataQpt"), false);
    }

    // A copy is of its document's product type, as the document holds it.
    // A file names the type it was saved as, which the catalogue may sell
    // under another code by now.
    const ETProductType type = t_documentCopyRead ? t_documentCopyRead->productType
                               : ETProjectReaderSteps::soldTypeOf(productTypeId == -1
                                                                      ? ETProductType(productName)
                                                                      : ETProductType(productName, productTypeId));
    // A copy's templates are those of the document it was made from.
    if (!t_readingDocumentCopy)
        ETTemplateRegistry::instance()->loadTemplates(type);
    builder.getAttribute(root, QStringLiteral("fotobooksize"), QStringLiteral("A6"));
    const int kind = type.productKind();

    ETTheme theme = ETProjectReaderSteps::applyStartDateAndTheme(
        model, type, builder.getAttribute(root, QStringLiteral("startdatecalendarium"), QString()), themeId,
        !t_readingDocumentCopy);
    // A copy has the document's theme as the document holds it (its expiry
    // with it), whatever the theme catalogue knows of that name.
    if (t_documentCopyRead && t_documentCopyRead->theme)
        theme = *t_documentCopyRead->theme;

    const int normalPages = projectClamp(builder.getIntAttribute(root, QStringLiteral("normalpages"), 26), 0,
                                         ProjectPageLimit);
    const QString totalPagesText = builder.getAttribute(root, QStringLiteral("totalpages"), QString());
    const QString imageDir = builder.getAttribute(root, QStringLiteral("imagedir"), QStringLiteral("undefined"));
    if (imageDir != QLatin1String("undefined")) {
        // The picture folder must lie inside the project's folder (or be it).
        const QString base = QDir::cleanPath(projectFolder.absolutePath());
        const QDir named(QDir::cleanPath(base + QLatin1Char('/') + imageDir));
        const QString canonicalBase = QFileInfo(base).canonicalFilePath();
        const QString canonical = QFileInfo(named.absolutePath()).canonicalFilePath();
        const bool inside = !canonical.isEmpty() && !canonicalBase.isEmpty()
                            && (canonical == canonicalBase
                                || canonical.startsWith(canonicalBase + QLatin1Char('/')));
        if (named.exists() && inside) {
            imageFolder = named;
        } else if (!named.exists() && !imageFolder.exists()
                   && named.absolutePath().startsWith(base + QLatin1Char('/'))) {
            // Neither folder is there: the frames name their pictures where
            // the file says they were (nothing is found in either).
            imageFolder = named;
        }
    }

    // A file names a product of the catalogue; a copy's document exists, so
    // its product is not looked up again (the catalogue need not have it).
    ETProductRegistry* catalogue = ETProductRegistry::instance();
    ETProductAbstract* product = nullptr;
    switch (t_readingDocumentCopy ? 0 : kind) {
    case ProductKindPhotoBook: product = catalogue->fotoBookProduct(type, 26); break;
    case ProductKindCalendar: product = catalogue->calendarProduct(type); break;
    case ProductKindGift:
    case ProductKindGreetingCard:
    case ProductKindDecoration:
        product = type.name() == ETProjectFileDefaults::memoryGameArticleCode()
                      ? catalogue->gameProduct()
                      : catalogue->productByTypeCode(type.name(), 1023);
        break;
    default: break;
    }
    if (!product && !t_readingDocumentCopy) {
        qWarning().noquote() << QStringLiteral("ETItemFotoBookLoader::loadFotoBook kein Produkt gefunden. +DROP");
        return false;
    }

    std::optional<ETProgressDialogController> progress;
    if (!t_readingDocumentCopy) {
        progress.emplace();
        const qint64 maximum = qint64(model->numberOfPages(true, true)) + normalPages;
        progress->start(tr("Lade Produkt"), int(std::min<qint64>(maximum, std::numeric_limits<int>::max())));
    }

    // The document takes the catalogue's type of the product (the file's
    // type when the product names none).
    const QString productCode = product ? ETCrossSellingRegistry::productTypeCode(product) : QString();
    model->setUp(productCode.isEmpty() ? type : ETProductType(productCode), QStringLiteral("normal"));
    QList<ETXMLReadNode> pageElements;
    for (ETXMLReadNode child = root.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement() && child.nodeName() == QLatin1String("page"))
            pageElements.append(child.toElement());
    }
    QString totalPagesNote;
    const int totalPages =
        ETProjectReaderSteps::pageElementsToRead(totalPagesText, pageElements.size(), &totalPagesNote);
    if (t_readingDocumentCopy) {
        QList<ETPhotoFunPageType> types;
        const qsizetype copied = std::min<qsizetype>(pageElements.size(), std::min(totalPages, ProjectPageLimit));
        for (qsizetype i = 0; i < copied; ++i)
            types << ETEnumRegistry::instance()->pageTypeFromString(
                builder.getAttribute(pageElements.at(i), QStringLiteral("type"), QString()).toLower());
        projectSetCopyPages(model, types);
    } else {
        ETDocumentDirectSteps::access()->changePageCount(model, normalPages, 1);
    }
    model->setTheme(theme);

    if (additions && !t_readingDocumentCopy)
        readOnlineServices(root, model);

    if (pageElements.size() != totalPages)
        qCDebug(zelkLog).noquote() << QStringLiteral(
                                          "ETItemFotoBookLoader::loadFotoBook XML datei enthält falsche Anzahl an "
                                          "<svg> tags. %1, erwartet: %2")
                                          .arg(pageElements.size())
                                          .arg(totalPages);

    if (auto* book = qobject_cast<ETPhotoFunModelFotoBook*>(model)) {
        const ETXMLReadNode numbering = builder.namedChild(root, QStringLiteral("pagenumbering")).toElement();
        if (!numbering.isNull())
            readPageNumbering(numbering, book);
    }

    ETPhotoFunPageListModel* pages = model->pageListModel();
    for (ETPhotoFunPage* page : pages->pages())
        ETDocumentDirectSteps::access()->removeAreas(page, ALLAREATYPES, 6, true);

    const ProjectFileFactsScope fileFacts;
    const ProjectTextBuilderScope textBuilder(model->textDocumentBuilder());
    const auto* numberedBook = qobject_cast<ETPhotoFunModelFotoBook*>(model);
    const FirstNumberedPageScope firstNumbered(
        numberedBook && numberedBook->pageNumberPosition != 0 ? numberedBook->firstNumberedPage : 0);

    QStringList missing;
    if (!totalPagesNote.isEmpty())
        missing.append(totalPagesNote);
    {
        // Pages cut out of the file or numbered twice shift every later page
        // onto the other side; the pages are read in file order all the same.
        QList<int> numbers;
        for (const ETXMLReadNode& pageElement : pageElements) {
            bool isNumber = false;
            const int number =
                builder.getAttribute(pageElement, QStringLiteral("pagenr"), QString()).trimmed().toInt(&isNumber);
            numbers.append(isNumber && number >= 0 ? number : -1);
        }
        bool countNamed = false;
        const int named = totalPagesText.trimmed().toInt(&countNamed);
        const QString note = ETProjectReaderSteps::pageNumbersNote(numbers, countNamed && named > 0 ? named : -1);
        if (!note.isEmpty())
            missing.append(note);
    }
    int next = 0;
    // The page elements taken, skipped ones included.
    qsizetype taken = 0;
    bool templatesLeftOut = false;
    const bool singleSided = model->productType().isSingleSided();
    for (int i = 0; i < totalPages; ++i) {
        if (progress)
            progress->increaseProgress(1);
        if (i >= pageElements.size()) {
            qCDebug(zelkLog).noquote()
                << QStringLiteral("ETItemFotoBookLoader::loadFotoBook keine weiteren <page> Elemente nach %1").arg(i);
            break;
        }
        const ETXMLReadNode pageElement = pageElements.at(i);
        const ETPhotoFunPageType pageType = ETEnumRegistry::instance()->pageTypeFromString(
            builder.getAttribute(pageElement, QStringLiteral("type"), QString()).toLower());
        // Older calendars stored pages that the product no longer has.
        if (programVersion <= 3003000 && kind == ProductKindCalendar
            && (pageType == EMPTYPAGE || (pageType == CALENDARBACK && singleSided))) {
            taken = i + 1;
            continue;
        }
        ETPhotoFunPage* page = pages->page(next);
        if (!page) {
            qCDebug(zelkLog).noquote() << QStringLiteral(
                                              "ETItemFotoBookLoader::loadFotoBook keine Seite %1 für <page> Element %2")
                                              .arg(next)
                                              .arg(i);
            break;
        }
        page->setSignalsEnabled(false);
        const QString text = readPage(pageElement, pages, page, projectFolder, imageFolder);
        if (!text.isEmpty()) {
            missing.append(text);
            templatesLeftOut = true;
        }
        page->setSignalsEnabled(true);
        ++next;
        taken = i + 1;
    }
    // Page elements with content beyond those read (the file's page counts
    // do not fit its pages): the document lacks them, and saved over the
    // file it would lose them.
    int leftOut = 0;
    for (qsizetype i = taken; i < pageElements.size(); ++i) {
        if (!builder.namedChild(pageElements.at(i), QStringLiteral("area")).isNull())
            ++leftOut;
    }
    if (leftOut > 0)
        missing.append(ETProjectReaderSteps::unreadPagesNote(leftOut));
    // Backgrounds whose templates are not there, and texts kept without
    // their formatting, are left out as well: the file still has them.
    if (!t_readingDocumentCopy && (leftOut > 0 || templatesLeftOut || fileFacts.refusedTexts() > 0))
        model->setFileContentLeftOut(true);

    if (fileFacts.refusedTexts() > 0)
        missing.append(tr("%1 Text(e) zu umfangreich oder zu tief verschachtelt: nur der Text ohne Formatierung "
                          "wurde geladen.")
                           .arg(fileFacts.refusedTexts()));
    if (fileFacts.resizedAreas() > 0)
        missing.append(tr("%1 Rahmen mit beschädigter Größe: sie wurden mit einer Ersatzgröße geladen. Bitte "
                          "prüfen Sie ihre Größe, bevor Sie das Projekt speichern.")
                           .arg(fileFacts.resizedAreas()));

    // The file keeps no side of a number: it follows the place chosen and
    // the side of its page, as the numbering put it, so that renumbered
    // pages keep their numbers where they stood.
    if (auto* book = qobject_cast<ETPhotoFunModelFotoBook*>(model); book && book->pageNumberPosition != 0) {
        for (ETPhotoFunPage* page : pages->pages()) {
            if (ETPhotoFunPageNumber* number = ETPhotoFunPageNumber::onPage(page))
                number->numberAlignment = ETPhotoFunPageNumber::alignmentOn(book->pageNumberPosition, page);
        }
    }

    ETProjectReaderSteps::resumeAreaSignals(pages, progress ? &*progress : nullptr);
    if (progress)
        progress->finish(0);
    if (!missing.isEmpty()) {
        if (t_readingDocumentCopy)
            qWarning().noquote() << QStringLiteral("%1::loadFotoBook Kopie: %2")
                                        .arg(readerName(), missing.join(QLatin1Char(' ')));
        else
            ETRequesterController::instance()->warning(tr("Fehler beim Laden"), missing.join(QLatin1Char('\n')));
    }
    return true;
}

void ETItemFotoBookLoaderVersion3_0::readOnlineServices(const ETXMLReadNode& root, ETPhotoFunModel* model) const
{
    if (!ETApplicationConfig::instance()->useLocrService())
        return;
    ETXMLBuilder builder;
    const ETXMLReadNode locr = builder.namedChild(
        builder.namedChild(builder.namedChild(root, QStringLiteral("extra")), QStringLiteral("onlineservices")),
        QStringLiteral("servicelocr"));
    bool hasCredentials = false;
    if (!locr.isNull()) {
        ETOnlineAccess* online = ETOnlineAccess::instance();
        const QString user = online->decodeCredential(builder.getAttribute(locr, QStringLiteral("user"), QString()));
        const QString password =
            online->decodeCredential(builder.getAttribute(locr, QStringLiteral("password"), QString()));
        // The password goes to the secret store; the document keeps the user.
        if (!user.isEmpty() && !password.isEmpty())
            ETSecretStore::instance()->setPassword(online->locrPasswordSecretName(user), password);
        model->setLocrServiceData(ETLocrServiceData(user, QString(), QString()));
        hasCredentials = !user.isEmpty()
                         && !ETSecretStore::instance()->password(online->locrPasswordSecretName(user)).isEmpty();
    }
    ETOnlineAccess::instance()->setLocrUploadPhotos(hasCredentials);
}

void ETItemFotoBookLoaderVersion3_0::readPageNumbering(const ETXMLReadNode& element,
                                                       ETPhotoFunModelFotoBook* book) const
{
    ETXMLBuilder builder;
    book->pageNumberPosition = builder.getIntAttribute(element, QStringLiteral("position"), 0);
    if (book->pageNumberPosition == 0)
        return;
    book->pageNumberFormat = builder.getIntAttribute(element, QStringLiteral("format"), 0);
    book->firstNumberedPage = builder.getIntAttribute(element, QStringLiteral("startingpage"), 0);
    book->pageNumberMargin = builder.getIntAttribute(element, QStringLiteral("margin"), 0);
    book->pageNumberTemplate = builder.getAttribute(element, QStringLiteral("textstring"), QString());
    book->pageNumberFont = builder.getAttribute(element, QStringLiteral("fontfamily"), QStringLiteral("Arial"));
    book->pageNumberFontSize = builder.getIntAttribute(element, QStringLiteral("fontsize"), 57);
    book->pageNumberFontFlags[0] = builder.getBoolAttribute(element, QStringLiteral("fontbold"), false) ? 1 : 0;
    book->pageNumberFontFlags[1] = builder.getBoolAttribute(element, QStringLiteral("fontitalics"), false) ? 1 : 0;
    ETTextOutline outline;
    outline.readFromXml(element);
    book->pageNumberOutlineEnabled = outline.isEnabled();
    book->pageNumberOutlineColor = outline.color();
    book->pageNumberOutlineWidth = outline.width();
    book->pageNumberColor = builder.getColorAttribute(element, QStringLiteral("textcolor"), QColor(Qt::black));
    book->pageNumberBackground = builder.getColorAttribute(element, QStringLiteral("bgcolor"), QColor());
}

QString ETItemFotoBookLoaderVersion3_0::readPage(const ETXMLReadNode& pageElement, ETPhotoFunPageListModel* pages,
                                                 ETPhotoFunPage* page, const QDir& projectFolder,
                                                 const QDir& pictureFolder)
{
    Q_UNUSED(pages);
    ETXMLBuilder builder;
    QString result;
    const ETXMLReadNode main = builder.findChildByAttribute(pageElement, QStringLiteral("type"), QStringLiteral("1"));
    const QString stored = builder.getAttribute(main, QStringLiteral("templatename"), QStringLiteral("fehler"));
    const QString mainName = projectTemplateName(stored, true);
    // A copy names its templates as written (no older file's name to mend).
    if (ETTemplate* templ =
            projectCopyShared(&ProjectDocumentCopy::templates, t_readingDocumentCopy ? stored : mainName,
                              [&mainName] { return ETTemplateRegistry::instance()->templateByIdentifier(mainName); }))
        projectApplyTemplate(page, templ, 4);

    QString failed;
    for (const char* kind : projectReadContentKinds) {
        const QString attribute = QString::fromLatin1(kind);
        if (!readBackgroundTemplate(page, pageElement, attribute))
            failed += QLatin1Char('\n') + attribute;
    }
    if (!failed.isEmpty())
        result = tr("Templates konnten nicht geladen werden") + QStringLiteral(":\n") + failed;

    // Every "area" child is read, also one that stands first (a page saved
    // without background templates); background elements make no area.
    // A copy keeps every area on the page it stood on, in the order the page
    // held them (the text lists them by stacking level).
    ETPhotoFunPage* target = !t_readingDocumentCopy && page->buddies() && page->buddies()->firstPage()
                                 ? page->buddies()->firstPage()
                                 : page;
    QList<std::pair<qsizetype, ETPhotoFunArea*>> copied;
    for (ETXMLReadNode child = pageElement.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (!child.isElement() || child.nodeName() != QLatin1String("area"))
            continue;
        ETPhotoFunArea* area = createArea(child.toElement(), page, projectFolder, pictureFolder);
        if (!area)
            continue;
        if (t_readingDocumentCopy)
            copied.append({t_documentCopyArea ? t_documentCopyArea->placeOnPage : copied.size(), area});
        else
            target->addArea(area, false);
    }
    std::stable_sort(copied.begin(), copied.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [place, area] : std::as_const(copied))
        target->addArea(area, false);
    return result;
}

bool ETItemFotoBookLoaderVersion3_0::readBackgroundTemplate(ETPhotoFunPage* page, const ETXMLReadNode& pageElement,
                                                            const QString& kindAttribute)
{
    ETXMLBuilder builder;
    const ETXMLReadNode background = builder.findChildByAttribute(pageElement, kindAttribute, QStringLiteral("1"));
    if (background.isNull())
        return true;
    const QString name = projectTemplateName(
        builder.getAttribute(background, QStringLiteral("templatename"), QStringLiteral("fehler")), false);
    ETTemplate* templ = projectCopyShared(&ProjectDocumentCopy::templates, name, [&name] {
        return ETTemplateRegistry::instance()->templateByIdentifier(name);
    });
    if (!templ)
        return false;
    projectApplyTemplate(page, templ, 100);
    return true;
}

ETPhotoFunArea* ETItemFotoBookLoaderVersion3_0::createArea(const ETXMLReadNode& areaElement, ETPhotoFunPage* page,
                                                           const QDir& projectFolder, const QDir& pictureFolder)
{
    Q_UNUSED(projectFolder);
    // The copy's entry of this element, whether or not it makes an area.
    t_documentCopyArea = nullptr;
    if (t_documentCopyRead) {
        const qsizetype index = t_documentCopyNextArea++;
        if (index < t_documentCopyRead->areas.size())
            t_documentCopyArea = &t_documentCopyRead->areas.at(index);
    }
    ETXMLBuilder builder;
    const uint type = ETEnumRegistry::instance()->areaTypeFromString(
        builder.getAttribute(areaElement, QStringLiteral("areatype"), QString()));
    const int z = projectTruncate(builder.getDoubleAttribute(areaElement, QStringLiteral("zposition"), 1.0),
                                  ProjectCoordinateLimit, 1);
    const bool resizable = builder.getBoolAttribute(areaElement, QStringLiteral("isresizable"), true);
    const int left = projectClamp(builder.getIntAttribute(areaElement, QStringLiteral("left"), 0),
                                  -ProjectCoordinateLimit, ProjectCoordinateLimit);
    const int top = projectClamp(builder.getIntAttribute(areaElement, QStringLiteral("top"), 0),
                                 -ProjectCoordinateLimit, ProjectCoordinateLimit);
    const int border = builder.getIntAttribute(areaElement, QStringLiteral("sizeborder"), 0);
    const QColor borderColor = builder.getColorAttribute(areaElement, QStringLiteral("colorborder"), QColor());
    const bool shadowEnabled = builder.getBoolAttribute(areaElement, QStringLiteral("shadowEnabled"), false);
    const int shadowDistance = builder.getIntAttribute(areaElement, QStringLiteral("shadowDistance"), 0);
    const int shadowAngle = builder.getIntAttribute(areaElement, QStringLiteral("shadowAngle"), 0);
    const int shadowIntensity = builder.getIntAttribute(areaElement, QStringLiteral("shadowIntensity"), 0);
    const double rotation =
        double(projectTruncate(builder.getDoubleAttribute(areaElement, QStringLiteral("rotation"), 0.0), 360, 0));
    // A frame of a damaged size (a hand-edited file) keeps its picture, text
    // or clipart: it gets a sound size, and the user is told once the book
    // is read, before a save writes the new size.
    const int width = projectStoredSide(areaElement, QStringLiteral("width"));
    const int height = projectStoredSide(areaElement, QStringLiteral("height"));
    const QSize size = projectSoundAreaSize(width, height, QPoint(left, top), page);
    if (width <= 0 || height <= 0) {
        qWarning().noquote() << QStringLiteral("%1::createArea Rahmen mit beschädigter Größe (width=\"%2\" "
                                               "height=\"%3\") bekommt %4 x %5.")
                                    .arg(readerName(), areaElement.attribute(QStringLiteral("width")),
                                         areaElement.attribute(QStringLiteral("height")))
                                    .arg(size.width())
                                    .arg(size.height());
        if (t_fileFacts)
            ++t_fileFacts->resizedAreas;
    }
    const QRect rect(QPoint(0, 0), size);
    const ETXMLReadNode content = areaElement.firstChild().toElement();
    const int degrees = int(rotation);

    ETPhotoFunArea* area = nullptr;
    switch (type) {
    case IMAGEAREA: area = createImageArea(content, page, rotation, rect, projectFolder, pictureFolder); break;
    case TEXTAREA: area = createTextArea(areaElement, page, rotation, rect); break;
    case CALENDARIUMAREA: area = createCalendarArea(content, page, rect, rotation); break;
    case DUMMYAREA:
        area = new ETPhotoFunDummy(page, rect, degrees, 0);
        area->setSignalsEnabled(false);
        break;
    case IMAGEBACKGROUNDAREA:
        area = createImageBackgroundArea(content, page, rotation, rect, projectFolder, pictureFolder);
        break;
    case HOLEAREA: area = new ETPhotoFunHole(page, rect, degrees); break;
    case HOLEBACKSIDEAREA: area = new ETPhotoFunHoleBackside(page, rect, degrees); break;
    case CLIPARTAREA: area = createClipartArea(content, page, rotation, rect); break;
    default:
        qCDebug(zelkLog).noquote()
            << QStringLiteral("%1::createArea areaType=%2 unbekannt.").arg(readerName()).arg(type);
        return nullptr;
    }
    if (!area)
        return nullptr;
    if (readsVersion3Additions() && (type == IMAGEAREA || type == CLIPARTAREA))
        area->setSignalsEnabled(false);

    // A file's place is measured on the page of its element and the area
    // goes to the spread's first page; a copy's area stays on the page that
    // held it, measured on the page it was measured on.
    ETPhotoFunPosition position(page, QRect(QPoint(left, top), size), degrees, 1);
    if (!t_documentCopyRead) {
        position = position.toFirstBuddyCoordinates();
    } else if (t_documentCopyArea && page->model()) {
        ETPhotoFunPage* measuredOn = page->model()->page(t_documentCopyArea->measuredOnPage);
        if (measuredOn && page->buddies() && page->buddies()->contains(measuredOn))
            position.setPage(measuredOn);
    }
    area->setPosition(position, QSize(-1, -1));
    area->setZPosition(z, readsVersion3Additions());
    area->setChangeable(resizable);
    if (border >= 0) {
        area->setBorderWidth(std::min(border, ProjectCoordinateLimit));
        area->emitContentChanged();
    }
    area->setBorderColor(borderColor);
    if (area->canHaveShadow()) {
        // Kept within what the shadow can be: a distance on the page, an
        // angle of one turn, an alpha value.
        const int angle = ((shadowAngle % 360) + 360) % 360;
        area->setShadow(ETShadowConfig(shadowEnabled ? 1 : 0,
                                       projectClamp(shadowDistance, -ProjectCoordinateLimit, ProjectCoordinateLimit),
                                       angle, projectClamp(shadowIntensity, 0, 255)));
    }
    return area;
}

ETPhotoFunArea* ETItemFotoBookLoaderVersion3_0::createTextArea(const ETXMLReadNode& areaElement, ETPhotoFunPage* page,
                                                               double rotation, const QRect& rect)
{
    ETXMLBuilder builder;
    const ETXMLReadNode content = areaElement.firstChild().toElement();
    if (content.isNull() || !content.hasChildNodes()) {
        qCDebug(zelkLog).noquote() << QStringLiteral("kein TEXTAREA content");
        return nullptr;
    }
    const bool spine = builder.getBoolAttribute(content, QStringLiteral("isSpineText"), false);
    const bool pageNumber = builder.getBoolAttribute(content, QStringLiteral("isPageNumber"), false);
    if (pageNumber && content.hasAttribute(QStringLiteral("pageNumber"))
        && builder.getIntAttribute(content, QStringLiteral("pageNumber"), 0) < t_firstNumberedPage)
        return nullptr;
    const int degrees = int(rotation);
    ETPhotoFunText* text = nullptr;
    if (pageNumber)
        text = new ETPhotoFunPageNumber(ETPhotoFunPosition(page, rect, degrees, 1), 1);
    else
        text = new ETPhotoFunText(page, rect, degrees, spine ? 1 : 0);
    text->setSignalsEnabled(false);
    // The outline first: the text then takes it while it is read, and is laid out once.
    ETTextOutline outline;
    outline.readFromXml(content);
    text->setOutline(outline);
    static const QRegularExpression images(QStringLiteral("<img[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    // HTML beyond the import bounds would take minutes or overflow the
    // stack: the text keeps its plain text, and the user is told at the end.
    bool refused = false;
    QString html = ETHtmlImportLimits::boundedHtml(content.firstChild().nodeValue(), &refused);
    if (refused) {
        qWarning().noquote() << QStringLiteral("%1::createTextArea HTML zu groß oder zu tief verschachtelt, nur der "
                                               "Text wird gelesen.")
                                    .arg(readerName());
        if (t_fileFacts)
            ++t_fileFacts->refusedTexts;
    } else {
        html.replace(images, QStringLiteral("&nbsp;"));
    }
    text->setVerticallyCentered(builder.getBoolAttribute(content, QStringLiteral("verticallyCentered"), false));
    // Files of older versions name no margin: the text keeps the one it is made with.
    if (content.hasAttribute(QStringLiteral("textMargin"))) {
        const double margin = builder.getDoubleAttribute(content, QStringLiteral("textMargin"), -1.0);
        if (std::isfinite(margin) && margin >= 0)
            text->setDocumentMargin(std::min(margin, MaximumTextMargin));
    }
    // Imported when the text is first needed (shown, edited, measured or saved).
    text->setStoredHtml(html);
    // A page number's text follows its page: only free texts are built ahead.
    if (!pageNumber)
        text->buildAhead(t_projectTextBuilder);
    text->setBackgroundColor(builder.getColorAttribute(areaElement, QStringLiteral("backgroundcolor"), QColor()));
    text->setPlaceholderText(content.attribute(QStringLiteral("placeholder")));
    return text;
}

ETPhotoFunArea* ETItemFotoBookLoaderVersion3_0::createImageArea(const ETXMLReadNode& content, ETPhotoFunPage* page,
                                                                double rotation, const QRect& rect,
                                                                const QDir& projectFolder, const QDir& pictureFolder)
{
    ETXMLBuilder builder;
    double scale = builder.getDoubleAttribute(content, QStringLiteral("scale"), 0.0);
    // A damaged scale fits the picture anew.
    if (!std::isfinite(scale) || scale < 0)
        scale = 0;
    const QPoint offset = readPosition(content);
    auto* area = new ETPhotoFunImage(page, rect, int(rotation), 1);
    area->setSignalsEnabled(false);
    const QString fileName = builder.getAttribute(content, QStringLiteral("filename"), UnknownPictureFile);
    const QString alphaName = builder.getAttribute(content, QStringLiteral("alphaFileName"), UnknownPictureFile);
    const bool hasAlpha = readsVersion3Additions()
                          && builder.getBoolAttribute(content, QStringLiteral("originalImageHasAlpha"), false);
    const bool useMask = hasAlpha && !t_readingDocumentCopy && myIsDataQpt.load();
    area->setAlphaPreservation(hasAlpha);
    if (fileName == UnknownPictureFile)
        return area;

    const bool useABK = builder.getBoolAttribute(content, QStringLiteral("useABK"), false);
    const QString fadingName = builder.getAttribute(content, QStringLiteral("fading"), QString());
    ETAbstractDecoration* fading = nullptr;
    if (!fadingName.isEmpty() && !useMask) {
        fading = projectCopyShared(&ProjectDocumentCopy::fadings, fadingName, [&fadingName] {
            return ETAbstractDecoration::findByUniqueName(ETDecorationRegistry::instance()->fadings(), fadingName);
        });
        if (!dynamic_cast<ETDecorationFading*>(fading))
            fading = nullptr;
    }

    // Pictures are found by their name in the picture folder, wherever the
    // file says they were.
    const QFileInfo file = projectPictureFile(pictureFolder, fileName);
    ETImage* image = projectCopyShared(&ProjectDocumentCopy::pictures, file.absoluteFilePath(), [&pictureFolder, &file] {
        return projectIsReadablePicture(pictureFolder, file) ? ETItemRegistry::instance()->imageForFile(file)
                                                             : nullptr;
    });
    const QString masterName = builder.getAttribute(content, QStringLiteral("filenamemaster"),
                                                    QStringLiteral("unbekannt.jpeg"));
    if (!image && !t_readingDocumentCopy) {
        // The picture folder lost the copy (the user deleted the folder):
        // the original it was made from is taken where it still is, and the
        // next save copies it into the picture folder again.
        image = projectOriginalOfLostCopy(masterPicture(masterName));
    }
    if (!image) {
        qCDebug(zelkLog).noquote() << QStringLiteral("%1::createImageArea konnte Datei %2 nicht finden.")
                                          .arg(readerName(), file.absoluteFilePath());
        // A name that is no file name leaves an empty frame.
        if (!projectIsPictureName(file))
            return area;
        return projectKeepMissingPicture(area, file, offset, scale, useABK, fading, !t_readingDocumentCopy,
                                         projectPictureOrigin(projectFolder, fileName));
    }
    // A picture file that no reader decodes leaves the frame empty too; the
    // user is told once the book is read.
    if (!ETUnreadablePictures::checkAnew(image))
        return projectKeepMissingPicture(area, file, offset, scale, useABK, fading, false);

    if (useMask) {
        const QFileInfo mask(pictureFolder, projectFileNamePart(alphaName));
        if (!projectIsPictureInFolder(pictureFolder, mask)) {
            qCDebug(zelkLog).noquote() << QStringLiteral("%1::createImageArea konnte Datei %2 nicht finden.")
                                              .arg(readerName(), mask.absoluteFilePath());
        } else {
            QImage alpha(mask.absoluteFilePath());
            if (!alpha.isNull()) {
                alpha = alpha.convertToFormat(QImage::Format_ARGB32);
                alpha.invertPixels(QImage::InvertRgb);
                QImage photo = image->image().convertToFormat(QImage::Format_ARGB32);
                if (!photo.isNull() && photo.size() == alpha.size()) {
                    ETEditImageManipulator::combineBlackWhiteAlphaImageWithRGBAImage(&alpha, &photo);
                    QString path;
                    std::unique_ptr<ETImage> created(
                        ETItemRegistry::instance()->createImage(photo, nullptr, nullptr, &path));
                    if (created && !path.isEmpty()) {
                        created.reset();
                        if (ETImage* combined = ETItemRegistry::instance()->imageForFile(QFileInfo(path)))
                            image = combined;
                    }
                }
            }
        }
    }

    if (ETImage* master = masterPicture(masterName); master && master != image && !useMask)
        image->setMasterImage(master);

    const QPointF topLeft(projectRoundHalfUp(double(offset.x()) * scale),
                          projectRoundHalfUp(double(offset.y()) * scale));
    area->setImageState(image, topLeft, scale, useABK ? 1 : 0, fading);
    if (scale == 0)
        area->fitContent();
    return area;
}

ETPhotoFunArea* ETItemFotoBookLoaderVersion3_0::createImageBackgroundArea(const ETXMLReadNode& content,
                                                                          ETPhotoFunPage* page, double rotation,
                                                                          const QRect& rect, const QDir& projectFolder,
                                                                          const QDir& pictureFolder)
{
    Q_UNUSED(rotation);
    Q_UNUSED(rect);
    ETXMLBuilder builder;
    double scale = builder.getDoubleAttribute(content, QStringLiteral("scale"), 0.0);
    if (!std::isfinite(scale))
        scale = 0;
    const QPoint offset = readPosition(content);
    const QString fileName = builder.getAttribute(content, QStringLiteral("filename"), UnknownPictureFile);
    if (fileName == UnknownPictureFile)
        return nullptr;
    const QFileInfo file = projectPictureFile(pictureFolder, fileName);
    ETImage* image = projectCopyShared(&ProjectDocumentCopy::pictures, file.absoluteFilePath(), [&pictureFolder, &file] {
        return projectIsReadablePicture(pictureFolder, file) ? ETItemRegistry::instance()->imageForFile(file)
                                                             : nullptr;
    });
    const QString masterName = builder.getAttribute(content, QStringLiteral("filenamemaster"), QString());
    // A copy lost with the picture folder: its original, where it still is.
    if (!image && !t_readingDocumentCopy) {
        image = projectOriginalOfLostCopy(masterPicture(masterName));
    }
    if (!image) {
        qCDebug(zelkLog).noquote() << QStringLiteral("%1::createImageBackgroundArea konnte Datei %2 nicht finden.")
                                          .arg(readerName(), file.absoluteFilePath());
        if (!projectIsPictureName(file))
            return nullptr;
    }
    const bool readable = image && ETUnreadablePictures::checkAnew(image);
    const bool useABK = builder.getBoolAttribute(content, QStringLiteral("useABK"), false);
    const ETPhotoFunBackgroundPosition side = ETEnumRegistry::instance()->backgroundPositionFromString(
        builder.getAttribute(content, QStringLiteral("backgroundPosition"), QString()).toUpper());
    auto* area = new ETPhotoFunImageBackground(page, int(side), 1);
    area->setSignalsEnabled(false);
    if (readsVersion3Additions())
        area->setAlphaPreservation(builder.getBoolAttribute(content, QStringLiteral("originalImageHasAlpha"), false));
    // A background whose picture is missing or unreadable stays, empty and
    // marked, with the picture's name, as a frame does.
    if (!readable)
        return projectKeepMissingPicture(area, file, offset, scale, useABK, nullptr, !image && !t_readingDocumentCopy,
                                         projectPictureOrigin(projectFolder, fileName));
    if (ETImage* master = masterPicture(masterName); master && master != image)
        image->setMasterImage(master);
    if (scale <= 0) {
        const QSize pictureSize = image->size();
        scale = pictureSize.width() > 0 ? double(area->rect().width()) / double(pictureSize.width()) : 1.0;
    }
    const QPointF topLeft(projectRoundHalfUp(double(offset.x()) * scale),
                          projectRoundHalfUp(double(offset.y()) * scale));
    area->setImageState(image, topLeft, scale, useABK ? 1 : 0, nullptr);
    return area;
}

ETPhotoFunArea* ETItemFotoBookLoaderVersion3_0::createClipartArea(const ETXMLReadNode& content, ETPhotoFunPage* page,
                                                                  double rotation, const QRect& rect)
{
    ETXMLBuilder builder;
    const QString name = builder.getAttribute(content, QStringLiteral("uniqueName"), QString());
    ETAbstractDecoration* clipart =
        name.isEmpty() ? nullptr
                       : projectCopyShared(&ProjectDocumentCopy::cliparts, name, [&name] {
                             return ETAbstractDecoration::findByUniqueName(
                                 ETDecorationRegistry::instance()->cliparts(), name);
                         });
    if (!dynamic_cast<ETDecorationClipart*>(clipart)) {
        qCDebug(zelkLog).noquote()
            << QStringLiteral("%1::createClipartArea konnte clipart %2 nicht finden.").arg(readerName(), name);
        return nullptr;
    }
    auto* area = new ETPhotoFunClipart(page, rect, int(rotation), 1);
    area->setSignalsEnabled(false);
    area->setClipart(clipart);
    area->setSignalsEnabled(true);
    return area;
}

ETPhotoFunArea* ETItemFotoBookLoaderVersion3_0::createCalendarArea(const ETXMLReadNode& content, ETPhotoFunPage* page,
                                                                   const QRect& rect, double rotation)
{
    ETXMLBuilder builder;
    // A copy's calendar takes the settings of the area it was made from.
    const ETCalendariumParameters parameters =
        t_documentCopyArea && t_documentCopyArea->calendar
            ? *t_documentCopyArea->calendar
            : ETCalendariumParameters(
                  builder.getAttribute(content, QStringLiteral("type"), QStringLiteral("CALENDAR_DEFAULT")),
                  builder.getAttribute(content, QStringLiteral("font"), QString()),
                  builder.getIntAttribute(content, QStringLiteral("fontsize"), 0),
                  builder.getAttribute(content, QStringLiteral("colorschema"), QString()),
                  builder.getAttribute(content, QStringLiteral("layoutschema"), QString()),
                  builder.getIntAttribute(content, QStringLiteral("offsetmonth"), 0),
                  builder.getAttribute(content, QStringLiteral("extrainformation"), QString()));
    auto* area = new ETPhotoFunCalendarium(page, rect, int(rotation), parameters);
    area->setSignalsEnabled(false);
    return area;
}

QPoint ETItemFotoBookLoaderVersion3_0::readPosition(const ETXMLReadNode& element) const
{
    ETXMLBuilder builder;
    return QPoint(projectClamp(builder.getIntAttribute(element, QStringLiteral("left"), 0), -ProjectCoordinateLimit,
                               ProjectCoordinateLimit),
                  projectClamp(builder.getIntAttribute(element, QStringLiteral("top"), 0), -ProjectCoordinateLimit,
                               ProjectCoordinateLimit));
}

ETImage* ETItemFotoBookLoaderVersion3_0::masterPicture(const QString& path) const
{
    // Only an existing regular picture file is linked, never a device or a folder.
    if (path.isEmpty())
        return nullptr;
    const QFileInfo file(path);
    if (ETImage* shared = projectCopyShared(&ProjectDocumentCopy::pictures, file.absoluteFilePath(),
                                            [] { return static_cast<ETImage*>(nullptr); }))
        return shared;
    if (!projectIsPictureFile(file) || !projectHasPictureFormat(file.absoluteFilePath()))
        return nullptr;
    return ETItemRegistry::instance()->imageForFile(file);
}
