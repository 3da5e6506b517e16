// The size box of the text tools in the main window: a size typed into it
// and confirmed with Return goes onto the selected letters, whether the
// list offers it or not, and a click into the text afterwards shows that
// size in the box.
#include "AppTestSupport.h"
#include "EditorWindowSupport.h"
#include "ZelkTest.h"

#include "ETGraphicsItemText.h"
#include "ETGraphicsPagesView.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunText.h"
#include "ETRoot.h"

#include <QApplication>
#include <QComboBox>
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

// A click into the middle of the text on the canvas.
void textSizeBoxClickInto(ETPhotoFunText* text)
{
    ETGraphicsPagesView* view = EditorWindow::view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->mapFromScene(text->graphicsItem()->sceneBoundingRect().center()));
    QCoreApplication::processEvents();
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

};

ZELK_TEST_MAIN(TestEditorTextSizeBox)
#include "tst_editortextsizebox.moc"
