#pragma once

#include "ETProductType.h"

#include <QString>
#include <QVariant>
#include <QWidget>

class QLabel;
class QStackedWidget;

// The properties of the edited product in the side panel: a bold label
// naming the product above a stack of pages, one per product family (photo
// book, calendar, gift, any other product, wall decoration), of which only
// the current product's page shows. The panel factory builds the pages and
// inserts them; this widget switches between them, keeps the label and the
// page-count choice current, and turns the decoration group and size
// choices into a change of product type.
class ETProductPropertyWidget : public QWidget
{
    Q_OBJECT

public:
    // Pages of the stack.
    enum Page { BookPage = 0, CalendarPage = 1, GiftPage = 2, OtherPage = 3, DecorationPage = 4 };

    // Roles of the editor controller's combo boxes that this widget drives.
    static constexpr int PagesRole = 8;
    static constexpr int DecorationGroupRole = 21;
    static constexpr int DecorationSizeRole = 22;

    explicit ETProductPropertyWidget(QWidget* parent = nullptr);

    // Inserts a page into the stack at the index.
    void insertWidget(QWidget* page, int index);

    // The page of a product kind: 1 photo book, 2 calendar, 4 gift,
    // 16 wall decoration, any other kind the empty page.
    static int pageForKind(int kind);

    QStackedWidget* pageStack() const { return myPageStack; }
    QLabel* productLabel() const { return myProductLabel; }

public slots:
    // Shows the page of the type's kind and brings that page up to date.
    void setProductType(ETProductType newProductType);
    // The name of the editor's current product; unchanged without one.
    void updateProductLabel();
    // A decoration group was chosen: its text data, else its name.
    void setDekoGroup(QString theGroupName, QVariant theUserData);
    void setDekoGroup(QString theGroupName);
    void setDekoSize(QString newSize);
    // Selects the page count in the page-count choice.
    void checkPagesCount(uint pages);

private:
    // Fills the group and size combo boxes for the decoration type.
    void fillDecorationChoices(const ETProductType& type);
    // Converts the editor's document to the type (nothing without one).
    void convertDocument(const ETProductType& type);

    QStackedWidget* myPageStack;
    QLabel* myProductLabel;
};
