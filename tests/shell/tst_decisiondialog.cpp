/*
 * Drives a question dialog and checks the answer it reports, the thumbnail it draws and the room
 * it leaves for a long question. Table rows hold the input and the expected result; the slot of
 * the same name fetches a row, builds a fresh dialog and acts on it by click or key press. The
 * resource directories are set once, ahead of the first dialog. A failed check leaves its slot at
 * once, so cleanup rests on stack objects and a scope guard.
 */
#include "ETDecisionDialog.h"
#include "ETImage.h"
#include "ETPlatformIndependent.h"
#include "ZelkTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

class TestDecisionDialog : public QObject
{
    Q_OBJECT

    static QPushButton* button(ETDecisionDialog& dialog, const QString& text)
    {
        // Buttons are found by their visible text, so a changed caption makes this return null;
        // inDialog further down turns that null into a failed check.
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
        // The for-all value repeats the answer when the box is ticked, as in the next row where
        // "Nein" gives 2 and 2, and stays 0 when it is not.
        QTest::newRow("Ja") << QStringLiteral("Ja") << false << 1 << 0;
        QTest::newRow("Nein ticked") << QStringLiteral("Nein") << true << 2 << 2;
        // The null text selects the Escape key. Leaving that way is no answer, so even a ticked
        // box must not produce an answer for all.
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
        // The previous call left the decision at 2, so this also shows that 7 resets an earlier
        // answer to 0 instead of keeping it.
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

    // A long question beside a picture shows every line: the dialog keeps
    // its width and grows downward; a panorama is made narrow enough to
    // leave the question its room.
    void longQuestionBesideAPictureIsWhole_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QSize>("thumbnail");
        QTest::newRow("photo") << ZelkTest::fixture(QStringLiteral("images/camera/landscape.jpg")) << QSize(-1, 170);
        // The 1200 x 200 picture at a height of 170 would be 1020 pixels wide, twice the dialog.
        // Limited to a width of 260 it becomes 260 * 200 / 1200 = 43 pixels high. The -1 in the
        // row above means that the width is not checked.
        QTest::newRow("panorama") << QString() << QSize(260, 43);
    }
    void longQuestionBesideAPictureIsWhole()
    {
        QFETCH(QString, picture);
        QFETCH(QSize, thumbnail);
        if (picture.isEmpty()) {
            picture = ZelkTest::makeTempDir(QStringLiteral("panorama")) + QStringLiteral("/panorama.jpg");
            QImage wide(1200, 200, QImage::Format_RGB32);
            wide.fill(Qt::darkCyan);
            QVERIFY(wide.save(picture));
        }
        ETImage image {QFileInfo(picture)};
        // The program's larger dialog font (an installed family).
        const QFont before = QApplication::font();
        QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 13));
        // The application font is shared by all widgets, and a failed check returns early, so only
        // a guard restores it on each way out. Being declared before the dialog, it runs after the
        // dialog is gone.
        const auto restoreFont = qScopeGuard([&before] { QApplication::setFont(before); });
        const QString question = QStringLiteral("Dieses Bild wurde mit einem Bildbearbeitungsprogramm bearbeitet. "
                                                "Falls Sie an Ihren Bildern Farbanpassungen vorgenommen haben, "
                                                "schalten Sie bitte die automatische Bildkorrektur aus. Möchten Sie "
                                                "die automatische Bildkorrektur ausschalten?");
        ETDecisionDialog dialog(question, nullptr, &image);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.width(), 500);
        QVERIFY(dialog.height() >= 280);
        QLabel* text = nullptr;
        QLabel* shown = nullptr;
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->text() == question)
                text = label;
            if (!label->pixmap().isNull())
                shown = label;
        }
        QVERIFY(text && shown);
        if (thumbnail.width() > 0)
            QCOMPARE(shown->pixmap().width(), thumbnail.width());
        QCOMPARE(shown->pixmap().height(), thumbnail.height());
        // heightForWidth gives the height the wrapped question needs at the width it really got; a
        // smaller label would cut off lines. On failure the message shows the label's actual size.
        QVERIFY2(text->height() >= text->heightForWidth(text->width()),
                 qPrintable(QStringLiteral("%1x%2").arg(text->width()).arg(text->height())));
        // A child's position is relative to its own parent, so mapTo converts it to dialog
        // coordinates before the rectangles are compared. A null widget counts as outside.
        const auto inDialog = [&dialog](QWidget* widget) {
            return widget && dialog.rect().contains(QRect(widget->mapTo(&dialog, QPoint(0, 0)), widget->size()));
        };
        QVERIFY(inDialog(text));
        // The check box and the buttons below the question stay in the dialog.
        QVERIFY(inDialog(dialog.findChild<QCheckBox*>()));
        QVERIFY(inDialog(button(dialog, QStringLiteral("Ja"))));
    }
};

ZELK_TEST_MAIN(TestDecisionDialog)
#include "tst_decisiondialog.moc"
