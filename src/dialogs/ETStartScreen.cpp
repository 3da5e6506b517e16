/*
 * Turns the layout document into a tree of side buttons, tab rows and pages, and fills the pages
 * with buttons, labels and image sets. Side and tab positions are the common key: the stack index,
 * the row list and the product controller all count them in document order. A click runs through
 * the signal mapper to performAction(), which executes the action stored for that button. A
 * running element number ties each button to its info text. A refresh remembers the open side and
 * tab, removes the old widgets before their actions, and builds again from the same document.
 */
#include "ETStartScreen.h"

#include "ETAppearanceConfig.h"
#include "ETConfigGeneral.h"
#include "ETHumanReadable.h"
#include "ETLogInfo.h"
#include "ETLogger.h"
#include "ETPlatformIndependent.h"
#include "ETPushButton.h"
#include "ETStartMoveWidget.h"
#include "ETStartScreenActionCreate.h"
#include "ETStartScreenController.h"
#include "ETStartScreenImageSet.h"
#include "ETStartScreenInfoLabel.h"
#include "ETStartScreenSideWidget.h"
#include "ETStartScreenTabWidget.h"

#include <QDir>
#include <QDomDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QSaveFile>
#include <QSignalMapper>
#include <QStackedWidget>

namespace {

// Asked at each use; the build picks the page and element widgets by it, so existing widgets keep
// the form they were built with.
bool isEditMode()
{
    return ETConfigGeneral::instance()->startScreenLayoutTest();
}

// The caller owns the result. Null means the attribute is missing or empty, which differs from a
// malformed value: "" gives null, while "red" gives black.
QColor* optionalColour(const QString& value)
{
    return value.isEmpty() ? nullptr : new QColor(ETStartScreenAbstract::colorFromString(value));
}

// The info text of a product: the article texts its "headline" and
// "description" children name (an article code followed by "_HEAD" or
// "_DESC"; a literal text stays as written), joined by "@", else all its text.
QString infoText(const QDomElement& element)
{
    const QDomElement headline = element.firstChildElement(QStringLiteral("headline"));
    const QDomElement description = element.firstChildElement(QStringLiteral("description"));
    if (!headline.isNull() && !description.isNull()) {
        const ETHumanReadable* texts = ETHumanReadable::instance();
        return texts->startScreenText(headline.text()) + QLatin1Char('@') + texts->startScreenText(description.text());
    }
    return element.text();
}

} // namespace

// The mapper and the info label come first because buildLayout() uses both. The controller is
// connected last, so a product request cannot reach raiseProduct() before the page stack exists.
ETStartScreen::ETStartScreen(QDomDocument* layout, QWidget* parent)
    : ETStartScreenAbstract(layout, parent)
{
    m_actionMapper = new QSignalMapper(this);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(1020, 637);
    createInfoLabel();
    buildLayout();
    connect(m_actionMapper, &QSignalMapper::mappedObject, this, &ETStartScreen::performAction);
    connect(ETStartScreenController::instance(), &ETStartScreenController::productRequested, this,
            &ETStartScreen::raiseProduct);
    connect(ETStartScreenController::instance(), &ETStartScreenController::productsUpdated, this,
            &ETStartScreen::refreshLayout);
}

ETStartScreen::~ETStartScreen()
{
    // The pages (and their buttons) go before the actions the buttons map to.
    delete m_pageStack;
    // createAction() leaves ownership to its caller, so this list is what frees the actions.
    qDeleteAll(m_actions);
}

ETStartScreenAction* ETStartScreen::actionOf(QWidget* button) const
{
    return m_actionOf.value(button);
}

// Has to run before each buildLayout(), which writes colours, texts and the size into the label.
void ETStartScreen::createInfoLabel()
{
    m_infoLabel = new ETStartScreenInfoLabel(this);
    m_infoLabel->lower();
}

// Expects the widgets, rows and actions of an earlier build to be gone: the pointers are
// overwritten and the lists only appended to.
void ETStartScreen::buildLayout()
{
    m_elementCounter = 0;
    m_sideColumn = new ETStartScreenSideWidget(this);
    m_pageStack = new QStackedWidget(this);
    m_pageStack->setFixedSize(815, 637);

    const QDomElement root = layout()->documentElement();
    m_bgColor.reset(optionalColour(root.attribute(QStringLiteral("bgcolor"))));
    m_bgPicture = root.attribute(QStringLiteral("bgpic"));

    m_sideHidden = false;
    // Any value that is present and not "empty" hides the column, so noside="" and noside="false"
    // hide it too. The column is still created, because raiseProduct() and the default index need
    // it.
    if (root.attribute(QStringLiteral("noside"), QStringLiteral("empty")) != QLatin1String("empty")) {
        m_sideColumn->setFixedSize(187, 363);
        m_sideColumn->hide();
        m_pageStack->move(100, 0);
        m_sideHidden = true;
    } else {
        m_sideColumn->setFixedSize(187, 544);
        m_sideColumn->move(15, 31);
        m_pageStack->move(193, 0);
        // The column covers x = 15 to 202 and the stack begins at 193, so they overlap by 9
        // pixels; the order decides that the pages lie on top.
        m_sideColumn->stackUnder(m_pageStack);
    }

    m_bgColor2.reset(optionalColour(root.attribute(QStringLiteral("bgcolor2"))));
    m_infoColor.reset(optionalColour(root.attribute(QStringLiteral("infocolor"))));
    const QString textColour = root.attribute(QStringLiteral("textcolor"));
    // m_infoColor stays the owner of the colour; null is passed when the layout gives none.
    m_infoLabel->setBackgroundColor(m_infoColor.get());
    if (!textColour.isEmpty())
        m_infoLabel->setTextColor(colorFromString(textColour));

    int defaultTab = 0;
    int sidePos = 0;
    // Runs on across all sides while tabPos starts at 0 for each: with three tabs on the first
    // side, the second side's first tab has tabPos 0 and tabCounter 3.
    int tabCounter = 0;
    for (QDomElement side = root.firstChildElement(QStringLiteral("button")); !side.isNull();
         side = side.nextSiblingElement(QStringLiteral("button")), ++sidePos) {
        m_sideColumn->addButton(side);
        // Created without a parent; addWidget() below hands the row to the stack, so it is deleted
        // with it.
        auto* row = new ETStartScreenTabWidget(nullptr);
        m_tabRows << row;
        m_sideColumn->stackUnder(row);
        row->raise();
        // The connection is made inside the loop; without the unique flag one click would switch
        // the page once for each side.
        connect(m_sideColumn, &ETStartScreenSideWidget::buttonClicked, m_pageStack, &QStackedWidget::setCurrentIndex,
                Qt::UniqueConnection);

        const QString sidePicture = side.attribute(QStringLiteral("bg"));
        int tabPos = 0;
        for (QDomElement tab = side.firstChildElement(QStringLiteral("tab")); !tab.isNull();
             tab = tab.nextSiblingElement(QStringLiteral("tab")), ++tabPos, ++tabCounter) {
            if (tab.attribute(QStringLiteral("default"), QStringLiteral("false")).toLower() == QLatin1String("true"))
                defaultTab = tabPos;
            QWidget* page = isEditMode() ? new ETStartMoveWidget(layout(), nullptr) : new QWidget(nullptr);
            // A picture on the side takes precedence over the colours of its tabs. Its label is
            // created before the page's elements, so they are stacked above it.
            if (sidePicture.isEmpty()) {
                const QString colour2 = tab.attribute(QStringLiteral("bgcolor2"));
                // A tab without "bgcolor" gets black here, not the default gradient.
                const QColor colour = colorFromString(tab.attribute(QStringLiteral("bgcolor")));
                if (colour2.isEmpty()) {
                    setBackground(page, colour);
                } else {
                    setBackground(page, colour, colorFromString(colour2), 1000, 1000, 0, 0);
                    page->setGeometry(0, 0, 814, 586);
                }
            } else {
                QLabel* picture = createLabel(page, side);
                page->setGeometry(picture->geometry());
            }
            // Comments and plain text between the elements convert to null elements, which
            // addElement() skips.
            for (QDomNode node = tab.firstChild(); !node.isNull(); node = node.nextSibling())
                addElement(node.toElement(), page, sidePos, tabPos);
            row->addTab(page, tab, tabCounter);
        }
        // Rows are added in document order, which makes the stack index equal to sidePos and to
        // the position in m_tabRows.
        m_pageStack->addWidget(row);
        row->raise();
    }

    m_infoLabel->setFixedSize(ETAppearanceConfig::instance()->infoBoxSize());
    m_sideColumn->lower();
    raiseProduct(m_sideColumn->defaultIndex(), defaultTab);
}

// Vertical positions are shifted up by 10 and stop at 0, horizontal ones are taken as written:
// ypos 50 becomes 40, ypos 5 becomes 0. A missing or non-numeric value counts as 0.
void ETStartScreen::moveElement(QWidget* widget, const QDomElement& element) const
{
    const int y = element.attribute(QStringLiteral("ypos"), QStringLiteral("0")).toInt() - 10;
    widget->move(element.attribute(QStringLiteral("xpos"), QStringLiteral("0")).toInt(), y > 0 ? y : 0);
}

// Handles one child of a tab by its tag name; tags other than the three below are ignored.
void ETStartScreen::addElement(const QDomElement& element, QWidget* page, int sidePos, int tabPos)
{
    if (element.isNull())
        return;
    const QString name = element.tagName();
    if (name == QLatin1String("product")) {
        QString theme = element.attribute(QStringLiteral("theme"));
        if (theme.isEmpty())
            theme = QStringLiteral("normal");
        ETStartScreenAction* action = createAction(element, theme);
        // Only create actions are registered as products; open and info buttons still get a widget
        // and an action, but no entry in the controller or the offered list.
        if (qobject_cast<ETStartScreenActionCreate*>(action)) {
            const QString id = element.attribute(QStringLiteral("id"));
            if (!id.contains(QLatin1Char(','))) {
                ETStartScreenController::instance()->addProduct(id, sidePos, tabPos);
            } else {
                for (const QString& piece : id.split(QLatin1Char(',')))
                    ETStartScreenController::instance()->addProduct(piece, sidePos, tabPos);
            }
            // Empty pieces are dropped here: "12,,15" adds 12 and 15, and an empty id adds
            // nothing.
            offeredProducts() << id.split(QLatin1Char(','), Qt::SkipEmptyParts);
        }
        m_actions << action;

        QWidget* widget = nullptr;
        ETPushButton* button = nullptr;
        if (isEditMode()) {
            widget = createLabel(page, element);
            widget->setObjectName(element.attribute(QStringLiteral("image")));
        } else {
            button = createButton(page, element);
            // The button index and the info text inserted below must use the same number, so the
            // counter may only go up after both.
            button->setIndex(m_elementCounter);
            m_startButtons << button;
            widget = button;
        }
        m_infoLabel->insertText(m_elementCounter, infoText(element));
        ++m_elementCounter;
        moveElement(widget, element);
        // With this mapping a click makes the mapper emit the action object itself. Edit-mode
        // labels are mapped too, but nothing triggers them.
        m_actionMapper->setMapping(widget, action);
        m_actionOf.insert(widget, action);
        if (button) {
            connect(button, &QPushButton::clicked, m_actionMapper, qOverload<>(&QSignalMapper::map));
            connect(button, &ETPushButton::mouseOver, m_infoLabel, &ETStartScreenInfoLabel::setCurrentText);
            connect(button, &ETPushButton::mouseOut, m_infoLabel, &ETStartScreenInfoLabel::clearText);
        }
        // The widget is hidden rather than left out, so numbering stays the same; an explicit hide
        // also survives the page being shown later.
        if (!action->isAvailable())
            widget->hide();
    } else if (name == QLatin1String("label")) {
        QLabel* label = createLabel(page, element);
        label->setObjectName(element.attribute(QStringLiteral("image")));
        moveElement(label, element);
        // Labels use up a number without having an info text, so the numbers of the buttons can
        // have gaps.
        ++m_elementCounter;
    } else if (name == QLatin1String("imageset")) {
        auto* imageSet = new ETStartScreenImageSet(element, page);
        moveElement(imageSet, element);
    }
}

// Rebuilds in place and returns to the side and tab that were open. The old widgets have to go
// completely before buildLayout() overwrites the pointers to them.
void ETStartScreen::refreshLayout()
{
    logInfo(QStringLiteral("ETStartScreen::refreshLayout()..."));
    // -1 stands for no open side; the default chosen by buildLayout() then remains.
    int sidePos = -1;
    int tabPos = -1;
    if (m_pageStack && m_pageStack->count() > 0) {
        sidePos = m_pageStack->currentIndex();
        if (ETStartScreenTabWidget* row = m_tabRows.value(sidePos))
            tabPos = row->pageStack()->currentIndex();
    }
    ETStartScreenController::instance()->clearProducts();

    // A deleted button leaves its parent page by itself, so deleting the page stack later does not
    // free it twice.
    qDeleteAll(m_startButtons);
    m_startButtons.clear();
    delete m_infoLabel;
    createInfoLabel();
    // Drops only the pointers; the rows themselves die with the page stack below.
    m_tabRows.clear();
    offeredProducts().clear();

    // This also closes the info label just created, one reason why it is shown explicitly after
    // the build.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->close();
    delete m_pageStack;
    m_pageStack = nullptr;
    delete m_sideColumn;
    m_sideColumn = nullptr;
    // The buttons of the old build are gone; their actions go with them.
    qDeleteAll(m_actions);
    m_actions.clear();
    m_actionOf.clear();

    buildLayout();

    // Widgets created under a visible parent stay hidden until they are shown, so the new parts
    // are shown one by one.
    show();
    m_pageStack->show();
    if (!m_sideHidden)
        m_sideColumn->show();
    m_infoLabel->show();
    m_infoLabel->move(ETAppearanceConfig::instance()->infoBoxPosition());

    if (sidePos >= 0)
        raiseProduct(sidePos, tabPos);
}

// Opens the given side and tab and marks their buttons. The positions are those addElement()
// registered with the controller; a side without a row changes no tab.
void ETStartScreen::raiseProduct(int sidePos, int tabPos)
{
    m_pageStack->setCurrentIndex(sidePos);
    m_sideColumn->setActiveButton(sidePos);
    if (ETStartScreenTabWidget* row = m_tabRows.value(sidePos)) {
        row->setCurrentIndex(tabPos);
        row->setActiveButton(tabPos);
    }
}

void ETStartScreen::performAction(QObject* object)
{
    if (auto* action = qobject_cast<ETStartScreenAction*>(object))
        action->execute();
}

void ETStartScreen::resizeEvent(QResizeEvent* event)
{
    ETStartScreenAbstract::resizeEvent(event);
    if (m_infoLabel)
        m_infoLabel->move(ETAppearanceConfig::instance()->infoBoxPosition());
}

void ETStartScreen::hideEvent(QHideEvent*)
{
}

void ETStartScreen::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && isEditMode()) {
        // The arranged layout goes to the writable resource folder, where
        // the next start finds it before the shipped one.
        const QString path = QDir(ETPlatformIndependent::instance()->writeableResourceDir())
                                 .filePath(QStringLiteral("layout.xml"));
        // The text goes to a temporary file that replaces the target only on commit(), so a failed
        // save leaves an existing layout.xml as it was.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
            logInfo(QStringLiteral("ETStartScreen: Layout nicht gespeichert: %1 (%2)").arg(path, file.errorString()));
            return;
        }
        const QByteArray text = layout()->toByteArray(1);
        // commit() is reached only when every byte was accepted; otherwise the unfinished file is
        // discarded.
        if (file.write(text) != text.size() || !file.commit()) {
            logInfo(QStringLiteral("ETStartScreen: Layout nicht gespeichert: %1 (%2)").arg(path, file.errorString()));
            return;
        }
        logInfo(QStringLiteral("ETStartScreen: Layout gespeichert: %1").arg(path));
    }
    ETStartScreenAbstract::keyPressEvent(event);
}

void ETStartScreen::setDefaultBackground(QWidget* widget)
{
    ETAppearanceConfig* appearance = ETAppearanceConfig::instance();
    // This gradient starts at the top left, whereas gradients from layout colours start at (1000,
    // 1000).
    setBackground(widget, appearance->color(16), appearance->color(17), 0, 0, 1000, 1000);
}
