// The start screen's info box: stored texts, heading and body, the text of
// the first button entered, colours and the rounded corners.
#include "ETStartScreenInfoLabel.h"
#include "StartScreenTestSupport.h"

#include <QResizeEvent>
#include <QTextBlock>
#include <QTextDocument>

// Checks the info box one aspect at a time, with a fresh parent and label in each test so that no
// text or colour carries over. Texts go into a numbered list through insertText, and
// setCurrentText or displayText then turns the chosen entry into rich text, so a text has to be
// inserted before it is shown. setCurrentText also holds on to the first entry it shows until
// clearText. The rounded corners are read from the mask after a resize event.
class TestStartScreenInfoLabel : public QObject
{
    Q_OBJECT

private slots:
    void construction()
    {
        QWidget parent;
        ETStartScreenInfoLabel label(&parent);
        QCOMPARE(label.texts().size(), 50);
        QVERIFY(!label.isShown());
        QVERIFY(label.text().isEmpty());
        QVERIFY(label.wordWrap());
        QCOMPARE(label.textFormat(), Qt::RichText);
        QCOMPARE(label.minimumHeight(), 100);
        QCOMPARE(label.margin(), 5);
        QCOMPARE(label.font().family(), QStringLiteral("Helvetica"));
        QCOMPARE(label.font().pointSize(), 8);
        QVERIFY(!label.backgroundColor().has_value());
        QCOMPARE(label.textColor(), QColor(0, 0, 0));
    }

    void display_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("heading and body")
            << "Kopf@Text"
            << "<html><div style=\"vertical-align: top; font-size: large; \"><b>Kopf</b><br>Text</div></html>";
        // The @br@ marker must not be taken for two separators: dividing this text at each @ would
        // give a, br and b, and a would become a heading.
        QTest::newRow("line breaks without heading") << "a@br@b" << "a<br>b";
        QTest::newRow("third part dropped")
            << "Kopf@Text@Rest"
            << "<html><div style=\"vertical-align: top; font-size: large; \"><b>Kopf</b><br>Text</div></html>";
        // An empty heading still counts as one: the separator alone selects the markup with
        // heading and body, and the bold part stays empty.
        QTest::newRow("leading separator")
            << "@Text" << "<html><div style=\"vertical-align: top; font-size: large; \"><b></b><br>Text</div></html>";
        QTest::newRow("break in the body")
            << "Kopf@eins@br@zwei"
            << "<html><div style=\"vertical-align: top; font-size: large; \"><b>Kopf</b><br>eins<br>zwei</div></html>";
    }
    void display()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QWidget parent;
        ETStartScreenInfoLabel label(&parent);
        label.insertText(3, text);
        label.setCurrentText(3);
        QCOMPARE(label.text(), shown);
        QVERIFY(label.isShown());
    }

    void headingIsBoldOverTheBody()
    {
        QWidget parent;
        ETStartScreenInfoLabel label(&parent);
        label.insertText(0, QStringLiteral("Kopf@Text"));
        label.displayText(0);
        QTextDocument document;
        document.setHtml(label.text());
        // A br gives a line separator inside the same block, not a new paragraph, so both lines
        // come out of one block.
        QCOMPARE(document.toPlainText().replace(QChar(QChar::LineSeparator), QLatin1Char('\n')).split(QLatin1Char('\n')), QStringList({"Kopf", "Text"}));
        const QTextBlock block = document.begin();
        // A fragment is a run with one character format, so the first one is the heading alone and
        // ends where the bold does.
        QVERIFY(block.begin().fragment().charFormat().fontWeight() > QFont::Normal);
    }

    void firstButtonEnteredKeepsItsText()
    {
        QWidget parent;
        ETStartScreenInfoLabel label(&parent);
        label.insertText(2, QStringLiteral("zwei"));
        label.insertText(5, QStringLiteral("fünf"));
        label.setCurrentText(2);
        // Ignored, because entry 2 is still on show; the same call brings up entry 5 once
        // clearText has run.
        label.setCurrentText(5);
        QCOMPARE(label.text(), QStringLiteral("zwei"));
        label.clearText();
        QVERIFY(label.text().isEmpty());
        QVERIFY(!label.isShown());
        label.setCurrentText(5);
        QCOMPARE(label.text(), QStringLiteral("fünf"));
    }

    void skippedNumbersKeepEmptyTexts()
    {
        QWidget parent;
        ETStartScreenInfoLabel label(&parent);
        label.insertText(0, QStringLiteral("null"));
        label.insertText(2, QStringLiteral("zwei"));
        QCOMPARE(label.texts().value(0), QStringLiteral("null"));
        QVERIFY(label.texts().value(1).isEmpty());
        QCOMPARE(label.texts().value(2), QStringLiteral("zwei"));
        // Each insert adds an entry instead of filling the empty one at that number: 50 + 2 = 52.
        QCOMPARE(label.texts().size(), 52);
    }

    void insertOutsideIsRefused_data()
    {
        QTest::addColumn<int>("index");
        // A list of 50 takes an insert at 0 to 50, where 50 appends; 51 would leave a gap.
        QTest::newRow("above the list") << 51;
        QTest::newRow("negative") << -1;
    }
    void insertOutsideIsRefused()
    {
        QFETCH(int, index);
        QWidget parent;
        ETStartScreenInfoLabel label(&parent);
        ZelkTest::MessageRecorder recorder;
        label.insertText(index, QStringLiteral("x"));
        QCOMPARE(label.texts().size(), 50);
        QVERIFY(recorder.contains(QStringLiteral("ETStartScreenInfoLabel::insertText")));
        // The end of the list is still a place.
        label.insertText(50, QStringLiteral("y"));
        QCOMPARE(label.texts().size(), 51);
    }

    void emptyTextLowersTheLabel()
    {
        QWidget parent;
        // Created before the label, so the label starts out after it in the child list and has to
        // be lowered to come before it. The parent owns and deletes it.
        auto* sibling = new QWidget(&parent);
        ETStartScreenInfoLabel label(&parent);
        label.insertText(1, QStringLiteral("Text"));
        label.displayText(1);
        // Qt keeps sibling widgets in stacking order in this list: the last is on top, and lower()
        // moves a widget to the front.
        QCOMPARE(parent.children().last(), &label);
        label.displayText(4);
        QVERIFY(parent.children().indexOf(&label) < parent.children().indexOf(sibling));
    }

    void coloursAreTransparent()
    {
        QWidget parent;
        ETStartScreenInfoLabel label(&parent);
        const QColor info(10, 20, 30);
        label.setBackgroundColor(&info);
        label.setTextColor(QColor(200, 100, 50));
        label.insertText(0, QStringLiteral("x"));
        QVERIFY(label.autoFillBackground());
        label.setCurrentText(0);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            // QColor compares alpha too, so the red, green and blue values must survive while
            // alpha is 0.
            QCOMPARE(label.palette().color(group, QPalette::Text), QColor(200, 100, 50, 0));
            QCOMPARE(label.palette().color(group, QPalette::Window), QColor(10, 20, 30, 0));
        }
    }

    void withoutBackgroundNothingIsFilled()
    {
        QWidget parent;
        ETStartScreenInfoLabel label(&parent);
        const QColor window = label.palette().color(QPalette::Window);
        label.insertText(0, QStringLiteral("x"));
        QVERIFY(!label.autoFillBackground());
        label.setCurrentText(0);
        QCOMPARE(label.palette().color(QPalette::Window), window);
        QCOMPARE(label.palette().color(QPalette::Text).alpha(), 0);
    }

    // The points are for a 200 by 120 label, whose last pixel is (199, 119). The inner point at
    // the bottom right mirrors the one at the top left: (199 - 6, 119 - 6) is (193, 113).
    void cornersAreRounded_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("inside");
        QTest::newRow("top left corner") << QPoint(0, 0) << false;
        QTest::newRow("near the arc, outside") << QPoint(3, 3) << false;
        QTest::newRow("near the arc, inside") << QPoint(6, 6) << true;
        QTest::newRow("top edge after the arc") << QPoint(15, 0) << true;
        QTest::newRow("top right corner") << QPoint(199, 0) << false;
        QTest::newRow("bottom left corner") << QPoint(0, 119) << false;
        QTest::newRow("bottom right corner") << QPoint(199, 119) << false;
        QTest::newRow("bottom right inside") << QPoint(193, 113) << true;
        QTest::newRow("middle") << QPoint(100, 60) << true;
        QTest::newRow("left edge") << QPoint(0, 60) << true;
    }
    void cornersAreRounded()
    {
        QFETCH(QPoint, point);
        QFETCH(bool, inside);
        QWidget parent;
        ETStartScreenInfoLabel label(&parent);
        // The label is never shown, and Qt holds back resize events for hidden widgets, so the
        // event is sent by hand. It only carries the size; sending it does not change the label's
        // geometry.
        QResizeEvent resize(QSize(200, 120), QSize());
        QCoreApplication::sendEvent(&label, &resize);
        QCOMPARE(label.mask().contains(point), inside);
    }
};

ZELK_TEST_MAIN(TestStartScreenInfoLabel)
#include "tst_startscreeninfolabel.moc"
