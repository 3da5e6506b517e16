// The product documents and the model factory: page counts and steps, the
// suffix of files read, the calendar's dates, the kinds the factory makes,
// the save-as loop and the book's catalogue product.
#include "DocumentTestSupport.h"
#include "ETMementoCalendarModel.h"
#include "ETMementoFotoBookModel.h"
#include "ETMementoPageListModel.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunModelCalendar.h"
#include "ETPhotoFunModelFotoBook.h"
#include "ETPhotoFunModelGift.h"
#include "ETProductFotoBook.h"
#include "ETProductRegistry.h"
#include "ETRecentFilesManager.h"
#include "ETTemplate.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkEditorCommandProbe.h"

#include <QSignalSpy>
#include <QTranslator>

using namespace DocumentTestSupport;

// Most tests get their model from `document(type)`, where the number picks a product of the test
// resources and with it page counts, steps and the kind of model. File access goes through a
// `RecordingLoader` and dialogs through a `ZelkScriptedRequester`, each created before the call
// that needs it.
class TestProductDocuments : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot before the others and skips them when it fails, so a missing set of
    // resources shows as one failure here.
    void initTestCase() { QVERIFY(!useDocumentResources().isEmpty()); }

    void stepsAndPageCounts_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("step");
        // A product with a step of 0 cannot be divided into steps; the answer is 1 whatever the
        // division would have given.
        QTest::newRow("step 0") << 13 << 30 << 1;
        // Pages above the minimum are divided by the step size: (30 - 26) / 2 = 2. With 31 pages
        // the remainder is dropped and the step is again 2; with 25, below the minimum, it is 0.
        QTest::newRow("30 of 26, step 2") << 11 << 30 << 2;
        QTest::newRow("31 of 26, step 2") << 11 << 31 << 2;
        QTest::newRow("25 of 26, step 2") << 11 << 25 << 0;
    }
    void stepsAndPageCounts()
    {
        QFETCH(int, type);
        QFETCH(int, pages);
        QFETCH(int, step);
        auto model = document(type);
        QCOMPARE(model->stepForPageCount(pages), step);
    }

    void pageCountTextsFollowTheSteps()
    {
        auto model = document(11);
        // The index in this list is the step, so step 0 means 26 pages and step 2 means 30. A
        // product without steps has an empty list.
        QCOMPARE(model->pageCountTexts(), QStringList({"26 Seiten", "28 Seiten", "30 Seiten"}));
        QCOMPARE(model->pageCountForStep(2), 30);
        QVERIFY(document(13)->pageCountTexts().isEmpty());
    }

    void pageNumbersOfTheBook()
    {
        ETPhotoFunModelFotoBook book;
        book.setPageNumbers(5);
        // The argument is not stored as it is: 5 leads to position 4, and so does 1 in the memento
        // test below. The value 0 switches the numbers off.
        QCOMPARE(book.pageNumberPosition, 4);
        QVERIFY(book.hasPageNumbers(0));
        book.setPageNumbers(0);
        QVERIFY(!book.hasPageNumbers(0));
        QCOMPARE(book.pageNumberTemplate, QStringLiteral("Seite %"));
        QVERIFY(book.pageNumberOutlineEnabled);
    }

    void fileReadKeepsOrGetsTheProjectSuffix_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("legacy file") << "Urlaub.pbf" << "Urlaub.qpt";
        QTest::newRow("upper case") << "Urlaub.QPT" << "Urlaub.QPT";
    }
    void fileReadKeepsOrGetsTheProjectSuffix()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // Stands in for the real reading and notes the path it is asked for, so a file that holds
        // just "x" will do. It must exist before the factory is called.
        RecordingLoader loader;
        const QString dir = ZelkTest::makeTempDir(QStringLiteral("read"));
        QVERIFY(ZelkTest::writeFile(dir + QLatin1Char('/') + name, "x"));
        std::unique_ptr<ETPhotoFunModel> model(
            ETPhotoFunModelFactory::instance()->createModel(ETProductType(6), QFileInfo(dir + QLatin1Char('/') + name)));
        QVERIFY(qobject_cast<ETPhotoFunModelFotoBook*>(model.get()));
        // The file is read under its old name, and only the model's own name gets the new suffix.
        // Otherwise the loader would look for a file that does not exist.
        QCOMPARE(loader.loadedFiles, QStringList({dir + QLatin1Char('/') + name}));
        QCOMPARE(model->fileInfo().absoluteFilePath(), dir + QLatin1Char('/') + expected);
        // Taking on the new suffix must not mark the document as modified.
        QVERIFY(!model->isDirty());
    }

    void factoryChoosesByKind()
    {
        RecordingLoader loader;
        const QFileInfo file(ZelkTest::tempRoot() + QStringLiteral("/fehlt.qpt"));
        // With a file to read, an unknown product type gives no model at all. An empty model for
        // the same type falls back to a gift, as the next calls show.
        QVERIFY(!ETPhotoFunModelFactory::instance()->createModel(ETProductType(0), file));
        std::unique_ptr<ETPhotoFunModel> calendar(ETPhotoFunModelFactory::instance()->createModel(ETProductType(112), file));
        QVERIFY(qobject_cast<ETPhotoFunModelCalendar*>(calendar.get()));
        std::unique_ptr<ETPhotoFunModel> gift(ETPhotoFunModelFactory::instance()->createEmptyModel(ETProductType(0)));
        QVERIFY(qobject_cast<ETPhotoFunModelGift*>(gift.get()));
        QCOMPARE(gift->productType().id(), 200);
        std::unique_ptr<ETPhotoFunModel> book(ETPhotoFunModelFactory::instance()->createEmptyModel(ETProductType(8)));
        QVERIFY(qobject_cast<ETPhotoFunModelFotoBook*>(book.get()));
        // The type asked for chooses just the kind of model: 8 gives a book, but the empty book
        // starts with its own type 6.
        QCOMPARE(book->productType().id(), 6);
    }

    void newCalendarSpansNextYear()
    {
        // The clock is shared by all calendars and is read when one is constructed, so the date
        // has to be fixed first.
        ETPhotoFunModelCalendar::setClock([]() { return QDate(2025, 7, 14); });
        ETPhotoFunModelCalendar calendar;
        // Put back before the first check, because a failing QCOMPARE leaves the function at once
        // and the fixed date would reach the tests that follow.
        ETPhotoFunModelCalendar::setClock({});
        QCOMPARE(calendar.startDate(), QDate(2026, 1, 1));
        QCOMPARE(calendar.endDate(), QDate(2026, 12, 31));
        QCOMPARE(calendar.productType().id(), 112);
    }

    void calendarStartSetsTheEndAYearOn()
    {
        ETPhotoFunModelCalendar calendar;
        QStringList order;
        connect(&calendar, &ETPhotoFunModelCalendar::calendarStartYearChanged, this,
                [&order](int year) { order << QStringLiteral("year %1").arg(year); });
        connect(&calendar, &ETPhotoFunModelCalendar::calendarStartMonthChanged, this,
                [&order](int month) { order << QStringLiteral("month %1").arg(month); });
        calendar.setCalendarStart(QDate(2026, 3, 1));
        QCOMPARE(calendar.startDate(), QDate(2026, 3, 1));
        // The end is one year on, less a day: 2027-03-01 minus one day is 2027-02-28.
        QCOMPARE(calendar.endDate(), QDate(2027, 2, 28));
        // Listeners hear the year before the month, so one that waits for the month already knows
        // the year.
        QCOMPARE(order, QStringList({"year 2026", "month 3"}));
    }

    void calendarPagesAreNamedByMonth()
    {
        ETPhotoFunModelCalendar::setClock([]() { return QDate(2025, 7, 14); });
        auto model = document(113);
        ETPhotoFunModelCalendar::setClock({});
        ETPhotoFunPageListModel* pages = model->pageListModel();
        QCOMPARE(pages->pageName(pages->page(0)), QStringLiteral("Titelblatt"));
        // Page 0 is the title page, so the page index equals the month's number: page 1 is January
        // and page 3 is March.
        QCOMPARE(pages->page(1)->calendarMonth(), QDate(2026, 1, 1));
        QCOMPARE(pages->page(3)->calendarMonth(), QDate(2026, 3, 1));
        QVERIFY(!model->allowsProductChange());
        QVERIFY(document(112)->allowsProductChange());
    }

    void calendarMonthOfSpreadCountsFromTheEnd()
    {
        ETPhotoFunModelCalendar::setClock([]() { return QDate(2025, 7, 14); });
        auto model = document(113);
        ETPhotoFunModelCalendar::setClock({});
        ETPhotoFunPageListModel* pages = model->pageListModel();
        QCOMPARE(model->endDate(), QDate(2026, 12, 31));
        QVERIFY(pages->page(0)->isRightCover());
        // The right cover takes the end date itself, without the shift that the index 0 would
        // give.
        QCOMPARE(pages->page(0)->calendarMonthOfSpread(), QDate(2026, 12, 31));
        // (index - 2) / 2 months by shifting: index 1 gives one month back.
        QVERIFY(!pages->page(1)->isCover());
        // Shifting (1 - 2) right by one rounds down to -1, where a division would give 0. One
        // month before 2026-12-31 is 2026-11-30, as QDate shortens the day to fit the month.
        QCOMPARE(pages->page(1)->calendarMonthOfSpread(), QDate(2026, 11, 30));
        QCOMPARE(pages->page(3)->calendarMonthOfSpread(), QDate(2026, 12, 31));
        // (6 - 2) / 2 = 2 months past the end leads into the next year, and the 31st is again cut
        // to the last day, 2027-02-28.
        QCOMPARE(pages->page(6)->calendarMonthOfSpread(), QDate(2027, 2, 28));
        PageTestSupport::TestPage outside(QSize(100, 100));
        // A page that belongs to no document has no dates to count from and gives a null date.
        QVERIFY(outside.calendarMonthOfSpread().isNull());
    }

    void backgroundSharedWithThePageBefore_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("own");
        QTest::addColumn<int>("mask");
        QTest::addColumn<bool>("shared");
        // Templates: "first" and "next" are one chain, "other" a chain of its own.
        QTest::newRow("one chain") << "first" << "next" << 4 << true;
        QTest::newRow("same template") << "first" << "first" << 4 << true;
        QTest::newRow("another chain") << "other" << "next" << 4 << false;
        QTest::newRow("nothing before") << "" << "next" << 4 << false;
        QTest::newRow("nothing own") << "first" << "" << 4 << false;
        // The templates are made with 4, so a mask of 16 finds nothing in common although the
        // chain itself would match. A mask of 0 matches nothing either.
        QTest::newRow("another kind asked") << "first" << "next" << 16 << false;
        QTest::newRow("mask of no bit") << "first" << "next" << 0 << false;
    }
    void backgroundSharedWithThePageBefore()
    {
        QFETCH(QString, before);
        QFETCH(QString, own);
        QFETCH(int, mask);
        QFETCH(bool, shared);
        // Declared before the document, which refers to them until it goes.
        QMap<QString, std::shared_ptr<ETTemplate>> templates;
        // `release` hands each template from its unique_ptr to the map, which is then the one
        // owner; pages and chain links get plain pointers.
        for (const QString& name : {QStringLiteral("first"), QStringLiteral("next"), QStringLiteral("other")})
            templates.insert(name, std::shared_ptr<ETTemplate>(PageTestSupport::backgroundTemplate(4).release()));
        // Just this one link makes "first" and "next" a chain. "other" stays alone and serves as
        // the foreign background.
        templates.value(QStringLiteral("first"))->setNextTemplate(templates.value(QStringLiteral("next")).get(), false);
        auto model = document(6);
        ETPhotoFunPage* first = model->pageListModel()->firstNormalPage();
        QVERIFY(first);
        ETPhotoFunPage* second = model->pageListModel()->nextPage(first);
        QVERIFY(second);
        // An empty name in the row means that no template is set on that page, which is the case
        // under test, not a gap in the table.
        if (!before.isEmpty())
            first->background()->setTemplate(templates.value(before).get());
        if (!own.isEmpty())
            second->background()->setTemplate(templates.value(own).get());
        QCOMPARE(second->sharesBackgroundWithPartner(mask), shared);
        // The first page of the document has no page before it.
        QVERIFY(!model->pageListModel()->page(0)->sharesBackgroundWithPartner(mask));
    }

    void proposedNamesAreTranslated_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("translated");
        QTest::newRow("calendar") << 112 << "Mein Kalender.qpt" << "My Calendar.qpt";
        QTest::newRow("gift") << 200 << "Mein Geschenk.qpt" << "My Gift.qpt";
    }
    void proposedNamesAreTranslated()
    {
        QFETCH(int, type);
        QFETCH(QString, proposed);
        QFETCH(QString, translated);
        // A translation of the program's texts that knows only the name.
        class NameTranslator : public QTranslator
        {
        public:
            NameTranslator(const QString& from, const QString& to) : myFrom(from), myTo(to) {}
            // QTranslator reports itself empty when no file was loaded, and `installTranslator`
            // would then return false.
            bool isEmpty() const override { return false; }
            QString translate(const char*, const char* text, const char*, int) const override
            {
                // A null string tells Qt that this translator does not know the text, so the other
                // texts of the program appear as usual.
                return QString::fromUtf8(text) == myFrom ? myTo : QString();
            }

        private:
            QString myFrom;
            QString myTo;
        } translator(proposed, translated);
        auto model = document(type);
        // The model has no name of its own yet; the proposal is made when the dialog opens, which
        // is why the translator can be installed after the model was created.
        QVERIFY(model->fileInfo().fileName().isEmpty());
        QVERIFY(QCoreApplication::installTranslator(&translator));
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::cancel();
        // The dialog is cancelled, so nothing is saved. The result is checked only once the
        // translator has been removed, and the proposed name is read from the recorded request.
        const bool saved = model->saveAs();
        QCoreApplication::removeTranslator(&translator);
        QVERIFY(!saved);
        QCOMPARE(scripted.lastRequest().kind, ZelkScriptedRequester::Request::SaveFile);
        QCOMPARE(QFileInfo(scripted.lastRequest().selectedFile).fileName(), translated);
    }

    void saveAsLoop()
    {
        ModeControl mode;
        RecordingLoader loader;
        // The loader now reports each save as failed, without anything wrong on the disk.
        loader.saveResult = false;
        auto model = document(6);
        model->setDirty();
        const QString dir = ZelkTest::makeTempDir(QStringLiteral("saveas"));
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::cancel();
            QVERIFY(!model->saveAs());
            QCOMPARE(scripted.lastRequest().title, QStringLiteral("Bitte wählen Sie einen Dateinamen für Ihr Fotobuch"));
            QVERIFY(loader.savedFiles.isEmpty());
        }
        {
            // Failed, then "Ja": asked again; failed again, then "Nein": false, still modified.
            ZelkScriptedRequester scripted;
            // One round takes three answers: the file name, the Ok for the error message, and the
            // reply to whether to try again. Yes starts a new round with a new name, No ends the
            // loop.
            scripted << ZelkScriptedRequester::Answer::file(dir + QStringLiteral("/Buch.qpt"))
                     << ZelkScriptedRequester::Answer::button(QMessageBox::Ok)
                     << ZelkScriptedRequester::Answer::button(QMessageBox::Yes)
                     << ZelkScriptedRequester::Answer::file(dir + QStringLiteral("/Buch2.qpt"))
                     << ZelkScriptedRequester::Answer::button(QMessageBox::Ok)
                     << ZelkScriptedRequester::Answer::button(QMessageBox::No);
            QVERIFY(!model->saveAs());
            // Two attempts in this block; the cancelled dialog before it never reached the loader.
            QCOMPARE(loader.savedFiles.size(), 2);
            QCOMPARE(scripted.lastRequest().text,
                     QStringLiteral("Ihr Fotobuch konnte an der angegebenen Stelle nicht gespeichert werden.\nWollen Sie "
                                    "es nocheinmal versuchen?"));
            QVERIFY(model->isDirty());
            // No errors means that the dialogs came in the order and kind the script expected.
            QVERIFY(scripted.errors().isEmpty());
        }
        {
            loader.saveResult = true;
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::file(dir + QStringLiteral("/Buch3.qpt"));
            QVERIFY(model->saveAs());
            // A save that succeeds clears the modified mark and puts the file first in the recent
            // files.
            QVERIFY(!model->isDirty());
            QCOMPARE(ETRecentFilesManager::instance()->files().first(), dir + QStringLiteral("/Buch3.qpt"));
        }
    }

    void bookIsPricedByItsInnerPages_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("bookPages");
        QTest::newRow("24, 26 and 32") << 6 << 26 << 26;
        // The smallest book that holds the pages is taken: 26 pages do not fit into 24, so the
        // price is that of 32. Too few pages are never accepted.
        QTest::newRow("24 and 32 only") << 8 << 26 << 32;
        QTest::newRow("none large enough") << 8 << 34 << 0;
    }
    void bookIsPricedByItsInnerPages()
    {
        QFETCH(int, type);
        QFETCH(int, pages);
        QFETCH(int, bookPages);
        auto model = document(type);
        // Adds just as many pages as are lacking to the wanted count, behind the last one. The
        // count is checked afterwards, since the choice of the book depends on it.
        model->insertPages(newPages(model.get(), pages - model->numberOfNormalPages()), model->numberOfPages());
        QCOMPARE(model->numberOfNormalPages(), pages);
        auto* book = dynamic_cast<ETProductFotoBook*>(model->product());
        // With 34 pages no book is large enough; the cast then yields null, which the table writes
        // as 0.
        QCOMPARE(book ? book->pages() : 0, bookPages);
    }

    void documentMementosCarryTheirValues()
    {
        auto model = document(6);
        auto* book = qobject_cast<ETPhotoFunModelFotoBook*>(model.get());
        book->setPageNumbers(1);
        std::unique_ptr<ETMementoModel> memento(model->createMemento());
        // Checked before the cast below, which is a static one and relies on the memento being
        // that of a book.
        QCOMPARE(memento->type(), 16);
        QCOMPARE(static_cast<ETMementoFotoBookModel*>(memento.get())->pageNumberPosition(), 4);
        QCOMPARE(memento->pageListMemento()->pageListModel(), model->pageListModel());
        // Switched off in between, so that the 4 after the restore can only come from the memento.
        book->setPageNumbers(0);
        QSignalSpy removed(model->pageListModel(), &QAbstractItemModel::rowsRemoved);
        model->restoreMemento(memento.get());
        QCOMPARE(book->pageNumberPosition, 4);
        // The same pages in the same order: the page list stays as it is.
        QCOMPARE(removed.size(), 0);
        QCOMPARE(model->numberOfPages(), 27);

        ETPhotoFunModelCalendar calendar;
        std::unique_ptr<ETMementoModel> dates(calendar.createMemento());
        // Moves both dates away from what the memento holds, the end along with the start, so that
        // the restore has to bring back both.
        calendar.setCalendarStart(QDate(2030, 5, 1));
        calendar.restoreMemento(dates.get());
        QCOMPARE(calendar.startDate(), static_cast<ETMementoCalendarModel*>(dates.get())->startDate());
        QCOMPARE(calendar.endDate(), static_cast<ETMementoCalendarModel*>(dates.get())->endDate());
    }

    void controllerHearsTheDocument()
    {
        ETPhotoFunController* controller = ETPhotoFunController::instance();
        auto model = document(6);
        // The controller is a single shared object that outlives the model, so each connection
        // made here is taken back before the model goes.
        ETPhotoFunModelFactory::instance()->connectModel(model.get(), controller);
        ZelkEditorCommandProbe probe(controller);
        QSignalSpy types(controller, &ETPhotoFunController::productTypeChanged);
        model->insertPages(newPages(model.get(), 2), 5);
        model->changeTheme(ETTheme());
        model->setProductType(ETProductType(7), false);
        QCOMPARE(types.size(), 2);
        QVERIFY(probe.notifications().contains(QStringLiteral("numOfPagesChanged")));
        QVERIFY(probe.notifications().contains(QStringLiteral("pageDataChanged")));
        QVERIFY(probe.notifications().contains(QStringLiteral("initPageAdjustCombobox")));
        ETPhotoFunModelFactory::instance()->disconnectModel(model.get(), controller);
        // Cleared after the disconnecting, so whatever is noted from now on would come from the
        // changed theme and show a connection left over.
        probe.clearNotifications();
        model->changeTheme(ETTheme());
        QVERIFY(probe.notifications().isEmpty());

        std::unique_ptr<ETPhotoFunModel> gift(ETPhotoFunModelFactory::instance()->createEmptyModel(ETProductType(0)));
        ETPhotoFunModelFactory::instance()->connectModel(gift.get(), controller);
        // The static cast holds because an empty model for type 0 is a gift. Changing the gift's
        // product reaches the controller as a new product set, which a book does not need to show
        // here.
        static_cast<ETPhotoFunModelGift*>(gift.get())->setGiftProductType(ETProductType(QStringLiteral("ZGT001"), 200));
        QVERIFY(probe.notifications().contains(QStringLiteral("setProductSet")));
        ETPhotoFunModelFactory::instance()->disconnectModel(gift.get(), controller);
    }
};

ZELK_TEST_MAIN(TestProductDocuments)
#include "tst_productdocuments.moc"
