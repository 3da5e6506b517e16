// The photo book's product settings: the page count, the average number of
// pictures per page and, when the open book already has pages, whether to
// start from an empty book. It proposes a page count that fits the pool,
// tells the gauge how full the book will be and writes a recommendation that
// explains the user's own choice once the user made one.
#pragma once

#include "ETAutoBookDialogProductSettingsAbstract.h"

class QCheckBox;
class QLabel;
class QSlider;
class QSpinBox;

class ETAutoBookDialogProductSettings : public ETAutoBookDialogProductSettingsAbstract
{
    Q_OBJECT

public:
    // What changed last: it decides whether the text explains the user's
    // own setting (pages, pictures per page) or only recommends.
    enum Change { NothingYet = 0, PoolOrOverwrite = 1, Pages = 2, PicturesPerPage = 3 };

    ETAutoBookDialogProductSettings(QWidget* parent, ETController* controller, const ETProductType& type,
                                    int existingPages, bool startFromScratch);

    ETProductType productType() const override { return m_productType; }
    bool startFromScratch() const override;
    int pageCount() const override;
    double imagesPerPage() const override;
    int emptyPages() const override;
    int imageCapacity() const override;
    int contentPages(bool withExtraPage) const override;

    // Pages left for pictures: the page count less the content pages.
    int freePages() const;
    // The average that spreads n pictures over p pages, in tenths rounded
    // up, at least 1.0; 3.0 without pages.
    static double suggestedImagesPerPage(int pages, int pictures);
    // The page count proposed for n pictures at 2.5 per page, within the
    // page-count range.
    int suggestedPageCount(int pictures) const;
    // How full p pages are with the pool's pictures at the chosen average.
    double fillingDegree(int pages) const;
    // Whether not even the largest book at the highest average takes them.
    bool tooManyPictures() const;
    // The page-count range and step (the product type's; a new binding
    // brings its own).
    void setPageRange(int minimum, int maximum, int step);
    // The averages offered, in whole pictures per page.
    void setImagesPerPageRange(int lowest, int highest);
    // The picture counts of the product's layouts, least and most, capped
    // by what a page of the product holds.
    static QPair<int, int> imagesPerPageRange(const ETProductType& type);
    int lastChange() const { return m_lastChange; }

public slots:
    void bookContentChanges(int countPictures, int countPagesUsedByContent);
    void pageCountChanged();
    void imagesPerPageChanged();
    void startFromScratchToggled();
    void productTypeChanged(int newBinding);

private:
    void adjustSliderToPages();
    void adjustPagesToPool();
    void updateContent();
    // The slider's value in the label beside it.
    void showImagesPerPage();
    QString description() const;
    static QString average(double value);

    int m_contentPages = 0;
    int m_existingPages = 0;
    QCheckBox* m_overwrite = nullptr;
    QSlider* m_slider = nullptr;
    QSpinBox* m_pages = nullptr;
    QLabel* m_valueLabel = nullptr;
    int m_lastChange = NothingYet;
};
