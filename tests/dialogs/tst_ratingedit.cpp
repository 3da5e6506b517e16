/*
 * Checks a star rating control that shows one picture strip for each rating from -1, meaning none,
 * to 5. Each strip written for the tests has a colour of its own, so the rating on display can be
 * read from a single pixel and compared with the stored one. The two may differ: moving the mouse
 * changes only the picture, a quiet store changes only the value, and releasing the button or
 * setting a rating changes both and emits a signal. The last two tests switch to other resources
 * and therefore have to stay at the end.
 */
#include "ETRatingEdit.h"
#include "WidgetTestSupport.h"
#include "ZelkTest.h"

#include <QMouseEvent>

class TestRatingEdit : public QObject
{
    Q_OBJECT

    // One colour per rating picture; the strips are 100 pixels wide.
    static QColor colorOf(int rating) { return QColor(QColor::fromHsv(30 * (rating + 1), 255, 200).rgb()); }

    static int shownRating(const ETRatingEdit& edit)
    {
        const QColor shown = edit.pixmap().toImage().pixelColor(0, 0);
        for (int rating = -1; rating <= 5; ++rating) {
            if (shown == colorOf(rating))
                return rating;
        }
        // Lies outside the range of ratings, so an unknown or missing picture cannot pass for a
        // valid one.
        return -99;
    }

    static void mouse(ETRatingEdit& edit, QEvent::Type type, int x)
    {
        const QPointF position(x, 5);
        // On a release the button that caused the event is named, but it no longer counts as held
        // down.
        QMouseEvent event(type, position, edit.mapToGlobal(position), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&edit, &event);
    }

private slots:
    void initTestCase()
    {
        const QString resources = WidgetTestSupport::useNewResources();
        QVERIFY(!resources.isEmpty());
        for (int rating = -1; rating <= 5; ++rating) {
            const QString name = rating < 0 ? QStringLiteral("icons/rating/disabled.png")
                                            : QStringLiteral("icons/rating/%1.png").arg(rating);
            QVERIFY(WidgetTestSupport::writePicture(resources, name,
                                                    WidgetTestSupport::solidPicture(QSize(100, 20), colorOf(rating))));
        }
    }

    void newControlHoldsNoRating()
    {
        ETRatingEdit edit(nullptr);
        QCOMPARE(edit.rating(), -1);
        QCOMPARE(shownRating(edit), -1);
        // Without tracking, Qt sends move events only while a button is held, and the preview
        // would not follow a free pointer.
        QVERIFY(edit.hasMouseTracking());
        QCOMPARE(edit.toolTip(), QStringLiteral("Klicken Sie auf einen Stern, um eine Bewertung hinzuzufügen. (0 - 5)"));
    }

    void setRatingClamps_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("stored");
        QTest::newRow("9") << 9 << 5;
        QTest::newRow("-4") << -4 << -1;
        QTest::newRow("3") << 3 << 3;
        QTest::newRow("0") << 0 << 0;
    }
    void setRatingClamps()
    {
        QFETCH(int, value);
        QFETCH(int, stored);
        ETRatingEdit edit(nullptr);
        // Starting from 2, which no row ends at, makes each row a real change with exactly one
        // signal. The signal carries the limited value: 9 is reported as 5.
        edit.setRating(2);
        QSignalSpy changed(&edit, &ETRatingEdit::ratingChanged);
        edit.setRating(value);
        QCOMPARE(edit.rating(), stored);
        QCOMPARE(shownRating(edit), stored);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toInt(), stored);
    }

    void sameValueEmitsNothing()
    {
        ETRatingEdit edit(nullptr);
        edit.setRating(4);
        QSignalSpy changed(&edit, &ETRatingEdit::ratingChanged);
        edit.setRating(4);
        QCOMPARE(changed.count(), 0);
        // The owner forgets the rating quietly: the same value is then
        // shown and reported again.
        edit.storeRating(-1);
        QCOMPARE(shownRating(edit), 4);
        // The stored value is -1 by now, so 4 counts as a change even though the picture already
        // shows 4.
        edit.setRating(4);
        QCOMPARE(changed.count(), 1);
    }

    void ratingUnderThePointer_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("rating");
        // With a strip 100 pixels wide each star takes 20. The left half of the first star, 0 to
        // 9, means 0; from there on the rating is x / 20 + 1, so 19 gives 1, 20 gives 2 and 60
        // gives 4. Positions outside are limited to 0 and 5.
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("left half of the first star") << 9 << 0;
        QTest::newRow("w/10") << 10 << 1;
        QTest::newRow("below w/5") << 19 << 1;
        QTest::newRow("w/5") << 20 << 2;
        QTest::newRow("below 2w/5") << 39 << 2;
        QTest::newRow("3w/5") << 60 << 4;
        QTest::newRow("4w/5") << 80 << 5;
        QTest::newRow("right edge") << 99 << 5;
        QTest::newRow("beyond the strip") << 180 << 5;
        QTest::newRow("left of the control") << -5 << 0;
    }
    void ratingUnderThePointer()
    {
        QFETCH(int, x);
        QFETCH(int, rating);
        ETRatingEdit edit(nullptr);
        QCOMPARE(edit.ratingAt(x), rating);
    }

    void releaseSetsTheRating()
    {
        ETRatingEdit edit(nullptr);
        // The control is twice as wide as its strip. Position 150 still gives 5, since the strip
        // is what counts; measured against 200 pixels it would be 4.
        edit.resize(200, 20);
        QSignalSpy changed(&edit, &ETRatingEdit::ratingChanged);
        mouse(edit, QEvent::MouseButtonRelease, 0);
        QCOMPARE(edit.rating(), 0);
        mouse(edit, QEvent::MouseButtonRelease, 150);
        QCOMPARE(edit.rating(), 5);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(shownRating(edit), 5);
    }

    void movingOnlyPreviews()
    {
        ETRatingEdit edit(nullptr);
        edit.setRating(1);
        QSignalSpy changed(&edit, &ETRatingEdit::ratingChanged);
        // Position 50 previews 50 / 20 + 1 = 3, while the stored rating stays 1 and comes back
        // into view on leaving.
        mouse(edit, QEvent::MouseMove, 50);
        QCOMPARE(shownRating(edit), 3);
        QCOMPARE(edit.rating(), 1);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&edit, &leave);
        QCOMPARE(shownRating(edit), 1);
        QCOMPARE(changed.count(), 0);
    }

    void withoutPicturesNothingBreaks()
    {
        // The new folder holds no strips, so there is no width to measure against, and each
        // position has to give 0, even 500.
        QVERIFY(!WidgetTestSupport::useNewResources().isEmpty());
        ETRatingEdit edit(nullptr);
        QCOMPARE(edit.ratingAt(0), 0);
        QCOMPARE(edit.ratingAt(500), 0);
    }

    void shippedStrips()
    {
        QVERIFY(WidgetTestSupport::useShippedResources());
        ETRatingEdit edit(nullptr);
        const QSize size = edit.pixmap().size();
        QVERIFY(size.width() > 0);
        for (int rating = 0; rating <= 5; ++rating) {
            edit.setRating(rating);
            // Equal sizes keep the control from jumping when the rating changes.
            QCOMPARE(edit.pixmap().size(), size);
        }
        // Each rating has its own picture.
        edit.setRating(2);
        const QImage two = edit.pixmap().toImage();
        edit.setRating(3);
        QVERIFY(edit.pixmap().toImage() != two);
    }
};

ZELK_TEST_MAIN(TestRatingEdit)
#include "tst_ratingedit.moc"
