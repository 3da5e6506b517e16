/*
 * Checks a column of step lines, each an icon beside a text, built from a bit mask with one bit
 * per step. setSteps() decides which lines exist; beginAction() and endAction() then take a line
 * from no icon to the working picture and on to the tick. The helpers read the column back through
 * its layout and labels and load the same pictures from the source resources to compare against.
 */
#include "ZelkTest.h"

#include "ETInfoCheckBox.h"
#include "ETInfoCheckBoxStack.h"
#include "ETPlatformIndependent.h"

#include <QLabel>
#include <QLayout>

namespace {

QImage picture(const QString& name)
{
    // Comparing two QImages takes their pixel format into account, so this picture and the one on
    // the label are both brought to ARGB32 first.
    return QImage(ZelkTest::sourceResourcesDir() + "/icons/shared/" + name).convertToFormat(QImage::Format_ARGB32);
}

QImage shown(ETInfoCheckBox* box)
{
    return box->iconLabel()->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The step texts in the order the column shows them.
QStringList lineTexts(ETInfoCheckBoxStack& stack)
{
    QStringList texts;
    for (int i = 0; i < stack.layout()->count(); ++i) {
        // Layout items without a widget, and widgets of another type, give a null box and are
        // passed over.
        if (auto* box = qobject_cast<ETInfoCheckBox*>(stack.layout()->itemAt(i)->widget()))
            texts << box->textLabel()->text();
    }
    return texts;
}

class PressCounter : public QObject
{
public:
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            ++presses;
        // Returning false lets the event go on to the watched object; the counter only listens.
        return false;
    }
};

} // namespace

class TestInfoCheckBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ETPlatformIndependent::setResourceDir(ZelkTest::sourceResourcesDir());
        // Two null images compare equal, so a missing picture could let the later icon checks pass
        // without showing anything.
        QVERIFY(!picture("working.png").isNull());
        QVERIFY(!picture("haekchen.png").isNull());
    }

    void stepsAreShownInFlagOrder()
    {
        ETInfoCheckBoxStack stack(nullptr, QStringLiteral("steps"));
        QCOMPARE(stack.objectName(), QStringLiteral("steps"));
        stack.setSteps(128 | 16 | 2 | 1);
        QCOMPARE(lineTexts(stack),
                 QStringList({"Daten zusammenstellen", "Image erzeugen", "Daten auf CD schreiben", "CD finalisieren"}));
        QCOMPARE(stack.shownSteps(), QList<uint>({1, 2, 16, 128}));
        for (uint flag : stack.shownSteps())
            QVERIFY(stack.box(flag)->iconLabel()->pixmap().isNull());
        QCOMPARE(stack.box(1)->iconLabel()->size(), QSize(30, 30));
    }

    void settingStepsAgain_data()
    {
        QTest::addColumn<uint>("second");
        QTest::addColumn<QList<uint>>("shown");
        QTest::newRow("lower bits only: higher lines stay") << 3u << QList<uint>({1, 2, 16, 128});
        // The second mask is 17, with 16 as its highest bit. The cleared 2 lies below that and
        // goes, while 128 lies above it and stays.
        QTest::newRow("a cleared bit below the highest goes") << (1u | 16u) << QList<uint>({1, 16, 128});
        QTest::newRow("the same steps") << (1u | 2u | 16u | 128u) << QList<uint>({1, 2, 16, 128});
    }
    void settingStepsAgain()
    {
        QFETCH(uint, second);
        QFETCH(QList<uint>, shown);
        ETInfoCheckBoxStack stack;
        stack.setSteps(1 | 2 | 16 | 128);
        stack.setSteps(second);
        QCOMPARE(stack.shownSteps(), shown);
        QCOMPARE(lineTexts(stack).size(), shown.size());   // no step shown twice
    }

    void beginActionOnAbsentStepDoesNothing()
    {
        ETInfoCheckBoxStack stack;
        stack.setSteps(2);
        stack.beginAction(16);
        stack.endAction(16);
        QCOMPARE(stack.shownSteps(), QList<uint>({2}));
        QVERIFY(stack.box(2)->iconLabel()->pixmap().isNull());
    }

    void endedStepShowsItsTick()
    {
        ETInfoCheckBoxStack stack;
        stack.setSteps(2 | 16);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
        stack.beginAction(2);
        QCOMPARE(shown(stack.box(2)), picture("working.png"));
        QVERIFY(stack.box(16)->iconLabel()->pixmap().isNull());
        stack.endAction(2);
        QCOMPARE(shown(stack.box(2)), picture("haekchen.png"));
        stack.box(2)->setDone(false);   // changes nothing
        QCOMPARE(shown(stack.box(2)), picture("haekchen.png"));
    }

    void clickGoesToTheColumn()
    {
        ETInfoCheckBoxStack stack;
        stack.setSteps(2);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
        stack.beginAction(2);
        PressCounter counter;
        stack.installEventFilter(&counter);
        // The click is aimed at the box but counted at the column: it gets there because Qt hands
        // a mouse press that a child ignores on to its parent.
        QTest::mouseClick(stack.box(2), Qt::LeftButton);
        QCOMPARE(counter.presses, 1);
        QCOMPARE(shown(stack.box(2)), picture("working.png"));
    }
};

ZELK_TEST_MAIN(TestInfoCheckBox)
#include "tst_infocheckbox.moc"
