// The product-settings widget at the top of the assistant dialog's picture
// tab: what the product takes (pages, pictures per page, month layouts or the
// number of prints to choose). The dialog reads its answers into the settings
// record; the widget tells the picture tab how full the product will be and
// what the user's choice means. One variant per product kind; the base gives
// the answers that suit a product without pages.
#pragma once

#include "ETProductType.h"

#include <QString>
#include <QWidget>

class ETAutoBookSettings;
class ETController;

class ETAutoBookDialogProductSettingsAbstract : public QWidget
{
    Q_OBJECT

public:
    ETAutoBookDialogProductSettingsAbstract(QWidget* parent, ETController* controller, const ETProductType& type);

    virtual ETProductType productType() const = 0;
    // Start from an empty product, overwriting what it holds.
    virtual bool startFromScratch() const;
    virtual int pageCount() const;
    virtual double imagesPerPage() const;
    virtual int emptyPages() const;
    // How many pictures the product takes.
    virtual int imageCapacity() const = 0;
    // Pages that do not take pictures (theme contents, kept pages); with
    // true counting the extra page some products add for contents.
    virtual int contentPages(bool withExtraPage) const;
    // Adds what only this variant knows to the settings record.
    virtual void completeSettings(ETAutoBookSettings& settings) const;

    int pictureCount() const { return m_pictures; }

signals:
    void followLink(QString link);
    void fillingDegreeChanged(double newFillingDegree);
    void textualDescriptionOfContentChanged(QString theText);

protected:
    ETController* controller() const { return m_controller; }

    ETProductType m_productType;
    int m_pictures = 0;

private:
    ETController* m_controller;
};
