// A text typed into a new text box of the main window and formatted with
// the text tools (size box, colour menu, alignment), as a new user does it:
// the format is part of the history, so that "Rückgängig" back to the empty
// box and "Wiederholen" to the end bring the words back with their size,
// colour and alignment, and the size box shows the text's size again.
#include "AppTestSupport.h"
#include "EditorWindowSupport.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include "ETActionRegistry.h"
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
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>

namespace {

// What the user sees of a text: its words, the point sizes and colours of
// its letters and the alignment of its paragraphs.
struct TextFormatRedoLook {
    QString words;
    QSet<qreal> sizes;
    QSet<QRgb> colours;
    QSet<int> alignments;
    bool operator==(const TextFormatRedoLook&) const = default;
};

TextFormatRedoLook textFormatRedoLook(const QTextDocument* document)
{
    TextFormatRedoLook look;
    look.words = document->toPlainText();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // Right is right in a left-to-right text, however the HTML says it.
        look.alignments.insert(
            int(block.blockFormat().alignment() & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify)));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            look.sizes.insert(format.fontPointSize());
            look.colours.insert(format.foreground().color().rgb());
        }
    }
    return look;
}

QString textFormatRedoDescribe(const TextFormatRedoLook& look)
{
    QStringList sizes;
    for (qreal size : look.sizes)
        sizes << QString::number(size);
    QStringList colours;
    for (QRgb colour : look.colours)
        colours << QColor(colour).name();
    QStringList alignments;
    for (int alignment : look.alignments)
        alignments << QString::number(alignment);
    return QStringLiteral("\"%1\" sizes %2 colours %3 alignments %4")
        .arg(look.words, sizes.join(QLatin1Char(',')), colours.join(QLatin1Char(',')), alignments.join(QLatin1Char(',')));
}

ETPhotoFunText* textFormatRedoOnlyText()
{
    ETPhotoFunAreaList texts;
    for (ETPhotoFunPage* page : ETPhotoFunController::instance()->currentDoublePage().pages())
        texts += page->areas().filterByType(TEXTAREA);
    return texts.size() == 1 ? qobject_cast<ETPhotoFunText*>(texts.first()) : nullptr;
}

QComboBox* textFormatRedoSizeBox()
{
    return ETRoot::mainWindow()->findChild<QComboBox*>(QStringLiteral("comboSize"));
}

void textFormatRedoPress(const QKeySequence& keys)
{
    QWidget* target = QApplication::focusWidget();
    QTest::keySequence(target ? target : ETRoot::mainWindow(), keys);
    QCoreApplication::processEvents();
}

void textFormatRedoClickInto(ETPhotoFunText* text)
{
    ETGraphicsPagesView* view = EditorWindow::view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->mapFromScene(text->graphicsItem()->sceneBoundingRect().center()));
    QCoreApplication::processEvents();
}

void textFormatRedoClickBeside()
{
    ETGraphicsPagesView* view = EditorWindow::view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(8, view->viewport()->height() / 2));
    QCoreApplication::processEvents();
}

// The colour chosen from the menu of the text colour tool.
bool textFormatRedoChooseColour(const QString& name)
{
    auto* button = qobject_cast<ETColorSelectionButton*>(ETActionRegistry::instance()->getAction(107));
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

} // namespace

class TestEditorTextFormatRedo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString started = EditorWindow::startWithBook();
        QVERIFY2(started.isEmpty(), qPrintable(started));
    }

    void formatComesBackWithTheWords_data()
    {
        QTest::addColumn<bool>("throughSizeBox");
        QTest::addColumn<QString>("alignmentEntry");
        QTest::addColumn<int>("alignment");
        // The size box takes the keyboard from the text: the colour and the
        // alignment chosen after it reach a text nobody types into.
        QTest::newRow("size box, then colour and alignment") << true << QStringLiteral("Rechtsbündig")
                                                             << int(Qt::AlignRight);
        // Colour and alignment chosen while the text keeps the keyboard.
        QTest::newRow("colour and alignment while typing") << false << QStringLiteral("Zentriert")
                                                           << int(Qt::AlignHCenter);
    }

    void formatComesBackWithTheWords()
    {
        QFETCH(bool, throughSizeBox);
        QFETCH(QString, alignmentEntry);
        QFETCH(int, alignment);
        ETUndoStack* history = ETUndoManager::instance()->undoStack();
        const int start = history->index();
        QVERIFY(EditorWindow::pressToolButton(27));
        ETPhotoFunText* text = textFormatRedoOnlyText();
        QVERIFY(text);
        auto* item = dynamic_cast<ETGraphicsItemText*>(text->graphicsItem());
        QVERIFY(item && item->hasFocus());
        AppTest::typeText(QApplication::focusWidget(), QStringLiteral("Sommer am Meer"));
        textFormatRedoPress(QKeySequence::SelectAll);
        QVERIFY(item->textCursor().hasSelection());
        const TextFormatRedoLook typed = textFormatRedoLook(text->document());

        if (throughSizeBox) {
            QComboBox* box = textFormatRedoSizeBox();
            QVERIFY(box && box->isVisible() && box->lineEdit());
            QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
            box->lineEdit()->selectAll();
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("28"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        QVERIFY(textFormatRedoChooseColour(QStringLiteral("rot")));
        // The editor switches its text entries on a moment after the selection.
        QTRY_VERIFY(AppTest::menuEntry(QStringLiteral("Texte"), alignmentEntry)->isEnabled());
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Texte"), alignmentEntry));
        const TextFormatRedoLook formatted = textFormatRedoLook(text->document());
        QCOMPARE(formatted.words, QStringLiteral("Sommer am Meer"));
        QCOMPARE(formatted.colours, QSet<QRgb>({QColor(Qt::red).rgb()}));
        QCOMPARE(formatted.alignments, QSet<int>({alignment}));
        if (throughSizeBox)
            QCOMPARE(formatted.sizes, QSet<qreal>({qreal(66)}));
        textFormatRedoClickBeside();
        QVERIFY(!item->hasFocus());
        QCOMPARE(textFormatRedoLook(text->document()), formatted);
        ZelkTest::shot(ETRoot::mainWindow(), QStringLiteral("textformatredo-%1-formatted").arg(throughSizeBox));

        // Back to the empty box, then forward to the end.
        while (history->index() > start + 1)
            textFormatRedoPress(QKeySequence::Undo);
        QVERIFY(text->toPlainText().isEmpty());
        while (history->canRedo())
            textFormatRedoPress(QKeySequence::Redo);
        const TextFormatRedoLook redone = textFormatRedoLook(text->document());
        QVERIFY2(redone == formatted, qPrintable(textFormatRedoDescribe(redone) + QStringLiteral(" instead of ")
                                                 + textFormatRedoDescribe(formatted)));
        ZelkTest::shot(ETRoot::mainWindow(), QStringLiteral("textformatredo-%1-redone").arg(throughSizeBox));

        // After the size box each format is a step: one back takes the
        // alignment away, the words and their colour stay. Formats chosen
        // while typing belong to the typing: one step back takes it all.
        textFormatRedoPress(QKeySequence::Undo);
        const TextFormatRedoLook undone = textFormatRedoLook(text->document());
        if (throughSizeBox) {
            QVERIFY2(undone.words == formatted.words && undone.colours == formatted.colours
                         && undone.alignments == typed.alignments,
                     qPrintable(textFormatRedoDescribe(undone)));
        } else {
            QVERIFY2(undone.words.isEmpty(), qPrintable(textFormatRedoDescribe(undone)));
        }
        textFormatRedoPress(QKeySequence::Redo);
        QCOMPARE(textFormatRedoLook(text->document()), formatted);

        // Clicked into, the size box shows the text's size.
        if (throughSizeBox) {
            textFormatRedoClickInto(text);
            QTRY_COMPARE(textFormatRedoSizeBox()->currentText(), QStringLiteral("28"));
            textFormatRedoClickBeside();
        }
        // The text goes for the next row.
        while (history->index() > start)
            textFormatRedoPress(QKeySequence::Undo);
        QVERIFY(!textFormatRedoOnlyText());
    }
};

ZELK_TEST_MAIN(TestEditorTextFormatRedo)
#include "tst_editortextformatredo.moc"
