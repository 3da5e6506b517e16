// The size box of the text tools in the main window: a size typed into it
// and confirmed with Return goes onto the selected letters, whether the
// list offers it or not, and a click into the text afterwards shows that
// size in the box. The box shows the size of the text clicked into and of
// its marked letters, not the size chosen last for another text; letters
// typed into a layout's text, its sample or the emptied frame, come in the
// size the box shows.
#include "AppTestSupport.h"
#include "EditorWindowSupport.h"
#include "ZelkTest.h"

#include "ETGraphicsItemText.h"
#include "ETGraphicsPagesView.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerNavigation.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunText.h"
#include "ETRoot.h"

#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>

namespace {

// The point sizes of the text's letters.
QSet<qreal> textSizeBoxSizes(const QTextDocument* document)
{
    QSet<qreal> sizes;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            sizes.insert(it.fragment().charFormat().fontPointSize());
    }
    return sizes;
}

QComboBox* textSizeBox()
{
    return ETRoot::mainWindow()->findChild<QComboBox*>(QStringLiteral("comboSize"));
}

// The shown size of the text's letters (the box's unit), one per size.
QSet<int> textSizeBoxShownSizes(const QTextDocument* document)
{
    QSet<int> shown;
    for (qreal size : textSizeBoxSizes(document))
        shown.insert(int(size / 2.36 + 0.5));
    return shown;
}

// The texts lying on the shown spread.
QList<ETPhotoFunText*> textSizeBoxTexts()
{
    QList<ETPhotoFunText*> texts;
    for (ETPhotoFunPage* page : ETPhotoFunController::instance()->currentDoublePage().pages()) {
        for (ETPhotoFunArea* area : page->areasOnPage(30).filterByType(TEXTAREA)) {
            if (auto* text = qobject_cast<ETPhotoFunText*>(area); text && !texts.contains(text))
                texts << text;
        }
    }
    return texts;
}

void textSizeBoxPress(const QKeySequence& keys)
{
    QWidget* target = QApplication::focusWidget();
    QTest::keySequence(target ? target : ETRoot::mainWindow(), keys);
    QCoreApplication::processEvents();
}

// The size typed into the box and confirmed with Return; false when the
// box does not show or take the keyboard.
bool textSizeBoxChoose(const QString& typed)
{
    QComboBox* box = textSizeBox();
    if (!box || !box->isVisible() || !box->lineEdit())
        return false;
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    if (!box->hasFocus())
        return false;
    box->lineEdit()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), typed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    return true;
}

// A click into the middle of the text on the canvas.
void textSizeBoxClickInto(ETPhotoFunText* text)
{
    ETGraphicsPagesView* view = EditorWindow::view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->mapFromScene(text->graphicsItem()->sceneBoundingRect().center()));
    QCoreApplication::processEvents();
}

// A click into the text, and the wait until the editor has looked at the
// selection again (it switches its text entries a moment after a click
// into a text): the box then shows what it keeps showing.
bool textSizeBoxClickIntoAndSettle(ETPhotoFunText* text)
{
    ETPhotoFunController* editor = ETPhotoFunController::instance();
    const int runs = editor->checkActionsRuns();
    textSizeBoxClickInto(text);
    return text->graphicsItem()->hasFocus()
        && QTest::qWaitFor([editor, runs] { return editor->checkActionsRuns() > runs; });
}

} // namespace

class TestEditorTextSizeBox : public QObject
{
    Q_OBJECT

    ETPhotoFunText* m_text = nullptr;

private slots:
    void initTestCase()
    {
        const QString started = EditorWindow::startWithBook();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        // A new text from its tool button, typed into.
        QToolButton* newText = nullptr;
        for (QToolButton* button : ETRoot::mainWindow()->findChildren<QToolButton*>()) {
            if (button->text() == QStringLiteral("Neuer Text") && button->isVisible())
                newText = button;
        }
        QVERIFY(newText && newText->isEnabled());
        QTest::mouseClick(newText, Qt::LeftButton);
        QCoreApplication::processEvents();
        ETPhotoFunAreaList texts;
        for (ETPhotoFunPage* page : ETPhotoFunController::instance()->currentDoublePage().pages())
            texts += page->areas().filterByType(TEXTAREA);
        QCOMPARE(texts.size(), 1);
        m_text = qobject_cast<ETPhotoFunText*>(texts.first());
        QVERIFY(m_text);
        textSizeBoxClickInto(m_text);
        QVERIFY(m_text->graphicsItem()->hasFocus());
        AppTest::typeText(QApplication::focusWidget(), QStringLiteral("Urlaub"));
        QCOMPARE(m_text->toPlainText(), QStringLiteral("Urlaub"));
    }

    void typedSizeGoesOnTheLetters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qreal>("size");
        QTest::newRow("listed") << QStringLiteral("24") << qreal(56);
        QTest::newRow("between listed sizes") << QStringLiteral("25") << qreal(59);
        QTest::newRow("large, between listed sizes") << QStringLiteral("100") << qreal(236);
    }

    // The whole text selected, the size typed into the box and Return.
    void typedSizeGoesOnTheLetters()
    {
        QFETCH(QString, typed);
        QFETCH(qreal, size);
        auto* item = dynamic_cast<ETGraphicsItemText*>(m_text->graphicsItem());
        QVERIFY(item);
        textSizeBoxClickInto(m_text);
        QVERIFY(item->hasFocus());
        QTextCursor cursor = item->textCursor();
        cursor.select(QTextCursor::Document);
        item->setTextCursor(cursor);

        QComboBox* box = textSizeBox();
        QVERIFY(box && box->isVisible() && box->lineEdit());
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        QVERIFY(box->hasFocus());
        box->lineEdit()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(textSizeBoxSizes(m_text->document()), QSet<qreal>({size}));
        QCOMPARE(m_text->toPlainText(), QStringLiteral("Urlaub"));

        // Left and clicked into again: the box shows the text's size.
        ETGraphicsPagesView* view = EditorWindow::view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(8, view->viewport()->height() / 2));
        QCoreApplication::processEvents();
        textSizeBoxClickInto(m_text);
        QTRY_COMPARE(box->currentText(), typed);
        AppTest::windowShot(QStringLiteral("textsizebox-%1").arg(typed));
    }


    // A text of 36 and one of 24 chosen last on the next spread: clicked
    // into, the first shows 36 in the box, and so it does with all of its
    // letters marked (Ctrl+A).
    void boxShowsTheSizeOfTheLetters()
    {
        auto* item = dynamic_cast<ETGraphicsItemText*>(m_text->graphicsItem());
        QVERIFY(item);
        textSizeBoxClickInto(m_text);
        QVERIFY(item->hasFocus());
        textSizeBoxPress(QKeySequence::SelectAll);
        QVERIFY(textSizeBoxChoose(QStringLiteral("36")));
        QCOMPARE(textSizeBoxShownSizes(m_text->document()), QSet<int>({36}));

        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
        QTRY_VERIFY(textSizeBoxTexts().isEmpty());
        QVERIFY(EditorWindow::pressToolButton(27));
        QCOMPARE(textSizeBoxTexts().size(), 1);
        ETPhotoFunText* other = textSizeBoxTexts().first();
        QVERIFY(other->graphicsItem()->hasFocus());
        AppTest::typeText(QApplication::focusWidget(), QStringLiteral("Meer"));
        textSizeBoxPress(QKeySequence::SelectAll);
        QVERIFY(textSizeBoxChoose(QStringLiteral("24")));
        QCOMPARE(textSizeBoxShownSizes(other->document()), QSet<int>({24}));

        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur Vorherigen Seite wechseln")));
        QTRY_VERIFY(textSizeBoxTexts().contains(m_text));
        QComboBox* box = textSizeBox();
        QVERIFY(textSizeBoxClickIntoAndSettle(m_text));
        QCOMPARE(box->currentText(), QStringLiteral("36"));
        // The box clicked: the text gives it the keyboard and stays
        // selected as a frame.
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(box->hasFocus() && item->isSelected());
        QCOMPARE(box->currentText(), QStringLiteral("36"));

        // Clicked into again (still selected) and all of its letters marked.
        textSizeBoxClickInto(m_text);
        QVERIFY(item->hasFocus());
        textSizeBoxPress(QKeySequence::SelectAll);
        QVERIFY(item->textCursor().hasSelection());
        QCOMPARE(box->currentText(), QStringLiteral("36"));
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(box->hasFocus() && item->isSelected());
        QCOMPARE(box->currentText(), QStringLiteral("36"));
        AppTest::windowShot(QStringLiteral("textsizebox-shows-36"));
    }

    void typedLettersTakeTheShownSize_data()
    {
        QTest::addColumn<bool>("emptied");
        QTest::newRow("sample") << false;
        QTest::newRow("emptied frame") << true;
    }

    // The layout "Drei Bilder mit Titel" on a new spread: its title clicked
    // into (after its sample was deleted with Ctrl+A and Delete and the
    // frame left); the letters typed come in the size the box shows.
    void typedLettersTakeTheShownSize()
    {
        QFETCH(bool, emptied);
        // The next spread without texts.
        ETPhotoFunControllerNavigation* navigation = ETPhotoFunController::instance()->navigation();
        do {
            const int row = navigation->currentDoublePageRow();
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
            QTRY_COMPARE(navigation->currentDoublePageRow(), row + 1);
        } while (!textSizeBoxTexts().isEmpty());
        QVERIFY(AppTest::doubleClickLayout(QStringLiteral("Drei Bilder mit Titel")));
        QTRY_VERIFY(!textSizeBoxTexts().isEmpty());
        ETPhotoFunText* title = textSizeBoxTexts().first();
        QCOMPARE(title->toPlainText(), QStringLiteral("Titel"));
        auto* item = dynamic_cast<ETGraphicsItemText*>(title->graphicsItem());
        QVERIFY(item);
        if (emptied) {
            textSizeBoxClickInto(title);
            QVERIFY(item->hasFocus());
            textSizeBoxPress(QKeySequence::SelectAll);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
            QCoreApplication::processEvents();
            QVERIFY(title->document()->isEmpty());
            ETGraphicsPagesView* view = EditorWindow::view();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(8, view->viewport()->height() / 2));
            QCoreApplication::processEvents();
            QVERIFY(!item->hasFocus());
        }
        QVERIFY(textSizeBoxClickIntoAndSettle(title));
        const QString shown = textSizeBox()->currentText();
        AppTest::typeText(QApplication::focusWidget(), QStringLiteral("Ahoi"));
        QCOMPARE(title->toPlainText(), QStringLiteral("Ahoi"));
        QCOMPARE(textSizeBoxShownSizes(title->document()), QSet<int>({shown.toInt()}));
        QCOMPARE(textSizeBox()->currentText(), shown);
        AppTest::windowShot(QStringLiteral("textsizebox-typed-%1").arg(emptied ? "emptied" : "sample"));
    }
};

ZELK_TEST_MAIN(TestEditorTextSizeBox)
#include "tst_editortextsizebox.moc"
