/*
 * Checks the partner selection dialog with four records made in memory. QtTest runs initTestCase()
 * first, which loads the resources and the appearance settings and fills the record list; the
 * tests that need partners hand that list to a dialog of their own, so a filter or selection made
 * in one does not reach the next. The expected numbers and colours follow from the ids, order
 * sources and logos given there, so a changed record has to be carried through to them.
 */
#include "ConfigTestSupport.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include "ETAppearanceConfig.h"
#include "ETGenericKeyAccountController.h"
#include "ETGenericKeyAccountListModel.h"
#include "ETGenericKeyAccountSelectionDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>

namespace {

// The fill comes before the text and leaves large flat areas of exactly this colour, which the
// search for blue in screenshotOfTheSelection() depends on.
QImage drawnLogo(const QSize& size, const QColor& color, const QString& text)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 14, QFont::Bold));
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

} // namespace

// The partner selection dialog: its layout, the filter, the current
// partner, the plain list, and how it looks (the picture is written to the
// folder ZELK_SCREENSHOTS names, else to the test's own folder).
class TestGenericPartnerDialog : public QObject
{
    Q_OBJECT

    QObject m_owner;
    // The records are made with m_owner as their parent. Tests address them by position, 0 for
    // 7001 up to 3 for 7004, so their order counts.
    ETGenericKeyAccountList m_partners;

    // The constructor takes a DOM element, so one is put together here with the id and the
    // description as attributes. With the default null image setLogo() is not called, which is how
    // 7003 comes to have no logo.
    ETGenericKeyAccount* partner(int number, const QString& description, QSet<ETGenericKeyAccount::OrderSource> sources,
                                 const QImage& logo = QImage())
    {
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("keyaccount"));
        element.setAttribute(QStringLiteral("id"), number);
        element.setAttribute(QStringLiteral("ad_description"), description);
        auto* record = new ETGenericKeyAccount(element, &m_owner);
        record->setOrderSources(sources);
        if (!logo.isNull())
            record->setLogo(logo, QString());
        return record;
    }

    // Returns the path of the written picture, or an empty string when the window is not exposed
    // in time or saving fails. The widget stays shown afterwards, so item positions can still be
    // asked for.
    QString screenshot(QWidget* widget, const QString& name)
    {
        QString folder = ZelkTest::screenshotFolder();
        if (folder.isEmpty())
            folder = ZelkTest::makeTempDir(QStringLiteral("shots"));
        const QString path = folder + QLatin1Char('/') + name;
        widget->show();
        if (!QTest::qWaitForWindowExposed(widget))
            return QString();
        // Keeps the event loop running a little longer, so that layout and paint events still
        // queued can be handled before the grab.
        QTest::qWait(100);
        const QImage shot = widget->grab().toImage();
        return shot.save(path) ? path : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(!ConfigTestSupport::useResources(QString()).isEmpty());
        ETAppearanceConfig::instance()->load();
        // The pairs decide the filter results: {1, 0} answers to the shop choice, {0, 0} to the
        // online store choice and {0, 1} to the online mail choice. 7001 and 7004 carry two pairs
        // and turn up under two choices.
        m_partners = {partner(7001, QStringLiteral("Foto Kiel – Ihr Fotofachgeschäft"), {{0, 0}, {1, 0}},
                              drawnLogo(QSize(240, 80), QColor(0, 90, 160), QStringLiteral("FOTO KIEL"))),
                      partner(7002, QStringLiteral("Drogerie Ulm"), {{1, 0}},
                              drawnLogo(QSize(100, 50), QColor(200, 60, 20), QStringLiteral("Ulm"))),
                      partner(7003, QStringLiteral("Versand Hof"), {{0, 1}}),
                      partner(7004, QStringLiteral("missing ad description"), {{1, 0}, {0, 1}},
                              drawnLogo(QSize(120, 30), QColor(20, 130, 60), QStringLiteral("Gera")))};
    }

    void layout()
    {
        ETGenericKeyAccountSelectionDialog dialog;
        QVERIFY(dialog.isModal());
        QVERIFY(dialog.isSizeGripEnabled());
        QCOMPARE(dialog.listView()->minimumWidth(), 935);
        QCOMPARE(dialog.listView()->minimumHeight(), 495);
        QCOMPARE(dialog.listView()->iconSize(), QSize(120, 60));
        QCOMPARE(dialog.listView()->spacing(), 30);
        QCOMPARE(dialog.listView()->flow(), QListView::LeftToRight);
        QVERIFY(dialog.listView()->isWrapping());
        QCOMPARE(dialog.textLabel()->minimumHeight(), 50);
        QCOMPARE(dialog.textLabel()->font().pointSize(), 14);
        QCOMPARE(dialog.logoLabel()->height(), 100);
        // The dialog has not been shown, so isVisible() would be false whatever the label's state;
        // isVisibleTo() tells whether it would appear together with the dialog.
        QVERIFY(!dialog.logoLabel()->isVisibleTo(&dialog));
        QVERIFY(dialog.okButton()->isDefault());
        QCOMPARE(dialog.okButton()->text(), QStringLiteral("Ok"));
        QCOMPARE(dialog.backButton()->text(), QStringLiteral("Zurück"));
        QVERIFY(dialog.filterBox()->isVisibleTo(&dialog));
        const QComboBox* filter = dialog.filterBox()->findChild<QComboBox*>();
        QVERIFY(filter);
        QCOMPARE(filter->count(), 4);
        QCOMPARE(filter->itemText(1), QStringLiteral("Handelspartner mit CD-Bestellmöglichkeit"));
        dialog.hideFilterBox();
        QVERIFY(!dialog.filterBox()->isVisibleTo(&dialog));
    }

    void filters_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QList<int>>("numbers");
        QTest::newRow("all") << 0 << QList<int>{7001, 7002, 7003, 7004};
        QTest::newRow("CD at a shop") << 1 << QList<int>{7001, 7002, 7004};
        QTest::newRow("online, store") << 2 << QList<int>{7001};
        QTest::newRow("online, mail") << 3 << QList<int>{7003, 7004};
    }

    void filters()
    {
        QFETCH(int, choice);
        QFETCH(QList<int>, numbers);
        ETGenericKeyAccountSelectionDialog dialog;
        dialog.setPartners(m_partners);
        // The filter box's choice goes through its index change.
        QComboBox* filter = dialog.filterBox()->findChild<QComboBox*>();
        // QComboBox signals an index change only when the index differs, so another entry is
        // chosen first. Choice 0 goes to 1, then 0; choice 2 goes to 0, then 2, and the last step
        // is a real change.
        filter->setCurrentIndex(choice == 0 ? 1 : 0);
        filter->setCurrentIndex(choice);
        QList<int> shown;
        for (ETGenericKeyAccount* record : dialog.model()->partners())
            shown << record->number();
        QCOMPARE(shown, numbers);
    }

    void currentPartner()
    {
        ETGenericKeyAccountSelectionDialog dialog;
        dialog.setPartners(m_partners);
        dialog.setCurrentKeyaccount(m_partners.at(0));
        QCOMPARE(dialog.selectedPartner(), m_partners.at(0));
        QCOMPARE(dialog.textLabel()->text(), QStringLiteral("Ihr aktuell ausgewählter Handelspartner ist"));
        QVERIFY(dialog.logoLabel()->isVisibleTo(&dialog));
        // The 240 x 80 logo is halved: 240 becomes 120 and 80 becomes 40, so its proportions are
        // kept.
        QCOMPARE(dialog.logoLabel()->pixmap().size(), QSize(120, 40));

        dialog.setCurrentKeyaccount(m_partners.at(2));
        QVERIFY(!dialog.logoLabel()->isVisibleTo(&dialog));

        // The partner of a clicked row.
        dialog.setCurrentKeyaccount(dialog.model()->index(1, 0));
        QCOMPARE(dialog.selectedPartner(), m_partners.at(1));
        dialog.handleDoubleClick();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        // Declared before the dialog, so it is destroyed after it and the pointer handed over
        // stays valid. With the generic master number the dialog asks for a choice instead of
        // naming a current partner.
        ETGenericKeyAccount master;
        master.setNumber(ETGenericKeyAccountController::genericMasterNumber());
        ETGenericKeyAccountSelectionDialog first;
        first.setCurrentKeyaccount(&master);
        QCOMPARE(first.textLabel()->text(),
                 QStringLiteral("Bitte wählen Sie einen Handelspartner aus der Liste. Dieser wird auch für alle weiteren "
                                "Bestellungen verwendet."));
    }

    void screenshotOfTheSelection()
    {
        ETGenericKeyAccountSelectionDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Handelspartner"));
        dialog.setPartners(m_partners);
        dialog.setCurrentKeyaccount(m_partners.at(0));
        dialog.hideFilterBox();
        const QString path = screenshot(&dialog, QStringLiteral("ETGenericKeyAccountSelectionDialog.png"));
        QVERIFY(!path.isEmpty());
        const QImage shot(path);
        QVERIFY(shot.width() >= 935);
        // The logos are drawn: the blue of the first one shows in the list.
        const QRect firstRow = dialog.listView()->visualRect(dialog.model()->index(0, 0));
        QVERIFY(firstRow.isValid());
        bool blue = false;
        // visualRect() counts from the viewport's corner but the picture from the dialog's, so the
        // corner is mapped first.
        const QPoint origin = dialog.listView()->viewport()->mapTo(&dialog, firstRow.topLeft());
        // Searches the 120 x 60 icon area up to the first hit. On a scaled display the picture has
        // more pixels than the dialog has units: with 2000 against 1000, x 50 reads pixel 100.
        // Multiplying before dividing keeps the integer division from rounding the factor.
        for (int x = origin.x(); x < origin.x() + 120 && !blue; ++x)
            for (int y = origin.y(); y < origin.y() + 60 && !blue; ++y)
                blue = QColor(shot.pixel(x * shot.width() / dialog.width(), y * shot.height() / dialog.height()))
                    == QColor(0, 90, 160);
        QVERIFY(blue);
    }

    void screenshotOfThePlainList()
    {
        ETGenericKeyAccountSelectionDialog dialog;
        dialog.setPartners(m_partners);
        dialog.filterKeyAccounts(ETOrderSource());
        dialog.hideFilterBox();
        dialog.setIsSelectionDialog(false);
        QVERIFY(!dialog.backButton()->isVisibleTo(&dialog));
        QCOMPARE(dialog.listView()->selectionMode(), QAbstractItemView::NoSelection);
        dialog.setCurrentKeyaccount(m_partners.at(0));
        // In list mode a current partner can be set, but it does not count as selected.
        QVERIFY(!dialog.selectedPartner());
        QVERIFY(!screenshot(&dialog, QStringLiteral("ETGenericKeyAccountSelectionDialog_list.png")).isEmpty());
    }
};

ZELK_TEST_MAIN(TestGenericPartnerDialog)
#include "tst_genericpartnerdialog.moc"
