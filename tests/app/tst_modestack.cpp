#include "ZelkTest.h"

#include "ETModeStack.h"

#include <QLabel>
#include <QMainWindow>
#include <QVBoxLayout>

namespace {

// A word-wrapped label that counts how often a layout asks it for a size.
class ModeStackProbeLabel : public QLabel
{
public:
    explicit ModeStackProbeLabel(QWidget* parent)
        : QLabel(QStringLiteral("Ein langer Hinweistext, der umbrochen wird, sobald die Seite schmaler ist als er. ")
                     .repeated(8),
                 parent)
    {
        setWordWrap(true);
    }

    QSize sizeHint() const override
    {
        ++asked;
        return QLabel::sizeHint();
    }
    QSize minimumSizeHint() const override
    {
        ++asked;
        return QLabel::minimumSizeHint();
    }
    int heightForWidth(int width) const override
    {
        ++asked;
        return QLabel::heightForWidth(width);
    }

    mutable int asked = 0;
};

// A page with one label in a vertical layout.
QWidget* modeStackPage(QLabel* label)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    label->setParent(page);
    layout->addWidget(label);
    return page;
}

} // namespace

// The main window's stack of mode pages sizes itself by the page on top:
// pages nobody has seen yet are neither measured nor laid out when the
// window first shows, and are laid out to the stack's size when raised.
class TestModeStack : public QObject
{
    Q_OBJECT

private slots:
    void hiddenPagesAreMeasuredWhenRaised()
    {
        QMainWindow window;
        auto* stack = new ETModeStack(&window);
        window.setCentralWidget(stack);
        auto* start = new QLabel(QStringLiteral("Start"));
        stack->addWidget(modeStackPage(start));
        auto* probe = new ModeStackProbeLabel(nullptr);
        QWidget* hidden = modeStackPage(probe);
        stack->addWidget(hidden);
        window.resize(600, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        QCOMPARE(probe->asked, 0);
        QVERIFY(start->isVisible());
        QVERIFY(!hidden->isVisible());

        stack->setCurrentWidget(hidden);
        QCoreApplication::processEvents();
        QVERIFY(probe->asked > 0);
        QVERIFY(probe->isVisible());
        QCOMPARE(hidden->geometry(), stack->contentsRect());
        QVERIFY(hidden->rect().contains(probe->geometry()));
        QVERIFY(probe->width() > 300);
        QVERIFY(probe->height() >= probe->heightForWidth(probe->width()));
    }

    // A hidden page's minimum no longer widens the window before anyone
    // sees the page; raised, the page gets at least its minimum.
    void windowMinimumFollowsThePageOnTop()
    {
        QMainWindow window;
        auto* stack = new ETModeStack(&window);
        window.setCentralWidget(stack);
        stack->addWidget(modeStackPage(new QLabel(QStringLiteral("Start"))));
        QWidget* wide = modeStackPage(new QLabel(QStringLiteral("Breit")));
        wide->setMinimumSize(900, 700);
        stack->addWidget(wide);
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        QCOMPARE(window.size(), QSize(400, 300));

        stack->setCurrentWidget(wide);
        QTRY_VERIFY(wide->width() >= 900 && wide->height() >= 700);
        QCOMPARE(wide->geometry(), stack->contentsRect());
    }
};

ZELK_TEST_MAIN(TestModeStack)
#include "tst_modestack.moc"
