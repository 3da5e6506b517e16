#include "ETOrderSaver.h"

#include "ETApplicationControl.h"
#include "ETCartNavigation.h"
#include "ETCartSlideshowAccess.h"
#include "ETDVDOptions.h"
#include "ETDocumentDirectSteps.h"
#include "ETImage.h"
#include "ETFileHandler.h"
#include "ETImageDiskHandling.h"
#include "ETImageLoader.h"
#include "ETItemDVD.h"
#include "ETItemFotoBookLoader.h"
#include "ETItemPrintFun.h"
#include "ETItemRegistry.h"
#include "ETOrder.h"
#include "ETOrderDisplayController.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETOrderingDetails.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelFactory.h"
#include "ETPlatformIndependent.h"
#include "ETProductAbstract.h"
#include "ETProductKind.h"
#include "ETProductRegistry.h"
#include "ETProductType.h"
#include "ETProgressDialogController.h"
#include "ETRequesterController.h"
#include "ETUniqueFileName.h"
#include "ETUnreadablePictures.h"
#include "ETVersionConfig.h"
#include "ETXMLBuilder.h"
#include "ETXMLFileReaders.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QImageReader>
#include <QSaveFile>
#include <QSet>

#include <algorithm>

namespace {

const QString kOrderSaverFormatVersion = QStringLiteral("2.0");
// The photo orders a restore empties: premium photos, posters, standard photos.
constexpr int kOrderSaverPhotoOrders = 161;
// The cart mode of the program.
constexpr int kOrderSaverCartMode = 3;
// The standard photo book: the product type of a photo product without one.
constexpr int kOrderSaverStandardPhotoBook = 6;
// The seconds a slideshow shows each picture: as the DVD mode offers them.
constexpr int kOrderSaverShortestDuration = 1;
constexpr int kOrderSaverLongestDuration = 60;
// The pictures noted as put into a cart, newest last; the oldest go first.
constexpr qsizetype kOrderSaverNotedPictures = 20000;
// The record holds at most that many paths; longer than this it is no
// record of the program's.
constexpr qint64 kOrderSaverNotedPicturesBytes = kOrderSaverNotedPictures * 1024;
// A cart file of the cart folder is read for the projects it names up to
// this size (the program's own files stay far below).
constexpr qint64 kOrderSaverCartFileBytes = 64 * 1024 * 1024;

QString etOrderSaverProgramVersion()
{
    return QString::number(ETVersionConfig::instance()->versionAsNumber());
}

QString etOrderSaverCartFolder()
{
    return QDir(ETImageDiskHandling::instance()->cartFolder().absolutePath()).canonicalPath();
}

// Whether a file lies (after every link) in the cart folder: a cart file
// never makes the program open a project elsewhere, and what the cart
// saved there was put into the cart by the user.
bool etOrderSaverInCartFolder(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString folder = etOrderSaverCartFolder();
    const QString file = QFileInfo(path).canonicalFilePath();
    return !folder.isEmpty() && !file.isEmpty() && file.startsWith(folder + QLatin1Char('/'));
}

// The photo product's picture (the small one the cart page shows) kept in
// the cart folder beside its project, under the project's name: the work
// folder it was made in goes when the program ends. Copied when the
// project was saved there now, else the copy made with the project serves;
// a picture of the cart folder (a restored line's) is kept as it is. Empty
// when the product has none or it could not be copied.
QString etOrderSaverKeptPicture(const ETItemPrintFun* product, const QFileInfo& project, bool projectSavedNow)
{
    const QString shown = product->pictureFile();
    if (shown.isEmpty() || !QFileInfo(shown).isFile())
        return QString();
    if (etOrderSaverInCartFolder(shown))
        return shown;
    const QFileInfo kept(project.absoluteDir(), project.completeBaseName() + QStringLiteral(".png"));
    if (!projectSavedNow && kept.isFile() && !kept.isSymLink())
        return kept.absoluteFilePath();
    if (kept.exists() || kept.isSymLink())
        QFile::remove(kept.absoluteFilePath());
    if (!QFile::copy(shown, kept.absoluteFilePath())) {
        qWarning("ETOrderSaver::writeCart: %s konnte nicht kopiert werden", qPrintable(shown));
        return QString();
    }
    return kept.absoluteFilePath();
}

// The folder of the cart folder that keeps the pictures of cart lines
// whose own file lies in the run's private work folder (a picture edited
// for the order alone): that folder goes with the run, also with a killed
// one, and the next start clears it. Made when make is set; empty when
// there is none.
QString etOrderSaverPictureFolder(bool make)
{
    const QString path =
        ETImageDiskHandling::instance()->cartFolder().absoluteFilePath(QStringLiteral("orderpictures"));
    const QFileInfo info(path);
    if (info.isSymLink())
        return QString();
    if (!info.exists() && (!make || !QDir().mkpath(path)))
        return QString();
    if (!QFileInfo(path).isDir()
        || !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return QString();
    return QDir(path).canonicalPath();
}

// Whether the picture's file lies in the run's private work folder.
bool etOrderSaverInRunFolder(const QString& path)
{
    const QString folder = ETPlatformIndependent::instance()->tempDir().canonicalPath();
    const QString file = QFileInfo(path).canonicalFilePath();
    return !folder.isEmpty() && !file.isEmpty() && file.startsWith(folder + QLatin1Char('/'));
}

// A cart file in the cart folder as a document; an empty one (without a
// root element) when there is no such file or it is no XML.
QDomDocument etOrderSaverCartDocument(const QString& path)
{
    QByteArray bytes;
    QString why;
    QDomDocument document;
    if (ETFileHandler::readPrivateFile(path, kOrderSaverCartFileBytes, &bytes, &why)
            != ETFileHandler::PrivateRead::Read
        || !document.setContent(bytes))
        return QDomDocument();
    return document;
}

// The files a cart file in the cart folder names (cleaned paths): the
// pictures of its picture lines and slideshows and the projects of its
// photo product lines; none when there is no such file. Read once for both.
QSet<QString> etOrderSaverNamedFiles(const QString& path)
{
    QSet<QString> named;
    const QDomDocument document = etOrderSaverCartDocument(path);
    const QDomElement root = document.documentElement();
    for (QDomElement line = root.firstChildElement(); !line.isNull();
         line = line.nextSiblingElement()) {
        if (line.tagName() == QLatin1String("image"))
            named.insert(QDir::cleanPath(line.attribute(QStringLiteral("path"))));
        else if (line.tagName() == QLatin1String("printfun"))
            named.insert(QDir::cleanPath(line.attribute(QStringLiteral("savefile"))));
        else if (line.tagName() == QLatin1String("dvd"))
            for (QDomElement shown = line.firstChildElement(QStringLiteral("image")); !shown.isNull();
                 shown = shown.nextSiblingElement(QStringLiteral("image")))
                named.insert(QDir::cleanPath(shown.attribute(QStringLiteral("path"))));
    }
    return named;
}

// Whether a cart file's root is of this program's cart format and version;
// a file of another is not offered.
bool etOrderSaverOfThisVersion(const QDomElement& root)
{
    return root.attribute(QStringLiteral("version")) == kOrderSaverFormatVersion
        && root.attribute(QStringLiteral("programversion")) == etOrderSaverProgramVersion();
}

QByteArray etOrderSaverDigest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

// The record of the pictures put into a cart, in the cart folder.
QString etOrderSaverNotedPicturesFile()
{
    return ETImageDiskHandling::instance()->cartFolder().absoluteFilePath(QStringLiteral("cartpictures.txt"));
}

// The record of the orders saved elsewhere that name files the cart keeps
// (its projects, its copies of pictures edited for the order), in the cart
// folder: a line an order, its path and the kept files it names, apart by
// tabs. A later run keeps those files for the orders.
QString etOrderSaverSavedElsewhereFile()
{
    return ETImageDiskHandling::instance()->cartFolder().absoluteFilePath(QStringLiteral("savedelsewhere.txt"));
}

// Whether an order saved elsewhere may still name what it named: its file
// is there, or its folder cannot be reached now (a drive not mounted).
bool etOrderSaverOrderMayBeThere(const QString& order)
{
    const QFileInfo file(order);
    return file.exists() || file.isSymLink() || !file.dir().exists();
}

// The amount of a line as a cart file gives it: a whole number of copies
// the cart allows (1 to the most a line orders), which the program writes.
// Anything else (no number, none, a negative one, more than a line may
// order) is no amount the cart ever held: the file is damaged there, and
// guessing an amount would change what is ordered. 0 then.
int etOrderSaverAmount(const QDomElement& line)
{
    const QString text = line.attribute(QStringLiteral("count")).trimmed();
    const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    bool ok = !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), isDigit);
    const qint64 amount = ok ? text.toLongLong(&ok) : 0;
    if (!ok || amount < 1 || amount > ETOrderItem::MaximumAmount) {
        qWarning("ETOrderSaver::readCart: Anzahl \"%s\" ist keine Anzahl einer Zeile",
                 qPrintable(line.attribute(QStringLiteral("count"))));
        return 0;
    }
    return int(amount);
}

// A cart line's key: its kind, its attributes and those of its children,
// sorted, so that one line written by two copies of the program compares
// equal whatever order each gave the attributes.
QString etOrderSaverLineKey(const QDomElement& line)
{
    QStringList attributes;
    const QDomNamedNodeMap map = line.attributes();
    for (int i = 0; i < map.count(); ++i) {
        const QDomAttr attribute = map.item(i).toAttr();
        attributes << attribute.name() + QLatin1Char('=') + attribute.value();
    }
    attributes.sort();
    QString key = line.tagName() + QLatin1Char('[') + attributes.join(QChar(0x1f)) + QLatin1Char(']');
    for (QDomElement child = line.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        key += QLatin1Char('(') + etOrderSaverLineKey(child) + QLatin1Char(')');
    return key;
}

QStringList etOrderSaverLineKeys(const QDomElement& root)
{
    QStringList keys;
    for (QDomElement line = root.firstChildElement(); !line.isNull(); line = line.nextSiblingElement())
        keys << etOrderSaverLineKey(line);
    return keys;
}

// Held while this copy of the program reads the cart file and writes it
// again: another copy waits, so that neither writes over lines the other
// added in between. The lock of a copy that ended without removing it is
// taken over.
class ETOrderSaverFileGuard
{
public:
    ETOrderSaverFileGuard()
        : m_lock(ETImageDiskHandling::instance()->cartFolder().absoluteFilePath(QStringLiteral("lastOrder.qpt.lock")))
    {
        m_lock.setStaleLockTime(0);
        if (!m_lock.tryLock(5000))
            qWarning("ETOrderSaver: der Warenkorb wird ohne Sperre geschrieben (%d)", int(m_lock.error()));
    }

private:
    QLockFile m_lock;
};

// "<ul><li>…</li></ul>" of the names, the first ones only.
QString etOrderSaverList(const QStringList& names)
{
    return QStringLiteral("<ul>%1</ul>").arg(ETRequesterController::listItems(names));
}

} // namespace

ETOrderSaver::ETOrderSaver()
{
    // Every change of one turn of the event loop is written once.
    m_keepTimer.setSingleShot(true);
    m_keepTimer.setInterval(0);
    connect(&m_keepTimer, &QTimer::timeout, this, [this] {
        // A cart that cannot be kept (a full disk) is told once, not at
        // every change, until it can be kept again.
        const bool kept = keepCartNow();
        if (!kept && !m_keepFailureTold)
            ETRequesterController::instance()->cartNotWritten(lastOrderFile().absoluteFilePath(), false);
        m_keepFailureTold = !kept;
    });
}

ETOrderSaver* ETOrderSaver::instance()
{
    static ETOrderSaver* saver = new ETOrderSaver;
    return saver;
}

QFileInfo ETOrderSaver::lastOrderFile()
{
    return QFileInfo(ETImageDiskHandling::instance()->cartFolder(), QStringLiteral("lastOrder.qpt"));
}

QFileInfo ETOrderSaver::unrestoredFile()
{
    return QFileInfo(ETImageDiskHandling::instance()->cartFolder(), QStringLiteral("lastOrder_unrestored.qpt"));
}

QFileInfoList ETOrderSaver::unrestoredFiles()
{
    return QDir(ETImageDiskHandling::instance()->cartFolder())
        .entryInfoList({QStringLiteral("lastOrder_unrestored*.qpt")}, QDir::Files | QDir::System | QDir::Hidden,
                       QDir::Name);
}

bool ETOrderSaver::saveLastOrder()
{
    const QList<ETOrder*> orders = ETOrderGroup::instance()->nonEmptyOrders();
    QDomDocument doc;
    QStringList pictures;
    QList<Project> projects;
    QByteArray written;
    if (!buildCart(orders, doc, &pictures, &projects))
        return false;
    addHeldLine(doc);
    noteProjects(projects);
    const ETOrderSaverFileGuard guard;
    notePictures(pictures);
    const QStringList own = mergeOtherCopies(doc);
    if (!writeDocument(doc, lastOrderFile(), &written))
        return false;
    m_kept = written;
    m_ownLines = own;
    m_startLines.clear();
    m_writtenCarts.insert(etOrderSaverDigest(written));
    emit lastOrderSaved();
    return true;
}

bool ETOrderSaver::saveOrder(ETOrder* order, const QFileInfo& file)
{
    return order && writeCart({order}, file);
}

bool ETOrderSaver::writeCart(const QList<ETOrder*>& orders, const QFileInfo& file)
{
    QDomDocument doc;
    QStringList pictures;
    QList<Project> projects;
    if (!buildCart(orders, doc, &pictures, &projects))
        return false;
    // A cart file elsewhere names its projects in the cart folder, and the
    // copies the cart keeps of pictures edited for the order, for as long
    // as it is there: the record says so also to later runs.
    const bool elsewhere = QDir::cleanPath(file.absoluteFilePath()) != QDir::cleanPath(lastOrderFile().absoluteFilePath());
    QSet<QString> kept;
    if (elsewhere) {
        for (const QString& picture : std::as_const(pictures)) {
            if (m_keptPictures.contains(QDir::cleanPath(picture)))
                kept.insert(QDir::cleanPath(picture));
        }
    }
    for (const Project& project : std::as_const(projects)) {
        if (!elsewhere)
            noteProject(project.first, project.second);
        else if (etOrderSaverInCartFolder(project.first))
            kept.insert(QDir::cleanPath(project.first));
    }
    notePictures(pictures);
    const bool written = writeDocument(doc, file, nullptr);
    // Noted once the order is there (a failed write over an earlier order
    // leaves that one, which keeps what it named).
    if (!kept.isEmpty())
        noteSavedElsewhere(file, kept);
    return written;
}

bool ETOrderSaver::buildCart(const QList<ETOrder*>& orders, QDomDocument& doc, QStringList* pictures,
                             QList<Project>* projects)
{
    ETXMLBuilder xml;
    QDomElement root = xml.addElement(doc, doc, QStringLiteral("foto"));
    xml.setAttribute(root, QStringLiteral("version"), kOrderSaverFormatVersion);
    xml.setAttribute(root, QStringLiteral("programversion"), etOrderSaverProgramVersion());
    // The order way chosen for the cart (its prices depend on it) comes
    // back with the cart.
    const ETOrderGroup* cart = ETOrderGroup::instance();
    xml.setIntAttribute(root, QStringLiteral("inputsource"), cart->inputSource());
    xml.setIntAttribute(root, QStringLiteral("deliverytype"), cart->deliveryType());
    const QDir cartFolder = ETImageDiskHandling::instance()->cartFolder();
    const auto note = [pictures](const QDomElement& named) {
        const QString canonical = QFileInfo(named.attribute(QStringLiteral("path"))).canonicalFilePath();
        if (!canonical.isEmpty())
            pictures->append(canonical);
    };
    for (ETOrder* order : orders) {
        // Set per order: the last order's values remain.
        if (!order->subjectOfFotoIndex().isEmpty())
            xml.setAttribute(root, QStringLiteral("index"), order->subjectOfFotoIndex());
        xml.setIntAttribute(root, QStringLiteral("count"), order->count());
        const QList<ETOrderItem*> lines = order->orderItems();
        for (ETOrderItem* line : lines) {
            ETOrderableItem* item = line->orderableItem();
            QDomElement element;
            if (auto* picture = qobject_cast<ETImage*>(item)) {
                element = doc.createElement(QStringLiteral("image"));
                namePicture(xml, element, picture);
                xml.setIntAttribute(element, QStringLiteral("croptype"), line->cropping());
                xml.setAttribute(element, QStringLiteral("optimize"),
                                 line->isOptimizationEnabled() ? QStringLiteral("true") : QStringLiteral("false"));
                note(element);
            } else if (auto* photoProduct = qobject_cast<ETItemPrintFun*>(item)) {
                ETPhotoFunModel* model = photoProduct->model();
                if (!model) {
                    qWarning("ETOrderSaver::writeCart: %s hat kein Dokument und wird nicht geschrieben",
                             qPrintable(line->visibleDescription()));
                    continue;
                }
                // The project the cart saved before serves as long as the
                // document has not changed since.
                QFileInfo project = model->fileInfo();
                const bool saveNow =
                    model->isDirty() || project.isSymLink() || !etOrderSaverInCartFolder(project.absoluteFilePath());
                if (saveNow) {
                    project = ETUniqueFileName::instance()->uniqueFileInfo(
                        QFileInfo(cartFolder, QStringLiteral("temp.qpt")));
                    if (!model->save(project, true)) {
                        qWarning("ETOrderSaver::writeCart: %s konnte nicht gespeichert werden",
                                 qPrintable(project.absoluteFilePath()));
                        return false;
                    }
                }
                if (projects)
                    projects->append({project.absoluteFilePath(), model});
                element = doc.createElement(QStringLiteral("printfun"));
                xml.setAttribute(element, QStringLiteral("savefile"), project.absoluteFilePath());
                xml.setAttribute(element, QStringLiteral("productname"), model->productType().articleCode());
                if (const QString picture = etOrderSaverKeptPicture(photoProduct, project, saveNow); !picture.isEmpty())
                    xml.setAttribute(element, QStringLiteral("thumbnail"), picture);
            } else if (auto* slideshow = qobject_cast<ETItemDVD*>(item)) {
                element = doc.createElement(QStringLiteral("dvd"));
                const ETDVDOptions* options = slideshow->options();
                xml.setAttribute(element, QStringLiteral("title"), options->title());
                xml.setAttribute(element, QStringLiteral("theme"), options->theme());
                xml.setIntAttribute(element, QStringLiteral("duration"), options->imageDuration());
                const ETImageList shown = slideshow->images();
                for (ETImage* picture : shown) {
                    QDomElement child = xml.addElement(doc, element, QStringLiteral("image"));
                    xml.setIntAttribute(child, QStringLiteral("rotation"), slideshow->rotationOf(picture));
                    namePicture(xml, child, picture);
                    note(child);
                }
            } else {
                continue;
            }
            root.appendChild(element);
            xml.setAttribute(element, QStringLiteral("count"), QString::number(uint(line->amount())));
            xml.setIntAttribute(element, QStringLiteral("article"), line->product()->id());
            xml.setAttribute(element, QStringLiteral("product"), line->product()->orderTxtJoined());
        }
    }
    return true;
}

void ETOrderSaver::namePicture(ETXMLBuilder& xml, QDomElement& element, ETImage* picture)
{
    xml.setAttribute(element, QStringLiteral("path"), keptPicturePath(picture));
    // A picture edited for the order names the one it was made from: the
    // lab gets its name, and the photo show counts the copy's prints as
    // that picture's, also after a restart.
    if (ETImage* original = picture->masterImage(); original && original != picture)
        xml.setAttribute(element, QStringLiteral("original"), original->fileInfo().absoluteFilePath());
}

QString ETOrderSaver::keptPicturePath(ETImage* picture)
{
    const QString path = picture->fileInfo().absoluteFilePath();
    if (!etOrderSaverInRunFolder(path))
        return path;
    const QString source = QFileInfo(path).canonicalFilePath();
    const QFileInfo known(m_keptCopies.value(source));
    if (!known.filePath().isEmpty() && known.isFile() && !known.isSymLink())
        return known.absoluteFilePath();
    const QString folder = etOrderSaverPictureFolder(true);
    const QFileInfo kept =
        folder.isEmpty() ? QFileInfo()
                         : ETImageDiskHandling::instance()->createNewFileIn(QDir(folder), QFileInfo(path).suffix());
    bool copied = false;
    if (!kept.filePath().isEmpty()) {
        QFile from(source);
        QFile to(kept.absoluteFilePath());
        if (from.open(QIODevice::ReadOnly) && to.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            const QByteArray bytes = from.readAll();
            copied = from.error() == QFileDevice::NoError && to.write(bytes) == bytes.size();
        }
        copied = to.flush() && copied;
        to.close();
        if (!copied)
            QFile::remove(kept.absoluteFilePath());
    }
    if (!copied) {
        qWarning("ETOrderSaver::writeCart: %s konnte nicht in den Warenkorb-Ordner kopiert werden", qPrintable(path));
        return path;
    }
    m_keptCopies.insert(source, kept.absoluteFilePath());
    m_keptPictures.insert(QDir::cleanPath(kept.absoluteFilePath()));
    return kept.absoluteFilePath();
}

QSet<QString> ETOrderSaver::picturesNoLineUses(bool discarded) const
{
    if (m_keptPictures.isEmpty())
        return {};
    // The kept copies the cart's lines stand on (none when the cart is
    // thrown away).
    QSet<QString> used;
    const auto use = [this, &used](ETImage* picture) {
        const QString path = picture->fileInfo().absoluteFilePath();
        const QString canonical = QFileInfo(path).canonicalFilePath();
        used.insert(QDir::cleanPath(path));
        if (!canonical.isEmpty())
            used.insert(canonical);
        const QString kept = m_keptCopies.value(canonical);
        if (!kept.isEmpty())
            used.insert(QDir::cleanPath(kept));
    };
    if (!discarded) {
        const QList<ETOrderItem*> lines = ETOrderGroup::instance()->items();
        for (const ETOrderItem* line : lines) {
            if (auto* picture = qobject_cast<ETImage*>(line->orderableItem()))
                use(picture);
            else if (auto* slideshow = qobject_cast<ETItemDVD*>(line->orderableItem()))
                for (ETImage* shown : slideshow->images())
                    use(shown);
        }
    }
    QSet<QString> unused;
    for (const QString& path : m_keptPictures) {
        if (!used.contains(path))
            unused.insert(path);
    }
    return unused;
}

void ETOrderSaver::dropPictures(const QSet<QString>& unused, const QSet<QString>& named)
{
    const QString folder = etOrderSaverPictureFolder(false);
    for (const QString& path : unused) {
        if (named.contains(path) || namedElsewhere(path))
            continue;
        m_keptPictures.remove(path);
        for (auto it = m_keptCopies.begin(); it != m_keptCopies.end();) {
            if (QDir::cleanPath(it.value()) == path)
                it = m_keptCopies.erase(it);
            else
                ++it;
        }
        // The program's own copies of its private folder only.
        const QFileInfo copy(path);
        if (!folder.isEmpty() && QFileInfo(copy.absolutePath()).canonicalFilePath() == folder
            && (copy.isFile() || copy.isSymLink()))
            QFile::remove(path);
    }
}

const QHash<QString, QSet<QString>>& ETOrderSaver::savedElsewhere()
{
    if (!m_savedElsewhereRead) {
        m_savedElsewhereRead = true;
        m_savedElsewhere.clear();
        // The program's own file in its private cart folder, read as the
        // record of the cart's pictures is.
        QByteArray bytes;
        QString why;
        const ETFileHandler::PrivateRead read =
            ETFileHandler::readPrivateFile(etOrderSaverSavedElsewhereFile(), kOrderSaverNotedPicturesBytes, &bytes, &why);
        if (read == ETFileHandler::PrivateRead::Refused)
            qWarning().noquote() << QStringLiteral("ETOrderSaver: die Liste der anderswo gespeicherten Bestellungen "
                                                   "wird nicht gelesen: %1")
                                        .arg(why);
        const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& line : lines) {
            QStringList fields = line.split(QLatin1Char('\t'), Qt::SkipEmptyParts);
            if (fields.size() < 2)
                continue;
            const QString order = fields.takeFirst();
            for (const QString& kept : std::as_const(fields))
                m_savedElsewhere[order].insert(kept);
        }
    }
    return m_savedElsewhere;
}

bool ETOrderSaver::namedElsewhere(const QString& path)
{
    const QHash<QString, QSet<QString>>& orders = savedElsewhere();
    for (auto it = orders.cbegin(); it != orders.cend(); ++it) {
        if (it.value().contains(path) && etOrderSaverOrderMayBeThere(it.key()))
            return true;
    }
    return false;
}

void ETOrderSaver::noteSavedElsewhere(const QFileInfo& order, const QSet<QString>& kept)
{
    // Read again: another copy of the program may have saved an order since.
    m_savedElsewhereRead = false;
    savedElsewhere();
    const QString path = QDir::cleanPath(order.absoluteFilePath());
    bool changed = false;
    // An order saved over keeps what it named before too: the write may
    // have failed and left the earlier file.
    for (const QString& file : kept) {
        if (!m_savedElsewhere[path].contains(file)) {
            m_savedElsewhere[path].insert(file);
            changed = true;
        }
    }
    // Orders no longer there name nothing.
    for (auto it = m_savedElsewhere.begin(); it != m_savedElsewhere.end();) {
        if (it.value().isEmpty() || !etOrderSaverOrderMayBeThere(it.key())) {
            it = m_savedElsewhere.erase(it);
            changed = true;
        } else {
            ++it;
        }
    }
    if (!changed)
        return;
    QByteArray bytes;
    for (auto it = m_savedElsewhere.cbegin(); it != m_savedElsewhere.cend(); ++it) {
        // A name the record cannot hold is left out.
        if (it.key().contains(QLatin1Char('\t')) || it.key().contains(QLatin1Char('\n')))
            continue;
        QStringList fields{it.key()};
        for (const QString& file : it.value()) {
            if (!file.contains(QLatin1Char('\t')) && !file.contains(QLatin1Char('\n')))
                fields << file;
        }
        bytes += fields.join(QLatin1Char('\t')).toUtf8() + '\n';
    }
    // Written whole as a new regular file, never through what stands there.
    const QString file = etOrderSaverSavedElsewhereFile();
    QString why;
    if (!ETFileHandler::clearForWriting(file, &why)) {
        qWarning().noquote() << QStringLiteral("ETOrderSaver: die Liste der anderswo gespeicherten Bestellungen wird "
                                               "nicht geschrieben: %1")
                                    .arg(why);
        return;
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        qWarning("ETOrderSaver: %s konnte nicht geschrieben werden", qPrintable(file));
}

bool ETOrderSaver::writeDocument(const QDomDocument& doc, const QFileInfo& file, QByteArray* written)
{
    if (file.isSymLink()) {
        qWarning("ETOrderSaver::writeCart: %s ist ein symbolischer Link und wird nicht geschrieben",
                 qPrintable(file.absoluteFilePath()));
        return false;
    }
    // The cart file's backup is the cart one write earlier; a damaged cart
    // file is not worth it, and the backup there stays for the next damage.
    const bool cartFile =
        QDir::cleanPath(file.absoluteFilePath()) == QDir::cleanPath(lastOrderFile().absoluteFilePath());
    ETXMLBuilder xml;
    if (!xml.saveDocument(doc, file, !cartFile || fitsAsBackup())) {
        qWarning("ETOrderSaver::writeCart: %s konnte nicht geschrieben werden", qPrintable(file.absoluteFilePath()));
        return false;
    }
    if (written)
        *written = ETXMLBuilder::documentText(doc, 1).toUtf8();
    return true;
}

void ETOrderSaver::startKeepingCart()
{
    if (m_keeping)
        return;
    m_keeping = true;
    ETOrderGroup* cart = ETOrderGroup::instance();
    connect(cart, &ETOrderGroup::pricesChanged, this, &ETOrderSaver::cartChanged);
    for (ETOrder* order : cart->orders())
        connect(order, &ETOrder::orderItemChanged, this, &ETOrderSaver::cartChanged);
    // A cart filled before (a saved order given at the start) is written too.
    if (!cart->isEmpty())
        m_keepTimer.start();
}

void ETOrderSaver::stopKeepingCart(bool discard)
{
    m_keepTimer.stop();
    if (m_keeping) {
        m_keeping = false;
        ETOrderGroup* cart = ETOrderGroup::instance();
        disconnect(cart, &ETOrderGroup::pricesChanged, this, &ETOrderSaver::cartChanged);
        for (ETOrder* order : cart->orders())
            disconnect(order, &ETOrder::orderItemChanged, this, &ETOrderSaver::cartChanged);
    }
    // A product still in the editor was put back by the close or goes
    // with the cart.
    m_heldLine = QDomDocument();
    m_heldModel.clear();
    // The program ends: another copy started now is the only one.
    m_running.reset();
    if (!discard)
        return;
    const QFileInfo file = lastOrderFile();
    {
        // What other running copies put into the cart stays.
        const ETOrderSaverFileGuard guard;
        QDomDocument current;
        const QList<QDomElement> others = linesOfOtherCopies(&current);
        if (!others.isEmpty()) {
            writeOtherCopiesOnly(others);
        } else if (!file.isSymLink()) {
            QFile::remove(file.absoluteFilePath());
            QFile::remove(file.absoluteFilePath() + QLatin1Char('~'));
        }
    }
    m_kept.clear();
    m_ownLines.clear();
    m_startLines.clear();
    // The cart thrown away takes its products' projects along.
    dropUnusedProjects(true);
}

void ETOrderSaver::cartChanged()
{
    if (m_keeping && !m_restoring)
        m_keepTimer.start();
}

void ETOrderSaver::setPlacedOrders(const QList<ETOrder*>& orders)
{
    m_placed.clear();
    for (ETOrder* order : orders)
        m_placed.append(order);
    if (m_keeping && !m_restoring)
        keepCartNow();
}

bool ETOrderSaver::keepCartNow()
{
    m_keepTimer.stop();
    const QFileInfo file = lastOrderFile();
    QList<ETOrder*> orders = ETOrderGroup::instance()->nonEmptyOrders();
    orders.removeIf([this](ETOrder* order) { return m_placed.contains(order); });
    const ETOrderSaverFileGuard guard;
    if (orders.isEmpty() && heldLine().isNull()) {
        // Lines of other running copies stay in the file; this copy's go.
        QDomDocument current;
        if (const QList<QDomElement> others = linesOfOtherCopies(&current); !others.isEmpty()) {
            if (m_ownLines.isEmpty()) {
                dropUnusedProjects();
                return true;
            }
            if (!writeOtherCopiesOnly(others))
                return false;
            m_kept.clear();
            m_ownLines.clear();
            m_startLines.clear();
            dropUnusedProjects();
            return true;
        }
        // Only the file this program wrote goes: a cart the user declined
        // to restore is offered again at the next start.
        if (!m_kept.isEmpty()) {
            QByteArray existing;
            QString why;
            // Or one holding lines of this copy alone that another copy
            // wrote again.
            const bool ours = !m_ownLines.isEmpty()
                || (ETFileHandler::readPrivateFile(file.absoluteFilePath(), m_kept.size(), &existing, &why)
                        == ETFileHandler::PrivateRead::Read
                    && existing == m_kept);
            if (ours) {
                QFile::remove(file.absoluteFilePath());
                // Its backup too, when it is an earlier cart of this program's.
                const QString backup = file.absoluteFilePath() + QLatin1Char('~');
                QByteArray previous;
                if (ETFileHandler::readPrivateFile(backup, kOrderSaverCartFileBytes, &previous, &why)
                        == ETFileHandler::PrivateRead::Read
                    && wroteCart(previous))
                    QFile::remove(backup);
            }
        }
        m_kept.clear();
        m_ownLines.clear();
        dropUnusedProjects();
        return true;
    }
    QDomDocument doc;
    QStringList pictures;
    QList<Project> projects;
    if (!buildCart(orders, doc, &pictures, &projects))
        return false;
    addHeldLine(doc);
    noteProjects(projects);
    const QStringList own = mergeOtherCopies(doc);
    if (!m_kept.isEmpty() && ETXMLBuilder::documentText(doc, 1).toUtf8() == m_kept && file.exists()) {
        // The file holds this copy's lines as they are.
        m_ownLines = own;
        m_startLines.clear();
        dropUnusedProjects();
        return true;
    }
    notePictures(pictures);
    QByteArray written;
    if (!writeDocument(doc, file, &written))
        return false;
    m_kept = written;
    m_ownLines = own;
    m_startLines.clear();
    m_writtenCarts.insert(etOrderSaverDigest(written));
    dropUnusedProjects();
    return true;
}

QList<QDomElement> ETOrderSaver::linesOfOtherCopies(QDomDocument* file) const
{
    QList<QDomElement> others;
    QByteArray bytes;
    QString why;
    if (ETFileHandler::readPrivateFile(lastOrderFile().absoluteFilePath(), kOrderSaverCartFileBytes, &bytes, &why)
            != ETFileHandler::PrivateRead::Read
        || !file->setContent(bytes))
        return others;
    const QDomElement root = file->documentElement();
    if (root.tagName() != QLatin1String("foto") || !etOrderSaverOfThisVersion(root))
        return others;
    // Each line of this copy or of the start counts once: two copies may
    // hold the same line.
    QHash<QString, int> known;
    for (const QString& key : m_ownLines + m_startLines)
        ++known[key];
    for (QDomElement line = root.firstChildElement(); !line.isNull(); line = line.nextSiblingElement()) {
        int& count = known[etOrderSaverLineKey(line)];
        if (count > 0)
            --count;
        else
            others << line;
    }
    return others;
}

QStringList ETOrderSaver::mergeOtherCopies(QDomDocument& doc) const
{
    QDomElement root = doc.documentElement();
    const QStringList own = etOrderSaverLineKeys(root);
    QDomDocument current;
    const QList<QDomElement> others = linesOfOtherCopies(&current);
    for (const QDomElement& line : others)
        root.appendChild(doc.importNode(line, true));
    return own;
}

bool ETOrderSaver::writeOtherCopiesOnly(const QList<QDomElement>& others)
{
    QDomDocument doc;
    QStringList pictures;
    buildCart({}, doc, &pictures, nullptr);
    QDomElement root = doc.documentElement();
    for (const QDomElement& line : others)
        root.appendChild(doc.importNode(line, true));
    return writeDocument(doc, lastOrderFile(), nullptr);
}

bool ETOrderSaver::otherCopyRuns()
{
    // Beside the cart folder, which holds the cart's files alone.
    QDir folder = ETImageDiskHandling::instance()->cartFolder();
    folder.cdUp();
    const QString own = QStringLiteral("cart-copy-%1.lock").arg(QCoreApplication::applicationPid());
    if (!m_running) {
        m_running = std::make_unique<QLockFile>(folder.absoluteFilePath(own));
        m_running->setStaleLockTime(0);
        if (!m_running->tryLock(0))
            qWarning("ETOrderSaver: %s konnte nicht angelegt werden", qPrintable(folder.absoluteFilePath(own)));
    }
    bool runs = false;
    const QStringList locks = folder.entryList({QStringLiteral("cart-copy-*.lock")}, QDir::Files);
    for (const QString& name : locks) {
        if (name == own)
            continue;
        // The lock of a copy that ended without removing it goes.
        QLockFile other(folder.absoluteFilePath(name));
        other.setStaleLockTime(0);
        if (other.tryLock(0))
            other.unlock();
        else if (other.error() == QLockFile::LockFailedError)
            runs = true;
    }
    return runs;
}

bool ETOrderSaver::fitsAsBackup() const
{
    QByteArray bytes;
    QString why;
    if (ETFileHandler::readPrivateFile(lastOrderFile().absoluteFilePath(), kOrderSaverCartFileBytes, &bytes, &why)
        != ETFileHandler::PrivateRead::Read)
        return false;
    if (m_damagedCarts.contains(etOrderSaverDigest(bytes)))
        return false;
    QDomDocument document;
    if (!document.setContent(bytes))
        return false;
    const QDomElement root = document.documentElement();
    return root.tagName() == QLatin1String("foto") && etOrderSaverOfThisVersion(root);
}

bool ETOrderSaver::wroteCart(const QByteArray& bytes) const
{
    return m_writtenCarts.contains(etOrderSaverDigest(bytes));
}

void ETOrderSaver::noteProjects(const QList<Project>& projects)
{
    for (const Project& project : projects)
        noteProject(project.first, project.second);
}

void ETOrderSaver::noteProject(const QString& path, ETPhotoFunModel* model)
{
    if (!model || !etOrderSaverInCartFolder(path))
        return;
    const QString cleaned = QDir::cleanPath(path);
    const bool known = std::any_of(m_projects.cbegin(), m_projects.cend(),
                                   [model](const QPointer<ETPhotoFunModel>& kept) { return kept == model; });
    m_projects.insert(cleaned, model);
    // The document going is the moment its project may go.
    if (!known)
        connect(model, &QObject::destroyed, this, [this] {
            if (m_keeping)
                m_keepTimer.start();
        });
}

void ETOrderSaver::releaseProject(const ETPhotoFunModel* model)
{
    // The cart file holds the line as it is now (its project saved in the
    // cart folder), and keeps it while the product is in the editor.
    m_heldLine = QDomDocument();
    m_heldModel.clear();
    if (m_keeping && !m_restoring && model) {
        keepCartNow();
        QSet<QString> projects;
        for (auto it = m_projects.cbegin(); it != m_projects.cend(); ++it) {
            if (it.value() == model)
                projects.insert(it.key());
        }
        QDomDocument file;
        if (!projects.isEmpty() && file.setContent(m_kept)) {
            for (QDomElement line = file.documentElement().firstChildElement(QStringLiteral("printfun"));
                 !line.isNull(); line = line.nextSiblingElement(QStringLiteral("printfun"))) {
                if (projects.contains(QDir::cleanPath(line.attribute(QStringLiteral("savefile"))))) {
                    m_heldLine.appendChild(m_heldLine.importNode(line, true));
                    m_heldModel = model;
                    break;
                }
            }
        }
    }
    for (auto it = m_projects.begin(); it != m_projects.end();) {
        if (it.value() == model)
            it = m_projects.erase(it);
        else
            ++it;
    }
}

void ETOrderSaver::editedProductMayHaveLeft()
{
    if (m_keeping && !m_heldLine.documentElement().isNull())
        m_keepTimer.start();
}

QDomElement ETOrderSaver::heldLine()
{
    if (m_heldLine.documentElement().isNull())
        return QDomElement();
    // The document gone: the product was let go (or came back as a
    // document of its own).
    if (!m_heldModel) {
        m_heldLine = QDomDocument();
        return QDomElement();
    }
    // Back in the cart, or the user let it go: the line is no longer held
    // (the document the editor keeps is never the cart's again).
    if (!ETCartNavigation::instance()->editsCartProduct(m_heldModel))
        return QDomElement();
    return m_heldLine.documentElement();
}

void ETOrderSaver::addHeldLine(QDomDocument& doc)
{
    const QDomElement held = heldLine();
    if (held.isNull())
        return;
    QDomElement root = doc.documentElement();
    const QString project = QDir::cleanPath(held.attribute(QStringLiteral("savefile")));
    for (QDomElement line = root.firstChildElement(QStringLiteral("printfun")); !line.isNull();
         line = line.nextSiblingElement(QStringLiteral("printfun"))) {
        if (QDir::cleanPath(line.attribute(QStringLiteral("savefile"))) == project)
            return;
    }
    root.appendChild(doc.importNode(held, true));
}

void ETOrderSaver::dropUnusedProjects(bool discarded)
{
    // Only kept copies no line stands on and projects no document stands
    // on any more are looked at (all of them when the cart is thrown away).
    const QSet<QString> pictures = picturesNoLineUses(discarded);
    QStringList unused;
    for (auto it = m_projects.cbegin(); it != m_projects.cend(); ++it) {
        const ETPhotoFunModel* model = it.value();
        if (discarded || !model || QDir::cleanPath(model->fileInfo().absoluteFilePath()) != it.key())
            unused << it.key();
    }
    if (pictures.isEmpty() && unused.isEmpty())
        return;
    // What a cart file of the cart folder names stays for it: the cart as
    // last written, its backup, a cart kept aside. Each is read once.
    QSet<QString> named;
    for (const QFileInfo& cart : QFileInfoList{lastOrderFile()} + unrestoredFiles()) {
        named += etOrderSaverNamedFiles(cart.absoluteFilePath());
        named += etOrderSaverNamedFiles(cart.absoluteFilePath() + QLatin1Char('~'));
    }
    dropPictures(pictures, named);
    ETFileHandler files;
    for (const QString& path : std::as_const(unused)) {
        if (named.contains(path) || namedElsewhere(path))
            continue;
        m_projects.remove(path);
        const QFileInfo project(path);
        // The program's own files of its private folder, never what a link
        // there names.
        if (QFileInfo(project.absolutePath()).canonicalFilePath() != etOrderSaverCartFolder())
            continue;
        if (project.isSymLink() || project.isFile())
            QFile::remove(path);
        // The product's picture kept beside its project for the cart page.
        const QFileInfo picture(project.absoluteDir(), project.completeBaseName() + QStringLiteral(".png"));
        if (picture.isSymLink() || picture.isFile())
            QFile::remove(picture.absoluteFilePath());
        const QString pictures = project.absolutePath() + QLatin1Char('/') + ETPhotoFunModel::imageFolderName(project);
        // A picture still showing from the copies there (the project it
        // came from, open again or still in the editor) shows its own file
        // again: the copies go now.
        if (!QFileInfo(pictures).isSymLink() && QFileInfo(pictures).isDir()) {
            const QFileInfoList copies = QDir(pictures).entryInfoList(QDir::Files | QDir::Hidden);
            for (const QFileInfo& copy : copies) {
                ETImage* shown = ETItemRegistry::instance()->imageForPath(copy);
                if (shown && shown->absoluteFilePath() == copy.absoluteFilePath())
                    shown->leaveCopy();
            }
        }
        if (QFileInfo(pictures).isSymLink() || QFileInfo(pictures).isDir())
            files.removeDirectory(pictures);
    }
}

QString ETOrderSaver::keepAside(bool move)
{
    const QString file = lastOrderFile().absoluteFilePath();
    // A copy kept at an earlier start stays (the user was told its name):
    // the new one takes the first free name. Anything standing at a name,
    // a link too, takes it; a name freed since serves again.
    QFileInfo free = unrestoredFile();
    for (int number = 1; (free.exists() || free.isSymLink()) && number < 100000; ++number)
        free = QFileInfo(free.absoluteDir(), QStringLiteral("lastOrder_unrestored_%1.qpt").arg(number));
    const QString kept = free.absoluteFilePath();
    if (free.exists() || free.isSymLink() || (move ? !QFile::rename(file, kept) : !QFile::copy(file, kept))) {
        qWarning("ETOrderSaver::restoreAll: %s konnte nicht als %s behalten werden", qPrintable(file), qPrintable(kept));
        return QString();
    }
    return kept;
}

void ETOrderSaver::restoreAll()
{
    // A file found now is an earlier run's, not this one's to remove.
    m_kept.clear();
    m_ownLines.clear();
    m_startLines.clear();
    // The records of the pictures put into a cart and of the orders saved
    // elsewhere as they are now.
    m_notedRead = false;
    m_savedElsewhereRead = false;
    // Another copy running keeps its cart in the file: it is not this
    // copy's to offer, and its lines stay when this copy writes its own.
    if (otherCopyRuns()) {
        qWarning("ETOrderSaver::restoreAll: eine andere Kopie des Programms läuft; ihr Warenkorb wird nicht "
                 "angeboten");
        startKeepingCart();
        // The user is told why this cart is empty while the other's holds
        // products.
        QDomDocument current;
        if (!linesOfOtherCopies(&current).isEmpty())
            ETRequesterController::instance()->cartInOtherCopy();
        return;
    }
    const QFileInfo file = lastOrderFile();
    if (file.isSymLink()) {
        qWarning("ETOrderSaver::restoreAll: %s ist ein symbolischer Link und wird nicht gelesen",
                 qPrintable(file.absoluteFilePath()));
        startKeepingCart();
        return;
    }
    if (!file.exists()) {
        startKeepingCart();
        return;
    }
    bool parsed = false;
    QDomElement root = readXmlFile(file, &parsed);
    // A damaged file (cut short, overwritten) is replaced by its backup when
    // that is whole and of this version: the cart as it was one change
    // earlier, rather than the part of it that can still be read.
    bool fromBackup = false;
    if (root.isNull() || !parsed) {
        const QFileInfo backup(file.absoluteFilePath() + QLatin1Char('~'));
        bool backupParsed = false;
        const QDomElement earlier =
            backup.isFile() && !backup.isSymLink() ? readXmlFile(backup, &backupParsed) : QDomElement();
        if (!earlier.isNull() && backupParsed && etOrderSaverOfThisVersion(earlier)) {
            qWarning("ETOrderSaver::restoreAll: %s ist beschädigt, wiederhergestellt wird %s",
                     qPrintable(file.absoluteFilePath()), qPrintable(backup.absoluteFilePath()));
            root = earlier;
            fromBackup = true;
        }
    }
    if (root.isNull()) {
        qWarning("Could not open config file: %s/%s", qPrintable(QDir::currentPath()),
                 qPrintable(file.absoluteFilePath()));
        const QString kept = keepAside(true);
        ETRequesterController::instance()->warning(
            tr("Warenkorb wiederherstellen"),
            kept.isEmpty()
                ? tr("<qt>Der gespeicherte Warenkorb ist beschädigt und kann nicht wiederhergestellt werden. Die "
                     "Datei konnte nicht aufbewahrt werden.</qt>")
                : tr("<qt>Der gespeicherte Warenkorb ist beschädigt und kann nicht wiederhergestellt werden. Die "
                     "Datei bleibt als %1 erhalten.</qt>")
                      .arg(kept.toHtmlEscaped()));
        startKeepingCart();
        return;
    }
    // A file of another version is not offered; it is kept aside.
    if (!etOrderSaverOfThisVersion(root)) {
        const QString version = root.attribute(QStringLiteral("version"));
        const QString programVersion = root.attribute(QStringLiteral("programversion"));
        const QString kept = keepAside(true);
        qWarning("ETOrderSaver::restoreAll: der Warenkorb (Format %s, Programm %s) passt nicht zu Format %s, "
                 "Programm %s; er bleibt als %s erhalten",
                 qPrintable(version), qPrintable(programVersion), qPrintable(kOrderSaverFormatVersion),
                 qPrintable(etOrderSaverProgramVersion()), qPrintable(kept));
        startKeepingCart();
        return;
    }
    // The lines of the earlier run: no other copy's, whether they come
    // back or not.
    m_startLines = etOrderSaverLineKeys(root);
    if (!ETRequesterController::instance()->askRestoreCart()) {
        startKeepingCart();
        return;
    }
    Omissions omissions;
    int productType = 1;
    m_restoring = true;
    m_readingLastOrder = true;
    readCartLines(root, &productType, omissions);
    m_readingLastOrder = false;
    restoreOrderWay(root);
    m_restoring = false;
    // A file that did not come back whole stays for another try.
    const QString kept = parsed && omissions.isEmpty() ? QString() : keepAside(false);
    // From now on the file holds the restored cart (it goes when nothing
    // came back): it is replaced at once, never left empty in between.
    QFile read(file.absoluteFilePath());
    m_kept = read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
    read.close();
    // The file restored is the cart's from now on, as if written by it; a
    // damaged one (cut short, or with lines of impossible amounts) is no
    // backup for the next damage: the backup beside it stays.
    if (!m_kept.isEmpty()) {
        m_writtenCarts.insert(etOrderSaverDigest(m_kept));
        if (!parsed || !omissions.impossibleAmounts.isEmpty())
            m_damagedCarts.insert(etOrderSaverDigest(m_kept));
    }
    startKeepingCart();
    keepCartNow();
    // The cart page the user went to before the offer came shows the cart
    // as restored: it is filled when it is about to show, which it no
    // longer is.
    ETApplicationControl* application = ETApplicationControl::instance();
    if (application->currentModeID() == kOrderSaverCartMode)
        ETOrderDisplayController::instance()->aboutToShow();
    else
        application->changeTo(kOrderSaverCartMode);
    tell(omissions, !parsed, kept, fromBackup);
}

void ETOrderSaver::restoreOrderWay(const QDomElement& root)
{
    // A cart file of an earlier version names no way: the cart keeps the
    // one it starts with. So does a way the edition no longer offers.
    bool knownSource = false;
    bool knownDelivery = false;
    const int inputSource = root.attribute(QStringLiteral("inputsource")).toInt(&knownSource);
    const int deliveryType = root.attribute(QStringLiteral("deliverytype")).toInt(&knownDelivery);
    if (!knownSource || !knownDelivery || inputSource < 0 || inputSource > 1 || deliveryType < 0 || deliveryType > 1)
        return;
    if (!ETOrderingDetails::instance()->isOrderSourceAvailable(inputSource, deliveryType)) {
        qWarning("ETOrderSaver::restoreAll: der Bestellweg (%d, %d) wird nicht mehr angeboten", inputSource,
                 deliveryType);
        return;
    }
    ETOrderGroup* cart = ETOrderGroup::instance();
    cart->setOrderWay(inputSource, deliveryType);
    cart->updatePayMethod();
    ETOrderDisplayController::instance()->followOrderWay();
}

void ETOrderSaver::readCart(const QDomElement& root, int* productType)
{
    Omissions omissions;
    const bool restoring = m_restoring;
    m_restoring = true;
    readCartLines(root, productType, omissions);
    m_restoring = restoring;
    if (m_keeping && !m_restoring)
        m_keepTimer.start();
    tell(omissions, false, QString());
}

void ETOrderSaver::readCartLines(const QDomElement& root, int* productType, Omissions& omissions)
{
    int lastType = 1;
    if (productType)
        *productType = lastType;
    ETXMLBuilder xml;
    ETProgressDialogController progress;
    progress.start(tr("Warenkorb wiederherstellen"), std::max(0, xml.getIntAttribute(root, QStringLiteral("count"), 0)));
    if (root.attribute(QStringLiteral("version")) != kOrderSaverFormatVersion
        || root.attribute(QStringLiteral("programversion")) != etOrderSaverProgramVersion()) {
        progress.finish(0);
        return;
    }
    ETOrderGroup* cart = ETOrderGroup::instance();
    const QString index = root.attribute(QStringLiteral("index"));
    if (!index.isEmpty()) {
        if (ETOrder* premium = cart->findOrderForProductType(1))
            premium->setSubjectOfFotoIndex(index);
    }
    const QList<ETOrder*> photoOrders = cart->ordersOfProductTypes(kOrderSaverPhotoOrders);
    for (ETOrder* order : photoOrders)
        order->removeAll();

    ETProductRegistry* catalogue = ETProductRegistry::instance();
    ETItemRegistry* registry = ETItemRegistry::instance();
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        progress.increaseProgress();
        const QString kind = child.tagName();
        const bool line = kind == QLatin1String("image") || kind == QLatin1String("dvd")
                          || kind == QLatin1String("printfun");
        const int article = xml.getIntAttribute(child, QStringLiteral("article"), 0);
        ETProductAbstract* product = catalogue->productById(article);
        if (!product) {
            if (line)
                omissions.lostProducts.append(tr("Artikel %1").arg(article));
            continue;
        }
        lastType = product->keyAccountProductType();
        ETOrder* order = cart->findOrderForProductType(lastType);
        if (!order) {
            if (line)
                omissions.lostProducts.append(product->name());
            continue;
        }
        // A slideshow is one DVD whatever the file says; other lines order
        // the copies the file names, and a line without a possible amount
        // is left out and named.
        const int amount = kind == QLatin1String("dvd") ? 1 : etOrderSaverAmount(child);
        if (amount == 0) {
            if (line) {
                const QString what = kind == QLatin1String("image")
                    ? child.attribute(QStringLiteral("path"))
                    : QStringLiteral("%1 (%2)").arg(product->name(),
                                                    QFileInfo(child.attribute(QStringLiteral("savefile"))).fileName());
                omissions.impossibleAmounts.append(
                    child.hasAttribute(QStringLiteral("count"))
                        ? tr("%1: Anzahl „%2“").arg(what, child.attribute(QStringLiteral("count")))
                        : tr("%1: keine Anzahl").arg(what));
            }
            continue;
        }
        if (kind == QLatin1String("image")) {
            const QString path = child.attribute(QStringLiteral("path"));
            ETImage* picture = acceptPicture(path, omissions) ? registry->imageForFile(QFileInfo(path)) : nullptr;
            if (!picture)
                continue;
            takeKeptPicture(child, picture);
            if (ETOrderItem* added = order->addItem(picture, product, amount)) {
                added->setEnableOptimization(child.attribute(QStringLiteral("optimize")) == QLatin1String("true"));
                added->setCropping(xml.getIntAttribute(child, QStringLiteral("croptype"), 1));
            }
        } else if (kind == QLatin1String("dvd")) {
            ETProductAbstract* dvdProduct = catalogue->imageDVDProduct();
            ETOrder* dvdOrder = dvdProduct ? cart->orderForKeyAccount(dvdProduct->keyAccount()) : nullptr;
            ETItemDVD* slideshow = ETCartSlideshowAccess::instance()->currentSlideshow();
            if (!dvdOrder || !slideshow)
                continue;
            ETDVDOptions* options = slideshow->options();
            options->setTitle(child.attribute(QStringLiteral("title")));
            options->setImageDuration(std::clamp(
                xml.getIntAttribute(child, QStringLiteral("duration"), options->imageDuration()),
                kOrderSaverShortestDuration, kOrderSaverLongestDuration));
            options->setTheme(child.attribute(QStringLiteral("theme")));
            for (QDomElement entry = child.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
                const QString path = entry.attribute(QStringLiteral("path"));
                ETImage* picture = acceptPicture(path, omissions) ? registry->imageForFile(QFileInfo(path)) : nullptr;
                // Quarter turns.
                const int turns = entry.attribute(QStringLiteral("rotation")).toInt() % 4;
                if (picture) {
                    takeKeptPicture(entry, picture);
                    slideshow->addImage(picture, turns < 0 ? turns + 4 : turns);
                }
            }
            dvdOrder->addItem(slideshow, product, 1);
        } else if (kind == QLatin1String("printfun")) {
            const QString saveFile = child.attribute(QStringLiteral("savefile"));
            const QString label = QStringLiteral("%1 (%2)").arg(product->name(), QFileInfo(saveFile).fileName());
            if (!etOrderSaverInCartFolder(saveFile) || !QFileInfo(saveFile).isFile()) {
                qWarning("ETOrderSaver::readCart: %s liegt nicht im Warenkorb-Ordner", qPrintable(saveFile));
                omissions.lostProducts.append(label);
                continue;
            }
            const QString name = child.attribute(QStringLiteral("productname"),
                                                 ETProductType::articleCode(kOrderSaverStandardPhotoBook));
            ETProductType type(name);
            if (type.productKind() == ProductKindOther)
                type = ETProductType(name, 200);
            // The pictures the project's frames name but cannot show are
            // told with the rest of the restore, not project by project.
            ETUnreadablePictures unshown;
            // The cart's document is none of the editor's: the steps that
            // build it while it loads belong in no undo history, where they
            // would mark the project open in the editor as changed.
            ETPhotoFunModel* model = nullptr;
            {
                const ETDocumentDirectSteps::OwnStepsScope ownSteps;
                model = ETPhotoFunModelFactory::instance()->createModel(type, QFileInfo(saveFile));
            }
            // A project that did not load is no product: the line would be
            // charged and sent without pages.
            const bool loaded = model && ETItemFotoBookLoader::instance()->lastLoadFailure()
                                             == ETItemFotoBookLoader::NoFailure
                                && model->numberOfPages() > 0;
            if (loaded) {
                // Named as the user knows them: the cart's copies of the
                // pictures by their products.
                for (const QString& file : unshown.missingFiles())
                    omissions.productPicturesMissing.append(ETOrderGroup::productPicture(file, product->name()));
                for (const QString& file : unshown.fileNames())
                    omissions.productPicturesUnreadable.append(ETOrderGroup::productPicture(file, product->name()));
                for (const QString& file : unshown.tooLargeFileNames())
                    omissions.productPicturesTooLarge.append(ETOrderGroup::productPicture(file, product->name()));
            }
            auto* item = loaded ? qobject_cast<ETItemPrintFun*>(model->createItem()) : nullptr;
            if (!item) {
                delete model;
                omissions.lostProducts.append(label);
                continue;
            }
            // The line's document is its own.
            item->ownModel();
            // Its picture only from the cart folder, where the cart kept it.
            if (const QString picture = child.attribute(QStringLiteral("thumbnail"));
                etOrderSaverInCartFolder(picture) && QFileInfo(picture).isFile())
                item->setPictureFile(picture);
            if (!order->addItem(item, product, amount)) {
                delete item;
                omissions.lostProducts.append(label);
            } else {
                ETOrder::adoptItem(item);
                // The cart's own project: it goes once the product is gone.
                if (m_readingLastOrder)
                    noteProject(saveFile, model);
            }
        }
    }
    if (productType)
        *productType = lastType;
    progress.finish(0);
}

void ETOrderSaver::takeKeptPicture(const QDomElement& named, ETImage* picture)
{
    const QString folder = etOrderSaverPictureFolder(false);
    const QFileInfo file(named.attribute(QStringLiteral("path")));
    if (folder.isEmpty() || QFileInfo(file.absolutePath()).canonicalFilePath() != folder)
        return;
    // The saved cart's copy lasts as long as a line or a cart file names
    // it; one that an order saved elsewhere names stays for that order.
    if (m_readingLastOrder)
        m_keptPictures.insert(QDir::cleanPath(file.absoluteFilePath()));
    const QFileInfo original(named.attribute(QStringLiteral("original")));
    if (!original.filePath().isEmpty() && original.isFile() && picture->masterImage() == picture)
        if (ETImage* master = ETItemRegistry::instance()->imageForFile(original); master && master != picture)
            picture->setMasterImage(master);
}

bool ETOrderSaver::acceptPicture(const QString& path, Omissions& omissions)
{
    const QFileInfo file(path);
    if (path.isEmpty() || (!file.exists() && !file.isSymLink())) {
        omissions.missingPictures.append(path);
        return false;
    }
    // A picture the user put into a cart: noted when the cart wrote its
    // line, or lying in the cart folder; and still a picture.
    const QString canonical = file.canonicalFilePath();
    const bool put = !canonical.isEmpty()
                     && (etOrderSaverInCartFolder(canonical) || notedPictures().contains(canonical));
    if (!put || !QFileInfo(canonical).isFile() || !QImageReader(canonical).canRead()) {
        qWarning("ETOrderSaver::readCart: %s ist kein Bild aus dem Warenkorb", qPrintable(path));
        omissions.refusedFiles.append(path);
        return false;
    }
    return true;
}

const QStringList& ETOrderSaver::notedPictures()
{
    if (!m_notedRead) {
        m_notedRead = true;
        // The program's own file in its private cart folder: a link, FIFO,
        // device or over-long file standing there is not read (and is
        // replaced at the next note).
        QByteArray bytes;
        QString why;
        const QString path = etOrderSaverNotedPicturesFile();
        const ETFileHandler::PrivateRead read =
            ETFileHandler::readPrivateFile(path, kOrderSaverNotedPicturesBytes, &bytes, &why);
        if (read == ETFileHandler::PrivateRead::Refused)
            qWarning().noquote() << QStringLiteral("ETOrderSaver: die Liste der Bilder im Warenkorb wird nicht gelesen: %1")
                                        .arg(why);
        else
            m_noted = QString::fromUtf8(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    return m_noted;
}

void ETOrderSaver::notePictures(const QStringList& pictures)
{
    if (pictures.isEmpty())
        return;
    // Read again: another copy of the program may have noted its pictures
    // since.
    m_notedRead = false;
    QStringList noted = notedPictures();
    const QSet<QString> known(noted.cbegin(), noted.cend());
    bool added = false;
    for (const QString& picture : pictures) {
        if (!known.contains(picture) && !picture.contains(QLatin1Char('\n'))) {
            noted.append(picture);
            added = true;
        }
    }
    if (!added)
        return;
    noted.removeDuplicates();
    if (noted.size() > kOrderSaverNotedPictures)
        noted = noted.mid(noted.size() - kOrderSaverNotedPictures);
    QByteArray bytes = noted.join(QLatin1Char('\n')).toUtf8() + '\n';
    // The oldest go first when very long paths would make the record longer
    // than it is ever read.
    while (bytes.size() > kOrderSaverNotedPicturesBytes && !noted.isEmpty()) {
        noted.removeFirst();
        bytes = noted.join(QLatin1Char('\n')).toUtf8() + '\n';
    }
    // Written as a new regular file, never through what stands there.
    QString why;
    if (!ETFileHandler::clearForWriting(etOrderSaverNotedPicturesFile(), &why)) {
        qWarning().noquote() << QStringLiteral("ETOrderSaver: die Liste der Bilder im Warenkorb wird nicht geschrieben: %1")
                                    .arg(why);
        return;
    }
    QSaveFile out(etOrderSaverNotedPicturesFile());
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        qWarning("ETOrderSaver: %s konnte nicht geschrieben werden", qPrintable(etOrderSaverNotedPicturesFile()));
        return;
    }
    m_noted = noted;
}

void ETOrderSaver::tell(const Omissions& omissions, bool damaged, const QString& kept, bool fromBackup)
{
    if (omissions.isEmpty() && !omissions.hasHoles() && !damaged)
        return;
    QString text;
    if (damaged && fromBackup)
        text += tr("<p>Der gespeicherte Warenkorb ist beschädigt. Wiederhergestellt wurde seine vorige Sicherung; "
                   "die letzte Änderung am Warenkorb kann darin fehlen.</p>");
    else if (damaged)
        text += tr("<p>Der gespeicherte Warenkorb ist beschädigt. Wiederhergestellt wurde, was davon lesbar war.</p>");
    else
        text += tr("<p>Nicht alles aus dem gespeicherten Warenkorb konnte wiederhergestellt werden.</p>");
    if (const QStringList missing = omissions.missingPictures + omissions.productPicturesMissing; !missing.isEmpty())
        text += tr("<p>Diese Bilder fehlen:</p>") + etOrderSaverList(missing);
    if (!omissions.productPicturesUnreadable.isEmpty())
        text += tr("<p>Diese Bilder können nicht gelesen werden:</p>")
                + etOrderSaverList(omissions.productPicturesUnreadable);
    if (!omissions.productPicturesTooLarge.isEmpty())
        text += tr("<p>Diese Bilder sind zu groß (mehr als %1 Megapixel) und können nicht angezeigt werden:</p>")
                    .arg(ETImageLoader::largestPicturePixels() / 1000000)
                + etOrderSaverList(omissions.productPicturesTooLarge);
    if (omissions.hasHoles())
        text += tr("<p>Die Produkte sind im Warenkorb; ihre Rahmen für diese Bilder sind leer und rot markiert. Ein "
                   "Produkt mit markierten Rahmen wird nicht bestellt: füllen oder leeren Sie die Rahmen im "
                   "Editor.</p>");
    if (!omissions.refusedFiles.isEmpty())
        text += tr("<p>Diese Dateien sind keine Bilder, die in den Warenkorb gelegt wurden, und wurden nicht "
                   "übernommen:</p>")
                + etOrderSaverList(omissions.refusedFiles);
    if (!omissions.lostProducts.isEmpty())
        text += tr("<p>Diese Produkte konnten nicht geladen werden:</p>") + etOrderSaverList(omissions.lostProducts);
    if (!omissions.impossibleAmounts.isEmpty())
        text += tr("<p>Diese Zeilen nennen eine Anzahl, die nicht bestellt werden kann (1 bis %1 Stück), und wurden "
                   "nicht übernommen:</p>")
                    .arg(ETOrderItem::MaximumAmount)
                + etOrderSaverList(omissions.impossibleAmounts);
    if (!kept.isEmpty())
        text += tr("<p>Der gespeicherte Warenkorb bleibt als %1 erhalten.</p>").arg(kept.toHtmlEscaped());
    ETRequesterController::instance()->warning(tr("Warenkorb wiederherstellen"),
                                               QStringLiteral("<qt>%1</qt>").arg(text));
}
