#pragma once

#include <QComboBox>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QStackedWidget>
#include <QString>

class ETPhotoFunController;
class ETPhotoFunModel;
class ETPhotoFunPage;
class ETProductSet;

// The product-property panel of the editor and the document's page count:
// the page-count box (filled for the document, its entry following the
// normal pages), page count changes, spreads moved or cleared, the page
// numbers of a photo book, the binding, a calendar's start, a gift's size
// and variant. The editor's controller owns it; the panel's controls reach
// its slots (each announced under its name by the editor's commands).
class ETPhotoFunControllerPageCount : public QObject
{
    Q_OBJECT

public:
    explicit ETPhotoFunControllerPageCount(ETPhotoFunController& editor);

    // The size-or-variant stack and the parameter and variant boxes of the
    // product-property panel (kept, not owned).
    void setSizeOrVariantStack(QStackedWidget* stack) { mySizeOrVariantStack = stack; }
    QStackedWidget* sizeOrVariantStack() const { return mySizeOrVariantStack; }
    void setProductParameterBox(QComboBox* box);
    QComboBox* productParameterBox() const { return myParameterBox; }
    void setProductVariantBox(QComboBox* box);
    QComboBox* productVariantBox() const { return myVariantBox; }

    // Fills the page-count boxes with the document's choices and the binding
    // box with the bindings its theme allows.
    void initPageAdjustCombobox();
    // Selects the page-count entry of the document's normal pages.
    void updatePageAdjustCombobox();
    // Changes the page count (for converters and the book compiler); answers
    // the total page count after minus before.
    int changePageCount(int count, int flags);
    // Places, formats and shows or hides the page-number areas of a photo
    // book after its numbering settings (no undo entry).
    void updatePageNumbering();
    // A gift's sizes (several products) or variants in the panel.
    void setProductSet(const ETProductSet& set);
    // The variant box shows the document's variant; a new gift takes the
    // box's first one.
    void showProductVariant();
    // The variant box and the product's picture around the page follow the
    // document's variant (after a choice, an undo or a redo).
    void followProductVariant();
    // The size box shows the document's size (a gift of several sizes).
    void showProductParameter();
    // The size box and the window title follow the document's size (after a
    // choice, an undo or a redo).
    void followProductParameter();

public slots:
    void setBindingType(const QString& binding);
    void setPagesToComboboxValue(int index);
    void setStartYear(int year);
    void setStartMonth(int month);
    void changeProductParameter(const QString& parameter);
    void changeProductVariant(const QString& variant);
    void clearDoublePageAndMoveToEnd();
    void moveEmptyDoublePagesToFront();

private:
    // The document open in the editor (null when none is open).
    ETPhotoFunModel* document() const;

    ETPhotoFunController& myEditor;
    QPointer<QStackedWidget> mySizeOrVariantStack;
    QPointer<QComboBox> myParameterBox;
    QPointer<QComboBox> myVariantBox;
};
