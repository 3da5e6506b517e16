#pragma once

#include "ETXMLConfig.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

class QGraphicsView;
class QWidget;

// How the user interface of the edition looks ("appearance.xml"): the
// application font, colours and gradients of the numbered colour roles, the
// items of the top bar, geometry of the start and splash screens, dock
// areas, the menu and headline choice per platform, and edition switches.
// Getters read the document on every call; the colour roles are read once
// per load into two maps that a reload does not clear.
class ETAppearanceConfig : public ETXMLConfig
{
public:
    // Items of the top bar.
    enum HeadlineItem {
        Home = 0,
        Open = 1,
        Cart = 2,
        PriceList = 3,
        Options = 4,
        Update = 5,
        Help = 6,
        Stretch = 7,
        ProgramLogo = 8,
        KeyAccountLogo = 9,
        TopBarStart = 10,
        TopBarEnd = 11
    };
    using HeadlineEntry = QPair<int, Qt::Alignment>;

    static constexpr int RoleCount = 44;

    static ETAppearanceConfig* instance();

    explicit ETAppearanceConfig(const QString& fileName = QStringLiteral("appearance.xml"));
    ~ETAppearanceConfig() override;

    // Rereads the file and then the colour roles.
    void load() override;

    QString fontFamily() const;
    // The configured size; a size of 12 or less gets 3 added.
    int fontSize() const;
    QFont font() const;

    int headlineMargin() const;
    int headlineSpacing() const;
    int headlineTileWidth() const;
    QList<HeadlineEntry> headlineItems() const;
    int dialogHeaderLogoOffset() const;
    QString startScreenLayoutFile() const;
    QPoint infoBoxPosition() const;
    QSize infoBoxSize() const;
    QPoint splashScreenVersionPosition() const;
    QPoint splashScreenTextPosition() const;
    QString splashScreenFontFamily() const;
    int splashScreenFontSize() const;
    QStringList menuedActions() const;

    bool canStartOnHelp() const;
    bool previewOnFinish() const;
    bool isWhiteLabelAssistant() const;
    bool suppressSaveLayout() const;
    bool useSpecialBrindelAssistant() const;
    bool enableForwardAndBack() const;
    bool forceShowBookPageIncrement() const;
    bool forceSuppressBookDiscounts() const;
    bool enableAlternativeShippingAddress() const;
    bool dockTabsOnTop() const;
    Qt::DockWidgetArea storyboardDockArea() const;
    // (input source, delivery type); (-1, -1) when not configured.
    QPair<int, int> defaultOrderSource() const;
    // 1 round handles, 0 rectangular ones.
    int adornerHandleShape() const;
    bool adornerHandleAnimation() const;
    bool cartWarningPositionIsAbove() const;
    bool filterDefectiveFonts() const;
    QString toolbarStyleSheet() const;

    // Per-platform switches: on when the list names this build's platform.
    bool showHeadline() const;
    bool showMenu() const;
    bool longCartButton() const;
    bool cartButtonRightToLeft() const;
    bool cartButtonIconInFotoMode() const;

    // 1 "yes", 2 "no", 0 not configured.
    int useAbkIfPhotoShop() const;
    int correctRedEyesIfFlash() const;
    bool leaveEditorCheckSave() const;

    // The role's colour: configured, else light gray (13), black (43) or white.
    QColor color(int role) const;
    // Whether the file configured a colour for the role.
    bool hasColor(int role) const { return m_colors.contains(role); }
    // The role's gradient brush; an empty brush when none is configured.
    QBrush brush(int role) const;
    void applyBackground(QWidget* widget, int role) const;
    static void setBackgroundBrush(QWidget* widget, const QBrush& brush);
    static void setBackgroundColor(QWidget* widget, const QColor& color);
    void setViewBackground(QGraphicsView* view, int role) const;

    // Cancel stands before OK in dialogs.
    static bool okButtonFirst() { return false; }
    // Form-based payments open in the system browser.
    static bool openPaymentFormInBrowser() { return true; }

    // The names of the colour roles and of the top-bar items in the file.
    static int roleNumber(const QString& name);
    static int headlineItemNumber(const QString& name);

private:
    void loadColors();
    bool platformListHolds(const QString& tag, const QString& attribute, const QString& defaultValue) const;

    QMap<int, QColor> m_colors;
    QMap<int, QBrush> m_brushes;
};
