// The text tools of the editor in the main window as a new user meets them
// on a photo book: the tools showing up for a clicked text do not move the
// pages under the mouse; a colour chosen while a text frame is only
// selected colours its whole text, as bold and the alignment do, and the
// colour tool shows the colour of the text clicked into; Ctrl+Z right after
// a text frame was pasted takes the paste back, as "Rückgängig" in the menu
// does; a size typed beyond what the cover's title allows becomes the
// largest one allowed, and a tip at the size box says so.
#include "AppTestSupport.h"
#include "EditorWindowSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETActionRegistry.h"
#include "ETApplicationFactory.h"
#include "ETColorSelectionButton.h"
#include "ETGraphicsItemText.h"
#include "ETGraphicsPagesView.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunText.h"
#include "ETRoot.h"
#include "ETUndoManager.h"
#include "ETUndoStack.h"

#include <QApplication>
#include <QComboBox>
#include <QGraphicsScene>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>
#include <QToolTip>

namespace {

ETPhotoFunController* textToolsEditor()
{
    return ETPhotoFunController::instance();
}

ETPhotoFunAreaList textToolsTexts()
{
    ETPhotoFunAreaList texts;
    for (ETPhotoFunPage* page : textToolsEditor()->currentDoublePage().pages())
        texts += page->areas().filterByType(TEXTAREA);
    return texts;
}

void textToolsPress(const QKeySequence& keys)
{
    QWidget* target = QApplication::focusWidget();
    QTest::keySequence(target ? target : ETRoot::mainWindow(), keys);
    QCoreApplication::processEvents();
}

void textToolsClick(const QPointF& scenePoint)
{
    ETGraphicsPagesView* view = EditorWindow::view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->mapFromScene(scenePoint));
    QCoreApplication::processEvents();
}

void textToolsClickBeside()
{
    ETGraphicsPagesView* view = EditorWindow::view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(8, view->viewport()->height() / 2));
    QCoreApplication::processEvents();
}

// A new text from "Neuer Text" with the words typed into it, left again.
ETPhotoFunText* textToolsNewText(const QString& words)
{
    const ETPhotoFunAreaList before = textToolsTexts();
    if (!EditorWindow::pressToolButton(27))
        return nullptr;
    ETPhotoFunText* made = nullptr;
    for (ETPhotoFunArea* area : textToolsTexts()) {
        if (!before.contains(area))
            made = qobject_cast<ETPhotoFunText*>(area);
    }
    if (!made || !made->graphicsItem()->hasFocus())
        return nullptr;
    AppTest::typeText(QApplication::focusWidget(), words);
    textToolsClickBeside();
    return made->toPlainText() == words ? made : nullptr;
}

ETColorSelectionButton* textToolsColourTool()
{
    return qobject_cast<ETColorSelectionButton*>(ETActionRegistry::instance()->getAction(107));
}

bool textToolsChooseColour(const QString& name)
{
    ETColorSelectionButton* button = textToolsColourTool();
    if (!button || !button->colorMenu())
        return false;
    for (QAction* entry : button->colorMenu()->actions()) {
        if (entry->text().remove(QLatin1Char('&')) == name && entry->isEnabled()) {
            entry->trigger();
            QCoreApplication::processEvents();
            return true;
        }
    }
    return false;
}

// Opens the menu of the menu bar with the mouse and chooses the entry in
// it with the mouse, as the user does: the open menu takes the keyboard.
bool textToolsChooseFromMenu(const QString& title, const QString& entry)
{
    QMenuBar* bar = ETRoot::applicationFactory()->menuBar();
    if (!bar)
        return false;
    for (QAction* top : bar->actions()) {
        if (top->text().remove(QLatin1Char('&')) != title || !top->menu())
            continue;
        QMenu* menu = top->menu();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(top).center());
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 3000))
            return false;
        for (QAction* action : menu->actions()) {
            if (action->text().remove(QLatin1Char('&')) != entry || !action->isEnabled())
                continue;
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
            QCoreApplication::processEvents();
            return QTest::qWaitFor([menu] { return !menu->isVisible(); }, 3000);
        }
        menu->close();
        return false;
    }
    return false;
}

// The colours, weights and alignments of a text's letters and lines.
struct TextToolsLook {
    QSet<QRgb> colours;
    QSet<int> weights;
    QSet<int> alignments;
};

TextToolsLook textToolsLook(const QTextDocument* document)
{
    TextToolsLook look;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        look.alignments.insert(int(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            look.colours.insert(it.fragment().charFormat().foreground().color().rgb());
            look.weights.insert(it.fragment().charFormat().fontWeight());
        }
    }
    return look;
}

} // namespace

class TestEditorTextTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString started = EditorWindow::start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
    }

    void init()
    {
        QVERIFY(AppTest::startProductFromEditor(QStringLiteral("BKQ6")));
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
        QTRY_COMPARE(textToolsEditor()->currentDoublePage().pages().size(), 2);
    }

    // The tools show for a clicked text and go when it is left: the point
    // of the page under the mouse stays where it was on the screen, so that
    // a second click lands in the text the first one chose.
    void pagesStayWhenTheToolsShow()
    {
        ETPhotoFunText* text = textToolsNewText(QStringLiteral("Am See"));
        QVERIFY(text);
        auto* tools = ETRoot::mainWindow()->findChild<QToolBar*>(QStringLiteral("editorTexts"));
        QVERIFY(tools);
        QTRY_VERIFY(!tools->isVisible());
        ETGraphicsPagesView* view = EditorWindow::view();
        const QPointF centre = text->graphicsItem()->sceneBoundingRect().center();
        const QPoint before = view->viewport()->mapToGlobal(view->mapFromScene(centre));
        AppTest::windowShot(QStringLiteral("texttools-before"));

        textToolsClick(centre);
        QTRY_VERIFY(tools->isVisible());
        QVERIFY(text->graphicsItem()->hasFocus());
        QCOMPARE(view->viewport()->mapToGlobal(view->mapFromScene(centre)), before);
        AppTest::windowShot(QStringLiteral("texttools-shown"));

        textToolsClickBeside();
        QTRY_VERIFY(!tools->isVisible());
        QCOMPARE(view->viewport()->mapToGlobal(view->mapFromScene(centre)), before);
    }

    void formatReachesTheWholeSelectedFrame_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::newRow("colour") << QStringLiteral("rot");
        QTest::newRow("bold") << QStringLiteral("Fett");
        QTest::newRow("alignment") << QStringLiteral("Rechtsbündig");
    }

    // A text clicked, then a menu of the menu bar opened and left: the frame
    // stays selected, the text no longer has the keyboard. A format chosen
    // now reaches all of its letters, as one step of the history.
    void formatReachesTheWholeSelectedFrame()
    {
        QFETCH(QString, tool);
        ETPhotoFunText* text = textToolsNewText(QStringLiteral("Omas Geburtstag"));
        QVERIFY(text);
        QGraphicsItem* item = text->graphicsItem();
        textToolsClick(item->sceneBoundingRect().center());
        QVERIFY(item->hasFocus());
        // The editor switches its text entries on a moment after the selection.
        QTRY_VERIFY(AppTest::menuEntry(QStringLiteral("Texte"), QStringLiteral("Kursiv"))->isEnabled());
        QVERIFY(textToolsChooseFromMenu(QStringLiteral("Texte"), QStringLiteral("Kursiv")));
        QVERIFY(item->isSelected());
        QVERIFY(!item->hasFocus());
        const int steps = ETUndoManager::instance()->undoStack()->index();

        if (tool == QStringLiteral("rot"))
            QVERIFY(textToolsChooseColour(tool));
        else {
            QTRY_VERIFY(AppTest::menuEntry(QStringLiteral("Texte"), tool)->isEnabled());
            QVERIFY(textToolsChooseFromMenu(QStringLiteral("Texte"), tool));
        }
        const TextToolsLook look = textToolsLook(text->document());
        if (tool == QStringLiteral("rot"))
            QCOMPARE(look.colours, QSet<QRgb>({QColor(Qt::red).rgb()}));
        else if (tool == QStringLiteral("Fett"))
            QCOMPARE(look.weights, QSet<int>({int(QFont::Bold)}));
        else
            QCOMPARE(look.alignments, QSet<int>({int(Qt::AlignRight)}));
        QCOMPARE(text->toPlainText(), QStringLiteral("Omas Geburtstag"));
        QCOMPARE(ETUndoManager::instance()->undoStack()->index(), steps + 1);
        AppTest::windowShot(QStringLiteral("texttools-format-%1").arg(tool));
    }

    // The colour tool shows the colour of the letters clicked into, not the
    // one chosen last for another text.
    void colourToolShowsTheTextsColour()
    {
        const auto colourText = [](const QString& words, const QString& colour) -> ETPhotoFunText* {
            ETPhotoFunText* text = textToolsNewText(words);
            if (!text)
                return nullptr;
            textToolsClick(text->graphicsItem()->sceneBoundingRect().center());
            textToolsPress(QKeySequence::SelectAll);
            const bool chosen = textToolsChooseColour(colour);
            textToolsClickBeside();
            return chosen ? text : nullptr;
        };
        // A black text on this spread, a red one on the next.
        ETPhotoFunText* black = colourText(QStringLiteral("Schwarz"), QStringLiteral("schwarz"));
        QVERIFY(black);
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
        QTRY_VERIFY(textToolsTexts().isEmpty());
        ETPhotoFunText* red = colourText(QStringLiteral("Rot"), QStringLiteral("rot"));
        QVERIFY(red);
        QCOMPARE(textToolsLook(black->document()).colours, QSet<QRgb>({QColor(Qt::black).rgb()}));
        QCOMPARE(textToolsLook(red->document()).colours, QSet<QRgb>({QColor(Qt::red).rgb()}));

        ETColorSelectionButton* tool = textToolsColourTool();
        QVERIFY(tool);
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur Vorherigen Seite wechseln")));
        QTRY_VERIFY(textToolsTexts().contains(black));
        textToolsClick(black->graphicsItem()->sceneBoundingRect().center());
        QVERIFY(black->graphicsItem()->hasFocus());
        QCOMPARE(tool->currentColor(), QColor(Qt::black));
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
        QTRY_VERIFY(textToolsTexts().contains(red));
        textToolsClick(red->graphicsItem()->sceneBoundingRect().center());
        QVERIFY(red->graphicsItem()->hasFocus());
        QCOMPARE(tool->currentColor(), QColor(Qt::red));
    }

    void undoTakesBackAPastedText_data()
    {
        QTest::addColumn<bool>("button");
        QTest::newRow("Ctrl+Z") << false;
        QTest::newRow("undo button") << true;
    }

    // A text frame copied with Ctrl+C and pasted with Ctrl+V on the next,
    // empty spread comes with the cursor in it; the undo step takes the
    // paste back at once, and the redo step brings it back.
    void undoTakesBackAPastedText()
    {
        QFETCH(bool, button);
        ZelkScriptedRequester scripted;
        ETPhotoFunText* text = textToolsNewText(QStringLiteral("Kaffee und Kuchen"));
        QVERIFY(text);
        textToolsClick(text->graphicsItem()->sceneBoundingRect().center());
        QVERIFY(text->graphicsItem()->hasFocus());
        textToolsPress(QKeySequence::Copy);
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
        QTRY_VERIFY(textToolsTexts().isEmpty());
        textToolsClickBeside();
        textToolsPress(QKeySequence::Paste);
        QCOMPARE(textToolsTexts().size(), 1);
        QGraphicsItem* pasted = textToolsTexts().first()->graphicsItem();
        QVERIFY(pasted->hasFocus());
        QCOMPARE(qobject_cast<ETPhotoFunText*>(textToolsTexts().first())->toPlainText(),
                 QStringLiteral("Kaffee und Kuchen"));
        QAction* undo = ETActionRegistry::instance()->getAction(5);
        QVERIFY(undo->isEnabled());
        AppTest::windowShot(QStringLiteral("texttools-pasted"));

        if (button)
            QVERIFY(EditorWindow::pressToolButton(5));
        else
            textToolsPress(QKeySequence::Undo);
        QTRY_VERIFY(textToolsTexts().isEmpty());
        AppTest::windowShot(QStringLiteral("texttools-paste-undone"));
        textToolsPress(QKeySequence::Redo);
        QTRY_COMPARE(textToolsTexts().size(), 1);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
    }

    void coverTitleSizeSaysItsLimit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qreal>("size");
        QTest::addColumn<QString>("tip");
        QTest::newRow("above the limit") << QStringLiteral("36") << qreal(56)
                                         << QStringLiteral("Für diesen Text ist die Schriftgröße höchstens 24.");
        QTest::newRow("within the limit") << QStringLiteral("20") << qreal(47) << QString();
    }

    // The cover's title takes sizes up to 24: a larger typed size becomes
    // 24 and a tip at the box tells why; the box's own tip names the limit.
    void coverTitleSizeSaysItsLimit()
    {
        QFETCH(QString, typed);
        QFETCH(qreal, size);
        QFETCH(QString, tip);
        // The storyboard of the new book may still be laid out: clicked again then.
        bool cover = false;
        for (int attempt = 0; attempt < 3 && !cover; ++attempt)
            cover = AppTest::showCoverFromStoryboard();
        QVERIFY(cover);
        QVERIFY(AppTest::doubleClickLayout(QStringLiteral("Einband Titel")));
        QTRY_COMPARE(textToolsTexts().size(), 1);
        auto* title = qobject_cast<ETPhotoFunText*>(textToolsTexts().first());
        QVERIFY(title);
        textToolsClick(title->graphicsItem()->sceneBoundingRect().center());
        QVERIFY(title->graphicsItem()->hasFocus());
        textToolsPress(QKeySequence::SelectAll);

        auto* box = ETRoot::mainWindow()->findChild<QComboBox*>(QStringLiteral("comboSize"));
        QVERIFY(box && box->isVisible() && box->lineEdit());
        QTRY_COMPARE(box->itemText(box->count() - 1), QStringLiteral("24"));
        QVERIFY(box->toolTip().contains(QStringLiteral("24")));
        QToolTip::hideText();
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        box->lineEdit()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QSet<qreal> sizes;
        for (QTextBlock block = title->document()->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it)
                sizes.insert(it.fragment().charFormat().fontPointSize());
        }
        QCOMPARE(sizes, QSet<qreal>({size}));
        QCOMPARE(box->currentText(), QString::number(qRound(size / 2.36)));
        QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), tip);
        AppTest::windowShot(QStringLiteral("texttools-cover-size-%1").arg(typed));
        QToolTip::hideText();
    }
};

ZELK_TEST_MAIN(TestEditorTextTools)
#include "tst_editortexttools.moc"
