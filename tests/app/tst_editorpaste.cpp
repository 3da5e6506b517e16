// A photo copied (or cut) on one spread of a book and pasted with Ctrl+V on
// the next one in the main window: the paste is one step of the history,
// undone and redone whole with Ctrl+Z and Ctrl+Shift+Z, and the page numbers
// ("außen unten") keep their place at the pages' outer sides through it.
// A formatted text pasted the same way keeps its second-level headings.
// Screenshots are kept when ZELK_SCREENSHOTS names a folder.
#include "AppTestSupport.h"
#include "EditorWindowSupport.h"
#include "PageNumberingSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "../editor/DocumentDigest.h"

#include "ETApplicationFactory.h"
#include "ETGraphicsPagesView.h"
#include "ETImage.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageNumber.h"
#include "ETPhotoFunText.h"
#include "ETUndoManager.h"
#include "ETRoot.h"
#include "ETUndoStack.h"

#include <QApplication>
#include <QClipboard>
#include <QGraphicsItem>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QToolButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

ETPhotoFunController* pasteEditor()
{
    return ETPhotoFunController::instance();
}

QString pasteDocument()
{
    return DocumentDigest::digest(pasteEditor()->photoFunModel());
}

void pasteKeys(QKeySequence::StandardKey keys)
{
    QTest::keySequence(QApplication::focusWidget(), keys);
    QCoreApplication::processEvents();
}

// Where the number of the page shows its letters in its box: "left",
// "right" or "middle"; empty without a shown number.
QString pasteNumberSide(ETPhotoFunPage* page)
{
    ETPhotoFunPageNumber* number = PageNumbering::areaOf(page);
    QTextDocument* document = number ? number->document() : nullptr;
    if (!document || !number->graphicsItem() || !number->graphicsItem()->isVisible())
        return QString();
    (void)document->size(); // laid out
    const QTextLayout* layout = document->firstBlock().layout();
    if (!layout || layout->lineCount() == 0)
        return QString();
    const QRectF letters = layout->lineAt(0).naturalTextRect();
    const qreal width = document->textWidth();
    if (letters.left() < width / 4)
        return QStringLiteral("left");
    if (letters.right() > width * 3 / 4)
        return QStringLiteral("right");
    return QStringLiteral("middle");
}

// The block of the document whose text is the given one; invalid when none is.
QTextBlock pasteBlockWithText(QTextDocument* document, const QString& text)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.text() == text)
            return block;
    }
    return QTextBlock();
}

// Chooses the command on the editor's tool bar (its button, or the entry
// of a button's drop-down) or in the menu bar; false when it is missing or
// switched off.
bool pasteChoose(const QString& command)
{
    QList<QAction*> actions;
    for (QToolButton* button : ETRoot::mainWindow()->findChildren<QToolButton*>()) {
        if (!button->isVisible() || !button->defaultAction())
            continue;
        actions.append(button->defaultAction());
        if (QMenu* menu = button->defaultAction()->menu() ? button->defaultAction()->menu() : button->menu())
            actions += menu->actions();
    }
    for (QAction* top : ETRoot::applicationFactory()->menuBar()->actions()) {
        if (QMenu* menu = top->menu()) {
            emit menu->aboutToShow();
            actions += menu->actions();
        }
    }
    {
        for (QAction* action : actions) {
            if (action->text().remove(QLatin1Char('&')) != command)
                continue;
            if (!action->isEnabled())
                return false;
            action->trigger();
            QCoreApplication::processEvents();
            return true;
        }
    }
    return false;
}

} // namespace

class TestEditorPaste : public QObject
{
    Q_OBJECT

    QString m_photos;

    static ETUndoStack* history() { return ETUndoManager::instance()->undoStack(); }

private slots:
    void initTestCase()
    {
        const QString started = EditorWindow::start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        m_photos = AppTest::writeHolidayPhotos();
        QVERIFY(!m_photos.isEmpty());
    }

    void init()
    {
        // A new book with a centred title, its numbers at the outer bottom
        // corners, a photo dropped on the right page of the first inner spread.
        QVERIFY(AppTest::startProductFromEditor(QStringLiteral("BKQ6")));
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
        QTRY_COMPARE(pasteEditor()->currentDoublePage().pages().size(), 2);
        QVERIFY(pasteChoose(QStringLiteral("Neuer Text")));
        QTRY_VERIFY(pasteChoose(QStringLiteral("Zentriert")));
        const QString problem = PageNumbering::switchOn(QStringLiteral("outerBottomBox"), 2.0, 10);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        ETPhotoFunPage* right = pasteEditor()->currentDoublePage().pages().at(1);
        QVERIFY(AppTest::dropPictureOnMiddle(EditorWindow::view(), right, m_photos + QStringLiteral("/urlaub1.jpg")));
        QCOMPARE(right->areasOnPage(30).filterByType(IMAGEAREA).size(), 1);
    }

    void pasteIsOneStep_data()
    {
        QTest::addColumn<QKeySequence::StandardKey>("taking");
        QTest::newRow("copied") << QKeySequence::Copy;
        QTest::newRow("cut") << QKeySequence::Cut;
    }

    void pasteIsOneStep()
    {
        QFETCH(QKeySequence::StandardKey, taking);
        ZelkScriptedRequester scripted;
        ETGraphicsPagesView* view = EditorWindow::view();
        ETPhotoFunArea* photo = pasteEditor()->currentDoublePage().pages().at(1)->areasOnPage(30).filterByType(IMAGEAREA).first();
        QGraphicsItem* item = photo->graphicsItem();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->mapFromScene(item->sceneBoundingRect().center()));
        QTRY_VERIFY(item->isSelected());
        pasteKeys(taking);

        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
        const ETPhotoFunPageList spread = pasteEditor()->currentDoublePage().pages();
        QCOMPARE(spread.size(), 2);
        QVERIFY(!spread.contains(photo->page()));
        const QStringList sides {QStringLiteral("left"), QStringLiteral("right")};
        QCOMPARE((QStringList{pasteNumberSide(spread.at(0)), pasteNumberSide(spread.at(1))}), sides);
        const QString before = pasteDocument();
        const int first = history()->index();

        pasteKeys(QKeySequence::Paste);
        const ETPhotoFunAreaList pasted = spread.at(0)->areas().filterByType(IMAGEAREA);
        QCOMPARE(pasted.size(), 1);
        QVERIFY(pasted.first()->image());
        QVERIFY(pasted.first()->image()->absoluteFilePath().endsWith(QStringLiteral("urlaub1.jpg")));
        const QString afterPaste = pasteDocument();
        QCOMPARE(history()->index(), first + 1);
        AppTest::windowShot(QStringLiteral("paste-pasted"));

        // One Ctrl+Z takes the whole paste back: no empty frame is left.
        pasteKeys(QKeySequence::Undo);
        QVERIFY2(pasteDocument() == before, qPrintable(DocumentDigest::firstDifference(before, pasteDocument())));
        QCOMPARE(spread.at(0)->areas().filterByType(IMAGEAREA | IMAGEBACKGROUNDAREA).size(), 0);
        QCOMPARE((QStringList{pasteNumberSide(spread.at(0)), pasteNumberSide(spread.at(1))}), sides);
        AppTest::windowShot(QStringLiteral("paste-undone"));

        // One Ctrl+Shift+Z brings it back whole.
        pasteKeys(QKeySequence::Redo);
        QVERIFY2(pasteDocument() == afterPaste,
                 qPrintable(DocumentDigest::firstDifference(afterPaste, pasteDocument())));
        QCOMPARE((QStringList{pasteNumberSide(spread.at(0)), pasteNumberSide(spread.at(1))}), sides);
        AppTest::windowShot(QStringLiteral("paste-redone"));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
    }

    // A formatted text copied from another program and pasted with Ctrl+V
    // onto a spread where nothing is chosen becomes a new text frame: the
    // first-level heading loses its heading, a second-level one keeps it.
    void pastedTextKeepsItsSecondLevelHeading()
    {
        ZelkScriptedRequester scripted;
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
        const ETPhotoFunPageList spread = pasteEditor()->currentDoublePage().pages();
        QCOMPARE(spread.size(), 2);
        ETPhotoFunAreaList before;
        for (ETPhotoFunPage* page : spread)
            before += page->areas().filterByType(TEXTAREA);

        auto* copied = new QMimeData;
        copied->setHtml(QStringLiteral("<h1>Reise</h1><h2>Tag eins</h2><p>Am Meer</p>"));
        copied->setText(QStringLiteral("Reise Tag eins Am Meer"));
        QApplication::clipboard()->setMimeData(copied);
        pasteKeys(QKeySequence::Paste);

        ETPhotoFunAreaList added;
        for (ETPhotoFunPage* page : spread) {
            for (ETPhotoFunArea* area : page->areas().filterByType(TEXTAREA)) {
                if (!before.contains(area))
                    added.append(area);
            }
        }
        QCOMPARE(added.size(), 1);
        auto* text = qobject_cast<ETPhotoFunText*>(added.first());
        QVERIFY(text);
        QTextDocument* document = text->document();
        QVERIFY(document);
        const QTextBlock title = pasteBlockWithText(document, QStringLiteral("Reise"));
        const QTextBlock heading = pasteBlockWithText(document, QStringLiteral("Tag eins"));
        const QTextBlock body = pasteBlockWithText(document, QStringLiteral("Am Meer"));
        QVERIFY2(title.isValid() && heading.isValid() && body.isValid(), qPrintable(document->toPlainText()));
        QCOMPARE(title.blockFormat().headingLevel(), 0);
        QCOMPARE(heading.blockFormat().headingLevel(), 2);
        QCOMPARE(body.blockFormat().headingLevel(), 0);
        AppTest::windowShot(QStringLiteral("paste-heading"));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
    }
};

ZELK_TEST_MAIN(TestEditorPaste)
#include "tst_editorpaste.moc"
