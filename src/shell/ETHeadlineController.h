#pragma once

#include "ETFactory.h"
#include "ETHeadLineWidget.h"
#include "ETPushButton.h"

#include <QLabel>

#include <QPixmap>
#include <QPointer>

#include <functional>

class QDialog;

// The headline bar across the top of the main window: large picture buttons
// (home, open with the recent projects, cart, price list, options, update,
// help), the program logo of the current product kind and the key-account
// logo, arranged as the appearance configuration's headline items say.
class ETHeadlineController : public ETFactory
{
    Q_OBJECT

public:
    static ETHeadlineController* instance();

    // Builds the bar once (without parent); the application factory places it.
    ETHeadLineWidget* createHeadline();
    ETHeadLineWidget* headLineWidget() const { return m_headLineWidget; }
    QWidget* itemsWidget() const { return m_itemsWidget; }
    int barHeight() const { return m_barHeight; }

    // 0 start page and default, 1 photo book, 2 photo prints, 3 gifts;
    // nothing without a program-logo label, for other kinds or a null logo.
    void setProgramLogo(int kind);
    // The kind of the logo shown last (0 at start).
    int programLogoKind() const { return m_programLogoKind; }
    QLabel* programLogoLabel() const { return m_programLogoLabel; }
    QPixmap programLogo(int kind) const;

    ETPushButton* homeButton() const { return m_homeButton; }
    ETPushButton* openButton() const { return m_openButton; }
    ETPushButton* cartButton() const { return m_cartButton; }

    // The program and price update behind updateEverything(): true when
    // both succeeded. The composition root installs it.
    using UpdateRunner = std::function<bool()>;
    static void setUpdateRunner(UpdateRunner runner);
    // Runs a modal dialog and gives its result (tests answer without a window).
    using DialogRunner = std::function<int(QDialog* dialog)>;
    static void setDialogRunner(DialogRunner runner);
    // The product group of the price list for the current program mode.
    static int priceListProductGroup();

public slots:
    // The program update, then the price update; the day is stored as the
    // last update only when both succeeded.
    void updateEverything();
    void showHelp();
    void showPriceList();

private:
    ETHeadlineController();

    QWidget* createItem(int item);
    QPixmap resourcePixmap(const QString& name) const;
    void paintItemsBackground();

    QPointer<QWidget> m_itemsWidget;
    QPointer<ETHeadLineWidget> m_headLineWidget;
    int m_barHeight = 0;
    QPointer<ETPushButton> m_homeButton;
    QPointer<ETPushButton> m_cartButton;
    QPointer<ETPushButton> m_openButton;
    QPointer<QLabel> m_programLogoLabel;
    QPixmap m_programLogos[4];
    int m_programLogoKind = 0;
};
