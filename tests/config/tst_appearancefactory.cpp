/*
 * Checks how the appearance factory turns appearance.xml into an application font, scaled dialog
 * sizes and dialog colours. The tests write a fresh resource folder with useAppearance(), which
 * makes the shared configuration load it, and then build a factory or ask for the current one. The
 * application font and the colours already read outlive a single test. The order of the slots
 * therefore matters: the dialog test without colours has to run before the one that reads some.
 */
#include "ZelkTest.h"

#include "ETAppearanceConfig.h"
#include "ETAppearanceFactory.h"
#include "ETPlatformIndependent.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPalette>

class TestAppearanceFactory : public QObject
{
    Q_OBJECT

    // A resource folder with this appearance.xml (none for a null text),
    // read again by the configuration.
    static void useAppearance(const QString& content)
    {
        const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        // A failing QVERIFY returns only from this helper. The failure is recorded, but the
        // calling test goes on with whatever the configuration holds.
        QVERIFY(ETPlatformIndependent::setResourceDir(resources));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
        // Null, not empty, means no file: an empty but non-null text would still write an empty
        // appearance.xml.
        if (!content.isNull())
            QVERIFY(ZelkTest::writeFile(resources + QStringLiteral("/appearance.xml"), content.toUtf8()));
        ETAppearanceConfig::instance()->load();
    }

    static QString document(const QString& content)
    {
        return QStringLiteral("<?xml version=\"1.0\"?>\n<appearance>%1</appearance>\n").arg(content);
    }

private slots:
    void builtInFactoryLeavesTheApplicationFontAlone()
    {
        useAppearance(QString());
        // Taken before the first instance() call here, so a font change made by that call would
        // show up.
        const QFont before = QApplication::font();
        ETAppearanceFactory* builtIn = ETAppearanceFactory::instance();
        QVERIFY(builtIn);
        QCOMPARE(QApplication::font(), before);
        // Installing one replaces the built-in answer; null restores it.
        ETAppearanceFactory installed;
        ETAppearanceFactory::install(&installed);
        QCOMPARE(ETAppearanceFactory::instance(), &installed);
        // Must happen before the local factory is destroyed, or instance() would be left with a
        // dangling pointer.
        ETAppearanceFactory::install(nullptr);
        QCOMPARE(ETAppearanceFactory::instance(), builtIn);
    }

    void constructionSetsTheApplicationFont()
    {
        useAppearance(QString());
        ETAppearanceFactory factory;
        QCOMPARE(QApplication::font().family(), QStringLiteral("Helvetica"));
        QCOMPARE(QApplication::font().pointSize(), 12);
        // Widgets made afterwards inherit it.
        QLabel label;
        QCOMPARE(label.font().pointSize(), 12);

        // The font is applied by a factory's constructor, so the new file has to be loaded before
        // the second factory is built.
        useAppearance(document(QStringLiteral("<fontfamily>DejaVu Sans</fontfamily><fontsize>13</fontsize>")));
        ETAppearanceFactory again;
        QCOMPARE(QApplication::font().family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(QApplication::font().pointSize(), 13);
    }

    void fixedDialogSize_data()
    {
        QTest::addColumn<QString>("appearance");
        QTest::addColumn<QSize>("designed");
        QTest::addColumn<QSize>("expected");
        // No file: 12 points, 400 x 300 grows by 12/9.
        QTest::newRow("default font") << QString() << QSize(400, 300) << QSize(533, 400);
        // 6 is corrected to 9: the designed size stays.
        QTest::newRow("font size 6") << document(QStringLiteral("<fontsize>6</fontsize>")) << QSize(400, 300)
                                     << QSize(400, 300);
        // 13 points: 45 x 13/9 = 65 exactly; 3 x 13/9 = 4.33.
        QTest::newRow("13 points") << document(QStringLiteral("<fontsize>13</fontsize>")) << QSize(45, 3)
                                   << QSize(65, 4);
        // "12" is corrected to 15 points: 500 x 280 x 15/9 = 833.3 x 466.7.
        QTest::newRow("15 points") << document(QStringLiteral("<fontsize>12</fontsize>")) << QSize(500, 280)
                                   << QSize(833, 467);
    }
    void fixedDialogSize()
    {
        QFETCH(QString, appearance);
        QFETCH(QSize, designed);
        QFETCH(QSize, expected);
        useAppearance(appearance);
        QDialog dialog;
        // A dialog has no size grip by default. Switching it on first makes the last check prove
        // that the call removed it.
        dialog.setSizeGripEnabled(true);
        ETAppearanceFactory::instance()->setFixedDialogSize(&dialog, designed);
        QCOMPARE(dialog.minimumSize(), expected);
        QCOMPARE(dialog.maximumSize(), expected);
        QCOMPARE(dialog.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(dialog.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        QVERIFY(!dialog.isSizeGripEnabled());
    }

    // Before any colour is read: a reload keeps the colours read before.
    void dialogTextStaysReadableWithoutColours()
    {
        useAppearance(QString());
        QDialog dialog;
        ETAppearanceFactory::instance()->applyDialogColors(&dialog);
        QCOMPARE(dialog.palette().color(QPalette::Active, dialog.backgroundRole()), QColor(Qt::white));
        // The background is white as well, so using the configuration's white default for the text
        // would make it unreadable.
        QCOMPARE(dialog.palette().color(QPalette::Active, dialog.foregroundRole()), QColor(Qt::black));
        // The configuration itself keeps its white default for the role.
        QCOMPARE(ETAppearanceFactory::instance()->color(4), QColor(Qt::white));
    }
    void dialogColors()
    {
        useAppearance(document(QStringLiteral("<colors><config role=\"dialogbackground\" color=\"#102030\"/>"
                                              "<config role=\"text\" color=\"#f0e0d0\"/></colors>")));
        QDialog dialog;
        ETAppearanceFactory::instance()->applyDialogColors(&dialog);
        // A palette stores colours separately for each group, so a dialog coloured only for Active
        // would change its look when it loses focus or is disabled.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            QCOMPARE(dialog.palette().color(group, dialog.backgroundRole()), QColor(0x10, 0x20, 0x30));
            QCOMPARE(dialog.palette().color(group, dialog.foregroundRole()), QColor(0xf0, 0xe0, 0xd0));
        }
        // Filling the background is left to the dialog.
        QVERIFY(!dialog.autoFillBackground());
        // Colour number 3 is the dialogbackground role read from the document above.
        QCOMPARE(ETAppearanceFactory::instance()->color(3), QColor(0x10, 0x20, 0x30));
    }

};

// A Q_OBJECT class declared in a .cpp file needs its moc output included in that same file, after
// the class.
ZELK_TEST_MAIN(TestAppearanceFactory)
#include "tst_appearancefactory.moc"
