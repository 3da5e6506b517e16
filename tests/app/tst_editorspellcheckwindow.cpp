// The spelling of a whole text checked in the main window's editor when the
// user clicks back into a text typed before: a check that runs long shows
// its progress in the modal window "Rechtschreibprüfung"; while and after it
// shows, the text keeps the keyboard and the marks of its misspelt words.
// Screenshots are kept when ZELK_SCREENSHOTS names a folder.
#include "AppTestSupport.h"
#include "EditorWindowSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include "ETActionRegistry.h"
#include "ETConfigEditor.h"
#include "ETGraphicsItemText.h"
#include "ETGraphicsPagesView.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunText.h"

#include <QApplication>
#include <QProgressDialog>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The free texts of the spread's pages.
QList<ETPhotoFunText*> spellWindowTexts()
{
    QList<ETPhotoFunText*> texts;
    for (ETPhotoFunPage* page : ETPhotoFunController::instance()->visiblePages()) {
        for (ETPhotoFunArea* area : page->areasOnPage(30).filterByType(TEXTAREA)) {
            if (auto* text = qobject_cast<ETPhotoFunText*>(area); text && !text->isPageNumber())
                texts << text;
        }
    }
    return texts;
}

// The underline of the character at the position.
int spellWindowUnderline(QTextDocument* document, int position)
{
    QTextCursor cursor(document);
    cursor.setPosition(position + 1);
    return int(cursor.charFormat().underlineStyle());
}

// Records the progress windows the program asks about, as the user sees
// them while they are open; nobody presses their cancel button.
class SpellWindowWatcher : public ZelkScriptedRequester
{
public:
    bool progressCanceled(QProgressDialog* dialog) override
    {
        ZelkScriptedRequester::progressCanceled(dialog);
        if (!dialog->isVisible())
            return false;
        labels << dialog->labelText();
        if (labels.size() == 1)
            ZelkTest::shot(dialog, QStringLiteral("spellcheckwindow-progress"));
        return false;
    }
    QStringList labels;
};

} // namespace

class TestEditorSpellCheckWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString started = EditorWindow::start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        ETConfigEditor::instance()->setSpellChecker(true);
        QVERIFY(AppTest::startBookAtFirstSpread());
    }

    void cleanupTestCase() { ETGraphicsItemText::setProgressWindowDelayForTesting(-1); }

    // A new text typed into, left, and clicked into again while the check
    // shows its window at once (as a long one does).
    void checkShowsItsWindowAndTheTextKeepsTheKeyboard()
    {
        QAction* newText = ETActionRegistry::instance()->getAction(27);
        QVERIFY(newText && newText->isEnabled());
        newText->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(spellWindowTexts().size(), 1);
        ETPhotoFunText* text = spellWindowTexts().first();
        auto* item = dynamic_cast<ETGraphicsItemText*>(text->graphicsItem());
        QVERIFY(item);
        ETGraphicsPagesView* view = EditorWindow::view();
        const QPoint inText = view->mapFromScene(item->sceneBoundingRect().center());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, inText);
        QCoreApplication::processEvents();
        QVERIFY(item->hasFocus());
        AppTest::typeText(QApplication::focusWidget(), QStringLiteral("Xqzvw Urlaub am Meer"));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(8, view->viewport()->height() / 2));
        QVERIFY(!item->hasFocus());
        QCOMPARE(text->toPlainText(), QStringLiteral("Xqzvw Urlaub am Meer"));

        SpellWindowWatcher watcher;
        ETGraphicsItemText::setProgressWindowDelayForTesting(0);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, inText);
        QCoreApplication::processEvents();
        ETGraphicsItemText::setProgressWindowDelayForTesting(-1);
        QVERIFY(!watcher.labels.isEmpty());
        QCOMPARE(watcher.labels.first(), QStringLiteral("Rechtschreibprüfung"));
        // The window is gone, the text has the keyboard again and its misspelt word its mark.
        for (QWidget* widget : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<QProgressDialog*>(widget) || !widget->isVisible());
        QTRY_VERIFY(item->hasFocus());
        // The word checked before the window opened keeps its mark too.
        QCOMPARE(spellWindowUnderline(text->document(), 0), int(QTextCharFormat::SpellCheckUnderline));
        QCOMPARE(spellWindowUnderline(text->document(), 7), int(QTextCharFormat::NoUnderline));
        AppTest::windowShot(QStringLiteral("spellcheckwindow-after"));
        AppTest::typeText(QApplication::focusWidget(), QStringLiteral("!"));
        QVERIFY(text->toPlainText().contains(QLatin1Char('!')));
    }
};

ZELK_TEST_MAIN(TestEditorSpellCheckWindow)
#include "tst_editorspellcheckwindow.moc"
