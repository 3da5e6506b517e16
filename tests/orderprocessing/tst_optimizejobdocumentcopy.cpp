// A product job works on its own copy of the item's document, made with the
// job: the copy shows the same pages, pictures, decorations, templates and
// theme; what the user changes in the item afterwards reaches nothing the
// job writes; the job's work (texts outlined for print, files prepared)
// leaves the item's document alone; and a job made on another thread than
// the GUI thread gets the same copy.
#include "../model/DocumentTestSupport.h"
#include "OptimizeJobTestSupport.h"
#include "ETAPMBill.h"
#include "ETDecorationClipart.h"
#include "ETImage.h"
#include "ETImageDiskHandlingPool.h"
#include "ETItemFotoBook.h"
#include "ETItemFotoBookLoaderVersion3_0.h"
#include "ETOptimizeJobImageArea.h"
#include "ETOptimizeJobSeparate.h"
#include "ETOptimizeJobTextAreas.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunClipart.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunImageAbstract.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunText.h"
#include "ETTemplate.h"
#include "ETTextOutline.h"
#include "ETTheme.h"
#include "ZelkTest.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTextDocument>
#include <QThread>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace DocumentTestSupport;

namespace {

// The areas of a kind on all pages of a document, in page order.
template <typename Area>
QList<Area*> documentCopyAreas(ETPhotoFunModel* model)
{
    QList<Area*> found;
    for (ETPhotoFunPage* page : model->pageListModel()->pages()) {
        for (ETPhotoFunArea* area : page->areas()) {
            if (auto* typed = qobject_cast<Area*>(area))
                found << typed;
        }
    }
    return found;
}

// The project text of a document without its time of saving, element by
// element (so that a difference shows where it is).
QStringList documentCopyText(ETPhotoFunModel* model)
{
    QString text = ETItemFotoBookLoaderVersion3_0::instance()->renderDocumentCopy(model).text;
    text.remove(QRegularExpression(QStringLiteral("savetime=\"[^\"]*\"")));
    return text.split(QLatin1Char('>'));
}

// Element by element, so that a failure names the first difference.
void documentCopySame(const QStringList& actual, const QStringList& expected)
{
    for (qsizetype i = 0; i < std::min(actual.size(), expected.size()); ++i) {
        if (actual.at(i) != expected.at(i)) {
            QCOMPARE(actual.at(i), expected.at(i));
            return;
        }
    }
    QCOMPARE(actual.size(), expected.size());
}

// A four-page book: a red photo, an outlined text, a clipart, a page
// template and a theme with expiry.
struct DocumentCopyBook
{
    DocumentCopyBook(const QString& photos, const QString& svg) : book(document(6))
    {
        photo = addPhoto(normal(0), OptimizeJobTest::writePhoto(photos, QStringLiteral("rot.jpg"), Qt::red));
        text = new ETPhotoFunText(normal(1), QRect(200, 1800, 1200, 300), 0, 0);
        QTextDocument doc;
        doc.setPlainText(QStringLiteral("Am Meer"));
        text->setHtml(doc.toHtml());
        normal(1)->addArea(text, true);
        text->setOutline(ETTextOutline(true, Qt::blue, 3));
        decoration = std::make_unique<ETDecorationClipart>(ETThematicCategorySet(), QFileInfo(svg));
        clipart = new ETPhotoFunClipart(normal(2), QRect(300, 300, 400, 400), 0, 1);
        normal(2)->addArea(clipart, false);
        clipart->setClipart(decoration.get());
        tmpl = std::make_unique<ETTemplate>();
        tmpl->setName(QStringLiteral("rahmen"));
        tmpl->setFileName(QStringLiteral("rahmen.pdf"));
        tmpl->setPdfName(QStringLiteral("rahmen.pdf"));
        tmpl->fileParts().setImagePathPrefix(QStringLiteral("sommer"));
        tmpl->setPriceClass(ETPriceClass(QStringLiteral("21")));
        tmpl->setPageTypeMask(16);
        tmpl->setBackgroundType(4);
        normal(3)->background()->setTemplate(tmpl.get());
        ETTheme sommer(QStringLiteral("Sommer"), QStringLiteral("Sommer"));
        sommer.setExpiry(QDateTime(QDate(2009, 12, 31), QTime(12, 0)));
        book->setTheme(sommer);
    }
    ~DocumentCopyBook()
    {
        if (clipart)
            clipart->setClipart(nullptr);
    }

    ETPhotoFunPage* normal(int i) { return OptimizeJobTest::normalPages(book.get()).at(i); }
    ETPhotoFunImage* addPhoto(ETPhotoFunPage* page, const QString& path)
    {
        photos.push_back(std::make_unique<ETImage>(QFileInfo(path)));
        auto* area = new ETPhotoFunImage(page, QRect(100, 100, 800, 600), 0, 1);
        page->addArea(area, false);
        area->setAndFitImage(photos.back().get());
        area->setUseABK(0);
        return area;
    }

    std::vector<std::unique_ptr<ETImage>> photos;
    std::unique_ptr<ETDecorationClipart> decoration;
    std::unique_ptr<ETTemplate> tmpl;
    std::unique_ptr<ETPhotoFunModel> book;
    ETPhotoFunImage* photo = nullptr;
    ETPhotoFunText* text = nullptr;
    ETPhotoFunClipart* clipart = nullptr;
};

// What a prepared job tells the lab: its order.txt lines and the names and
// sizes of the files in its order folder.
struct DocumentCopyResult
{
    QString orderTxt;
    QStringList files;
};

DocumentCopyResult documentCopyRun(ETOptimizeJobSeparate& job, const QString& folder)
{
    ETImageDiskHandlingPool::instance()->setDirectory(QDir(folder));
    DocumentCopyResult result;
    if (!job.step())
        return result;
    result.orderTxt = job.toOrderTxt(nullptr, nullptr, nullptr);
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files, QDir::Name)) {
        if (file.fileName() != QLatin1String("data.qpt"))
            result.files << file.fileName();
    }
    return result;
}

} // namespace

class TestOptimizeJobDocumentCopy : public QObject
{
    Q_OBJECT

private:
    QString myPhotos;
    QString mySvg;

private slots:
    void initTestCase()
    {
        QVERIFY(!ProductTestSupport::useResources(ZelkTest::fixture("orderprocessing/products")).isEmpty());
        myPhotos = ZelkTest::makeTempDir(QStringLiteral("photos"));
        mySvg = myPhotos + QStringLiteral("/stern.svg");
        ZelkTest::writeFile(mySvg, "<svg xmlns='http://www.w3.org/2000/svg' width='400' height='400' "
                                   "viewBox='0 0 400 400'><circle cx='200' cy='200' r='150' fill='#c00000'/></svg>");
    }

    void init() { ETOptimizeJobTextAreas::setPageRenderer(OptimizeJobTest::writePagePdf); }

    void cleanup()
    {
        ETOptimizeJobTextAreas::setPageRenderer({});
        ETImageDiskHandlingPool::instance()->resetDirectory();
    }

    // The copy is a document of its own that shows what the item's shows,
    // sharing the pictures, decorations and templates.
    void theCopyShowsTheItemsDocument()
    {
        DocumentCopyBook fixture(myPhotos, mySvg);
        ETItemFotoBook item(fixture.book.get());
        ETOptimizeJobSeparate job(&item);
        ETPhotoFunModel* copy = job.model();
        QVERIFY(copy);
        QVERIFY(copy != fixture.book.get());
        QCOMPARE(copy->pageListModel()->count(), fixture.book->pageListModel()->count());
        documentCopySame(documentCopyText(copy), documentCopyText(fixture.book.get()));
        QVERIFY(!QTest::currentTestFailed());
        const QList<ETPhotoFunImage*> photos = documentCopyAreas<ETPhotoFunImage>(copy);
        QCOMPARE(photos.size(), 1);
        QVERIFY(photos.first() != fixture.photo);
        QCOMPARE(photos.first()->image(), fixture.photo->image());
        const QList<ETPhotoFunClipart*> cliparts = documentCopyAreas<ETPhotoFunClipart>(copy);
        QCOMPARE(cliparts.size(), 1);
        QCOMPARE(cliparts.first()->clipart(), fixture.decoration.get());
        QCOMPARE(OptimizeJobTest::normalPages(copy).at(3)->background()->templates(), QList<ETTemplate*>{fixture.tmpl.get()});
        QCOMPARE(job.themeName(), QStringLiteral("sommer"));
        QCOMPARE(job.theme().expiry(), fixture.book->theme().expiry());
        // The children are the copy's.
        auto* photoJob = qobject_cast<ETOptimizeJobImageArea*>(job.jobs().at(0));
        QVERIFY(photoJob);
        QCOMPARE(photoJob->area(), static_cast<ETPhotoFunImageAbstract*>(photos.first()));
    }

    // Whatever the user does to the item after the job was made, the job
    // prepares and describes the product as it was when ordered.
    void editingTheItemAfterwardsChangesNothing_data()
    {
        QTest::addColumn<int>("edit");
        QTest::newRow("another photo") << 0;
        QTest::newRow("photo frame removed") << 1;
        QTest::newRow("text rewritten") << 2;
        QTest::newRow("clipart removed") << 3;
        QTest::newRow("template taken off") << 4;
        QTest::newRow("a photo added") << 5;
    }
    void editingTheItemAfterwardsChangesNothing()
    {
        QFETCH(int, edit);
        DocumentCopyBook reference(myPhotos, mySvg);
        ETItemFotoBook referenceItem(reference.book.get());
        ETOptimizeJobSeparate referenceJob(&referenceItem);
        const DocumentCopyResult expected =
            documentCopyRun(referenceJob, ZelkTest::makeTempDir(QStringLiteral("reference")));
        QVERIFY(!expected.orderTxt.isEmpty());
        QVERIFY(expected.files.size() >= 3);

        DocumentCopyBook fixture(myPhotos, mySvg);
        ETItemFotoBook item(fixture.book.get());
        ETOptimizeJobSeparate job(&item);
        switch (edit) {
        case 0:
            fixture.photos.push_back(
                std::make_unique<ETImage>(QFileInfo(OptimizeJobTest::writePhoto(myPhotos, QStringLiteral("blau.jpg"), Qt::blue))));
            fixture.photo->setAndFitImage(fixture.photos.back().get());
            break;
        case 1: {
            std::unique_ptr<ETPhotoFunArea> removed(fixture.photo);
            fixture.normal(0)->removeArea(fixture.photo);
            break;
        }
        case 2: {
            QTextDocument doc;
            doc.setPlainText(QStringLiteral("Ganz anders und viel länger als vorher"));
            fixture.text->setHtml(doc.toHtml());
            break;
        }
        case 3: {
            std::unique_ptr<ETPhotoFunArea> removed(fixture.clipart);
            fixture.normal(2)->removeArea(fixture.clipart);
            fixture.clipart->setClipart(nullptr);
            fixture.clipart = nullptr;
            break;
        }
        case 4:
            fixture.normal(3)->background()->setTemplate(nullptr);
            break;
        case 5:
            fixture.addPhoto(fixture.normal(3), OptimizeJobTest::writePhoto(myPhotos, QStringLiteral("gruen.jpg"), Qt::green));
            break;
        }
        const DocumentCopyResult prepared = documentCopyRun(job, ZelkTest::makeTempDir(QStringLiteral("edited")));
        QCOMPARE(prepared.files, expected.files);
        QCOMPARE(prepared.orderTxt, expected.orderTxt);
        // The prepared photo is the red one the book showed when ordered.
        auto* photoJob = qobject_cast<ETOptimizeJobImageArea*>(job.jobs().at(0));
        QVERIFY(photoJob);
        const QImage picture(photoJob->imageFile().absoluteFilePath());
        QVERIFY(!picture.isNull());
        const QColor centre = picture.pixelColor(picture.width() / 2, picture.height() / 2);
        QVERIFY2(centre.red() > 200 && centre.blue() < 60, qPrintable(centre.name()));
    }

    // Preparing the product (texts outlined for print, pictures cut, files
    // written) changes nothing in the item's document.
    void theItemsDocumentIsLeftAlone()
    {
        DocumentCopyBook fixture(myPhotos, mySvg);
        ETItemFotoBook item(fixture.book.get());
        const QStringList before = documentCopyText(fixture.book.get());
        QSignalSpy textChanges(fixture.text->document(), &QTextDocument::contentsChange);
        const int revision = fixture.text->document()->revision();
        {
            ETOptimizeJobSeparate job(&item);
            ETImageDiskHandlingPool::instance()->setDirectory(QDir(ZelkTest::makeTempDir(QStringLiteral("order"))));
            QVERIFY(job.step());
            // The copy's text was outlined for print.
            QCOMPARE(documentCopyAreas<ETPhotoFunText>(job.model()).size(), 1);
        }
        QCOMPARE(textChanges.count(), 0);
        QCOMPARE(fixture.text->document()->revision(), revision);
        documentCopySame(documentCopyText(fixture.book.get()), before);
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(item.model(), fixture.book.get());
    }

    // A job made on the order thread reads its copy there; the document is
    // written on the GUI thread, which goes on processing events meanwhile.
    void aJobMadeOnAnotherThread()
    {
        DocumentCopyBook fixture(myPhotos, mySvg);
        ETItemFotoBook item(fixture.book.get());
        std::unique_ptr<ETOptimizeJobSeparate> job;
        QThread* madeOn = nullptr;
        std::atomic<bool> done {false};
        std::thread maker([&] {
            job = std::make_unique<ETOptimizeJobSeparate>(&item);
            madeOn = QThread::currentThread();
            done = true;
        });
        QElapsedTimer clock;
        clock.start();
        while (!done && clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        maker.join();
        QVERIFY(done);
        QVERIFY(job->model());
        QVERIFY(madeOn != QCoreApplication::instance()->thread());
        documentCopySame(documentCopyText(job->model()), documentCopyText(fixture.book.get()));
        QVERIFY(!QTest::currentTestFailed());
        ETOptimizeJobSeparate onGuiThread(&item);
        QCOMPARE(job->jobs().size(), onGuiThread.jobs().size());
    }

    // A copy that cannot be read back (here a text holding a control
    // character, which no XML reader takes) fails the job: the order never
    // goes out with a product whose pages are missing.
    void anUnreadableCopyFailsTheJob()
    {
        DocumentCopyBook fixture(myPhotos, mySvg);
        QTextDocument doc;
        doc.setPlainText(QStringLiteral("Am\u0001Meer"));
        fixture.text->setHtml(doc.toHtml());
        ETItemFotoBook item(fixture.book.get());
        ZelkTest::MessageRecorder recorder;
        ETOptimizeJobSeparate job(&item);
        if (job.model())
            QSKIP("the copy of this text reads back: nothing to fail");
        QVERIFY(job.documentUnreadable());
        QVERIFY(recorder.contains(QStringLiteral("Kopie des Dokuments nicht lesbar")));
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("unreadable"));
        ETImageDiskHandlingPool::instance()->setDirectory(QDir(folder));
        QVERIFY(!job.step());
        QVERIFY(!job.isHeavyStuffDone());
    }
};

ZELK_TEST_MAIN(TestOptimizeJobDocumentCopy)
#include "tst_optimizejobdocumentcopy.moc"
