#include "ZelkTest.h"

#include "../editor/UndoTestSupport.h"
#include "ZelkScriptedRequester.h"

#include "ETAutoLayoutController.h"
#include "ETAutoTemplateChooser.h"
#include "ETEnumRegistryTypes.h"
#include "ETMacroListOfCommands.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunText.h"
#include "ETTemplateAreaList.h"
#include "ETTemplateLayoutInfo.h"

#include <QPointer>

#include <memory>
#include <vector>

using namespace UndoTestSupport;

namespace {

// Layouts of normal pages with the given picture and text frames, named
// "<pictures>/<texts>" and a letter, for a chooser of their own.
struct TstAutoLayoutLayouts
{
    std::vector<std::unique_ptr<ETTemplate>> templates;

    ETTemplate* add(int pictures, int texts, const QString& letter)
    {
        auto templ = std::make_unique<ETTemplate>();
        templ->setName(QStringLiteral("%1/%2%3").arg(pictures).arg(texts).arg(letter));
        templ->setCategory(1);
        templ->setPageTypeMask(16);
        templ->setSize(QSize(2000, 1000));
        ETTemplateAreaList areas;
        for (int i = 0; i < pictures; ++i)
            areas.append(ETTemplateAreaDefinition(IMAGEAREA, QRect(40 + (i % 6) * 320, 40 + (i / 6) * 300, 280, 210), 0,
                                                  true, 7, QString(), 0));
        for (int i = 0; i < texts; ++i)
            areas.append(ETTemplateAreaDefinition(TEXTAREA, QRect(40 + i * 500, 800, 400, 150), 0, true, 7, QString(), 0));
        templ->setAreas(areas);
        templates.push_back(std::move(templ));
        return templates.back().get();
    }

    // A chooser over the layouts (every layout bit, not strict).
    ETAutoTemplateChooser* chooser() const
    {
        QList<ETTemplateLayoutInfo*> infos;
        for (const auto& templ : templates)
            infos << templ->layoutInfo();
        return new ETAutoTemplateChooser(infos, 31, 0);
    }
};

// A document of the product type open in the editor, with pictures and
// texts put onto one of its pages; the editor owns the document.
struct TstAutoLayoutOpen
{
    ETPhotoFunModel* model = nullptr;

    explicit TstAutoLayoutOpen(int productType)
    {
        stack()->clear();
        model = DocumentTestSupport::document(productType).release();
        ETPhotoFunController::instance()->setModel(model);
        stack()->clear();
        manager()->clearPageOperations();
        ETAutoLayoutController::instance()->clearQueue();
    }
    ~TstAutoLayoutOpen()
    {
        ETAutoLayoutController::instance()->clearQueue();
        stack()->clear();
        ETPhotoFunController::instance()->setModel(nullptr);
    }
    ETPhotoFunPage* page(int index) const { return model->pageListModel()->page(index); }
    void fill(ETPhotoFunPage* onto, int pictures, int texts) const
    {
        for (int i = 0; i < pictures; ++i) {
            auto* area = new ETPhotoFunImage(onto, QRect(20 + i * 10, 20 + i * 10, 300, 200), 0, 1);
            area->setImage(picture(QStringLiteral("bild%1").arg(i)));
            onto->addArea(area, true);
        }
        for (int i = 0; i < texts; ++i) {
            auto* area = new ETPhotoFunText(onto, QRect(100, 700 + i * 60, 600, 50), 0, 0);
            area->setHtml(QStringLiteral("Text %1").arg(i));
            onto->addArea(area, true);
        }
        stack()->clear();
    }
};

// The names of the layouts the undo manager put onto pages, in order.
QStringList tstAutoLayoutApplied()
{
    QStringList names;
    for (const QString& operation : manager()->pageOperations()) {
        if (operation.startsWith(QStringLiteral("setTemplate ")))
            names << operation.mid(12);
    }
    return names;
}

} // namespace

class TestAutoLayoutController : public QObject
{
    Q_OBJECT

    TstAutoLayoutLayouts m_layouts;

    ETAutoLayoutController* controller() const { return ETAutoLayoutController::instance(); }

private slots:
    void initTestCase()
    {
        QVERIFY(!DocumentTestSupport::useDocumentResources().isEmpty());
        for (const QString& letter : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
            m_layouts.add(2, 0, letter);
        m_layouts.add(3, 0, QStringLiteral("a"));
        m_layouts.add(1, 1, QStringLiteral("a"));
        m_layouts.add(2, 1, QStringLiteral("a"));
        m_layouts.add(12, 0, QStringLiteral("a"));
    }
    void init() { controller()->setChooser(m_layouts.chooser()); }
    void cleanup() { controller()->setChooser(nullptr); }

    // Each fire puts the next layout of the queue onto a page whose pictures
    // still match it; the emptied queue starts again with the best.
    void nextLayoutOnEachFire()
    {
        TstAutoLayoutOpen book(6);
        ETPhotoFunPage* page = book.page(3);
        book.fill(page, 2, 0);
        QVERIFY(controller()->hasSuggestion(page));
        for (int i = 0; i < 4; ++i)
            controller()->fire(page);
        const QStringList applied = tstAutoLayoutApplied();
        QCOMPARE(applied.size(), 4);
        QCOMPARE(QSet<QString>(applied.begin(), applied.begin() + 3),
                 (QSet<QString>{QStringLiteral("2/0a"), QStringLiteral("2/0b"), QStringLiteral("2/0c")}));
        QCOMPARE(applied.at(3), applied.at(0));
        // Each layout is a step of its own and keeps the pictures.
        QCOMPARE(stack()->count(), 4);
        QCOMPARE(ETAutoLayoutController::imageCount(page), 2);
    }

    // A picture more changes the situation: the queue is filled afresh for
    // three pictures.
    void anotherPictureRefillsTheQueue()
    {
        TstAutoLayoutOpen book(6);
        ETPhotoFunPage* page = book.page(3);
        book.fill(page, 2, 0);
        controller()->fire(page);
        // The other layouts for two pictures stay queued.
        QCOMPARE(controller()->queue(page).size(), 3);
        QVERIFY(!controller()->situationChanged(page));
        book.fill(page, 1, 0);
        QVERIFY(controller()->situationChanged(page));
        controller()->fire(page);
        QCOMPARE(tstAutoLayoutApplied().last(), QStringLiteral("3/0a"));
        QCOMPARE(ETAutoLayoutController::imageCount(page), 3);
    }

    // More pictures than any layout holds: the user is offered a collage,
    // which is one step with a frame per picture.
    void collageWhenNoLayoutHoldsThePictures()
    {
        TstAutoLayoutOpen book(6);
        ETPhotoFunPage* page = book.page(3);
        book.fill(page, 14, 0);
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Collage generieren"));
        controller()->fire(page, QStringLiteral("der Seite 1"));
        QCOMPARE(scripted.count(), 1);
        const ZelkScriptedRequester::Request asked = scripted.lastRequest();
        QCOMPARE(asked.title, QStringLiteral("Kein passendes Layout gefunden"));
        QVERIFY(asked.text.contains(QStringLiteral("die Inhalte der Seite 1 angeordnet")));
        QCOMPARE(asked.buttonTexts, (QStringList{QStringLiteral("Collage generieren"), QStringLiteral("Ok")}));
        QVERIFY(scripted.errors().isEmpty());
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->command(0)->text(), QStringLiteral("Modifikationen durchführen"));
        QCOMPARE(page->areas().filterByType(IMAGEAREA).size(), 14);
        QCOMPARE(ETAutoLayoutController::imageCount(page), 14);
        QVERIFY(!controller()->hasQueue(page));
    }

    // No layout keeps both texts, one keeps one of them: "Einige Texte
    // opfern" puts it on.
    void givingUpTexts_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("applied");
        QTest::newRow("give up") << QStringLiteral("Einige Texte opfern") << QStringList{QStringLiteral("2/1a")};
        QTest::newRow("ok") << QStringLiteral("Ok") << QStringList();
    }
    void givingUpTexts()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, applied);
        TstAutoLayoutOpen book(6);
        ETPhotoFunPage* page = book.page(3);
        book.fill(page, 2, 2);
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::buttonText(answer);
        controller()->fire(page);
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().buttonTexts,
                 (QStringList{QStringLiteral("Einige Texte opfern"), QStringLiteral("Ok")}));
        QVERIFY(scripted.lastRequest().text.contains(QStringLiteral("die Inhalte dieser Seite")));
        QCOMPARE(tstAutoLayoutApplied(), applied);
        // The queue is used up either way.
        QVERIFY(!controller()->hasQueue(page));
    }

    // Pages the automatic layout leaves alone: nothing is asked or changed.
    void pagesLeftAlone_data()
    {
        QTest::addColumn<int>("productType");
        QTest::addColumn<int>("pageIndex");
        QTest::addColumn<int>("pictures");
        QTest::newRow("no pictures") << 6 << 3 << 0;
        QTest::newRow("front cover") << 6 << 2 << 14;
        QTest::newRow("gift") << 200 << 0 << 14;
    }
    void pagesLeftAlone()
    {
        QFETCH(int, productType);
        QFETCH(int, pageIndex);
        QFETCH(int, pictures);
        TstAutoLayoutOpen document(productType);
        ETPhotoFunPage* page = document.page(pageIndex);
        QVERIFY(page);
        document.fill(page, pictures, 1);
        QVERIFY(!controller()->hasSuggestion(page));
        ZelkScriptedRequester scripted;
        controller()->fire(page);
        controller()->fire(ETPhotoFunPageList{page});
        QCOMPARE(scripted.count(), 0);
        QCOMPARE(stack()->count(), 0);
        QVERIFY(tstAutoLayoutApplied().isEmpty());
    }

    // Given a macro, the layout and the collage go into it and nothing runs
    // before it does.
    void macroTakesTheSteps_data()
    {
        QTest::addColumn<int>("pictures");
        QTest::addColumn<QStringList>("answers");
        QTest::newRow("layout") << 2 << QStringList();
        QTest::newRow("collage") << 14 << QStringList{QStringLiteral("Collage generieren")};
    }
    void macroTakesTheSteps()
    {
        QFETCH(int, pictures);
        QFETCH(QStringList, answers);
        TstAutoLayoutOpen book(6);
        ETPhotoFunPage* page = book.page(3);
        book.fill(page, pictures, 0);
        const QString before = DocumentDigest::digest(book.model);
        ZelkScriptedRequester scripted;
        for (const QString& answer : answers)
            scripted << ZelkScriptedRequester::Answer::buttonText(answer);
        auto macro = std::make_unique<ETMacroListOfCommands>(stack(), QStringLiteral("Löschen"));
        controller()->fire(page, QString(), macro.get());
        QCOMPARE(DocumentDigest::digest(book.model), before);
        QCOMPARE(stack()->count(), 0);
        macro->execute();
        QCOMPARE(stack()->count(), 1);
        QVERIFY(DocumentDigest::digest(book.model) != before);
        QCOMPARE(ETAutoLayoutController::imageCount(page), pictures);
        // The step comes back after undo and redo.
        const QString difference = stepComesBack(book.model);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // The explicit command lays out only the pages that show pictures.
    void firePagesTakesThoseWithPictures()
    {
        TstAutoLayoutOpen book(6);
        book.fill(book.page(4), 2, 0);
        controller()->fire(ETPhotoFunPageList{book.page(3), book.page(4)});
        QCOMPARE(tstAutoLayoutApplied().size(), 1);
        QVERIFY(!controller()->hasQueue(book.page(3)));
        QVERIFY(controller()->hasQueue(book.page(4)));
    }

    // A page deleted takes its queue with it.
    void destroyedPageLeavesNoQueue()
    {
        TstAutoLayoutOpen book(6);
        QPointer<ETPhotoFunPage> page = book.page(3);
        book.fill(page, 2, 0);
        controller()->fire(page);
        QVERIFY(controller()->hasQueue(page));
        ETPhotoFunPage* address = page.data();
        stack()->push(new ETUndoCommandRemovePages(book.model, {address}));
        stack()->clear();
        QVERIFY(page.isNull());
        QVERIFY(!controller()->hasQueue(address));
    }

    // Switching the automatic layout does not change what fire does.
    void activeFlagIsOnlyRead()
    {
        TstAutoLayoutOpen book(6);
        book.fill(book.page(3), 2, 0);
        controller()->activateAutoLayout(false);
        QVERIFY(!controller()->isActive());
        controller()->fire(book.page(3));
        QCOMPARE(tstAutoLayoutApplied().size(), 1);
        controller()->activateAutoLayout(true);
        QVERIFY(controller()->isActive());
        controller()->activateAutoLayout(false);
    }
};

ZELK_TEST_MAIN(TestAutoLayoutController)
#include "tst_autolayoutcontroller.moc"
