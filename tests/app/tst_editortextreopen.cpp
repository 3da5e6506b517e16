// A photo book with texts saved and opened again in the main window: a new
// text typed on a page, the title of a layout laid on the spread from its
// panel and the page numbers switched on in their dialog stand where they
// stood, with their letters in the same place, after "Speichern unter..."
// and "Öffnen". Screenshots are kept when ZELK_SCREENSHOTS names a folder.
#include "AppTestSupport.h"
#include "EditorWindowSupport.h"
#include "PageNumberingSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETActionRegistry.h"
#include "ETApplicationController.h"
#include "ETGraphicsItemText.h"
#include "ETGraphicsPagesView.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunText.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QMainWindow>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// The free texts lying on the page, farthest left first.
QList<ETPhotoFunText*> textReopenTexts(ETPhotoFunPage* page)
{
    QList<ETPhotoFunText*> texts;
    for (ETPhotoFunArea* area : page->areasOnPage(30).filterByType(TEXTAREA)) {
        if (auto* text = qobject_cast<ETPhotoFunText*>(area); text && !text->isPageNumber())
            texts << text;
    }
    std::sort(texts.begin(), texts.end(),
              [](ETPhotoFunText* a, ETPhotoFunText* b) { return a->rect().left() < b->rect().left(); });
    return texts;
}

// Where the text is drawn on the spread, in scene units: its box and the
// box of each of its lines, as "x,y wxh" rounded to tenths of a unit.
QStringList textReopenDrawn(ETPhotoFunText* text)
{
    QStringList drawn;
    auto* item = text ? dynamic_cast<ETGraphicsItemText*>(text->graphicsItem()) : nullptr;
    if (!item)
        return {QStringLiteral("no item")};
    const auto format = [](const QRectF& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x(), 0, 'f', 1).arg(r.y(), 0, 'f', 1).arg(r.width(), 0, 'f', 1)
            .arg(r.height(), 0, 'f', 1);
    };
    drawn << QStringLiteral("box ") + format(item->sceneBoundingRect());
    QTextDocument* document = item->document();
    // A text centred upright is drawn lower by half its free height.
    const qreal shift = text->isVerticallyCentered()
                            ? (item->boundingRect().height() - document->size().height()) * 0.5
                            : 0.0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QRectF blockRect = document->documentLayout()->blockBoundingRect(block);
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QRectF line = block.layout()->lineAt(i).naturalTextRect().translated(blockRect.topLeft());
            drawn << QStringLiteral("line ") + format(item->mapRectToScene(line.translated(0, shift)));
        }
    }
    return drawn;
}

} // namespace

class TestEditorTextReopen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString started = EditorWindow::startWithBook();
        QVERIFY2(started.isEmpty(), qPrintable(started));
    }

    void textsStandWhereTheyStoodAfterReopening()
    {
        const ETPhotoFunPageList spread = ETPhotoFunController::instance()->visiblePages();
        QCOMPARE(spread.size(), 2);
        ETPhotoFunPage* left = spread.at(0);
        ETPhotoFunPage* right = spread.at(1);
        const int leftIndex = ETPhotoFunController::instance()->photoFunModel()->pageListModel()->indexOf(left);

        // The layout "Drei Bilder mit Titel" on the spread: a title on each page.
        QVERIFY(AppTest::doubleClickLayout(QStringLiteral("Drei Bilder mit Titel")));
        QTRY_COMPARE(textReopenTexts(left).size(), 1);
        QCOMPARE(textReopenTexts(left).first()->toPlainText(), QStringLiteral("Titel"));

        // A new text ("Neuer Text") on the right page's empty part: typed into.
        QAction* newText = ETActionRegistry::instance()->getAction(27);
        QVERIFY(newText && newText->isEnabled());
        newText->trigger();
        QCoreApplication::processEvents();
        ETPhotoFunText* typed = nullptr;
        for (ETPhotoFunPage* page : spread) {
            for (ETPhotoFunText* text : textReopenTexts(page)) {
                if (text->toPlainText() != QLatin1String("Titel"))
                    typed = text;
            }
        }
        QVERIFY(typed);
        auto* item = dynamic_cast<ETGraphicsItemText*>(typed->graphicsItem());
        QVERIFY(item);
        ETGraphicsPagesView* view = EditorWindow::view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->mapFromScene(item->sceneBoundingRect().center()));
        QCoreApplication::processEvents();
        QVERIFY(item->hasFocus());
        AppTest::typeText(QApplication::focusWidget(), QStringLiteral("Urlaub am Meer"));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(8, view->viewport()->height() / 2));
        QVERIFY(!item->hasFocus());
        QCOMPARE(typed->toPlainText(), QStringLiteral("Urlaub am Meer"));

        // Page numbers at the bottom, 2 mm from the edge, 24 points.
        const QString problem = PageNumbering::switchOn(QStringLiteral("centeredBottomBox"), 2.0, 24);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY(PageNumbering::areaOf(left) && PageNumbering::areaOf(right));

        // What is drawn where, text by text.
        const auto shown = [](ETPhotoFunPage* leftPage, ETPhotoFunPage* rightPage) {
            QStringList all;
            for (ETPhotoFunPage* page : {leftPage, rightPage}) {
                for (ETPhotoFunText* text : textReopenTexts(page))
                    all << text->toPlainText() + QStringLiteral(": ") + textReopenDrawn(text).join(QStringLiteral("; "));
                ETPhotoFunText* number = PageNumbering::areaOf(page);
                all << number->toPlainText() + QStringLiteral(": ") + textReopenDrawn(number).join(QStringLiteral("; "));
            }
            return all;
        };
        const QStringList before = shown(left, right);
        QCOMPARE(before.size(), 5);
        AppTest::windowShot(QStringLiteral("textreopen-before"));

        // Saved under a new name, then opened.
        const QString project = ZelkTest::makeTempDir(QStringLiteral("projekte")) + QStringLiteral("/Texte.qpt");
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::file(project);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern unter...")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        ETPhotoFunModel* saved = ETPhotoFunController::instance()->photoFunModel();
        QVERIFY(!saved->isDirty());
        {
            // Leaving the saved book: not into the cart.
            ZelkScriptedRequester scripted;
            AppTest::scriptLeavingEditor(scripted);
            scripted << ZelkScriptedRequester::Answer::file(project);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Öffnen")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        ETPhotoFunModel* reopened = ETPhotoFunController::instance()->photoFunModel();
        QVERIFY(reopened && reopened != saved);
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
        ETPhotoFunPage* leftAgain = reopened->pageListModel()->page(leftIndex);
        ETPhotoFunPage* rightAgain = reopened->pageListModel()->page(leftIndex + 1);
        QTRY_COMPARE(ETPhotoFunController::instance()->visiblePages(), ETPhotoFunPageList({leftAgain, rightAgain}));
        for (ETPhotoFunPage* page : {leftAgain, rightAgain}) {
            for (ETPhotoFunText* text : textReopenTexts(page))
                QTRY_VERIFY(text->hasDocument());
        }
        QCoreApplication::processEvents();
        const QStringList after = shown(leftAgain, rightAgain);
        AppTest::windowShot(QStringLiteral("textreopen-after"));
        QCOMPARE(after.join(QLatin1Char('\n')), before.join(QLatin1Char('\n')));
        QVERIFY(!reopened->isDirty());

        // The numbers of the reopened book moved to the top: each page keeps
        // one number, its own, in its new place.
        const QString moved = PageNumbering::switchOn(QStringLiteral("centeredTopBox"), 2.0, 24);
        QVERIFY2(moved.isEmpty(), qPrintable(moved));
        for (ETPhotoFunPage* page : {leftAgain, rightAgain}) {
            ETPhotoFunAreaList numbers;
            for (ETPhotoFunArea* area : page->areasOnPage(30).filterByType(TEXTAREA)) {
                if (auto* text = qobject_cast<ETPhotoFunText*>(area); text && text->isPageNumber())
                    numbers << area;
            }
            QCOMPARE(numbers.size(), 1);
            ETPhotoFunPageNumber* number = PageNumbering::areaOf(page);
            QCOMPARE(number->toPlainText(), QStringLiteral("Seite %1").arg(page->numberInBook()));
            QCOMPARE(number->position().toBuddyCoordinates(page).rect().top(), 20);
        }
    }
};

ZELK_TEST_MAIN(TestEditorTextReopen)
#include "tst_editortextreopen.moc"
