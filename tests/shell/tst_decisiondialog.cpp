#include "ETDecisionDialog.h"
#include "ETImage.h"
#include "ETPlatformIndependent.h"
#include "ZelkTest.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

class TestDecisionDialog : public QObject
{
    Q_OBJECT

    static QPushButton* button(ETDecisionDialog& dialog, const QString& text)
    {
        const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
        for (QPushButton* candidate : buttons) {
            if (candidate->text() == text)
                return candidate;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(ETPlatformIndependent::setResourceDir(ZelkTest::sourceResourcesDir()));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
    }

    void answers_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<int>("decision");
        QTest::addColumn<int>("forAll");
        QTest::newRow("Ja") << QStringLiteral("Ja") << false << 1 << 0;
        QTest::newRow("Nein ticked") << QStringLiteral("Nein") << true << 2 << 2;
        QTest::newRow("Escape ticked") << QString() << true << 0 << 0;
    }
    void answers()
    {
        QFETCH(QString, press);
        QFETCH(bool, tick);
        QFETCH(int, decision);
        QFETCH(int, forAll);
        ETDecisionDialog dialog(QStringLiteral("Rote Augen korrigieren?"), nullptr, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Frage"));
        QCOMPARE(dialog.size(), QSize(500, 280));
        dialog.findChild<QCheckBox*>()->setChecked(tick);
        dialog.show();
        if (press.isEmpty())
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            button(dialog, press)->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.decision(), decision);
        QCOMPARE(dialog.decisionForAll(), forAll);
    }

    void answerNumbersThreeAndFour()
    {
        ETDecisionDialog dialog(QStringLiteral("?"), nullptr, nullptr);
        dialog.decisionMade(3);
        QCOMPARE(dialog.decision(), 1);
        dialog.decisionMade(4);
        QCOMPARE(dialog.decision(), 2);
        dialog.decisionMade(7);
        QCOMPARE(dialog.decision(), 0);
    }

    void showsThePictureScaledTo170Pixels()
    {
        ETImage picture {QFileInfo(ZelkTest::fixture(QStringLiteral("images/camera/landscape.jpg")))};
        ETDecisionDialog dialog(QStringLiteral("?"), nullptr, &picture);
        bool found = false;
        const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
        for (QLabel* label : labels) {
            if (!label->pixmap().isNull()) {
                QCOMPARE(label->pixmap().height(), 170);
                found = true;
            }
        }
        QVERIFY(found);
        // A missing picture file leaves the label empty.
        ETImage missing {QFileInfo(QStringLiteral("/no/such/picture.jpg"))};
        ETDecisionDialog empty(QStringLiteral("?"), nullptr, &missing);
        for (QLabel* label : empty.findChildren<QLabel*>())
            QVERIFY(label->pixmap().isNull());
    }
};

ZELK_TEST_MAIN(TestDecisionDialog)
#include "tst_decisiondialog.moc"
