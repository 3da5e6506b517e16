// The alignment entries of the "Texte" menu show the alignment of the line
// the cursor is in, also after the text changed under them (the user's
// "Rückgängig" in the text) or the cursor jumped to another line, and
// choosing an entry applies it even when it shows checked already.
#include "AppTestSupport.h"
#include "EditorWindowSupport.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include "ETActionRegistry.h"
#include "ETGraphicsItemText.h"
#include "ETGraphicsPagesView.h"
#include "ETRoot.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QKeySequence>
#include <QMainWindow>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

Qt::Alignment alignChecksAtCursor(const ETGraphicsItemText* item)
{
    return item->textCursor().blockFormat().alignment()
           & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify);
}

void alignChecksPress(const QKeySequence& keys)
{
    QWidget* target = QApplication::focusWidget();
    QTest::keySequence(target ? target : ETRoot::mainWindow(), keys);
    QCoreApplication::processEvents();
}

} // namespace

class TestEditorTextAlignChecks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString started = EditorWindow::startWithBook();
        QVERIFY2(started.isEmpty(), qPrintable(started));
    }

    void entriesFollowTheCursorAndAlwaysApply_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QKeySequence>("keys");
        // The right alignment taken back with the text's own undo.
        QTest::newRow("undo in the text") << QStringList{QStringLiteral("links")} << QKeySequence(QKeySequence::Undo);
        // A right-aligned second line; the cursor jumps to the first.
        QTest::newRow("cursor to the text's start")
            << QStringList{QStringLiteral("links"), QStringLiteral("rechts")}
            << QKeySequence(QKeySequence::MoveToStartOfDocument);
    }
    void entriesFollowTheCursorAndAlwaysApply()
    {
        QFETCH(QStringList, lines);
        QFETCH(QKeySequence, keys);
        ETActionRegistry* actions = ETActionRegistry::instance();
        QVERIFY(EditorWindow::pressToolButton(27));
        auto* item = dynamic_cast<ETGraphicsItemText*>(EditorWindow::view()->scene()->focusItem());
        QVERIFY(item && item->hasFocus());
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            AppTest::typeText(QApplication::focusWidget(), lines.at(i));
            QTRY_VERIFY(AppTest::menuEntry(QStringLiteral("Texte"), QStringLiteral("Linksbündig"))->isEnabled());
            if (i == 0)
                QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Texte"), QStringLiteral("Linksbündig")));
        }
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Texte"), QStringLiteral("Rechtsbündig")));
        QCOMPARE(alignChecksAtCursor(item), Qt::AlignRight);
        QVERIFY(actions->getAction(14)->isChecked());

        alignChecksPress(keys);
        QVERIFY(item->hasFocus());
        QCOMPARE(alignChecksAtCursor(item), Qt::AlignLeft);
        ZelkTest::shot(ETRoot::mainWindow(), QStringLiteral("textalignchecks-%1").arg(QTest::currentDataTag()));
        QVERIFY(actions->getAction(13)->isChecked());
        QVERIFY(!actions->getAction(14)->isChecked());

        // Chosen again: the line at the cursor is right-aligned.
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Texte"), QStringLiteral("Rechtsbündig")));
        QCOMPARE(alignChecksAtCursor(item), Qt::AlignRight);
        QVERIFY(actions->getAction(14)->isChecked());
        QVERIFY(!actions->getAction(13)->isChecked());
    }

    void checkedEntryChosenAgainApplies()
    {
        // A checked entry whose line lost its alignment some other way:
        // choosing it is the user's word and applies it.
        ETActionRegistry* actions = ETActionRegistry::instance();
        QVERIFY(EditorWindow::pressToolButton(27));
        auto* item = dynamic_cast<ETGraphicsItemText*>(EditorWindow::view()->scene()->focusItem());
        QVERIFY(item && item->hasFocus());
        AppTest::typeText(QApplication::focusWidget(), QStringLiteral("mitte"));
        QTRY_VERIFY(AppTest::menuEntry(QStringLiteral("Texte"), QStringLiteral("Zentriert"))->isEnabled());
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Texte"), QStringLiteral("Zentriert")));
        QVERIFY(actions->getAction(16)->isChecked());
        QTextCursor cursor = item->textCursor();
        QTextBlockFormat format = cursor.blockFormat();
        format.setAlignment(Qt::AlignLeft);
        cursor.setBlockFormat(format);
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Texte"), QStringLiteral("Zentriert")));
        QCOMPARE(alignChecksAtCursor(item), Qt::AlignHCenter);
    }
};

ZELK_TEST_MAIN(TestEditorTextAlignChecks)
#include "tst_editortextalignchecks.moc"
