// The copy of a document that an order run works on, written and read back:
// every area in its place on the page that holds it (also on the right page
// of a spread), the pages the document had (also fewer than the product
// takes), every background template of a page side by side, the theme with
// its expiry and a calendar area's settings, as the document holds them.
#include "ProjectV3TestSupport.h"

#include "ETCalendariumParameters.h"
#include "ETFotoBookPageBundle.h"
#include "ETItemFotoBookLoader.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunCalendarium.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunText.h"
#include "ETTemplateFrame.h"
#include "ETTheme.h"

#include <QDomDocument>
#include <QTest>

#include <memory>

using namespace ProjectV3;

namespace {

// The document read back from its copy; null when the copy was not readable.
std::unique_ptr<ETPhotoFunModel> documentCopyRoundTrip(ETPhotoFunModel* model)
{
    ETItemFotoBookLoaderVersion3_0* loader = ETItemFotoBookLoaderVersion3_0::instance();
    const ETItemFotoBookLoaderVersion3_0::DocumentCopy copy = loader->renderDocumentCopy(model);
    std::unique_ptr<ETPhotoFunModel> read(ETPhotoFunModelFactory::instance()->createEmptyModel(model->productType()));
    if (!read || !loader->loadDocumentCopy(copy, read.get()))
        return {};
    return read;
}

// One line per area in the order the pages hold them: the page that holds
// it, its kind, the page its place is measured on, its rectangle, rotation
// and stacking level.
QStringList documentCopyPlaces(ETPhotoFunModel* model)
{
    QStringList places;
    const ETPhotoFunPageListModel* pages = model->pageListModel();
    for (ETPhotoFunPage* page : pages->pages()) {
        for (ETPhotoFunArea* area : page->areas()) {
            const QRect rect = area->rect();
            places << QStringLiteral("page %1 kind %2 on %3 at %4,%5 %6x%7 turned %8 z %9")
                          .arg(pages->indexOf(page))
                          .arg(area->areaType())
                          .arg(pages->indexOf(area->page()))
                          .arg(rect.x())
                          .arg(rect.y())
                          .arg(rect.width())
                          .arg(rect.height())
                          .arg(area->rotation())
                          .arg(area->zPosition());
        }
    }
    return places;
}

QList<int> documentCopyPageTypes(ETPhotoFunModel* model)
{
    QList<int> types;
    for (ETPhotoFunPage* page : model->pageListModel()->pages())
        types << int(page->type());
    return types;
}

// The first spread of two pages.
ETFotoBookPageBundle* documentCopySpread(ETPhotoFunModel* model)
{
    for (ETPhotoFunPage* page : model->pageListModel()->pages()) {
        if (page->buddies() && page->buddies()->pages().size() == 2)
            return page->buddies();
    }
    return nullptr;
}

// The plain texts of the document's text areas, page by page.
QStringList documentCopyTexts(ETPhotoFunModel* model)
{
    QStringList texts;
    for (ETPhotoFunPage* page : model->pageListModel()->pages()) {
        for (ETPhotoFunArea* area : page->areas()) {
            if (auto* text = qobject_cast<ETPhotoFunText*>(area))
                texts << text->toPlainText();
        }
    }
    return texts;
}

// Cuts the document to its first pages, fewer than the product takes.
void documentCopyCut(ETPhotoFunModel* model, int pages)
{
    ETPhotoFunPageListModel* list = model->pageListModel();
    while (list->count() > pages) {
        std::unique_ptr<ETPhotoFunPage> last(list->page(list->count() - 1));
        list->removePage(list->count() - 1);
    }
}

} // namespace

class TestDocumentCopy : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        myEnv = ProjectV3::prepare();
        QVERIFY(!myEnv.resources.isEmpty());
    }

    // An area keeps its place on the page that holds it: on the right page
    // of a spread measured on that page, on the left page also where it
    // reaches over onto the right page; a page's areas stay in their order
    // (here not that of their stacking levels).
    void areasKeepTheirPlaceOnASpread_data()
    {
        QTest::addColumn<bool>("onRightPage");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("text on the right page") << true << QRect(2200, 300, 600, 200);
        QTest::newRow("text at the right page's left edge") << true << QRect(10, 300, 600, 200);
        QTest::newRow("text on the left page") << false << QRect(200, 300, 600, 200);
        QTest::newRow("text over both pages") << false << QRect(1800, 300, 1600, 200);
    }
    void areasKeepTheirPlaceOnASpread()
    {
        QFETCH(bool, onRightPage);
        QFETCH(QRect, rect);
        auto model = document(bookType());
        ETFotoBookPageBundle* spread = documentCopySpread(model.get());
        QVERIFY(spread);
        QVERIFY(!spread->pageOffset(spread->lastPage()).isNull());
        ETPhotoFunPage* page = onRightPage ? spread->lastPage() : spread->firstPage();
        auto* text = new ETPhotoFunText(page, rect, 0, 0);
        text->setHtml(QStringLiteral("<p>Am Meer</p>"));
        text->setZPosition(7, false);
        page->addArea(text, false);
        auto* photo = new ETPhotoFunImage(page, rect.translated(0, 800), 0, 1);
        photo->setImageState(picture(myEnv, QStringLiteral("a.jpg")), QPointF(-10, -20), 1.0, 1, nullptr);
        photo->setZPosition(3, false);
        page->addArea(photo, false);

        const auto copy = documentCopyRoundTrip(model.get());
        QVERIFY(copy);
        const QStringList places = documentCopyPlaces(copy.get());
        QCOMPARE(places, documentCopyPlaces(model.get()));
        QCOMPARE(places.size(), 2);
        // A copy of the copy is the same again.
        const auto again = documentCopyRoundTrip(copy.get());
        QVERIFY(again);
        QCOMPARE(documentCopyPlaces(again.get()), places);
    }

    // A text holding characters XML forbids (pasted from another program)
    // still gives a copy and a project file that open again: those
    // characters are left out, the rest of the text stays.
    void textsWithForbiddenCharactersStayReadable_data()
    {
        QTest::addColumn<QString>("typed");
        const auto around = [](std::initializer_list<char16_t> inner) {
            QString text = QStringLiteral("Am");
            for (const char16_t c : inner)
                text += QChar(c);
            return text + QStringLiteral("Meer");
        };
        QTest::newRow("start of heading") << around({0x01});
        QTest::newRow("vertical tab and form feed") << around({0x0B, 0x0C});
        QTest::newRow("non-character") << around({0xFFFF});
        QTest::newRow("lone surrogate") << around({0xD800});
    }
    void textsWithForbiddenCharactersStayReadable()
    {
        QFETCH(QString, typed);
        auto model = document(bookType());
        ETPhotoFunPage* page = model->pageListModel()->page(1);
        auto* text = new ETPhotoFunText(page, QRect(100, 200, 500, 200), 0, 0);
        text->setHtml(QStringLiteral("<p>%1 \U0001F30A</p>").arg(typed));
        page->addArea(text, false);
        // What the text holds, less what XML cannot carry.
        const QString plain = text->toPlainText();
        QString expected;
        for (qsizetype i = 0; i < plain.size(); ++i) {
            const QChar c = plain.at(i);
            if (c.isHighSurrogate() && i + 1 < plain.size() && plain.at(i + 1).isLowSurrogate()) {
                expected += c;
                expected += plain.at(++i);
            } else if (c.unicode() >= 0x20 && c.unicode() < 0xFFFE && !c.isSurrogate()) {
                expected += c;
            }
        }
        QVERIFY(expected.startsWith(QStringLiteral("Am")));
        QVERIFY(expected.endsWith(QStringLiteral("Meer \U0001F30A")));

        const auto copy = documentCopyRoundTrip(model.get());
        QVERIFY(copy);
        QCOMPARE(documentCopyTexts(copy.get()), QStringList(expected));

        const QString path = ZelkTest::makeTempDir() + QStringLiteral("/Meer.qpt");
        QVERIFY(ETItemFotoBookLoader::instance()->saveFotoBook(QFileInfo(path), model.get(),
                                                                 QStringLiteral("Meer_qpt-Dateien")));
        QDomDocument saved;
        QVERIFY(bool(saved.setContent(ZelkTest::readFile(path))));
        std::unique_ptr<ETPhotoFunModel> read(ETPhotoFunModelFactory::instance()->createEmptyModel(bookType()));
        QVERIFY(ETItemFotoBookLoader::instance()->loadFotoBook(QFileInfo(path), read.get()));
        QCOMPARE(documentCopyTexts(read.get()), QStringList(expected));
    }

    // A saved project keeps every area where it lay on the spread, whichever
    // of the two pages held it: the file puts all of them on the spread's
    // first page, measured there.
    void areasKeepTheirPlaceInTheSavedFile_data() { areasKeepTheirPlaceOnASpread_data(); }
    void areasKeepTheirPlaceInTheSavedFile()
    {
        QFETCH(bool, onRightPage);
        QFETCH(QRect, rect);
        auto model = document(bookType());
        ETFotoBookPageBundle* spread = documentCopySpread(model.get());
        QVERIFY(spread);
        ETPhotoFunPage* page = onRightPage ? spread->lastPage() : spread->firstPage();
        auto* text = new ETPhotoFunText(page, rect, 0, 0);
        text->setHtml(QStringLiteral("<p>Am Meer</p>"));
        page->addArea(text, false);
        const QRect onFirstPage = text->position().toFirstBuddyCoordinates().rect();
        const int spreadIndex = model->pageListModel()->indexOf(spread->firstPage());

        const QString path = ZelkTest::makeTempDir() + QStringLiteral("/Spread.qpt");
        QVERIFY(ETItemFotoBookLoader::instance()->saveFotoBook(QFileInfo(path), model.get(),
                                                                 QStringLiteral("Spread_qpt-Dateien")));
        std::unique_ptr<ETPhotoFunModel> read(ETPhotoFunModelFactory::instance()->createEmptyModel(bookType()));
        QVERIFY(ETItemFotoBookLoader::instance()->loadFotoBook(QFileInfo(path), read.get()));
        ETPhotoFunPage* first = read->pageListModel()->page(spreadIndex);
        QVERIFY(first);
        QList<ETPhotoFunArea*> texts;
        for (ETPhotoFunArea* area : first->areas()) {
            if (area->isText())
                texts << area;
        }
        QCOMPARE(texts.size(), 1);
        QCOMPARE(texts.first()->position().toFirstBuddyCoordinates().rect(), onFirstPage);
    }

    // The copy has the pages the document had, of the same kinds in the same
    // order, also fewer than the product takes.
    void theCopyKeepsThePages_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("withoutSecondPage");
        QTest::newRow("book as made") << 0 << 0 << false;
        QTest::newRow("book cut to four pages") << 0 << 4 << false;
        QTest::newRow("book cut to two pages") << 0 << 2 << false;
        QTest::newRow("book without its second page") << 0 << 0 << true;
        QTest::newRow("book cut to three pages, the second one taken out") << 0 << 3 << true;
        QTest::newRow("calendar as made") << 1 << 0 << false;
        QTest::newRow("calendar cut to three pages") << 1 << 3 << false;
        QTest::newRow("calendar cut to one page") << 1 << 1 << false;
        QTest::newRow("calendar without its second page") << 1 << 0 << true;
        QTest::newRow("gift") << 2 << 0 << false;
    }
    void theCopyKeepsThePages()
    {
        QFETCH(int, which);
        QFETCH(int, pages);
        QFETCH(bool, withoutSecondPage);
        const ETProductType types[] = {bookType(), calendarType(), giftType()};
        auto model = document(types[which]);
        ETPhotoFunPageListModel* list = model->pageListModel();
        if (pages > 0) {
            QVERIFY(list->count() > pages);
            documentCopyCut(model.get(), pages);
        }
        if (withoutSecondPage) {
            std::unique_ptr<ETPhotoFunPage> second(list->page(1));
            list->removePage(1);
        }
        ETPhotoFunPage* last = model->pageListModel()->page(model->pageListModel()->count() - 1);
        auto* text = new ETPhotoFunText(last, QRect(100, 200, 500, 200), 0, 0);
        text->setHtml(QStringLiteral("<p>Ende</p>"));
        last->addArea(text, false);

        const auto copy = documentCopyRoundTrip(model.get());
        QVERIFY(copy);
        QCOMPARE(copy->pageListModel()->count(), model->pageListModel()->count());
        QCOMPARE(documentCopyPageTypes(copy.get()), documentCopyPageTypes(model.get()));
        QCOMPARE(documentCopyPlaces(copy.get()), documentCopyPlaces(model.get()));
    }

    // A page's background templates stay side by side under their kinds: a
    // layout, a full-page content, a page content and a frame (none of them
    // replaces another, as they would when a user puts them on one by one).
    void theCopyKeepsEveryBackgroundTemplate()
    {
        auto model = document(calendarType());
        ETPhotoFunPage* page = model->pageListModel()->page(1);
        QVERIFY(page);
        ETPhotoFunBackground* background = page->background();
        for (const int kind : {1, 4, 16}) {
            ETTemplate* templ = ETTemplateRegistry::instance()->templateByIdentifier(templateName(kind));
            QVERIFY(templ);
            background->setTemplate(templ);
        }
        ETTemplateFrame frame;
        frame.setName(QStringLiteral("holzrahmen"));
        frame.setMaterial(QStringLiteral("holz-natur"));
        background->setTemplate(&frame);
        QCOMPARE(background->templates().size(), 4);

        const auto copy = documentCopyRoundTrip(model.get());
        QVERIFY(copy);
        ETPhotoFunBackground* copied = copy->pageListModel()->page(1)->background();
        for (const int kind : {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024})
            QCOMPARE(copied->backgroundFor(kind), background->backgroundFor(kind));
        QCOMPARE(copied->backgroundFor(1024), static_cast<ETTemplate*>(&frame));
    }

    // The theme comes with its expiry, expired or not, and nobody is asked.
    void theCopyKeepsTheTheme_data()
    {
        QTest::addColumn<QDateTime>("expiry");
        QTest::newRow("expired") << QDateTime(QDate(2009, 12, 31), QTime(12, 0));
        QTest::newRow("running") << QDateTime(QDate(2999, 6, 30), QTime(0, 0));
    }
    void theCopyKeepsTheTheme()
    {
        QFETCH(QDateTime, expiry);
        auto model = document(bookType());
        ETTheme theme(QStringLiteral("Sommer"), QStringLiteral("Sommer"));
        theme.setExpiry(expiry);
        model->setTheme(theme);
        const auto copy = documentCopyRoundTrip(model.get());
        QVERIFY(copy);
        QCOMPARE(copy->theme().id(), model->theme().id());
        QCOMPARE(copy->theme().expiry(), expiry);
    }

    // A calendar area keeps its settings, its calendar type too, whether or
    // not the schemas it names are known here.
    void theCopyKeepsACalendarsSettings()
    {
        auto model = document(calendarType());
        model->setStartDate(QDate(2027, 3, 1));
        ETPhotoFunPage* page = model->pageListModel()->page(1);
        QVERIFY(page);
        const ETCalendariumParameters parameters(QStringLiteral("CALENDAR_ONE_ROW"), QStringLiteral("Arial"), 2,
                                                 QStringLiteral("Blau"), QStringLiteral("Zeile"), 1,
                                                 QStringLiteral("Info"));
        auto* calendar = new ETPhotoFunCalendarium(page, QRect(0, 1200, 2970, 800), 0, parameters);
        calendar->setZPosition(2, false);
        page->addArea(calendar, false);

        const auto copy = documentCopyRoundTrip(model.get());
        QVERIFY(copy);
        QCOMPARE(copy->startDate(), model->startDate());
        QCOMPARE(documentCopyPlaces(copy.get()), documentCopyPlaces(model.get()));
        ETPhotoFunPage* copied = copy->pageListModel()->page(1);
        QVERIFY(copied);
        QCOMPARE(copied->areas().size(), 1);
        auto* read = qobject_cast<ETPhotoFunCalendarium*>(copied->areas().first());
        QVERIFY(read);
        QCOMPARE(read->parameters().type(), calendar->parameters().type());
        QVERIFY(read->parameters() == calendar->parameters());
        QCOMPARE(read->parameters().colorSchema().name(), calendar->parameters().colorSchema().name());
    }

private:
    Environment myEnv;
};

ZELK_TEST_MAIN(TestDocumentCopy)
#include "tst_documentcopy.moc"
