// The book assistant from the editor's command to the filled book, on the
// demo resources: the question about existing content, the dialog answered
// with "Fotobuch erstellen", the conversion to the chosen page count, the
// settings line in the program log and the undoable steps of the cover and
// the distributed pictures.
#include "AutoBookDialogTestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETAutoBookBuilder.h"
#include "ETAutoBookDialog.h"
#include "ETAutoBookDialogTabImages.h"
#include "ETAutoBookDialogTabOptionsLayoutFixed.h"
#include "ETAutoBookDialogTemplateLabel.h"
#include "ETAutoLayoutAccessAdapter.h"
#include "ETImageListModelClustered.h"
#include "ETImageLoader.h"
#include "ETLogger.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunEditorAccess.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelFactory.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunSurroundingFactory.h"
#include "ETPhotoFunText.h"
#include "ETRequesterController.h"
#include "ETSurroundingMaker.h"
#include "ETTemplate.h"
#include "ETTemplateAreaList.h"
#include "ETTemplateRegistry.h"
#include "ETThemeFactory.h"
#include "ETThemeLookup.h"
#include "ETUndoManager.h"
#include "ETUndoStack.h"

#include <QFile>
#include <QScopeGuard>
#include <QSet>

#include <functional>

#include <algorithm>

namespace {

ETUndoStack* tstBookBuilderStack()
{
    return ETUndoManager::instance()->undoStack();
}

// The pictures shown on the document's normal pages, page by page, in
// frame order.
QList<ETImageList> tstBookBuilderPictures(ETPhotoFunModel* model)
{
    QList<ETImageList> pages;
    for (ETPhotoFunPage* page : model->pageListModel()->normalPages()) {
        ETImageList shown;
        // A spread keeps its later pages' frames on its first page.
        for (ETPhotoFunArea* area : page->areasOnPage(30).filterByType(IMAGEAREA)) {
            auto* picture = qobject_cast<ETPhotoFunImage*>(area);
            if (picture && picture->image())
                shown << picture->image();
        }
        pages << shown;
    }
    return pages;
}

// The program log written so far.
QString tstBookBuilderLog()
{
    ETLogger::instance()->close();
    return QString::fromLatin1(ETLogger::invert(ZelkTest::readFile(ETLogger::instance()->path())));
}

// Lets a builder's own steps be run on their own.
class TstBookBuilderSteps : public ETAutoBookBuilder
{
public:
    using ETAutoBookBuilder::ETAutoBookBuilder;
    using ETAutoBookBuilderAbstract::build;
    using ETAutoBookBuilderAbstract::prepareProduct;
};

// Each normal page as the user sees it: its background templates, then its
// frames in order with their places, picture files and texts.
QStringList tstBookBuilderDigest(ETPhotoFunModel* model)
{
    QStringList digest;
    for (ETPhotoFunPage* page : model->pageListModel()->normalPages()) {
        QStringList line;
        if (page->background()) {
            for (ETTemplate* templ : page->background()->templates())
                line << (templ ? templ->name() : QStringLiteral("-"));
        }
        for (ETPhotoFunArea* area : page->areasOnPage(30)) {
            const QRect r = area->rect();
            QString frame = QStringLiteral("%1@%2,%3,%4,%5")
                                .arg(area->areaType())
                                .arg(r.x())
                                .arg(r.y())
                                .arg(r.width())
                                .arg(r.height());
            if (auto* picture = qobject_cast<ETPhotoFunImage*>(area); picture && picture->image())
                frame += QLatin1Char(' ') + picture->image()->fileInfo().fileName();
            if (auto* text = qobject_cast<ETPhotoFunText*>(area))
                frame += QLatin1Char(' ') + text->toPlainText();
            line << frame;
        }
        digest << line.join(QStringLiteral(" | "));
    }
    return digest;
}

// 120 pictures of five events (a day each), taken in turns into three
// folders; each event in its own colour.
ETImageList tstBookBuilderEvents()
{
    QStringList folders;
    for (int f = 0; f < 3; ++f)
        folders << ZelkTest::makeTempDir(QStringLiteral("ereignis%1").arg(f));
    ETImageList made;
    for (int i = 0; i < 120; ++i) {
        const int event = i / 24;
        const QColor colour =
            QColor::fromHsv((event * 70 + i % 24 * 3) % 360, 120 + (i * 7) % 120, 120 + (i * 13) % 120);
        made << ZelkPhotoGenerator::write(folders.at(i % 3), QStringLiteral("e%1.jpg").arg(i, 3, 10, QLatin1Char('0')),
                                          ZelkPhotoGenerator::solid(i % 4 ? QSize(48, 36) : QSize(36, 48), colour),
                                          QDateTime(QDate(2014, 3, 1 + 7 * event), QTime(10, 0)).addSecs(300 * (i % 24)));
    }
    return made;
}

// Adds the children of a fixture's element to the same element of a copied
// resource file, after the ones there.
bool tstBookBuilderMerge(const QString& resource, const QString& fixture, const QByteArray& element)
{
    const QByteArray opening = '<' + element + '>';
    const QByteArray closing = "</" + element + '>';
    const QByteArray extra = ZelkTest::readFile(ZelkTest::fixture(fixture));
    const qsizetype from = extra.indexOf(opening);
    const qsizetype to = extra.lastIndexOf(closing);
    QByteArray text = ZelkTest::readFile(ETPlatformIndependent::instance()->resourcePath(resource));
    const qsizetype at = text.lastIndexOf(closing);
    if (from < 0 || to < from || at < 0)
        return false;
    text.insert(at, extra.mid(from + opening.size(), to - from - opening.size()));
    QFile file(ETPlatformIndependent::instance()->resourcePath(resource));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// A frame's type and size as text (the lower page of a month lies below
// the upper one on the same sheet).
QString tstBookBuilderFrame(int type, const QRect& place)
{
    return QStringLiteral("%1@%2x%3").arg(type).arg(place.width()).arg(place.height());
}

// Presses the progress window's cancel button once the test's condition
// holds, as a user would in the middle of a run.
class TstBookBuilderCancelling : public ZelkScriptedRequester
{
public:
    std::function<bool()> cancelWhen;
    bool progressCanceled(QProgressDialog* dialog) override
    {
        const bool scripted = ZelkScriptedRequester::progressCanceled(dialog);
        return scripted || (cancelWhen && cancelWhen());
    }
};

} // namespace

class TestAutoBookBuilder : public QObject
{
    Q_OBJECT

    ETPhotoFunModel* m_model = nullptr;

    ETPhotoFunController* editor() const { return ETPhotoFunController::instance(); }

    // A new empty book of the type (the demo's photo book unless named),
    // open in the editor.
    void openBook(const ETProductType& type = AutoBookDialogTest::book())
    {
        closeBook();
        m_model = ETPhotoFunModelFactory::instance()->createEmptyModel(type);
        QVERIFY(m_model);
        m_model->setUp(type, QStringLiteral("normal"));
        editor()->setModel(m_model);
        tstBookBuilderStack()->clear();
    }
    void closeBook()
    {
        tstBookBuilderStack()->clear();
        editor()->setModel(nullptr);
        m_model = nullptr;
    }

    // The pages of the document before its first normal page.
    QList<ETPhotoFunPage*> coverPages() const
    {
        QList<ETPhotoFunPage*> covers;
        ETPhotoFunPageListModel* pages = m_model->pageListModel();
        for (int i = 0; i < pages->count() && pages->page(i) != pages->firstNormalPage(); ++i)
            covers << pages->page(i);
        return covers;
    }

    // The dialog takes the pictures into its pool as the user drops them.
    static void poolTakes(ZelkScriptedRequester* scripted, const ETImageList& pictures)
    {
        scripted->setOnDialog([pictures](QDialog* window) {
            auto* dialog = qobject_cast<ETAutoBookDialog*>(window);
            if (dialog)
                dialog->imagesTab()->poolModel()->addImages(pictures, false);
        });
    }

    // Puts a picture on each of the first n normal pages.
    void useNormalPages(int n, const ETImageList& pictures)
    {
        const ETPhotoFunPageList pages = m_model->pageListModel()->normalPages();
        QVERIFY(pages.size() >= n);
        for (int i = 0; i < n; ++i) {
            auto* area = new ETPhotoFunImage(pages.at(i), QRect(100, 100, 600, 400), 0, 1);
            area->setImage(pictures.at(i));
            pages.at(i)->addArea(area, true);
        }
        tstBookBuilderStack()->clear();
        QCOMPARE(m_model->numberOfUsedNormalPages(), n);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(AutoBookDialogTest::useResources());
        // Two small books of at most 4 pictures a page: BKQ28 of 26 to 50
        // pages in steps of 8, BKQ29 of 26 pages only.
        QVERIFY(tstBookBuilderMerge(QStringLiteral("fotobook.xml"), QStringLiteral("autolayout/books/smallbooks.xml"),
                                    "fotobook"));
        QVERIFY(tstBookBuilderMerge(QStringLiteral("pricelist4104.xml"),
                                    QStringLiteral("autolayout/books/smallbooks-prices.xml"), "articles"));
        ETImageLoader::installServices();
        ETRequesterController::connectProgramSeams();
        ETSurroundingMaker::install(ETPhotoFunSurroundingFactory::instance());
        ETThemeLookup::install(ETThemeFactory::instance());
        ETPhotoFunEditorAccess::install();
        ETAutoLayoutAccessAdapter::install();
    }
    void cleanupTestCase() { closeBook(); }

    // An empty book asks nothing; the dialog's pictures fill its pages as a
    // cover step and one step of the distributed pictures. The dialog
    // proposes the page count and pictures per page that the log names.
    void emptyBookIsFilled_data()
    {
        QTest::addColumn<int>("product");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("perPage");
        // Photos large enough to cover the whole cover, or far too small.
        QTest::addColumn<QSize>("photoSize");
        QTest::newRow("BKQ6, 24 to 72 pages") << 6 << 24 << QStringLiteral("2.6") << QSize(800, 600);
        QTest::newRow("BKQ28, 26 to 50 pages") << 28 << 26 << QStringLiteral("2.4") << QSize(40, 30);
        QTest::newRow("BKQ29, 26 pages only") << 29 << 26 << QStringLiteral("2.4") << QSize(40, 30);
    }
    void emptyBookIsFilled()
    {
        QFETCH(int, product);
        QFETCH(int, pages);
        QFETCH(QString, perPage);
        QFETCH(QSize, photoSize);
        const ETProductType type(product);
        QCOMPARE(type.minNumOfPages(), pages);
        openBook(type);
        QCOMPARE(coverPages().size(), 2);
        for (ETPhotoFunPage* cover : coverPages())
            QVERIFY(!cover->hasImageBackground());
        const ETImageList pictures = AutoBookDialogTest::photos(60, QStringLiteral("leer%1").arg(product), photoSize);
        ZelkScriptedRequester scripted;
        poolTakes(&scripted, pictures);
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Fotobuch erstellen"));
        TstBookBuilderSteps builder(editor());
        QVERIFY(builder.start(type));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        // The dialog alone was shown: no question.
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().className, QStringLiteral("ETAutoBookDialog"));
        QCOMPARE(builder.images.size(), 60);
        QCOMPARE(builder.pageCount, pages);
        QCOMPARE(m_model->pageListModel()->normalPages().size(), pages);

        const QString log = tstBookBuilderLog();
        const QString line = QStringLiteral("W: I=60, C=0, P=0, IPP=%1, B=33, L=7, Cl=0, F=7, SFS=1, PT=%2")
                                 .arg(perPage, type.name());
        QVERIFY2(log.contains(line), qPrintable(log.right(600)));
        // Without a cover layout in the theme the cover picture becomes the
        // background of the whole cover, when it is large enough to cover it.
        for (ETPhotoFunPage* cover : coverPages())
            QCOMPARE(cover->hasImageBackground(), photoSize.width() >= 800);

        // The distributed pictures are the last step; undone, no normal page
        // shows a picture.
        QVERIFY(tstBookBuilderStack()->count() >= 2);
        QCOMPARE(tstBookBuilderStack()->text(tstBookBuilderStack()->count() - 1),
                 QStringLiteral("Modifikationen durchführen"));
        int shown = 0;
        for (const ETImageList& page : tstBookBuilderPictures(m_model))
            shown += int(page.size());
        QVERIFY(shown > 0);
        tstBookBuilderStack()->undo();
        for (const ETImageList& page : tstBookBuilderPictures(m_model))
            QVERIFY(page.isEmpty());
        closeBook();
    }

    // Existing content: appended after the used pages, or overwritten from
    // the first normal page on.
    void existingContent_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("firstFilled");
        QTest::addColumn<bool>("keepsOld");
        QTest::newRow("append") << QStringLiteral("Neue Inhalte anhängen") << 4 << true;
        QTest::newRow("overwrite") << QStringLiteral("Inhalte überschreiben") << 0 << false;
    }
    void existingContent()
    {
        QFETCH(QString, answer);
        QFETCH(int, firstFilled);
        QFETCH(bool, keepsOld);
        openBook();
        const ETImageList old = AutoBookDialogTest::photos(4, QStringLiteral("alt") + answer.left(3));
        useNormalPages(4, old);
        const ETImageList pictures = AutoBookDialogTest::photos(12, QStringLiteral("neu") + answer.left(3));
        ZelkScriptedRequester scripted;
        poolTakes(&scripted, pictures);
        scripted << ZelkScriptedRequester::Answer::buttonText(answer)
                 << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Fotobuch erstellen"));
        TstBookBuilderSteps builder(editor());
        QVERIFY(builder.start(AutoBookDialogTest::book()));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.requests().first().title, QStringLiteral("Frage"));
        QCOMPARE(scripted.requests().first().text,
                 QStringLiteral("Im aktuellen Buch befinden sich Inhalte. Was wollen Sie tun?"));
        QCOMPARE(builder.startFromScratch(), !keepsOld);

        const QList<ETImageList> pages = tstBookBuilderPictures(m_model);
        const QSet<ETImage*> fresh(pictures.begin(), pictures.end());
        for (int i = 0; i < 4; ++i) {
            if (keepsOld)
                QCOMPARE(pages.at(i), ETImageList{old.at(i)});
            else
                QVERIFY(!pages.at(i).contains(old.at(i)));
        }
        // The first page with new pictures.
        int first = -1;
        for (int i = 0; i < pages.size() && first < 0; ++i) {
            for (ETImage* image : pages.at(i))
                if (fresh.contains(image))
                    first = i;
        }
        QCOMPARE(first, firstFilled);
        closeBook();
    }

    // Refused or cancelled: nothing changes and the run answers false.
    void nothingChanges_data()
    {
        QTest::addColumn<int>("usedPages");
        QTest::addColumn<QStringList>("answers");
        QTest::newRow("not started") << 4 << QStringList{QStringLiteral("Assistent nicht starten")};
        QTest::newRow("dialog cancelled") << 0 << QStringList{QStringLiteral("Abbrechen")};
        QTest::newRow("cancelled after the question")
            << 4 << QStringList{QStringLiteral("Neue Inhalte anhängen"), QStringLiteral("Abbrechen")};
    }
    void nothingChanges()
    {
        QFETCH(int, usedPages);
        QFETCH(QStringList, answers);
        openBook();
        useNormalPages(usedPages, AutoBookDialogTest::photos(4, QStringLiteral("bleibt")));
        const int pagesBefore = m_model->pageListModel()->count();
        const QList<ETImageList> before = tstBookBuilderPictures(m_model);
        ZelkScriptedRequester scripted;
        poolTakes(&scripted, AutoBookDialogTest::photos(10, QStringLiteral("nicht")));
        for (const QString& answer : answers)
            scripted << ZelkScriptedRequester::Answer::buttonText(answer);
        TstBookBuilderSteps builder(editor());
        QVERIFY(!builder.start(AutoBookDialogTest::book()));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), int(answers.size()));
        QCOMPARE(tstBookBuilderStack()->count(), 0);
        QCOMPARE(m_model->pageListModel()->count(), pagesBefore);
        QCOMPARE(tstBookBuilderPictures(m_model), before);
        closeBook();
    }

    // Without pictures and content templates the build does nothing: no
    // progress window, no log line, no step.
    void emptyRunBuildsNothing()
    {
        openBook();
        const QString logBefore = tstBookBuilderLog();
        ZelkScriptedRequester scripted;
        TstBookBuilderSteps builder(editor());
        builder.setProductType(AutoBookDialogTest::book());
        builder.pageCount = 24;
        QVERIFY(builder.build());
        QCOMPARE(scripted.progressQueries(), 0);
        QCOMPARE(tstBookBuilderStack()->count(), 0);
        QVERIFY(!tstBookBuilderLog().mid(logBefore.size()).contains(QStringLiteral("W: I=")));
        closeBook();
    }

    // A filled book: of 120 pictures as many as the pages take at 3 a page,
    // every normal page with pictures and none with more than the book
    // allows, each selected picture in one frame, capture times in page
    // order; the pictures in reverse order make the same book.
    void filledBookIsTheSameFromEitherOrder_data()
    {
        QTest::addColumn<int>("product");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("mostPerPage");
        QTest::newRow("BKQ6, 24 pages") << 6 << 24 << 8;
        QTest::newRow("BKQ28, 26 pages of at most 4") << 28 << 26 << 4;
    }
    void filledBookIsTheSameFromEitherOrder()
    {
        QFETCH(int, product);
        QFETCH(int, pages);
        QFETCH(int, mostPerPage);
        const ETProductType type(product);
        QCOMPARE(type.spacing(), mostPerPage);
        const int selected = 3 * pages;
        const ETImageList pictures = tstBookBuilderEvents();
        QStringList digests;
        for (const bool reversed : {false, true}) {
            openBook(type);
            TstBookBuilderSteps builder(editor());
            builder.setProductType(type);
            builder.pageCount = pages;
            builder.images = pictures;
            if (reversed)
                std::reverse(builder.images.begin(), builder.images.end());
            builder.settings.imagesPerPage = 3.0;
            builder.settings.imagesToSelect = selected;
            builder.settings.filterFlags = 7;
            builder.settings.backgroundFlags = 33;
            builder.settings.layoutFlags = 7;
            builder.settings.clusteringFlags = 0;
            builder.prepareProduct();
            QCOMPARE(m_model->pageListModel()->normalPages().size(), pages);
            ZelkScriptedRequester scripted;
            QVERIFY(builder.build());
            const QList<ETImageList> filled = tstBookBuilderPictures(m_model);
            ETImageList shown;
            for (const ETImageList& page : filled)
                shown << page;
            for (const ETImageList& page : filled) {
                QVERIFY(!page.isEmpty());
                QVERIFY2(page.size() <= mostPerPage, qPrintable(QString::number(page.size())));
            }
            QCOMPARE(shown.size(), selected);
            QCOMPARE(QSet<ETImage*>(shown.begin(), shown.end()).size(), selected);
            // A page arranges its pictures by format; from page to page the
            // capture times never go back.
            for (int i = 1; i < filled.size(); ++i) {
                QDateTime latest;
                for (ETImage* image : filled.at(i - 1))
                    latest = std::max(latest, image->dateTime());
                for (ETImage* image : filled.at(i))
                    QVERIFY(latest <= image->dateTime());
            }
            digests << tstBookBuilderDigest(m_model).join(QLatin1Char('\n'));
            closeBook();
        }
        QCOMPARE(digests.at(1), digests.at(0));
    }

    // For a calendar the editor's command runs the calendar assistant: every
    // month page shows pictures, and no cover is made.
    void editorCommandRunsTheCalendarAssistant()
    {
        closeBook();
        m_model = ETPhotoFunModelFactory::instance()->createEmptyModel(AutoBookDialogTest::onePageCalendar());
        QVERIFY(m_model);
        m_model->setUp(AutoBookDialogTest::onePageCalendar(), QStringLiteral("normal"));
        editor()->setModel(m_model);
        tstBookBuilderStack()->clear();
        ZelkScriptedRequester scripted;
        poolTakes(&scripted, AutoBookDialogTest::photos(24, QStringLiteral("monate")));
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Kalender erstellen"));
        editor()->startAssistant();
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 1);
        const QList<ETImageList> months = tstBookBuilderPictures(m_model);
        QCOMPARE(months.size(), 12);
        for (const ETImageList& month : months)
            QVERIFY(!month.isEmpty());
        QCOMPARE(tstBookBuilderStack()->text(tstBookBuilderStack()->count() - 1),
                 QStringLiteral("Modifikationen durchführen"));
        closeBook();
    }

    // The editor's command runs the book assistant.
    void editorCommandRunsTheBookAssistant()
    {
        openBook();
        ZelkScriptedRequester scripted;
        poolTakes(&scripted, AutoBookDialogTest::photos(20, QStringLiteral("befehl")));
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Fotobuch erstellen"));
        editor()->startAssistant();
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().className, QStringLiteral("ETAutoBookDialog"));
        int shown = 0;
        for (const ETImageList& page : tstBookBuilderPictures(m_model))
            shown += int(page.size());
        QVERIFY(shown > 0);
        closeBook();
    }

    // Cancelled while the pictures are distributed: the cover and the pages
    // filled so far stay, each as its own undo entry.
    void cancelKeepsTheAppliedSteps()
    {
        openBook();
        TstBookBuilderSteps builder(editor());
        builder.setProductType(AutoBookDialogTest::book());
        builder.pageCount = 24;
        builder.images = AutoBookDialogTest::photos(72, QStringLiteral("abbruch"));
        builder.settings.imagesPerPage = 3.0;
        builder.settings.imagesToSelect = 72;
        builder.settings.filterFlags = 7;
        builder.settings.backgroundFlags = 33;
        builder.settings.layoutFlags = 7;
        builder.settings.clusteringFlags = 0;
        builder.prepareProduct();
        tstBookBuilderStack()->clear();
        const auto filledPages = [this] {
            int filled = 0;
            for (const ETImageList& page : tstBookBuilderPictures(m_model))
                filled += page.isEmpty() ? 0 : 1;
            return filled;
        };
        TstBookBuilderCancelling scripted;
        scripted.cancelWhen = [&] { return filledPages() >= 3; };
        QVERIFY(builder.build());

        // Stopped before the last page; the pages after the cancel are empty.
        const QList<ETImageList> pages = tstBookBuilderPictures(m_model);
        const int filled = filledPages();
        QVERIFY2(filled >= 3 && filled < pages.size(), qPrintable(QString::number(filled)));
        for (int i = 0; i < pages.size(); ++i)
            QCOMPARE(pages.at(i).isEmpty(), i >= filled);

        // The cover step and the distributed pictures, undone one by one.
        ETUndoStack* stack = tstBookBuilderStack();
        QCOMPARE(stack->count(), 2);
        QCOMPARE(stack->text(0), QStringLiteral("Modifikationen durchführen"));
        QCOMPARE(stack->text(1), QStringLiteral("Modifikationen durchführen"));
        stack->undo();
        QCOMPARE(stack->index(), 1);
        QCOMPARE(filledPages(), 0);
        QVERIFY(stack->canUndo());
        closeBook();
    }

    // The desk calendar of two pages a month with its own month layouts
    // chosen in the dialog: 36 pictures, three a month, fill each month's
    // upper page (two frames) before its lower page, in capture order.
    void twoPageCalendarFillsTheUpperPageFirst()
    {
        const ETProductType type = AutoBookDialogTest::twoPageCalendar();
        closeBook();
        m_model = ETPhotoFunModelFactory::instance()->createEmptyModel(type);
        QVERIFY(m_model);
        m_model->setUp(type, QStringLiteral("normal"));
        editor()->setModel(m_model);
        tstBookBuilderStack()->clear();
        // The calendar's layouts are read with the document.
        ETTemplate* upper = nullptr;
        ETTemplate* lower = nullptr;
        for (ETTemplate* layout : ETTemplateRegistry::instance()->layoutTemplates(type)) {
            if (layout->name() == QStringLiteral("Tischkalender oben"))
                upper = layout;
            if (layout->name() == QStringLiteral("Tischkalender unten"))
                lower = layout;
        }
        QVERIFY(upper && lower);
        QCOMPARE(upper->areas().imageAreaCount(), 2);
        QCOMPARE(lower->areas().imageAreaCount(), 1);

        const ETImageList pictures = AutoBookDialogTest::photos(36, QStringLiteral("tisch"));
        ZelkScriptedRequester scripted;
        scripted.setOnDialog([&](QDialog* window) {
            auto* dialog = qobject_cast<ETAutoBookDialog*>(window);
            if (!dialog || !dialog->fixedLayoutTab() || !dialog->fixedLayoutTab()->upperLabel())
                return;
            // The layouts as the user drops them onto the two labels.
            dialog->fixedLayoutTab()->upperLabel()->setTemplate(upper);
            dialog->fixedLayoutTab()->lowerLabel()->setTemplate(lower);
            dialog->imagesTab()->poolModel()->addImages(pictures, false);
        });
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Kalender erstellen"));
        editor()->startAssistant();
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 1);

        const ETPhotoFunPageList pages = m_model->pageListModel()->normalPages();
        const QList<ETImageList> shown = tstBookBuilderPictures(m_model);
        QCOMPARE(shown.size(), 24);
        ETImageList inOrder;
        for (int i = 0; i < shown.size(); ++i) {
            const bool upperPage = i % 2 == 0;
            // The page's frames are its layout's.
            QStringList frames;
            for (ETPhotoFunArea* area : pages.at(i)->areasOnPage(30))
                frames << tstBookBuilderFrame(area->areaType(), area->rect());
            QStringList layoutFrames;
            for (const ETTemplateAreaDefinition& area : (upperPage ? upper : lower)->areas())
                layoutFrames << tstBookBuilderFrame(area.type(), area.rect());
            QCOMPARE(frames, layoutFrames);
            QCOMPARE(int(shown.at(i).size()), upperPage ? 2 : 1);
            inOrder << shown.at(i);
        }
        // The pictures were taken a minute apart: each month shows its three
        // in capture order, upper page before lower page.
        for (int i = 0; i < inOrder.size(); ++i)
            QCOMPARE(pictures.indexOf(inOrder.at(i)) / 3, i / 3);
        closeBook();
    }

    // The white-label edition has no assistant: a book shows the first steps
    // instead and keeps its pages; a calendar shows nothing.
    void whiteLabelShowsTheFirstSteps_data()
    {
        QTest::addColumn<int>("product");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("book") << AutoBookDialogTest::book().id() << QStringList{QStringLiteral("Automatisches Layout")};
        QTest::newRow("calendar") << AutoBookDialogTest::onePageCalendar().id() << QStringList();
    }
    void whiteLabelShowsTheFirstSteps()
    {
        QFETCH(int, product);
        QFETCH(QStringList, titles);
        const QString path = ETPlatformIndependent::instance()->resourcePath(QStringLiteral("appearance.xml"));
        const QByteArray shipped = ZelkTest::readFile(path);
        QByteArray whiteLabel = shipped;
        whiteLabel.replace("whiteLabelAssistant=\"no\"", "whiteLabelAssistant=\"yes\"");
        QVERIFY(whiteLabel != shipped);
        const auto writeConfig = [&path](const QByteArray& text) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
        };
        // The shipped settings come back however the test ends.
        const auto restore = qScopeGuard([&] {
            writeConfig(shipped);
            ETAppearanceConfig::instance()->load();
        });
        QVERIFY(writeConfig(whiteLabel));
        ETAppearanceConfig::instance()->load();
        QVERIFY(ETAppearanceConfig::instance()->isWhiteLabelAssistant());

        closeBook();
        const ETProductType type(product);
        m_model = ETPhotoFunModelFactory::instance()->createEmptyModel(type);
        QVERIFY(m_model);
        m_model->setUp(type, QStringLiteral("normal"));
        editor()->setModel(m_model);
        tstBookBuilderStack()->clear();
        const int pagesBefore = m_model->pageListModel()->count();
        {
            ZelkScriptedRequester scripted;
            poolTakes(&scripted, AutoBookDialogTest::photos(12, QStringLiteral("weiss%1").arg(product)));
            for (int i = 0; i < titles.size(); ++i)
                scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"));
            editor()->startAssistant();
            QStringList shown;
            for (const ZelkScriptedRequester::Request& request : scripted.requests())
                shown << request.title;
            QCOMPARE(shown, titles);
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        QCOMPARE(m_model->pageListModel()->count(), pagesBefore);
        QCOMPARE(tstBookBuilderStack()->count(), 0);
        for (const ETImageList& page : tstBookBuilderPictures(m_model))
            QVERIFY(page.isEmpty());
        closeBook();
    }
};

ZELK_TEST_MAIN(TestAutoBookBuilder)
#include "tst_autobookbuilder.moc"
