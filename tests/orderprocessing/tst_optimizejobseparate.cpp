// A photo book sent to the lab as separate parts, prepared whole: its
// children (background photos, photos, cliparts, pages of text, the project
// copy), the product's order.txt lines in their order without blank lines,
// its declaration ("parts" beside "printfun", part ids without a gap), an
// order folder that holds exactly what is declared, and a photo that cannot
// be read, which leaves the rest of the product prepared.
#include "../model/DocumentTestSupport.h"
#include "OptimizeJobTestSupport.h"
#include "ETAPMBill.h"
#include "ETDecorationClipart.h"
#include "ETFotoBookPageBundle.h"
#include "ETImage.h"
#include "ETImageDiskHandlingPool.h"
#include "ETItemFotoBook.h"
#include "ETPhotoFunModelFactory.h"
#include "ETOptimizeJobClipartArea.h"
#include "ETOptimizeJobCombined.h"
#include "ETOptimizeJobImageArea.h"
#include "ETOptimizeJobImageBackgroundArea.h"
#include "ETOptimizeJobQptFile.h"
#include "ETOptimizeJobSeparate.h"
#include "ETOptimizeJobTextAreas.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunClipart.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunImageBackground.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunText.h"
#include "ETProductRegistry.h"
#include "ETTemplate.h"
#include "ETTheme.h"
#include "ZelkScriptedRequester.h"
#include "ZelkDeclaredParts.h"
#include "ZelkTest.h"

#include <QDir>
#include <QDomDocument>
#include <QPainter>
#include <QPdfWriter>
#include <QSignalSpy>
#include <QTextDocument>

#include <memory>
#include <vector>

using namespace DocumentTestSupport;

namespace {

// A hardcover book of six normal pages (after the cover sheet of back
// cover, spine and front cover) whose pages are filled as a test asks.
struct OptimizeJobSeparateBook
{
    // The book goes before the photos, decorations and templates it shows.
    OptimizeJobSeparateBook() : book(document(6))
    {
        ETPhotoFunPageListModel* list = book->pageListModel();
        // A removed page is handed to the caller.
        while (OptimizeJobTest::normalPages(book.get()).size() > 6) {
            std::unique_ptr<ETPhotoFunPage> last(list->page(list->count() - 1));
            list->removePage(list->count() - 1);
        }
    }
    ~OptimizeJobSeparateBook()
    {
        for (ETPhotoFunClipart* clipart : cliparts)
            clipart->setClipart(nullptr);
    }

    ETPhotoFunPage* normal(int i) { return OptimizeJobTest::normalPages(book.get()).at(i); }

    ETPhotoFunImage* addPhoto(ETPhotoFunPage* page, const QString& path, const QRect& rect)
    {
        photos.push_back(std::make_unique<ETImage>(QFileInfo(path)));
        auto* area = new ETPhotoFunImage(page, rect, 0, 1);
        page->addArea(area, false);
        area->setAndFitImage(photos.back().get());
        area->setUseABK(0);
        return area;
    }
    ETPhotoFunImageBackground* addBackgroundPhoto(ETPhotoFunPage* page, const QString& path)
    {
        photos.push_back(std::make_unique<ETImage>(QFileInfo(path)));
        auto* area = new ETPhotoFunImageBackground(page, false, 0);
        page->addArea(area, false);
        area->setAndFitImage(photos.back().get());
        return area;
    }
    void addClipart(ETPhotoFunPage* page, const QString& svg)
    {
        decorations.push_back(std::make_unique<ETDecorationClipart>(ETThematicCategorySet(), QFileInfo(svg)));
        auto* area = new ETPhotoFunClipart(page, QRect(300, 300, 400, 400), 0, 1);
        page->addArea(area, false);
        area->setClipart(decorations.back().get());
        cliparts << area;
    }
    void addText(ETPhotoFunPage* page, const QString& plain)
    {
        auto* area = new ETPhotoFunText(page, QRect(200, 1800, 1200, 300), 0, 0);
        QTextDocument doc;
        doc.setPlainText(plain);
        area->setHtml(doc.toHtml());
        page->addArea(area, true);
    }
    ETTemplate* addContent(ETPhotoFunPage* page, const QString& name, const QString& file, uint pageTypes,
                           int backgroundType)
    {
        templates.push_back(std::make_unique<ETTemplate>());
        ETTemplate* tmpl = templates.back().get();
        tmpl->setName(name);
        tmpl->setFileName(file);
        tmpl->setPdfName(file);
        tmpl->fileParts().setImagePathPrefix(QStringLiteral("sommer"));
        tmpl->setPriceClass(ETPriceClass(QStringLiteral("21")));
        tmpl->setPageTypeMask(pageTypes);
        tmpl->setBackgroundType(backgroundType);
        page->background()->setTemplate(tmpl);
        return tmpl;
    }

    std::vector<std::unique_ptr<ETImage>> photos;
    std::vector<std::unique_ptr<ETDecorationClipart>> decorations;
    std::vector<std::unique_ptr<ETTemplate>> templates;
    QList<ETPhotoFunClipart*> cliparts;
    std::unique_ptr<ETPhotoFunModel> book;
};

// The group of an order.txt line, in the order the product writes them;
// -1 for the page and layer lines that go with the PDF line before them.
int optimizeJobSeparateGroup(const QString& line)
{
    const QString key = line.section(QLatin1Char('='), 0, 0);
    const QString value = line.section(QLatin1Char('='), 1);
    if (key.startsWith(QStringLiteral("ALPDFPAGE")) || key.startsWith(QStringLiteral("ALPDFLAYER")))
        return -1;
    if (key.startsWith(QStringLiteral("ALMAXPAGE")) || key == QStringLiteral("ALPAGENUMBER")
        || key == QStringLiteral("ALPOSITIONING") || key.startsWith(QStringLiteral("ALCONTENT")))
        return 0;
    if (key.startsWith(QStringLiteral("SUPPLEMENT")))
        return 4;
    if (key.startsWith(QStringLiteral("ALREAR")) || value.endsWith(QStringLiteral("_left.pdf"))
        || value.endsWith(QStringLiteral("_right.pdf")) || value.endsWith(QStringLiteral("_center.pdf")))
        return 3;
    if (value.startsWith(QStringLiteral("$CONTENT")))
        return 1;
    return 2;
}

} // namespace

class TestOptimizeJobSeparate : public QObject
{
    Q_OBJECT

private:
    QString myPhotos;
    QString myOrder;
    QString mySvg;

    // The book of the whole-product tests: a background photo, photos on a
    // spread and alone, a clipart, texts on the front cover and a page, a
    // shared PDF background, a layout print content on the cover and a
    // page, the theme "Sommer" and a supplement.
    void fillBook(OptimizeJobSeparateBook& fixture)
    {
        ETPhotoFunModel* book = fixture.book.get();
        ETPhotoFunPage* front = book->pageListModel()->frontCoverPage();
        fixture.addPhoto(front, OptimizeJobTest::writePhoto(myPhotos, QStringLiteral("titel.jpg"), Qt::red),
                         QRect(200, 200, 1000, 700));
        fixture.addText(front, QStringLiteral("Sommer 2009"));
        fixture.addContent(front, QStringLiteral("titelrahmen"), QStringLiteral("titelrahmen.pdf"), 64, 4);
        fixture.addBackgroundPhoto(fixture.normal(0),
                                   OptimizeJobTest::writePhoto(myPhotos, QStringLiteral("strand.jpg"), Qt::yellow));
        fixture.addPhoto(fixture.normal(0), OptimizeJobTest::writePhoto(myPhotos, QStringLiteral("a.jpg"), Qt::green),
                         QRect(100, 100, 800, 600));
        fixture.addPhoto(fixture.normal(1), OptimizeJobTest::writePhoto(myPhotos, QStringLiteral("b.jpg"), Qt::blue),
                         QRect(100, 100, 800, 600));
        fixture.addText(fixture.normal(1), QStringLiteral("Am Meer"));
        fixture.addPhoto(fixture.normal(2), OptimizeJobTest::writePhoto(myPhotos, QStringLiteral("c.jpg"), Qt::cyan),
                         QRect(400, 300, 900, 700));
        fixture.addClipart(fixture.normal(3), mySvg);
        fixture.addContent(fixture.normal(2), QStringLiteral("sea"), QStringLiteral("sea.pdf"), 16, 1);
        fixture.normal(3)->background()->setTemplate(fixture.templates.back().get());
        fixture.addContent(fixture.normal(4), QStringLiteral("rahmen"), QStringLiteral("rahmen.pdf"), 16, 4);
        ETTheme sommer(QStringLiteral("Sommer"), QStringLiteral("Sommer"));
        sommer.setExpiry(QDateTime(QDate(2009, 12, 31), QTime(12, 0)));
        book->setTheme(sommer);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(!ProductTestSupport::useResources(ZelkTest::fixture("orderprocessing/products")).isEmpty());
        myPhotos = ZelkTest::makeTempDir(QStringLiteral("photos"));
        mySvg = myPhotos + QStringLiteral("/stern.svg");
        ZelkTest::writeFile(mySvg, "<svg xmlns='http://www.w3.org/2000/svg' width='400' height='400' "
                                   "viewBox='0 0 400 400'><circle cx='200' cy='200' r='150' fill='#c00000'/></svg>");
    }

    void init()
    {
        myOrder = ZelkTest::makeTempDir(QStringLiteral("order"));
        ETImageDiskHandlingPool::instance()->setDirectory(QDir(myOrder));
        ETOptimizeJobTextAreas::setPageRenderer(OptimizeJobTest::writePagePdf);
    }

    void cleanup()
    {
        ETOptimizeJobTextAreas::setPageRenderer({});
        ETImageDiskHandlingPool::instance()->resetDirectory();
    }

    // Children in their order: background photos, photos spread by spread
    // (each spread once), cliparts, texts per page, the copy.
    void childrenOfABook()
    {
        OptimizeJobSeparateBook fixture;
        fillBook(fixture);
        ETItemFotoBook item(fixture.book.get());
        ETOptimizeJobSeparate job(&item);
        QStringList kinds;
        for (ETOptimizeJob* child : job.jobs())
            kinds << QString::fromLatin1(child->metaObject()->className());
        QCOMPARE(kinds, (QStringList{"ETOptimizeJobImageBackgroundArea", "ETOptimizeJobImageArea",
                                     "ETOptimizeJobImageArea", "ETOptimizeJobImageArea", "ETOptimizeJobImageArea",
                                     "ETOptimizeJobClipartArea", "ETOptimizeJobTextAreas", "ETOptimizeJobTextAreas",
                                     "ETOptimizeJobTextAreas", "ETOptimizeJobQptFile"}));
        // The spread's two photos come in stacking order, each once.
        auto* first = static_cast<ETOptimizeJobImageArea*>(job.jobs().at(2));
        auto* second = static_cast<ETOptimizeJobImageArea*>(job.jobs().at(3));
        QCOMPARE(first->sourceFileName(), QStringLiteral("a.jpg"));
        QCOMPARE(second->sourceFileName(), QStringLiteral("b.jpg"));
        // Texts: the cover sheet once (for its first page), and both pages
        // of the spread with a text.
        QCOMPARE(job.stepCount(), 10);
        QCOMPARE(job.pendingStepCount(), 10);
    }

    // The whole book: the product's lines in their order without a blank
    // line, "parts" beside "printfun", part ids from 0 without a gap, and
    // an order folder holding exactly the declared files.
    void aBookPreparedWhole()
    {
        OptimizeJobSeparateBook fixture;
        fillBook(fixture);
        ETItemFotoBook item(fixture.book.get());
        ETProductAbstract* wrapping = ETProductRegistry::instance()->productById(7761);
        QVERIFY(wrapping);
        item.addSupplement(wrapping);
        ETOptimizeJobSeparate job(&item);
        QVERIFY(job.step());
        QVERIFY(job.isHeavyStuffDone());
        QCOMPARE(job.pendingStepCount(), 0);
        QVERIFY(job.brokenFiles().isEmpty());

        int counter = 9;
        const QString text = job.toOrderTxt(&counter, &counter, &counter);
        QCOMPARE(counter, 9);
        QVERIFY(text.endsWith(QLatin1Char('\n')));
        const QStringList lines = text.chopped(1).split(QLatin1Char('\n'));
        for (const QString& line : lines)
            QVERIFY2(!line.trimmed().isEmpty(), qPrintable(text));
        QCOMPARE(lines.mid(0, 5), (QStringList{"ALMAXPAGE=6", "ALPAGENUMBER=0", "ALPOSITIONING=2",
                                               "ALCONTENTID=sommer", "ALCONTENTEXPIRY=2009-12-31"}));
        QCOMPARE(lines.last(), QStringLiteral("SUPPLEMENTFORM1=1"));
        QCOMPARE(lines.at(lines.size() - 2), QStringLiteral("SUPPLEMENTTYPE1=WXG1"));
        int group = 0;
        QList<int> seen;
        for (const QString& line : lines) {
            const int g = optimizeJobSeparateGroup(line);
            if (g < 0)
                continue;
            QVERIFY2(g >= group, qPrintable(line + QStringLiteral("\n\n") + text));
            group = g;
            if (!seen.contains(g))
                seen << g;
        }
        QCOMPARE(seen, (QList<int>{0, 1, 2, 3, 4}));
        // The cover's print content before the inner pages'.
        const int coverContent = lines.indexOf(QStringLiteral("ALPDF1=$CONTENT/21/sommer/titelrahmen.pdf"));
        QVERIFY2(coverContent >= 0, qPrintable(text));
        QCOMPARE(lines.at(coverContent + 1), QStringLiteral("ALPDFPAGE1=2"));
        QVERIFY(lines.contains(QStringLiteral("ALPDF2=$CONTENT/21/sommer/sea.pdf")));
        // The shared background's halves, numbered on after the page PDFs.
        QVERIFY(text.contains(QStringLiteral("=$CONTENT/21/sommer/sea_left.pdf\n")));
        QVERIFY(text.contains(QStringLiteral("=$CONTENT/21/sommer/sea_right.pdf\n")));

        QDomDocument doc;
        QDomElement position = doc.createElement(QStringLiteral("orderposition"));
        doc.appendChild(position);
        ETAPMBill noBill;
        int partCounter = 0;
        job.buildXTCI(doc, position, &partCounter, noBill);
        const QList<QDomElement> top = ZelkTest::childElements(position);
        QCOMPARE(top.size(), 2);
        QCOMPARE(top.at(0).tagName(), QStringLiteral("parts"));
        QCOMPARE(top.at(1).tagName(), QStringLiteral("printfun"));
        const QDomElement printfun = top.at(1);
        QCOMPARE(printfun.attribute(QStringLiteral("positioning")), QStringLiteral("2"));
        QCOMPARE(printfun.attribute(QStringLiteral("units_per_mm")), QStringLiteral("10"));
        QCOMPARE(printfun.attribute(QStringLiteral("max_page")), QStringLiteral("6"));
        QCOMPARE(printfun.attribute(QStringLiteral("show_page_no")), QStringLiteral("0"));
        QCOMPARE(printfun.attribute(QStringLiteral("content_id")), QStringLiteral("sommer"));
        QVERIFY(!position.hasAttribute(QStringLiteral("form")));
        const QList<QDomElement> parts = ZelkTest::childElements(top.at(0));
        QCOMPARE(partCounter, parts.size());
        QSet<QString> declared;
        for (int i = 0; i < parts.size(); ++i) {
            const QDomElement& part = parts.at(i);
            QCOMPARE(part.attribute(QStringLiteral("order_part_id")), QString::number(i));
            const QString name = part.attribute(QStringLiteral("filename"));
            if (name.isEmpty() || name.startsWith(QStringLiteral("$CONTENT")))
                continue;
            const QFileInfo file(name);
            QVERIFY2(file.isAbsolute(), qPrintable(name));
            QVERIFY2(file.exists(), qPrintable(name));
            QVERIFY2(file.size() > 0, qPrintable(name));
            QCOMPARE(part.attribute(QStringLiteral("filesize")), QString::number(file.size()));
            declared << file.fileName();
        }
        QCOMPARE(parts.last().attribute(QStringLiteral("type")), QStringLiteral("supplement"));
        // Every file order.txt names is there too.
        for (const QString& line : lines) {
            const QString key = line.section(QLatin1Char('='), 0, 0);
            const QString value = line.section(QLatin1Char('='), 1);
            if (value.startsWith(QStringLiteral("$CONTENT")))
                continue;
            static const QRegularExpression fileKeys(QStringLiteral("^(FILE|ALPDF|STENCILMASK|ALPHAMASK)\\d*$"));
            if (!fileKeys.match(key).hasMatch())
                continue;
            QVERIFY2(QFileInfo(QDir(myOrder), value).size() > 0, qPrintable(line));
            QVERIFY2(declared.contains(value), qPrintable(line));
        }
        // Nothing prepared goes undeclared.
        const QStringList inFolder = QDir(myOrder).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(QSet<QString>(inFolder.cbegin(), inFolder.cend()), declared);
    }

    // A gift adds its form; the theme "Normal" is none to name; a book
    // without areas has its copy only and still says how it is placed.
    void productLinesOfThePlainCases()
    {
        OptimizeJobSeparateBook fixture;
        fixture.book->setTheme(ETTheme(QStringLiteral("Normal"), QStringLiteral("Normal")));
        ETItemFotoBook item(fixture.book.get());
        ETOptimizeJobSeparate job(&item);
        QCOMPARE(job.jobs().size(), 1);
        QVERIFY(qobject_cast<ETOptimizeJobQptFile*>(job.jobs().first()));
        QVERIFY(job.step());
        const QString text = job.toOrderTxt(nullptr, nullptr, nullptr);
        QCOMPARE(text, QStringLiteral("ALMAXPAGE=6\nALPAGENUMBER=0\nALPOSITIONING=2\n"));
        QDomDocument doc;
        QDomElement position = doc.createElement(QStringLiteral("orderposition"));
        ETAPMBill noBill;
        int partCounter = 0;
        job.buildXTCI(doc, position, &partCounter, noBill);
        const QDomElement printfun = position.firstChildElement(QStringLiteral("printfun"));
        QVERIFY(!printfun.hasAttribute(QStringLiteral("content_id")));
        QCOMPARE(partCounter, 1);
        QCOMPARE(position.firstChildElement(QStringLiteral("parts")).firstChildElement().attribute(
                     QStringLiteral("type")),
                 QStringLiteral("metafile"));
    }

    // A gift names its form first in order.txt and on the order position,
    // whichever way it is sent; without a form neither is written.
    void theFormOfAGift_data()
    {
        QTest::addColumn<bool>("combined");
        QTest::addColumn<QString>("form");
        QTest::newRow("separate") << false << "herz";
        QTest::newRow("combined") << true << "herz";
        QTest::newRow("combined without form") << true << "";
    }
    void theFormOfAGift()
    {
        QFETCH(bool, combined);
        QFETCH(QString, form);
        const ETProductType type(QStringLiteral("ZGE011"), 200);
        std::unique_ptr<ETPhotoFunModel> gift(ETPhotoFunModelFactory::instance()->createEmptyModel(type));
        gift->setUp(type, QStringLiteral("normal"));
        gift->setProductParameter(form);
        std::unique_ptr<ETItemPrintFun> item(qobject_cast<ETItemPrintFun*>(gift->createItem()));
        QVERIFY(item);
        std::unique_ptr<ETOptimizeJob> job;
        if (combined)
            job = std::make_unique<ETOptimizeJobCombined>(item.get());
        else
            job = std::make_unique<ETOptimizeJobSeparate>(item.get());
        const QString text = job->toOrderTxt(nullptr, nullptr, nullptr);
        QCOMPARE(text.split(QLatin1Char('\n')).first() == QStringLiteral("FORM=herz"), !form.isEmpty());
        QVERIFY(!form.isEmpty() || !text.contains(QStringLiteral("FORM=")));
        QDomDocument doc;
        QDomElement position = doc.createElement(QStringLiteral("orderposition"));
        ETAPMBill noBill;
        int partCounter = 0;
        job->buildXTCI(doc, position, &partCounter, noBill);
        QCOMPARE(position.attribute(QStringLiteral("form")), form);
        QCOMPARE(position.hasAttribute(QStringLiteral("form")), !form.isEmpty());
    }

    // One unreadable photo among five children: the other four are
    // prepared, the step fails, the photo alone is named, and the failed
    // child writes neither parts nor lines.
    void aPhotoThatCannotBeReadMidway()
    {
        OptimizeJobSeparateBook fixture;
        QStringList names;
        for (int i = 0; i < 4; ++i) {
            const QString name = QStringLiteral("foto%1.jpg").arg(i);
            fixture.addPhoto(fixture.normal(i), OptimizeJobTest::writePhoto(myPhotos, name, QColor(40 * i, 90, 200)),
                             QRect(100, 100, 700, 500));
            names << name;
        }
        ETItemFotoBook item(fixture.book.get());
        ETOptimizeJobSeparate job(&item);
        QCOMPARE(job.jobs().size(), 5);
        // The second child's photo is damaged once the preparation was set
        // up (a picture damaged before is read anew and left out of the
        // document's copy, the order's check names it first).
        ZelkTest::writeFile(myPhotos + QStringLiteral("/foto1.jpg"), QByteArray("\xFF\xD8\xFF\xE0 broken", 12));
        auto* failing = qobject_cast<ETOptimizeJobImageArea*>(job.jobs().at(1));
        QVERIFY(failing);
        QCOMPARE(failing->sourceFileName(), QStringLiteral("foto1.jpg"));
        QSignalSpy steps(&job, &ETOptimizeJob::didSomeHeavyStuff);
        QVERIFY(!job.step());
        QCOMPARE(steps.count(), 5);
        QVERIFY(job.isHeavyStuffDone());
        QCOMPARE(job.brokenFiles(), QStringList{QStringLiteral("foto1.jpg")});
        for (int i : {0, 2, 3}) {
            auto* photo = qobject_cast<ETOptimizeJobImageArea*>(job.jobs().at(i));
            QVERIFY(!photo->isBroken());
            QVERIFY(QFileInfo(photo->imageFile().absoluteFilePath()).size() > 0);
        }
        auto* copy = qobject_cast<ETOptimizeJobQptFile*>(job.jobs().at(4));
        QVERIFY(QFileInfo(copy->copyFile().absoluteFilePath()).size() > 0);
        int counterA = 1;
        QVERIFY(failing->toOrderTxt(&counterA, nullptr, nullptr).trimmed().isEmpty());
        QCOMPARE(counterA, 1);
        QDomDocument doc;
        QDomElement parent = doc.createElement(QStringLiteral("parts"));
        ETAPMBill noBill;
        int partCounter = 0;
        failing->buildXTCI(doc, parent, &partCounter, noBill);
        QCOMPARE(partCounter, 0);
        // The product still names three photos, each with its shadow.
        QCOMPARE(job.toOrderTxt(nullptr, nullptr, nullptr).count(QRegularExpression(QStringLiteral("^FILE\\d*="),
                                                                                     QRegularExpression::MultilineOption)),
                 6);
    }
};

ZELK_TEST_MAIN(TestOptimizeJobSeparate)
#include "tst_optimizejobseparate.moc"
