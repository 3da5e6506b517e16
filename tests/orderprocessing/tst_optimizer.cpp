// The optimizer: one prints job per picture and crop type, the log job
// given to the last prints or composite job, every job run even after one
// failed, the same folder, lines and declaration whatever the number of
// workers, and a cancel served between jobs that leaves no file of the jobs
// not stored.
#include "../model/DocumentTestSupport.h"
#include "../products/ProductTestSupport.h"
#include "ETAPMBill.h"
#include "ETAPMBillPosition.h"
#include "ETImage.h"
#include "ETImageDiskHandlingPool.h"
#include "ETImageDvDJob.h"
#include "ETItemDVD.h"
#include "ETItemFotoBook.h"
#include "ETItemPrintFun.h"
#include "ETOptimizeJobCombined.h"
#include "ETOptimizeJobCompositum.h"
#include "ETOptimizeJobSeparate.h"
#include "ETOptimizeJobImages.h"
#include "ETOptimizeJobLogFile.h"
#include "ETOptimizer.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETOrderableItem.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunPage.h"
#include "ETProductRegistry.h"
#include "ZelkScriptedRequester.h"
#include "ZelkDeclaredParts.h"
#include "ZelkTest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QPainter>
#include <QPair>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>

#include <algorithm>
#include <memory>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

namespace {

// One of the optimizer's worker counts.
using OptimizerWorkerCount = int (*)();

// An orderable item whose job is the one the test gives it (a product
// item's job stays with the item).
class OptimizerTestItem : public ETOrderableItem
{
public:
    explicit OptimizerTestItem(ETOptimizeJob* job) : ETOrderableItem(QStringLiteral("Produkt"), 4711), myJob(job) {}
    ETOptimizeJob* createOptimizeJob() override { return myJob; }
    bool acceptsProduct(ETProductAbstract*) override { return true; }
    bool isOrderableInKeyAccount(int) override { return true; }
    void writeOrderPosition(QDomDocument&, QDomNode&, int, ETProductAbstract*, int, ETAPMBill*) override {}
    double resolutionFactor(ETProductAbstract*) override { return 1.0; }
    bool containsItem(int) override { return false; }
    QImage image() override { return QImage(); }
    QImage image(const QSize&) override { return QImage(); }

private:
    ETOptimizeJob* myJob;
};

// A job without a worker that is neither a prints nor a composite job.
class OptimizerPlainJob : public ETOptimizeJob
{
public:
    bool prepareHeavyStuff() override
    {
        ++runs;
        return true;
    }
    int runs = 0;
};

ETProductAbstract* optimizerProduct(int id)
{
    return ETProductRegistry::instance()->productById(id);
}

// Pictures named p00.jpg, p01.jpg, ... of different patterns.
std::vector<std::unique_ptr<ETImage>> optimizerPictures(const QString& folder, int count, const QString& prefix)
{
    std::vector<std::unique_ptr<ETImage>> pictures;
    for (int i = 0; i < count; ++i) {
        QImage image(480 + 16 * i, 320, QImage::Format_RGB32);
        image.fill(QColor::fromHsv((29 * i) % 360, 180, 220));
        QPainter painter(&image);
        painter.fillRect(QRect(10 * i, 20, 60, 200), Qt::black);
        painter.end();
        const QString path = folder + QStringLiteral("/%1%2.jpg").arg(prefix).arg(i, 2, 10, QLatin1Char('0'));
        image.save(path, "JPG", 90);
        pictures.push_back(std::make_unique<ETImage>(QFileInfo(path)));
    }
    return pictures;
}

// Name and content of every file in the folder (the program's log aside).
QMap<QString, QByteArray> optimizerFolder(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (file.fileName().startsWith(QLatin1String("qpt")))
            continue;
        QFile content(file.absoluteFilePath());
        if (!content.open(QIODevice::ReadOnly))
            continue;
        QByteArray bytes = content.readAll();
        // A project copy names the minute it was saved: two runs that
        // straddle a minute differ there and nowhere else.
        if (file.suffix() == QLatin1String("qpt"))
            bytes = QString::fromUtf8(bytes).remove(QRegularExpression(QStringLiteral(" savetime=\"[^\"]*\""))).toUtf8();
        files.insert(file.fileName(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha1));
    }
    return files;
}

// A document of the product type cut to its first pages of the kind, its
// photos kept beside it.
struct OptimizerDocument
{
    OptimizerDocument(int productType, int pages, bool normalOnly) : model(DocumentTestSupport::document(productType))
    {
        ETPhotoFunPageListModel* list = model->pageListModel();
        // A removed page is handed to the caller.
        while (counted(normalOnly) > pages) {
            std::unique_ptr<ETPhotoFunPage> last(list->page(list->count() - 1));
            list->removePage(list->count() - 1);
        }
    }
    int counted(bool normalOnly) const
    {
        int count = 0;
        for (ETPhotoFunPage* page : model->pageListModel()->pages())
            count += !normalOnly || page->type() == NORMALPAGE;
        return count;
    }
    void addPhoto(ETPhotoFunPage* page, ETImage* picture, const QRect& rect)
    {
        auto* area = new ETPhotoFunImage(page, rect, 0, 1);
        page->addArea(area, false);
        area->setAndFitImage(picture);
        area->setUseABK(0);
    }

    std::unique_ptr<ETPhotoFunModel> model;
};

// The type and "filename" of every part the job declares that names a file,
// at any depth.
QList<QPair<QString, QString>> optimizerNamedParts(ETOptimizeJob& job, ETAPMBill& bill)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("positions"));
    doc.appendChild(root);
    int counter = 0;
    job.buildXTCI(doc, root, &counter, bill);
    QList<QPair<QString, QString>> named;
    const QDomNodeList parts = doc.elementsByTagName(QStringLiteral("part"));
    for (int i = 0; i < parts.size(); ++i) {
        const QDomElement part = parts.at(i).toElement();
        if (part.hasAttribute(QStringLiteral("filename")))
            named << qMakePair(part.attribute(QStringLiteral("type")), part.attribute(QStringLiteral("filename")));
    }
    return named;
}

} // namespace

class TestOptimizer : public QObject
{
    Q_OBJECT

private:
    QString myPhotos;
    QString myOrder;

private slots:
    void initTestCase()
    {
        const QString resources = ProductTestSupport::useResources(ZelkTest::fixture("orderprocessing/prints"));
        QVERIFY(!resources.isEmpty());
        // The books and calendars of the product tests beside the prints
        // catalogue (whose price list and key account stay).
        const QDir products(ZelkTest::fixture("orderprocessing/products"));
        for (const QString& name : products.entryList(QDir::Files)) {
            if (!QFileInfo::exists(resources + QLatin1Char('/') + name))
                QVERIFY(QFile::copy(products.filePath(name), resources + QLatin1Char('/') + name));
        }
        QVERIFY(optimizerProduct(9011) && optimizerProduct(9021));
        QVERIFY(ETProductRegistry::instance()->imageDVDProduct());
        myPhotos = ZelkTest::makeTempDir(QStringLiteral("photos"));
    }

    void init()
    {
        myOrder = ZelkTest::makeTempDir(QStringLiteral("order"));
        ETImageDiskHandlingPool::instance()->setDirectory(QDir(myOrder));
    }

    void cleanup()
    {
        ETOptimizer::setWorkerCount(0);
        ETImageDiskHandlingPool::instance()->resetDirectory();
    }

    // Three lines of one picture and crop type: one job of three entries,
    // one step; another crop type: a job of its own. The log job goes with
    // the last prints job.
    void linesOfOnePicture()
    {
        auto pictures = optimizerPictures(myPhotos, 1, QStringLiteral("eins"));
        ETOrder order(7201);
        for (int id : {9011, 9021, 9011}) {
            ETOrderItem* line = order.addItem(pictures.front().get(), optimizerProduct(id), 1);
            QVERIFY(line);
            line->setCropping(2);
        }
        std::unique_ptr<ETOptimizer> optimizer(ETOptimizer::create());
        optimizer->addOrder(&order);
        QCOMPARE(optimizer->jobs().size(), 1);
        auto* job = qobject_cast<ETOptimizeJobImages*>(optimizer->jobs().first());
        QCOMPARE(job->entries().size(), 3);
        QCOMPARE(optimizer->totalStepCount(), 1);
        QVERIFY(job->logFileJob());
        QVERIFY(optimizer->hasImagesJob(&order));

        ETOrderItem* other = order.addItem(pictures.front().get(), optimizerProduct(9011), 1);
        other->setCropping(3);
        std::unique_ptr<ETOptimizer> second(ETOptimizer::create());
        second->addOrder(&order);
        QCOMPARE(second->jobs().size(), 2);
        QCOMPARE(qobject_cast<ETOptimizeJobImages*>(second->jobs().at(1))->cropType(), 3);
        QVERIFY(!qobject_cast<ETOptimizeJobImages*>(second->jobs().at(0))->logFileJob());
        QVERIFY(qobject_cast<ETOptimizeJobImages*>(second->jobs().at(1))->logFileJob());
    }

    // The log job after the last job: a composite's last child; none after
    // another kind of job; no jobs: nothing.
    void theLogJob()
    {
        ETOrder order(7201);
        ETOptimizeJobCompositum composite(nullptr);
        OptimizerTestItem productItem(&composite);
        QVERIFY(order.addItem(&productItem, optimizerProduct(9011), 1));
        std::unique_ptr<ETOptimizer> optimizer(ETOptimizer::create());
        optimizer->addOrder(&order);
        QCOMPARE(optimizer->jobs(), QList<ETOptimizeJob*>{&composite});
        QCOMPARE(composite.jobs().size(), 1);
        QVERIFY(qobject_cast<ETOptimizeJobLogFile*>(composite.jobs().last()));

        ETOrder plainOrder(7201);
        OptimizerPlainJob plain;
        OptimizerTestItem plainItem(&plain);
        QVERIFY(plainOrder.addItem(&plainItem, optimizerProduct(9011), 1));
        std::unique_ptr<ETOptimizer> another(ETOptimizer::create());
        another->addOrder(&plainOrder);
        QCOMPARE(another->jobs(), QList<ETOptimizeJob*>{&plain});
        QVERIFY(another->imagesOrderTxt().isEmpty());
        QVERIFY(!another->hasImagesJob(&plainOrder));
        QSignalSpy progress(another.get(), &ETOptimizer::increaseProgress);
        QVERIFY(another->run());
        QCOMPARE(plain.runs, 1);
        QCOMPARE(progress.count(), 1);

        ETOrder empty(7201);
        std::unique_ptr<ETOptimizer> none(ETOptimizer::create());
        none->addOrder(&empty);
        QSignalSpy nothing(none.get(), &ETOptimizer::increaseProgress);
        QVERIFY(none->run());
        QCOMPARE(nothing.count(), 0);
        QVERIFY(none->imagesOrderTxt().isEmpty());
    }

    // Prints before a calendar drawn as whole pages, or before the DVD job:
    // neither of those last jobs takes the log job, nor does a prints job.
    void noLogJobAfterACalendarOrTheDvd_data()
    {
        QTest::addColumn<bool>("dvd");
        QTest::newRow("combined calendar") << false;
        QTest::newRow("DVD job") << true;
    }
    void noLogJobAfterACalendarOrTheDvd()
    {
        QFETCH(bool, dvd);
        auto pictures = optimizerPictures(myPhotos, 3, QStringLiteral("l"));
        ETOrder order(7201);
        for (const auto& picture : pictures)
            QVERIFY(order.addItem(picture.get(), optimizerProduct(9011), 1));
        OptimizerDocument calendar(112, 2, false);
        std::unique_ptr<ETItemPrintFun> calendarItem(qobject_cast<ETItemPrintFun*>(calendar.model->createItem()));
        QVERIFY(calendarItem);
        ETOptimizeJobCombined combined(calendarItem.get());
        OptimizerTestItem combinedItem(&combined);
        ETItemDVD show;
        for (const auto& picture : pictures)
            show.addImage(picture.get(), 0);
        if (dvd)
            QVERIFY(order.addItem(&show, ETProductRegistry::instance()->imageDVDProduct(), 1));
        else
            QVERIFY(order.addItem(&combinedItem, optimizerProduct(9011), 1));

        std::unique_ptr<ETOptimizer> optimizer(ETOptimizer::create());
        optimizer->addOrder(&order);
        const QList<ETOptimizeJob*> jobs = optimizer->jobs();
        QCOMPARE(jobs.size(), 4);
        if (dvd)
            QVERIFY(qobject_cast<ETImageDvDJob*>(jobs.last()));
        else
            QCOMPARE(jobs.last(), &combined);
        for (int i = 0; i < 3; ++i) {
            auto* prints = qobject_cast<ETOptimizeJobImages*>(jobs.at(i));
            QVERIFY(prints);
            QVERIFY(!prints->logFileJob());
        }
        QVERIFY(!optimizer->findChild<ETOptimizeJobLogFile*>());
        QVERIFY(!combined.findChild<ETOptimizeJobLogFile*>());
    }

    // Twenty prints and a six-page book prepared by one worker and by
    // eight: the same files, lines and declaration.
    void theSameOrderWithOneAndEightWorkers()
    {
        auto pictures = optimizerPictures(myPhotos, 20, QStringLiteral("p"));
        ETOrder order(7201);
        for (size_t i = 0; i < pictures.size(); ++i) {
            ETOrderItem* line = order.addItem(pictures.at(i).get(), optimizerProduct(i % 3 ? 9011 : 9021), 1 + int(i % 2));
            QVERIFY(line);
            line->setCropping(i % 4 == 0 ? 3 : 2);
        }
        // The book shows photos of its own on its cover and pages; its job
        // (a new one for each run) goes last and takes the log job.
        auto bookPictures = optimizerPictures(myPhotos, 6, QStringLiteral("buch"));
        OptimizerDocument book(6, 6, true);
        QCOMPARE(book.counted(true), 6);
        ETPhotoFunPageListModel* bookPages = book.model->pageListModel();
        book.addPhoto(bookPages->frontCoverPage(), bookPictures.at(0).get(), QRect(200, 200, 1000, 700));
        int shown = 1;
        for (ETPhotoFunPage* page : bookPages->pages()) {
            if (page->type() == NORMALPAGE && shown < int(bookPictures.size()))
                book.addPhoto(page, bookPictures.at(shown++).get(), QRect(100, 100, 800, 600));
        }
        ETItemFotoBook bookItem(book.model.get());
        QVERIFY(order.addItem(&bookItem, optimizerProduct(9011), 1));
        QMap<QString, QByteArray> folders[2];
        QString texts[2];
        QString declarations[2];
        const int workers[2] = {1, 8};
        for (int run = 0; run < 2; ++run) {
            const QString folder = ZelkTest::makeTempDir(QStringLiteral("order"));
            ETImageDiskHandlingPool::instance()->setDirectory(QDir(folder));
            ETOptimizer::setWorkerCount(workers[run]);
            std::unique_ptr<ETOptimizer> optimizer(ETOptimizer::create());
            optimizer->addOrder(&order);
            QCOMPARE(optimizer->jobs().size(), 21);
            auto* bookJob = qobject_cast<ETOptimizeJobSeparate*>(optimizer->jobs().last());
            QVERIFY(bookJob);
            QVERIFY(qobject_cast<ETOptimizeJobLogFile*>(bookJob->jobs().last()));
            QSignalSpy progress(optimizer.get(), &ETOptimizer::increaseProgress);
            QVERIFY(optimizer->run());
            QCOMPARE(progress.count(), optimizer->totalStepCount());
            QVERIFY(optimizer->brokenFiles().isEmpty());
            folders[run] = optimizerFolder(folder);
            texts[run] = optimizer->imagesOrderTxt();
            ETAPMBill bill(7201, ETOrderGroup::instance()->priceKey(), {});
            QMap<ETProductAbstract*, int> counts;
            for (ETOrderItem* line : order.orderItems()) {
                if (dynamic_cast<ETImage*>(line->orderableItem()))
                    counts[line->product()] += line->amount();
            }
            for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                bill.addPosition(new ETAPMBillPosition(it.value(), it.key(), 1, 0, 19, it.value(), 1));
            bill.prepareOrderRecords();
            QDomDocument doc;
            QDomElement root = doc.createElement(QStringLiteral("positions"));
            doc.appendChild(root);
            optimizer->buildImagesXTCI(&order, doc, root, bill);
            // The program's log (a part of the last job) differs from run to run.
            declarations[run] = doc.toString()
                                    .replace(folder, QStringLiteral("ORDER"))
                                    .remove(QRegularExpression(QStringLiteral("\\n *<part [^>]*metafile[^>]*/>")));
            // The positions are numbered from 0 across the jobs.
            const QList<QDomElement> positions = ZelkTest::childElements(root);
            QCOMPARE(positions.size(), 20);
            for (int i = 0; i < positions.size(); ++i)
                QCOMPARE(positions.at(i).attribute(QStringLiteral("pos")), QString::number(i));
            QVERIFY(optimizer->preparedFiles().size() >= folders[run].size());
            // What the upload asks of it: positions numbered on from the
            // index it is given, the prepared files inside the order folder.
            ETOrderJobSource* source = optimizer.get();
            QVERIFY(source->hasImageJobFor(&order));
            int index = 5;
            QDomElement more = doc.createElement(QStringLiteral("more"));
            source->writePositions(&order, doc, more, index, &bill);
            QCOMPARE(index, 25);
            QCOMPARE(ZelkTest::childElements(more).first().attribute(QStringLiteral("pos")), QStringLiteral("5"));
            QCOMPARE(QDir(source->orderFolder()), QDir(folder));
            const QStringList prepared = source->preparedFiles();
            QVERIFY(prepared.size() >= folders[run].size());
            for (const QString& file : prepared)
                QVERIFY2(QFileInfo(file).absolutePath() == QFileInfo(folder).absoluteFilePath(), qPrintable(file));
        }
        // Twenty prints, the book's six photos and its project copy.
        QCOMPARE(QStringList(folders[0].keys()).filter(QRegularExpression(QStringLiteral("\\.jpg$"))).size(), 26);
        QVERIFY(folders[0].contains(QStringLiteral("data.qpt")));
        // File by file, so that a difference names its file.
        QCOMPARE(folders[1].keys(), folders[0].keys());
        for (auto it = folders[0].cbegin(); it != folders[0].cend(); ++it)
            QVERIFY2(folders[1].value(it.key()) == it.value(), qPrintable(it.key()));
        QCOMPARE(texts[1], texts[0]);
        const QStringList eight = declarations[1].split(QLatin1Char('\n'));
        const QStringList one = declarations[0].split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < std::min(eight.size(), one.size()); ++i)
            QCOMPARE(eight.at(i), one.at(i));
        QCOMPARE(eight.size(), one.size());
    }

    // A broken picture first of three: the other two prepared, the run
    // false, the picture named.
    void aBrokenPictureFirst()
    {
        auto pictures = optimizerPictures(myPhotos, 3, QStringLiteral("b"));
        QFile broken(pictures.front()->absoluteFilePath());
        QVERIFY(broken.open(QIODevice::ReadWrite));
        broken.resize(150);
        broken.close();
        ETOrder order(7201);
        for (const auto& picture : pictures)
            QVERIFY(order.addItem(picture.get(), optimizerProduct(9011), 1));
        ETOptimizer::setWorkerCount(4);
        std::unique_ptr<ETOptimizer> optimizer(ETOptimizer::create());
        optimizer->addOrder(&order);
        ZelkScriptedRequester scripted;
        QVERIFY(!optimizer->run());
        QCOMPARE(optimizer->brokenFiles(), QStringList{QStringLiteral("b00.jpg")});
        for (int i = 1; i < 3; ++i) {
            auto* job = qobject_cast<ETOptimizeJobImages*>(optimizer->jobs().at(i));
            QVERIFY(job->isHeavyStuffDone());
            QVERIFY(QFileInfo(job->preparedFilePath()).size() > 0);
        }
        QTRY_COMPARE(scripted.requests().size(), 1);
    }

    // Two orders prepared in one run: each order's declaration names only
    // its own prints, and the upload may send only what the run wrote, not
    // a file that lay in the order folder before.
    void eachOrderDeclaresItsOwnPrints()
    {
        QFile leftover(myOrder + QStringLiteral("/earlier.jpg"));
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.write("earlier run");
        leftover.close();
        auto pictures = optimizerPictures(myPhotos, 5, QStringLiteral("o"));
        ETOrder first(7201);
        ETOrder second(7201);
        for (size_t i = 0; i < pictures.size(); ++i)
            QVERIFY((i < 2 ? first : second).addItem(pictures.at(i).get(), optimizerProduct(9011), 1));
        std::unique_ptr<ETOptimizer> optimizer(ETOptimizer::create());
        optimizer->addOrder(&first);
        optimizer->addOrder(&second);
        QVERIFY(optimizer->run());
        ETOrderJobSource* source = optimizer.get();
        const ETOrder* orders[2] = {&first, &second};
        const int expected[2] = {2, 3};
        for (int o = 0; o < 2; ++o) {
            ETAPMBill bill(7201, ETOrderGroup::instance()->priceKey(), {});
            bill.addPosition(new ETAPMBillPosition(expected[o], optimizerProduct(9011), 1, 0, 19, expected[o], 1));
            bill.prepareOrderRecords();
            QDomDocument doc;
            QDomElement root = doc.createElement(QStringLiteral("positions"));
            int index = 0;
            source->writePositions(orders[o], doc, root, index, &bill);
            // One picture each, one position each.
            QCOMPARE(ZelkTest::childElements(root).size(), expected[o]);
        }
        const QStringList prepared = source->preparedFiles();
        int prints = 0;
        for (ETOptimizeJob* job : optimizer->jobs()) {
            if (auto* images = qobject_cast<ETOptimizeJobImages*>(job)) {
                ++prints;
                QVERIFY2(prepared.contains(QFileInfo(images->preparedFilePath()).absoluteFilePath()),
                         qPrintable(images->preparedFilePath()));
            }
        }
        QCOMPARE(prints, 5);
        QVERIFY(!prepared.contains(QFileInfo(leftover).absoluteFilePath()));
    }

    // The order way is the optimizer's, whatever the cart says meanwhile:
    // told "on CD", every job it runs (the prints, the photo of a book's
    // page, the book's project copy, the log job of the last job) names its
    // files by name alone and the program's log stays with the program;
    // online the names are whole paths and the log goes with the order.
    void theOrderWayIsTheOptimizers_data()
    {
        QTest::addColumn<bool>("onCD");
        QTest::addColumn<bool>("bookLast");
        QTest::newRow("CD, the cart online, book last") << true << true;
        QTest::newRow("CD, the cart online, prints last") << true << false;
        QTest::newRow("online, the cart on CD, book last") << false << true;
        QTest::newRow("online, the cart on CD, prints last") << false << false;
    }
    void theOrderWayIsTheOptimizers()
    {
        QFETCH(bool, onCD);
        QFETCH(bool, bookLast);
        ETOrderGroup* cart = ETOrderGroup::instance();
        const int cartWay = cart->inputSource();
        const auto restoreCart = qScopeGuard([cart, cartWay] { cart->setInputSource(cartWay); });
        cart->setInputSource(onCD ? 0 : 1);

        auto pictures = optimizerPictures(myPhotos, 2, QStringLiteral("weg"));
        OptimizerDocument book(6, 2, true);
        ETPhotoFunPage* inner = nullptr;
        for (ETPhotoFunPage* page : book.model->pageListModel()->pages()) {
            if (!inner && page->type() == NORMALPAGE)
                inner = page;
        }
        QVERIFY(inner);
        book.addPhoto(inner, pictures.at(1).get(), QRect(100, 100, 800, 600));
        ETItemFotoBook bookItem(book.model.get());
        ETOrder order(7201);
        if (!bookLast)
            QVERIFY(order.addItem(&bookItem, optimizerProduct(9011), 1));
        QVERIFY(order.addItem(pictures.at(0).get(), optimizerProduct(9011), 1));
        if (bookLast)
            QVERIFY(order.addItem(&bookItem, optimizerProduct(9011), 1));

        std::unique_ptr<ETOptimizer> optimizer(ETOptimizer::create());
        optimizer->setOnCD(onCD);
        optimizer->addOrder(&order);
        QCOMPARE(optimizer->jobs().size(), 2);
        auto* prints = qobject_cast<ETOptimizeJobImages*>(optimizer->jobs().at(bookLast ? 0 : 1));
        auto* bookJob = qobject_cast<ETOptimizeJobSeparate*>(optimizer->jobs().at(bookLast ? 1 : 0));
        QVERIFY(prints && bookJob);
        ETOptimizeJobLogFile* log =
            bookLast ? qobject_cast<ETOptimizeJobLogFile*>(bookJob->jobs().last()) : prints->logFileJob();
        QVERIFY(log);
        QList<ETOptimizeJob*> every{prints, bookJob, log};
        every += bookJob->jobs();
        for (ETOptimizeJob* job : std::as_const(every))
            QCOMPARE(job->onCD(), onCD);
        QVERIFY(optimizer->run());

        ETAPMBill bill(7201, cart->priceKey(), {});
        bill.addPosition(new ETAPMBillPosition(1, optimizerProduct(9011), 1, 0, 19, 1, 1));
        bill.prepareOrderRecords();
        QList<QPair<QString, QString>> named = optimizerNamedParts(*prints, bill);
        for (ETOptimizeJob* child : bookJob->jobs())
            named += optimizerNamedParts(*child, bill);
        QStringList types;
        for (const auto& [type, name] : std::as_const(named)) {
            types << type;
            const QFileInfo file(onCD ? myOrder + QLatin1Char('/') + name : name);
            QVERIFY2(file.exists(), qPrintable(name));
            if (onCD)
                QCOMPARE(name, file.fileName());
            else
                QCOMPARE(name, file.absoluteFilePath());
        }
        // The prints' file, the photo and its shadow with the shadow's mask;
        // the book's copy, and the program's log only online.
        QCOMPARE(types.count(QStringLiteral("file")), 3);
        QCOMPARE(types.count(QStringLiteral("alphamask")), 1);
        QCOMPARE(types.count(QStringLiteral("metafile")), onCD ? 1 : 2);
        QCOMPARE(log->logFile().exists(), !onCD);
    }

    // A cancel that arrives while the second of four jobs is prepared:
    // the third and fourth store nothing and leave no file behind.
    void aCancelDuringTheSecondJob()
    {
        auto pictures = optimizerPictures(myPhotos, 4, QStringLiteral("c"));
        ETOrder order(7201);
        for (const auto& picture : pictures)
            QVERIFY(order.addItem(picture.get(), optimizerProduct(9011), 1));
        ETOptimizer::setWorkerCount(2);
        std::unique_ptr<ETOptimizer> optimizer(ETOptimizer::create());
        optimizer->addOrder(&order);
        QCOMPARE(optimizer->jobs().size(), 4);
        ETOptimizer* target = optimizer.get();
        int stored = 0;
        connect(optimizer.get(), &ETOptimizer::increaseProgress, this, [target, &stored] {
            // Sent as the GUI thread sends it: through the event loop, while
            // the second job is stored.
            if (++stored == 2)
                QMetaObject::invokeMethod(target, &ETOptimizer::cancel, Qt::QueuedConnection);
        });
        // A cancelled run is no success.
        QVERIFY(!optimizer->run());
        auto done = [&](int i) { return optimizer->jobs().at(i)->isHeavyStuffDone(); };
        QVERIFY(done(0));
        QVERIFY(done(1));
        QVERIFY(!done(2));
        QVERIFY(!done(3));
        const QStringList files = QDir(myOrder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        auto* first = qobject_cast<ETOptimizeJobImages*>(optimizer->jobs().at(0));
        auto* second = qobject_cast<ETOptimizeJobImages*>(optimizer->jobs().at(1));
        QCOMPARE(files, (QStringList{first->preparedFileName(), second->preparedFileName()}));
    }

    // A process pinned to one processor (taskset, a container's share)
    // prepares with one worker, not one per processor of the machine.
    void workerCountsFollowTheAffinity_data()
    {
        QTest::addColumn<OptimizerWorkerCount>("count");
        QTest::newRow("pictures of the order") << +[] { return ETOptimizer::workerCount(); };
        QTest::newRow("children of a book") << +[] { return ETOptimizeJobCompositum::workerCount(); };
        QTest::newRow("page encoders of a combined book") << +[] { return ETOptimizeJobCombined::encoderCount(); };
    }

    void workerCountsFollowTheAffinity()
    {
#ifdef __linux__
        QFETCH(OptimizerWorkerCount, count);
        cpu_set_t before;
        CPU_ZERO(&before);
        QCOMPARE(::sched_getaffinity(0, sizeof(before), &before), 0);
        int first = 0;
        while (!CPU_ISSET(first, &before))
            ++first;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        QCOMPARE(::sched_setaffinity(0, sizeof(one), &one), 0);
        const int pinned = count();
        QCOMPARE(::sched_setaffinity(0, sizeof(before), &before), 0);
        QCOMPARE(pinned, 1);
        QCOMPARE(count(), std::clamp(int(CPU_COUNT(&before)), 1, 8));
#else
        QSKIP("processor affinity is read on Linux only");
#endif
    }
};

ZELK_TEST_MAIN(TestOptimizer)
#include "tst_optimizer.moc"
