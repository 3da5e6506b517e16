// Standard prints, then a poster, then standard prints again, as a new user
// orders them from the demo start page: each kind keeps what its new lines
// get. Five copies typed for the prints do not make the poster "5 Stk.", the
// poster's 2:3 cut does not reach the prints, and back on the prints their
// amount and their "Original Format" are there again, for the lines made
// before and for a picture dropped now.
#include "AppTestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestWidgets.h"

#include "ETAmountLineEdit.h"
#include "ETApplicationController.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETOrderListView.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <QMimeData>
#include <QRadioButton>
#include <QUrl>

namespace {

// The standard prints' and the posters' product groups.
constexpr int OwnDefaultsPrints = 128;
constexpr int OwnDefaultsPosters = 32;

// The crop types of a line.
constexpr int OwnDefaultsOriginal = 1;
constexpr int OwnDefaultsClassic = 2;

// Drops the picture file on the grid, as a drag from a file manager does.
bool ownDefaultsDrop(QAbstractItemView* view, const QString& file)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    return ZelkTest::dropOnto(view->viewport(), view->viewport()->rect().center(), &data);
}

} // namespace

class TestPrintsModeOwnDefaults : public QObject
{
    Q_OBJECT

    QMainWindow* m_window = nullptr;
    QString m_pictures;

    template <class Widget>
    Widget* named(const char* name) const
    {
        return m_window->findChild<Widget*>(QString::fromLatin1(name));
    }

    QRadioButton* cropButton(const QString& text) const
    {
        return ZelkTest::buttonWithText<QRadioButton>(named<QWidget>("fotomode"), text);
    }

    // The tile of the start page's prints tab; the mode's dialog answered
    // with the classic choice.
    bool enter(const QString& tile) { return AppTest::enterPrintsFromStartPage(tile); }

private slots:
    void initTestCase()
    {
        m_window = AppTest::startDemoWindow();
        QVERIFY(m_window);
        m_pictures = AppTest::writeHolidayPhotos();
        QVERIFY(!m_pictures.isEmpty());
    }

    void cleanupTestCase()
    {
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void aPosterAfterPrintsStartsWithItsOwnAmountAndCrop()
    {
        // Standard prints: five copies typed in, then a picture dropped.
        QVERIFY(enter(QStringLiteral("foto")));
        QVERIFY(cropButton(QStringLiteral("Original Format"))->isChecked());
        auto* amount = named<ETAmountLineEdit>("fotomodeAmount");
        QTest::mouseClick(amount, Qt::LeftButton);
        QTest::keyClick(amount, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(amount, QStringLiteral("5"));
        auto* grid = named<ETOrderListView>("fotomodeLines");
        QVERIFY(ownDefaultsDrop(grid, m_pictures + QStringLiteral("/urlaub0.jpg")));
        ETOrder* prints = ETOrderGroup::instance()->findOrderForProductType(OwnDefaultsPrints);
        QVERIFY(prints);
        QCOMPARE(prints->count(), 1);
        ETOrderItem* print = prints->orderItems().first();
        QCOMPARE(print->amount(), 5);
        QCOMPARE(print->cropping(), OwnDefaultsOriginal);

        // A poster: one piece in the classic 2:3 cut.
        QVERIFY(enter(QStringLiteral("poster")));
        QCOMPARE(amount->value(), 1);
        QVERIFY(cropButton(QStringLiteral("Klassisches Bildformat (2:3)"))->isChecked());
        QVERIFY(ownDefaultsDrop(grid, m_pictures + QStringLiteral("/urlaub1.jpg")));
        ETOrder* posters = ETOrderGroup::instance()->findOrderForProductType(OwnDefaultsPosters);
        QVERIFY(posters);
        QCOMPARE(posters->count(), 1);
        ETOrderItem* poster = posters->orderItems().first();
        QCOMPARE(poster->amount(), 1);
        QCOMPARE(poster->cropping(), OwnDefaultsClassic);

        // Back on the prints: their own amount and cut, for the line made
        // before and for a new one.
        QVERIFY(enter(QStringLiteral("foto")));
        QCOMPARE(amount->value(), 5);
        QVERIFY(cropButton(QStringLiteral("Original Format"))->isChecked());
        QVERIFY(ownDefaultsDrop(grid, m_pictures + QStringLiteral("/urlaub2.jpg")));
        QCOMPARE(prints->count(), 2);
        for (ETOrderItem* line : prints->orderItems()) {
            QCOMPARE(line->amount(), 5);
            QCOMPARE(line->cropping(), OwnDefaultsOriginal);
        }
        // The poster kept its own.
        QCOMPARE(poster->amount(), 1);
        QCOMPARE(poster->cropping(), OwnDefaultsClassic);
    }
};

ZELK_TEST_MAIN(TestPrintsModeOwnDefaults)
#include "tst_printsmodeowndefaults.moc"
