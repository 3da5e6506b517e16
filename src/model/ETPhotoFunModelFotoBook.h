#pragma once

#include "ETPhotoFunModel.h"

#include <QColor>

// The document of a photo book: a page-number style beside the pages.
class ETPhotoFunModelFotoBook : public ETPhotoFunModel
{
    Q_OBJECT

public:
    // A new photo book of the standard type.
    ETPhotoFunModelFotoBook();
    // A photo book read from a project file.
    explicit ETPhotoFunModelFotoBook(const QFileInfo& file);

    QString fileSuffix() const override { return QStringLiteral("qpt"); }
    bool hasPageNumbers(int which) const override;
    void setPageNumbers(int on) override;
    ETMementoModel* createMemento() const override;
    bool convertForBinding(int binding) override;
    bool convert(const ETProductType& type) override;
    void setProductType(const ETProductType& type, bool update) override;
    void restoreMemento(const ETMementoModel* memento) override;
    ETProductAbstract* product() const override;
    int contentWarning() const override;
    ETOrderableItem* createItem() override;
    bool convertTo(int number) override;
    QStringList pageCountTexts() const override;
    int pageCountForStep(int step) const override;
    int stepForPageCount(int pages) const override;
    QStringList bindingTexts(int number) const override;
    void productTypeUpdated() override;
    bool allowsProductChange() const override { return true; }
    bool saveAs() override;

    // The book type of a binding and orientation.
    static int currentBookTypeFor(int binding, int orientation);

    // The page-number style.
    int pageNumberPosition = 0;
    int pageNumberFormat = 0;
    int firstNumberedPage = 1;
    int pageNumberMargin = 20;
    QString pageNumberFont = QStringLiteral("Arial");
    int pageNumberFontSize = 56;
    int pageNumberFontFlags[2] = {0, 0};
    QString pageNumberTemplate;
    QColor pageNumberColor = Qt::black;
    bool pageNumberOutlineEnabled = true;
    QColor pageNumberOutlineColor = Qt::black;
    int pageNumberOutlineWidth = 1;
    QColor pageNumberBackground;
};
