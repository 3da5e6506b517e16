/*
 * Turns the edition's appearance file into typed values for the user interface. Most getters look
 * up one element's text or attribute and pass a built-in default for the case that it is missing.
 * Colour roles take another path: the constructor and load() both run loadColors(), which
 * translates role names to numbers and fills one map of plain colours and one of gradients.
 * color(), brush() and the background helpers then work from these maps alone. The per-platform
 * switches share one search in a list of platform words.
 */
#include "ETAppearanceConfig.h"

#include "ETPlatformIndependent.h"

#include <QDebug>
#include <QGraphicsView>
#include <QLinearGradient>
#include <QPalette>
#include <QWidget>

namespace {

// Colour roles by number, as the file names them (exact case).
constexpr const char* roleNames[ETAppearanceConfig::RoleCount] = {
    "surround",
    "outer",
    "inner",
    "dialogbackground",
    "text",
    "buttontext",
    "outertext",
    "linktext",
    "highlight",
    "adorner-handle",
    "adorner-handle-outline",
    "light",
    "tile",
    "grid",
    "wizardtitlebackground",
    "wizardtitleforeground",
    "default-gradient-start",
    "default-gradient-end",
    "splashscreen-color-textoutline",
    "splashscreen-color-textbackground",
    "teaser",
    "teaser-background-gradient-start",
    "teaser-background-gradient-end",
    "topbar-background-gradient-start",
    "topbar-background-gradient-end",
    "main-background-color",
    "wizardpartbackground",
    "mainwindow-background",
    "dockwidget-titlebar-background",
    "editor-background",
    "pricelist-header",
    "pricelist-header-text",
    "pricelist-top-frame",
    "pricelist-background",
    "pricelist-background-2",
    "pricelist-alternate-background",
    "pricelist-alternate-background-2",
    "pricelist-text",
    "pricelist-transfer-background",
    "pricelist-transfer-background-2",
    "pricelist-transfer-alternate-background",
    "pricelist-transfer-alternate-background-2",
    "pricelist-transfer-text",
    "pricelist-cc-text",
};

// The position is the item's number, so the order must match the HeadlineItem enum: "cart" at
// index 2 is Cart.
constexpr const char* headlineItemNames[] = {
    "home",   "open",    "cart",        "pricelist",      "options",     "update",
    "help",   "stretch", "programlogo", "keyaccountlogo", "topbarstart", "topbarend",
};

// Positions of "grid" and "pricelist-cc-text" in roleNames, the two roles whose fallback in
// color() is not white. They must be changed together with the table.
constexpr int GridRole = 13;
constexpr int CreditCardTextRole = 43;

QString headTag()
{
    return QStringLiteral("head");
}

} // namespace

ETAppearanceConfig* ETAppearanceConfig::instance()
{
    // Created at the first call and never deleted, so a pointer kept by a caller stays valid until
    // the process ends.
    static ETAppearanceConfig* config = new ETAppearanceConfig();
    return config;
}

ETAppearanceConfig::ETAppearanceConfig(const QString& fileName)
    : ETXMLConfig(fileName, true)
{
    // While the base constructor runs, a virtual call cannot reach this class's load(), and the
    // two maps do not exist yet. The colours are therefore read here, once the base part is
    // complete.
    loadColors();
}

ETAppearanceConfig::~ETAppearanceConfig() = default;

void ETAppearanceConfig::load()
{
    // The base class has to reread the document first, because loadColors() walks the tree below
    // rootElement().
    ETXMLConfig::load();
    loadColors();
}

// Compares exactly and with case. The -1 for an unknown or empty name is what lets loadColors()
// skip such an entry.
int ETAppearanceConfig::roleNumber(const QString& name)
{
    for (int role = 0; role < RoleCount; ++role) {
        if (name == QLatin1String(roleNames[role]))
            return role;
    }
    return -1;
}

int ETAppearanceConfig::headlineItemNumber(const QString& name)
{
    for (int item = 0; item < int(std::size(headlineItemNames)); ++item) {
        if (name == QLatin1String(headlineItemNames[item]))
            return item;
    }
    return -1;
}

void ETAppearanceConfig::loadColors()
{
    const QDomElement colors = rootElement().firstChildElement(QStringLiteral("colors"));
    // Without a "colors" element the first child is a null node, so the loop ends at once and the
    // maps stay as they were. When two plain colours, or two gradients, name the same role,
    // insert() replaces the earlier one and the last in the file wins.
    for (QDomNode node = colors.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement config = node.toElement();
        if (config.isNull() || config.tagName() != QLatin1String("config"))
            continue;
        const int role = roleNumber(config.attribute(QStringLiteral("role")));
        if (role < 0)
            continue;
        // An entry fills exactly one of the maps: with a gradient child, a "color" attribute on
        // the same element is not read.
        const QDomElement gradientElement = config.firstChildElement(QStringLiteral("gradient"));
        if (!gradientElement.isNull()) {
            // Coordinates are in the painted widget's own pixels.
            QLinearGradient gradient(gradientElement.attribute(QStringLiteral("startx")).toDouble(),
                                     gradientElement.attribute(QStringLiteral("starty")).toDouble(),
                                     gradientElement.attribute(QStringLiteral("endx")).toDouble(),
                                     gradientElement.attribute(QStringLiteral("endy")).toDouble());
            // Each child element counts as a stop, whatever its tag. Qt takes positions from 0 to
            // 1; a missing or unreadable "pos" converts to 0, and a second stop at the same
            // position replaces the first.
            for (QDomElement stop = gradientElement.firstChildElement(); !stop.isNull();
                 stop = stop.nextSiblingElement()) {
                gradient.setColorAt(stop.attribute(QStringLiteral("pos")).toDouble(),
                                    QColor::fromString(stop.attribute(QStringLiteral("color"))));
            }
            m_brushes.insert(role, QBrush(gradient));
        } else {
            // Text that names no colour gives an invalid QColor, which is stored all the same:
            // hasColor() is then true and color() returns it instead of the fallback.
            m_colors.insert(role, QColor::fromString(config.attribute(QStringLiteral("color"))));
        }
    }
}

QString ETAppearanceConfig::fontFamily() const
{
    return getText(QStringLiteral("fontfamily"), QStringLiteral("Helvetica"));
}

int ETAppearanceConfig::fontSize() const
{
    // Text that is not a number converts to 0 and ends up as 3. The default 9 gives 12; at the
    // limit, 12 gives 15 while 13 stays 13.
    const int size = getText(QStringLiteral("fontsize"), QStringLiteral("9")).toInt(nullptr, 10);
    // Sizes were chosen for another platform's smaller points; small sizes
    // are enlarged.
    return size <= 12 ? size + 3 : size;
}

QFont ETAppearanceConfig::font() const
{
    return QFont(fontFamily(), fontSize());
}

int ETAppearanceConfig::headlineMargin() const
{
    return getIntAttribute(QStringLiteral("headline"), QStringLiteral("margin"), 0);
}

int ETAppearanceConfig::headlineSpacing() const
{
    return getIntAttribute(QStringLiteral("headline"), QStringLiteral("spacing"), 5);
}

int ETAppearanceConfig::headlineTileWidth() const
{
    return getIntAttribute(QStringLiteral("headline"), QStringLiteral("tilewidth"), 1);
}

QList<ETAppearanceConfig::HeadlineEntry> ETAppearanceConfig::headlineItems() const
{
    QList<HeadlineEntry> items;
    const QDomNode headline = namedElement(QStringLiteral("headline"));
    // Only a missing "headline" element brings the built-in bar; one that is present but empty
    // gives an empty list. The built-in entries carry no alignment flag, while configured ones are
    // at the top unless they say otherwise.
    if (headline.isNull()) {
        const int builtIn[] = {ProgramLogo, Stretch, KeyAccountLogo, Stretch, Open,
                               Cart,        PriceList, Options,      Update,  Help};
        for (int item : builtIn)
            items << HeadlineEntry(item, Qt::Alignment());
        return items;
    }
    for (QDomNode node = headline.firstChild(); !node.isNull(); node = node.nextSibling()) {
        // A child that is no element, such as an XML comment, becomes a null element with empty
        // text, so it is logged with an empty name and skipped like an unknown item.
        const QDomElement element = node.toElement();
        const QString name = element.text();
        const int item = headlineItemNumber(name);
        if (item < 0) {
            qWarning().noquote() << QStringLiteral("unkown qualifier: \"%1\" in appearance.xml").arg(name);
            continue;
        }
        const QString alignment = element.attribute(QStringLiteral("alignment"));
        // Other words and a missing attribute leave the item at the top. The comparison is exact,
        // so "Bottom" counts as top as well.
        Qt::Alignment vertical = Qt::AlignTop;
        if (alignment == QLatin1String("bottom"))
            vertical = Qt::AlignBottom;
        else if (alignment == QLatin1String("center"))
            vertical = Qt::AlignVCenter;
        items << HeadlineEntry(item, vertical);
    }
    return items;
}

int ETAppearanceConfig::dialogHeaderLogoOffset() const
{
    return getIntAttribute(QStringLiteral("dialogheader"), QStringLiteral("logoOffset"), 0);
}

QString ETAppearanceConfig::startScreenLayoutFile() const
{
    return getAttribute(QStringLiteral("startscreen"), QStringLiteral("layout"),
                        QStringLiteral("startscreen/layout.xml"));
}

QPoint ETAppearanceConfig::infoBoxPosition() const
{
    // Each coordinate falls back on its own: a file that sets only "xpos" to 100 gives (100, 545).
    // The size and the splash screen positions below work the same way.
    return QPoint(getIntAttribute(QStringLiteral("infobox"), QStringLiteral("xpos"), 240),
                  getIntAttribute(QStringLiteral("infobox"), QStringLiteral("ypos"), 545));
}

QSize ETAppearanceConfig::infoBoxSize() const
{
    return QSize(getIntAttribute(QStringLiteral("infobox"), QStringLiteral("width"), 714),
                 getIntAttribute(QStringLiteral("infobox"), QStringLiteral("height"), 75));
}

QPoint ETAppearanceConfig::splashScreenVersionPosition() const
{
    return QPoint(getIntAttribute(QStringLiteral("splashscreen"), QStringLiteral("versionposx"), 300),
                  getIntAttribute(QStringLiteral("splashscreen"), QStringLiteral("versionposy"), 100));
}

QPoint ETAppearanceConfig::splashScreenTextPosition() const
{
    return QPoint(getIntAttribute(QStringLiteral("splashscreen"), QStringLiteral("textposx"), 10),
                  getIntAttribute(QStringLiteral("splashscreen"), QStringLiteral("textposy"), 100));
}

QString ETAppearanceConfig::splashScreenFontFamily() const
{
    return getAttribute(QStringLiteral("splashscreen"), QStringLiteral("fontfamily"), QStringLiteral("Arial"));
}

int ETAppearanceConfig::splashScreenFontSize() const
{
    return getIntAttribute(QStringLiteral("splashscreen"), QStringLiteral("fontsize"), 9);
}

QStringList ETAppearanceConfig::menuedActions() const
{
    // Entries are neither trimmed nor dropped: "edit, text" gives "edit" and " text", and
    // "edit,,text" keeps an empty entry in the middle.
    return getAttribute(QStringLiteral("menuedactions"), QStringLiteral("list"),
                        QStringLiteral("edit,frame,image,text"))
        .split(QLatin1Char(','), Qt::KeepEmptyParts);
}

bool ETAppearanceConfig::canStartOnHelp() const
{
    return getBoolAttribute(QStringLiteral("assistant"), QStringLiteral("canStartOnHelp"), true);
}

bool ETAppearanceConfig::previewOnFinish() const
{
    return getBoolAttribute(QStringLiteral("assistant"), QStringLiteral("previewOnFinish"), false);
}

bool ETAppearanceConfig::isWhiteLabelAssistant() const
{
    return getBoolAttribute(QStringLiteral("assistant"), QStringLiteral("whiteLabelAssistant"), false);
}

bool ETAppearanceConfig::suppressSaveLayout() const
{
    return getBoolAttribute(QStringLiteral("assistant"), QStringLiteral("suppressSaveLayout"), false);
}

bool ETAppearanceConfig::useSpecialBrindelAssistant() const
{
    return getBoolAttribute(QStringLiteral("assistant"), QStringLiteral("useSpecialBrindelAssistant"), false);
}

bool ETAppearanceConfig::enableForwardAndBack() const
{
    return getBoolAttribute(QStringLiteral("assistant"), QStringLiteral("enableForwardAndBack"), false);
}

bool ETAppearanceConfig::forceShowBookPageIncrement() const
{
    return getBoolAttribute(QStringLiteral("pricelist"), QStringLiteral("forceShowBookPageIncrement"), true);
}

bool ETAppearanceConfig::forceSuppressBookDiscounts() const
{
    return getBoolAttribute(QStringLiteral("pricelist"), QStringLiteral("forceSuppressBookDiscounts"), false);
}

bool ETAppearanceConfig::enableAlternativeShippingAddress() const
{
    return getBoolAttribute(QStringLiteral("orderwizard"), QStringLiteral("enableAlternativeShippingAddress"), true);
}

bool ETAppearanceConfig::dockTabsOnTop() const
{
    return getBoolAttribute(QStringLiteral("dockwidgets"), QStringLiteral("tabsOnTop"), true);
}

Qt::DockWidgetArea ETAppearanceConfig::storyboardDockArea() const
{
    // Just the exact word "top" selects the top area; a different word, "Top" included, selects
    // the bottom.
    const QString area = getAttribute(QStringLiteral("dockwidgets"), QStringLiteral("storyboard"), QStringLiteral("top"));
    return area == QLatin1String("top") ? Qt::TopDockWidgetArea : Qt::BottomDockWidgetArea;
}

QPair<int, int> ETAppearanceConfig::defaultOrderSource() const
{
    // The two attributes are read independently, so a caller can get a pair such as (3, -1) and
    // has to check both halves.
    return qMakePair(getIntAttribute(QStringLiteral("defaultOrderSource"), QStringLiteral("inputSource"), -1),
                     getIntAttribute(QStringLiteral("defaultOrderSource"), QStringLiteral("deliveryType"), -1));
}

int ETAppearanceConfig::adornerHandleShape() const
{
    // The handle-shape names of the enumeration tables: round by default.
    const QString shape = getAttribute(QStringLiteral("adornerhandletype"), QStringLiteral("mode")).toUpper();
    // The word was put in upper case above, so "rect" and "Rect" both give 0; a word outside this
    // list gives 1.
    static const QStringList rectangular = {QStringLiteral("RECT"), QStringLiteral("RECTANGLE"),
                                            QStringLiteral("BOX"), QStringLiteral("QUAD")};
    return rectangular.contains(shape) ? 0 : 1;
}

bool ETAppearanceConfig::adornerHandleAnimation() const
{
    return getBoolAttribute(QStringLiteral("adornerhandletype"), QStringLiteral("animation"), true);
}

bool ETAppearanceConfig::cartWarningPositionIsAbove() const
{
    return getBoolAttribute(QStringLiteral("cart"), QStringLiteral("warningPositionIsAbove"), false);
}

bool ETAppearanceConfig::filterDefectiveFonts() const
{
    return getBoolAttribute(QStringLiteral("fonts"), QStringLiteral("filterDefectiveFonts"), false);
}

QString ETAppearanceConfig::toolbarStyleSheet() const
{
    return getText(QStringLiteral("toolbarcss"));
}

// Searches the whole text for the platform word and does not split it at commas, so spaces around
// the entries do no harm, but a longer word that contains the platform word matches too.
bool ETAppearanceConfig::platformListHolds(const QString& tag, const QString& attribute,
                                           const QString& defaultValue) const
{
    // Exact, case-sensitive: "MAC" or "Linux" name no platform.
    return getAttribute(tag, attribute, defaultValue).contains(ETPlatformIndependent::platformWord());
}

bool ETAppearanceConfig::showHeadline() const
{
    // The default here and the one in showMenu() complement each other: for the platform word
    // "mac" the headline is off and the menu on, for "linux" the reverse.
    return platformListHolds(headTag(), QStringLiteral("headline"), QStringLiteral("windows,linux"));
}

bool ETAppearanceConfig::showMenu() const
{
    return platformListHolds(headTag(), QStringLiteral("menu"), QStringLiteral("mac"));
}

bool ETAppearanceConfig::longCartButton() const
{
    return platformListHolds(QStringLiteral("shopcartbutton"), QStringLiteral("long"), QString());
}

bool ETAppearanceConfig::cartButtonRightToLeft() const
{
    return platformListHolds(QStringLiteral("shopcartbutton"), QStringLiteral("rightToLeft"), QString());
}

bool ETAppearanceConfig::cartButtonIconInFotoMode() const
{
    return getBoolAttribute(QStringLiteral("shopcartbutton"), QStringLiteral("iconInFotoMode"), false);
}

int ETAppearanceConfig::useAbkIfPhotoShop() const
{
    // Since "no" is 2 and not 0, callers must compare the result with 1 or 2; used as a truth
    // value, "no" would count as yes. The same goes for correctRedEyesIfFlash().
    return getYesNoAttribute(QStringLiteral("dialogs"), QStringLiteral("useAbkIfPhotoShop"), 0);
}

int ETAppearanceConfig::correctRedEyesIfFlash() const
{
    return getYesNoAttribute(QStringLiteral("dialogs"), QStringLiteral("correctRedEyesIfFlash"), 0);
}

bool ETAppearanceConfig::leaveEditorCheckSave() const
{
    return getBoolAttribute(QStringLiteral("leaveEditorDialog"), QStringLiteral("checkSave"), false);
}

// Looks at plain colours only. A role that has just a gradient gets the fallback here, so code
// that wants the gradient must use brush() or applyBackground().
QColor ETAppearanceConfig::color(int role) const
{
    const auto found = m_colors.constFind(role);
    if (found != m_colors.constEnd())
        return found.value();
    if (role == GridRole)
        return QColor(Qt::lightGray);
    if (role == CreditCardTextRole)
        return QColor(Qt::black);
    return QColor(Qt::white);
}

QBrush ETAppearanceConfig::brush(int role) const
{
    return m_brushes.value(role, QBrush());
}

void ETAppearanceConfig::applyBackground(QWidget* widget, int role) const
{
    // The gradient goes first, so it wins when a role has both kinds. Without one, color()
    // supplies at least its fallback, and the widget still gets a background.
    const auto found = m_brushes.constFind(role);
    if (found != m_brushes.constEnd())
        setBackgroundBrush(widget, found.value());
    else
        setBackgroundColor(widget, color(role));
}

void ETAppearanceConfig::setBackgroundBrush(QWidget* widget, const QBrush& brush)
{
    if (!widget)
        return;
    QPalette palette = widget->palette();
    // The widget is asked for its role because widgets can paint their background from different
    // palette entries. The palette alone is not enough: a child widget normally lets its parent
    // show through, so automatic filling has to be switched on as well.
    palette.setBrush(widget->backgroundRole(), brush);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void ETAppearanceConfig::setBackgroundColor(QWidget* widget, const QColor& color)
{
    setBackgroundBrush(widget, QBrush(color));
}

void ETAppearanceConfig::setViewBackground(QGraphicsView* view, int role) const
{
    // Takes the gradient only, unlike applyBackground(): for a role with just a plain colour,
    // brush() is empty and the view gets no background brush.
    if (view)
        view->setBackgroundBrush(brush(role));
}
