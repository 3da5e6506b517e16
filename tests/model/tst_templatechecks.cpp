// The template and drop checks of the page list model: which pages an
// insertion strategy asks, chains of templates, content redirection, and what
// may be dropped on a page.
#include "DocumentTestSupport.h"
#include "ETDecorationRegistry.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunPosition.h"
#include "ETTemplate.h"
#include "ETTemplateList.h"
#include "ZelkTest.h"

#include <QMimeData>
#include <QSet>
#include <QUrl>

using namespace DocumentTestSupport;

namespace {

// A page that answers template lists as told and records every question.
class AskedPage : public ETPhotoFunPage
{
public:
    // The page keeps the log as a bare pointer and never owns it, so the list must outlive the
    // document. The tests declare the log before the model, which makes the model go first.
    AskedPage(ETPhotoFunPageListModel* model, ETPhotoFunPageType type, QStringList* log)
        : ETPhotoFunPage(model, type), myLog(log)
    {
    }
    // Writing through the pointer lets this const method record questions. The second argument is
    // ignored. An empty list or a null first template is logged under an empty name instead of
    // being dereferenced.
    bool canApplyTemplateList(const ETTemplateList& templates, int) const override
    {
        const QString name = templates.isEmpty() || !templates.first() ? QString() : templates.first()->name();
        // The position is looked up at the time of the question, so an entry such as "t 4" reads
        // as template t asked on the page at index 4. The cast is there because indexOf() takes a
        // non-const page.
        const int index = model()->indexOf(const_cast<AskedPage*>(this));
        *myLog << QStringLiteral("%1 %2").arg(name).arg(index);
        // The entry is written before this answer, so a refused question shows up in the log as
        // well.
        return !refused.contains(name);
    }
    // Names of templates this page turns down. It starts empty, so a page accepts whatever it is
    // asked until a test adds a name.
    QSet<QString> refused;

private:
    QStringList* myLog;
};

// A document of the type whose pages are asked pages: three covers with the
// spine at 1 (unless coversOnly is 0 normal pages) and the normal pages.
std::unique_ptr<ETPhotoFunModel> askedDocument(int type, int normalPages, QStringList* log)
{
    std::unique_ptr<ETPhotoFunModel> model(ETPhotoFunModelFactory::instance()->createEmptyModel(ETProductType(type)));
    model->setProductType(ETProductType(type), false);
    ETPhotoFunPageListModel* pages = model->pageListModel();
    // The order fixes the indices the tests rely on: back cover 0, spine 1, front cover 2.
    ETPhotoFunPageList list{new AskedPage(pages, BACKCOVER, log), new AskedPage(pages, SPINE, log),
                            new AskedPage(pages, FRONTCOVER, log)};
    // Normal pages follow the covers, so four of them take the indices 3 to 6. With 0 the document
    // still has its three covers.
    for (int i = 0; i < normalPages; ++i)
        list << new AskedPage(pages, NORMALPAGE, log);
    model->insertPages(list, 0);
    return model;
}

// Callers pass the bare pointer on with get(), so the returned template has to stay alive through
// the check. A mask of 0 names no page type.
std::unique_ptr<ETTemplate> layout(const QString& name, int pageTypes = 0)
{
    auto templ = std::make_unique<ETTemplate>();
    templ->setName(name);
    templ->setPageTypeMask(pageTypes);
    return templ;
}

} // namespace

// Each test builds its own document of asked pages and its own log, then compares the answer and
// the exact list of questions. Both matter, since a strategy could give the right answer after
// asking the wrong pages.
class TestTemplateChecks : public QObject
{
    Q_OBJECT

private slots:
    // Runs once ahead of the tests. If it fails, Qt Test skips them all, so none runs without the
    // document resources.
    void initTestCase() { QVERIFY(!useDocumentResources().isEmpty()); }

    void sameAlignmentStrategy_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("strategy");
        // The same index resolves differently by product type: index 4 gives strategy 5 in type 6
        // but 7 in type 7.
        QTest::newRow("right") << 6 << 4 << 5;
        QTest::newRow("top") << 7 << 3 << 6;
        QTest::newRow("bottom") << 7 << 4 << 7;
        QTest::newRow("left") << 6 << 3 << 4;
        // On the spine, strategy 9 is handed back unresolved.
        QTest::newRow("spine stays") << 6 << 1 << 9;
    }
    void sameAlignmentStrategy()
    {
        QFETCH(int, type);
        QFETCH(int, index);
        QFETCH(int, strategy);
        QStringList log;
        auto model = askedDocument(type, 4, &log);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        // Strategy 9 is resolved from the page alone here, as the template is null.
        QCOMPARE(pages->effectiveStrategy(9, nullptr, pages->page(index)), strategy);
    }

    void strategiesAskTheirPages_data()
    {
        QTest::addColumn<int>("strategy");
        QTest::addColumn<int>("start");
        QTest::addColumn<QStringList>("asked");
        QTest::newRow("this page") << 1 << 4 << QStringList{"t 4"};
        QTest::newRow("all pages") << 2 << 4 << QStringList{"t 0", "t 1", "t 2", "t 3", "t 4", "t 5", "t 6"};
        // Strategies 3, 4 and 5 start on the back cover in these rows, yet no cover is asked: the
        // start page does not limit them.
        QTest::newRow("normal pages") << 3 << 0 << QStringList{"t 3", "t 4", "t 5", "t 6"};
        QTest::newRow("left pages") << 4 << 0 << QStringList{"t 3", "t 5"};
        QTest::newRow("right pages") << 5 << 0 << QStringList{"t 4", "t 6"};
        // The start page itself is included: from 5 the questions go to 5 and 6.
        QTest::newRow("from here") << 8 << 5 << QStringList{"t 5", "t 6"};
        // Strategy 0 leaves the choice to the template, and a newly made one yields just the start
        // page.
        QTest::newRow("default of the template") << 0 << 4 << QStringList{"t 4"};
    }
    void strategiesAskTheirPages()
    {
        QFETCH(int, strategy);
        QFETCH(int, start);
        QFETCH(QStringList, asked);
        QStringList log;
        auto model = askedDocument(6, 4, &log);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        auto templ = layout(QStringLiteral("t"));
        QVERIFY(pages->canAcceptPageTemplate(templ.get(), pages->page(start), strategy, 0));
        // Comparing whole lists also fixes the order of the questions and rules out a page being
        // asked twice.
        QCOMPARE(log, asked);
    }

    void unknownStrategyChecksOnePage()
    {
        QStringList log;
        auto model = askedDocument(6, 4, &log);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        auto templ = layout(QStringLiteral("t"));
        // The recorder has to exist before the check, as the message is emitted during that call.
        ZelkTest::MessageRecorder messages;
        QVERIFY(pages->canAcceptPageTemplate(templ.get(), pages->page(5), 12, 0));
        QCOMPARE(log, QStringList({"t 5"}));
        QVERIFY(messages.contains(QStringLiteral(
            "ETPhotoFunPageListModel::canAcceptPageTemplate hat nicht implementierete InsertionStrategy entdeckt, "
            "benutze 'nur auf dieser Seite'!")));
    }

    void normalPagesStrategyWithoutNormalPagesAsksNoPage()
    {
        QStringList log;
        auto model = askedDocument(6, 0, &log);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        auto templ = layout(QStringLiteral("t"));
        // With no page to ask, nothing can refuse, so the answer is yes. The start page, a back
        // cover, is not asked in its place.
        QVERIFY(pages->canAcceptPageTemplate(templ.get(), pages->page(0), 3, 0));
        QVERIFY(log.isEmpty());
    }

    void chainsOfTemplates()
    {
        QStringList log;
        auto model = askedDocument(6, 4, &log);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        auto first = layout(QStringLiteral("a"));
        auto joined = layout(QStringLiteral("b"));
        auto next = layout(QStringLiteral("c"));
        // The flag decides the page of the following template: true keeps b on the page of a,
        // false moves c one page on. Starting at 4 this gives a 4, b 4, c 5.
        first->setNextTemplate(joined.get(), true);
        joined->setNextTemplate(next.get(), false);
        QVERIFY(pages->canAcceptPageTemplate(first.get(), pages->page(4), 1, 0));
        QCOMPARE(log, QStringList({"a 4", "b 4", "c 5"}));
        log.clear();
        // Starting on the last page, the next template has no page.
        QVERIFY(!pages->canAcceptPageTemplate(first.get(), pages->page(6), 1, 0));
        // Page 6 is the last one, so c would need index 7. The chain fails without c being asked.
        QCOMPARE(log, QStringList({"a 6", "b 6"}));
        log.clear();
        // The cast holds because askedDocument() fills the document with AskedPage objects only.
        // One refusal at the end of the chain is enough to refuse the whole chain.
        static_cast<AskedPage*>(pages->page(5))->refused.insert(QStringLiteral("c"));
        QVERIFY(!pages->canAcceptPageTemplate(first.get(), pages->page(4), 1, 0));
    }

    void contentTemplatesAreRedirectedOrRefused()
    {
        QStringList log;
        auto redirecting = askedDocument(9, 4, &log);
        ETPhotoFunPageListModel* pages = redirecting->pageListModel();
        auto content = layout(QStringLiteral("inhalt"), NORMALPAGE);
        QVERIFY(pages->canAcceptTemplates(ETTemplateList({content.get()}), pages->page(0), 1, 0));
        // In type 9 the content template offered on the back cover is asked on index 3, the first
        // normal page. The template without a mask stays on index 0.
        QCOMPARE(log, QStringList({"inhalt 3"}));
        auto plain = layout(QStringLiteral("rahmen"));
        log.clear();
        QVERIFY(pages->canAcceptTemplates(ETTemplateList({plain.get()}), pages->page(0), 1, 0));
        QCOMPARE(log, QStringList({"rahmen 0"}));

        log.clear();
        auto restricted = askedDocument(10, 4, &log);
        pages = restricted->pageListModel();
        QVERIFY(!pages->canAcceptTemplates(ETTemplateList({content.get()}), pages->page(3), 1, 0));
        // In type 10 page 3 is ruled out before the page itself is asked, which the empty log
        // proves. Page 5 is asked as usual.
        QVERIFY(log.isEmpty());
        QVERIFY(pages->canAcceptTemplates(ETTemplateList({content.get()}), pages->page(5), 1, 0));
        QCOMPARE(log, QStringList({"inhalt 5"}));
    }

    void drops()
    {
        QStringList log;
        auto model = askedDocument(6, 4, &log);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        ETPhotoFunPage* cover = pages->page(2);
        ETPhotoFunPage* normal = pages->page(3);

        const QString picture = ZelkTest::makeTempDir(QStringLiteral("drop")) + QStringLiteral("/bild.jpg");
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(picture));
        QMimeData pictures;
        pictures.setUrls({QUrl::fromLocalFile(picture)});
        QCOMPARE(pages->canDropMimeData(3, &pictures, {}), normal->acceptsContent({}));
        QCOMPARE(pages->canDropMimeData(2, &pictures, {}), cover->acceptsContent({}));
        // The two comparisons above would also pass if both pages gave the same answer. This line
        // makes sure they differ.
        QVERIFY(pages->canDropMimeData(3, &pictures, {}) != pages->canDropMimeData(2, &pictures, {}));

        // A decoration file beside the picture folder: a clipart and a fading.
        const QString decorations = QFileInfo(picture).absolutePath() + QStringLiteral("/deko.xml");
        QVERIFY(ZelkTest::writeFile(decorations, "<decorations>"
                                                 "<decoration type=\"clipart\"><clipart file=\"stern.svg\"/></decoration>"
                                                 "<decoration type=\"fading\"><fading file=\"nebel.svg\"/></decoration>"
                                                 "</decorations>"));
        QVERIFY(ETDecorationRegistry::instance()->loadXML(QFileInfo(decorations)));
        // The name joins the type and the file from the XML, clipart and stern.svg, with an
        // underscore. It is found only after loadXML() has run.
        std::unique_ptr<QMimeData> clipart(ETAbstractDecoration::createMimeData({QStringLiteral("clipart_stern.svg")}));
        QVERIFY(pages->canDropMimeData(3, clipart.get(), {}));
        QVERIFY(!pages->canDropMimeData(2, clipart.get(), {}));
        // The fading is registered too, so its refusal comes from its type. The next name, mond,
        // is not in the file at all.
        std::unique_ptr<QMimeData> fading(ETAbstractDecoration::createMimeData({QStringLiteral("fading_nebel.svg")}));
        QVERIFY(!pages->canDropMimeData(3, fading.get(), {}));
        std::unique_ptr<QMimeData> unknown(ETAbstractDecoration::createMimeData({QStringLiteral("mond")}));
        QVERIFY(!pages->canDropMimeData(3, unknown.get(), {}));

        // The canvas asks by position: the first page of the spread the position touches.
        const ETPhotoFunPosition onNormal(normal, QRect(100, 100, 50, 50), 0, 0);
        QVERIFY(model->canDropAt(onNormal, clipart.get()));
        const ETPhotoFunPosition onCover(cover, QRect(100, 100, 50, 50), 0, 0);
        QVERIFY(!model->canDropAt(onCover, clipart.get()));
        // A default position belongs to no page and has to be refused.
        QVERIFY(!model->canDropAt(ETPhotoFunPosition(), clipart.get()));

        QMimeData text;
        text.setText(QStringLiteral("Hallo"));
        QVERIFY(!pages->canDropMimeData(3, &text, {}));
        // Index 7 is one past the last page. The same clipart was accepted on page 3, so the index
        // alone causes these refusals.
        QVERIFY(!pages->canDropMimeData(7, clipart.get(), {}));
        QVERIFY(!pages->canDropMimeData(-1, clipart.get(), {}));
    }
};

ZELK_TEST_MAIN(TestTemplateChecks)
#include "tst_templatechecks.moc"
