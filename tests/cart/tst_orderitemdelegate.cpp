// A cell of the prints mode's grid painted into an image (posters padded to
// their format, quality strip, selection frame, the optimisation mark) and
// the editor laid over it.
#include "CartTestSupport.h"
#include "ETImage.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETOrderItemDelegate.h"
#include "ETOrderItemDelegateEditor.h"
#include "ETOrderListModel.h"
#include "ETOrderListView.h"
#include "ETProductRegistry.h"
#include "ETQualityTypeManager.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QSpinBox>
#include <QStyleOptionViewItem>

#include <memory>

namespace {

// Key account of the order that takes the prints used here, 1130 and 1131.
constexpr int OrderItemDelegatePremium = 7001;

// The cell of the first row painted into a 200 × 200 image.
QImage orderItemDelegatePaint(const ETOrderListModel& model, QStyle::State state)
{
    // Starts out transparent, so whatever the delegate leaves unpainted stays recognisable.
    QImage cell(200, 200, QImage::Format_ARGB32);
    cell.fill(Qt::transparent);
    QPainter painter(&cell);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 200);
    option.state = state;
    // The state in the option is the only thing that differs between calls for the same line,
    // which lets the tests compare whole images. Painting is ended before the image is returned,
    // so the painter no longer refers to it.
    ETOrderItemDelegate().paint(&painter, option, model.index(0));
    painter.end();
    return cell;
}

// Allows each channel to be off by 3, because blending rounds: an expected red of 222 accepts 219
// to 225. Alpha is not compared.
bool orderItemDelegateNear(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) <= 3 && qAbs(a.green() - b.green()) <= 3 && qAbs(a.blue() - b.blue()) <= 3;
}

} // namespace

// Every test fills the premium order itself and cleanup empties it again, so row 0 is the first
// line the running test added. Only the picture is kept from one test to the next.
class TestOrderItemDelegate : public QObject
{
    Q_OBJECT

    std::unique_ptr<ETImage> m_picture;

private slots:
    void initTestCase()
    {
        QVERIFY(CartTest::setUpLineResources());
        const QString photo = CartTest::writePhoto(QStringLiteral("a.jpg"));
        QVERIFY(!photo.isEmpty());
        m_picture = std::make_unique<ETImage>(QFileInfo(photo));
        // Checked here so that a null article is not handed to addItem later on.
        QVERIFY(CartTest::article(1130) && CartTest::article(1131));
    }

    void cleanup()
    {
        ETOrderGroup::instance()->removeAll();
        // Objects given to deleteLater are deleted now instead of living on into the next test.
        // This comes after removeAll so that anything it releases that way is covered too.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void postersArePaddedToTheirFormat_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("canvas");
        QTest::addColumn<QPoint>("offset");
        // The long side is stretched to one and a half times the short one: 400 * 3 / 2 = 600. The
        // 100 extra rows are split evenly, so the picture starts at y 50.
        QTest::newRow("portrait, flatter than 2:3") << QSize(400, 500) << QSize(400, 600) << QPoint(0, 50);
        QTest::newRow("landscape, flatter than 3:2") << QSize(600, 300) << QSize(600, 400) << QPoint(0, 50);
        // Here the width is too small: 500 * 3 / 2 = 750, which leaves 150 columns, 75 on each
        // side.
        QTest::newRow("landscape, taller than 3:2") << QSize(600, 500) << QSize(750, 500) << QPoint(75, 0);
        // Shows the rounding: 500 * 2 / 3 is cut to 333, and half of the 33 extra columns is cut
        // to 16.
        QTest::newRow("portrait, taller than 2:3") << QSize(300, 500) << QSize(333, 500) << QPoint(16, 0);
        // Already in format, so the size stays and the offset is zero. The test returns early for
        // this row, as there is no padding to look at.
        QTest::newRow("exactly 3:2") << QSize(600, 400) << QSize(600, 400) << QPoint(0, 0);
    }
    void postersArePaddedToTheirFormat()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, canvas);
        QFETCH(QPoint, offset);
        QImage image(picture, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QImage framed = ETOrderItemDelegate::posterFrame(image);
        QCOMPARE(framed.size(), canvas);
        // The centre of the picture, moved by the offset, has to show the picture's colour whether
        // or not it was padded.
        QCOMPARE(framed.pixelColor(offset + QPoint(picture.width() / 2, picture.height() / 2)), QColor(Qt::darkGreen));
        if (canvas == picture)
            return;
        // White around the picture, a red edge along the padding.
        const QPoint edge = offset.y() > 0 ? QPoint(canvas.width() / 2, 0) : QPoint(0, canvas.height() / 2);
        // A y offset means padding above and below, so the middle of the top edge is probed;
        // otherwise it is the middle of the left edge.
        QCOMPARE(framed.pixelColor(edge), QColor(Qt::red));
        QCOMPARE(framed.pixelColor(0, 0), QColor(Qt::red));
        // The last pixel before the picture begins. For 400 × 500 that is (200, 49): below the red
        // edge at y 0 and just above the green that starts at y 50.
        const QPoint before = offset.y() > 0 ? QPoint(picture.width() / 2, offset.y() - 1)
                                             : QPoint(offset.x() - 1, picture.height() / 2);
        QCOMPARE(framed.pixelColor(before), QColor(Qt::white));
        QCOMPARE(framed.pixelColor(offset + QPoint(1, 1)), QColor(Qt::darkGreen));
    }

    void whichLinesArePadded_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("cropping");
        QTest::addColumn<bool>("padded");
        // The one row that is padded. Each row after it changes a single value of this one (type
        // 200, type 300, cropping 2, flag 1), so each condition is shown to matter alone.
        QTest::newRow("poster") << 32 << 0 << 1 << true;
        QTest::newRow("poster of type 200") << 32 << 200 << 1 << false;
        QTest::newRow("poster of type 300") << 32 << 300 << 1 << false;
        QTest::newRow("poster cut to 2:3") << 32 << 0 << 2 << false;
        QTest::newRow("premium photo") << 1 << 0 << 1 << false;
    }
    void whichLinesArePadded()
    {
        QFETCH(int, flag);
        QFETCH(int, type);
        QFETCH(int, cropping);
        QFETCH(bool, padded);
        // The decision needs only these three numbers, so no line, order or product is set up for
        // it.
        QCOMPARE(ETOrderItemDelegate::needsPosterFrame(flag, type, cropping), padded);
    }

    void cellShowsQualitySelectionAndOptimisation()
    {
        ETOrder* premium = ETOrderGroup::instance()->orderForKeyAccount(OrderItemDelegatePremium);
        ETOrderItem* line = premium->addItem(m_picture.get(), CartTest::article(1130), 2);
        QVERIFY(line);
        ETOrderListModel model;
        model.setOrder(premium);

        // A 40 × 30 picture is far too small for 13 × 20 cm.
        QCOMPARE(line->quality(), 0);
        // Switched on for the first image, so that "plain" has no mark and can be compared with
        // the marked one at the end.
        line->setEnableOptimization(true);
        const QImage plain = orderItemDelegatePaint(model, QStyle::State_None);
        // The point (100, 190) lies in the quality strip along the bottom of the 200 pixel high
        // cell.
        QCOMPARE(plain.pixelColor(100, 190), ETQualityTypeManager::colorForQuality(0));
        // Unselected: no orange frame.
        QVERIFY(!orderItemDelegateNear(plain.pixelColor(1, 100), QColor(QStringLiteral("#fc9e0a"))));

        // Selected and edited cells are framed in orange and tinted blue.
        QColor tinted(QStringLiteral("#fc9e0a"));
        // Mixes the frame's orange with pure blue at 30 parts in 255. All channels keep 225/255,
        // and only blue gains 255 * 30 / 255 = 30. So (252, 158, 10) becomes (222, 139, 38).
        tinted = QColor(tinted.red() * 225 / 255, tinted.green() * 225 / 255, tinted.blue() * 225 / 255 + 30);
        for (QStyle::State state : {QStyle::State(QStyle::State_Selected), QStyle::State(QStyle::State_Editing)}) {
            const QImage framed = orderItemDelegatePaint(model, state);
            // Three neighbouring points at the left show a frame at least three pixels wide; the
            // fourth shows that it also runs along the top.
            for (const QPoint& point : {QPoint(0, 100), QPoint(1, 100), QPoint(2, 100), QPoint(100, 1)})
                QVERIFY2(orderItemDelegateNear(framed.pixelColor(point), tinted),
                         qPrintable(framed.pixelColor(point).name()));
        }
        // The edited cell leaves the strip to the editor's controls.
        QVERIFY(orderItemDelegatePaint(model, QStyle::State_Editing).pixelColor(100, 190)
                != ETQualityTypeManager::colorForQuality(0));

        // "Opt. aus" only when optimisation is off: only the top right
        // corner changes.
        line->setEnableOptimization(false);
        // Painted with the same state as "plain", so the optimisation setting is the only
        // difference between the two images.
        const QImage marked = orderItemDelegatePaint(model, QStyle::State_None);
        // The corner covers x 100 to 199 and y 0 to 39 and has to differ. The second comparison
        // takes every column from y 60 down and has to match exactly.
        const QRect corner(100, 0, 100, 40);
        QVERIFY(plain.copy(corner) != marked.copy(corner));
        QCOMPARE(plain.copy(0, 60, 200, 140), marked.copy(0, 60, 200, 140));
    }

    void cellWithoutLineStaysEmpty()
    {
        ETOrderListModel model;
        // The order is empty at this point, so the model has no row 0 and the delegate is handed
        // an index without a line.
        model.setOrder(ETOrderGroup::instance()->orderForKeyAccount(OrderItemDelegatePremium));
        QImage cell(50, 50, QImage::Format_ARGB32);
        cell.fill(Qt::transparent);
        QPainter painter(&cell);
        QStyleOptionViewItem option;
        option.rect = cell.rect();
        ETOrderItemDelegate().paint(&painter, option, model.index(0));
        painter.end();
        // The image was filled with transparent, so this colour in the middle means that nothing
        // was drawn there.
        QCOMPARE(cell.pixelColor(25, 25), QColor(Qt::transparent));
    }

    void gridShowsTheLinesAsCards()
    {
        ETOrder* premium = ETOrderGroup::instance()->orderForKeyAccount(OrderItemDelegatePremium);
        // The amounts double as marks for the cards: the third one is recognised later by its 3.
        // The middle card gets another product, 1131.
        for (int amount : {1, 2, 3})
            QVERIFY(premium->addItem(m_picture.get(), CartTest::article(amount == 2 ? 1131 : 1130), amount));
        ETOrderListModel model;
        model.setOrder(premium);
        model.resizeIcons(150);
        ETOrderListView view;
        view.setModel(&model);
        view.resize(600, 260);
        view.show();
        // The clicks below are aimed with visualRect, so the window has to be shown and laid out
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.itemDelegate(), static_cast<QAbstractItemDelegate*>(view.orderItemDelegate()));

        // The user clicks the first card and then the third: the third is
        // edited in place, the first stays selected with Ctrl.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.visualRect(model.index(0)).center());
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ControlModifier, view.visualRect(model.index(2)).center());
        QCOMPARE(view.selectedOrderItems().size(), 2);
        // The first card's editor closed when the current card changed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The closed editor is a child of the viewport until its deferred deletion has run.
        // Without the line above it would be counted as well, giving 2.
        QCOMPARE(view.viewport()->findChildren<ETOrderItemDelegateEditor*>().size(), 1);
        auto* editor = view.viewport()->findChild<ETOrderItemDelegateEditor*>();
        QVERIFY(editor);
        QCOMPARE(editor->orderItem(), premium->orderItems().at(2));
        QCOMPARE(editor->amountSpinBox()->value(), 3);
        // An empty folder name means that no screenshot is wanted.
        const QString shots = ZelkTest::screenshotFolder();
        if (!shots.isEmpty())
            view.grab().save(shots + QStringLiteral("/grid-three-cells.png"));

        // Removing the selection leaves the unselected card.
        ETOrderItem* kept = premium->orderItems().at(1);
        view.removeSelectedOrderItems();
        QCOMPARE(premium->orderItems(), QList<ETOrderItem*>{kept});
    }

    void editorWritesIntoTheLine()
    {
        ETOrder* premium = ETOrderGroup::instance()->orderForKeyAccount(OrderItemDelegatePremium);
        ETOrderItem* line = premium->addItem(m_picture.get(), CartTest::article(1130), 2);
        QVERIFY(line);
        ETOrderListModel model;
        model.setOrder(premium);
        ETOrderItemDelegate delegate;
        // Declared before the editor's owner and so destroyed after it. The editor leaves its
        // parent when it is deleted; the other way round the parent would delete it first and the
        // unique_ptr a second time.
        QWidget parent;
        std::unique_ptr<QWidget> widget(delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(0)));
        auto* editor = qobject_cast<ETOrderItemDelegateEditor*>(widget.get());
        QVERIFY(editor);
        // This step ties the editor to its line and fills the controls from it, so it has to come
        // before any change made through them.
        delegate.setEditorData(editor, model.index(0));
        QCOMPARE(editor->orderItem(), line);
        // The box starts at 1, although a line itself also accepts an amount of 0.
        QCOMPARE(editor->amountSpinBox()->minimum(), 1);
        QCOMPARE(editor->amountSpinBox()->maximum(), 999);
        QCOMPARE(editor->amountSpinBox()->value(), 2);
        QCOMPARE(editor->productCombo()->currentText(), QStringLiteral("13x20 premium"));

        // The line has the new amount right after this call: the controls write through at once,
        // without setModelData.
        editor->amountSpinBox()->setValue(12);
        QCOMPARE(line->amount(), 12);
        editor->optimizationCheckBox()->click();
        // Compared with the box instead of a fixed value, because the click flips whatever state
        // the line started with.
        QCOMPARE(line->isOptimizationEnabled(), editor->optimizationCheckBox()->isChecked());

        const int other = editor->productCombo()->findText(QStringLiteral("13x13 premium"));
        // findText answers -1 for a missing entry, and setting that as the current index would
        // clear the choice.
        QVERIFY(other >= 0);
        editor->productCombo()->setCurrentIndex(other);
        QCOMPARE(line->product(), CartTest::article(1131));

        // A name the catalogue does not know: the line keeps its product and
        // the box shows it again.
        editor->productCombo()->setEditable(true);
        // Works only on an editable box, hence the line above. It changes the text alone, so
        // applyChanges is called by hand to have the name looked up.
        editor->productCombo()->setEditText(QStringLiteral("Kein Produkt"));
        editor->applyChanges();
        QCOMPARE(line->product(), CartTest::article(1131));
        QCOMPARE(editor->productCombo()->currentText(), QStringLiteral("13x13 premium"));
    }
};

ZELK_TEST_MAIN(TestOrderItemDelegate)
#include "tst_orderitemdelegate.moc"
