// The modal dialog every assistant of the automatic layout shows first (photo
// book, calendar, photo prints). The user fills a picture pool, chooses pages
// and pictures per page (month layouts for calendars, the number of prints to
// choose for photo prints), optionally theme contents and a binding, and the
// options for backgrounds, layouts, grouping and the picture selection. After
// acceptance the assistant reads the pictures, the page count, the product
// type and the settings record. The dialog is also the owner the pool's
// clustered list asks for its grouping preview.
#pragma once

#include "ETAutoBookClusterOwner.h"
#include "ETAutoBookSettings.h"
#include "ETImageList.h"
#include "ETProductType.h"
#include "ETTabDialog.h"
#include "ETTemplateList.h"

class ETAutoBookDialogController;
class ETAutoBookDialogProductSettingsAbstract;
class ETAutoBookDialogTabContent;
class ETAutoBookDialogTabCover;
class ETAutoBookDialogTabHelp;
class ETAutoBookDialogTabImages;
class ETAutoBookDialogTabOptionsBackground;
class ETAutoBookDialogTabOptionsClustering;
class ETAutoBookDialogTabOptionsFiltering;
class ETAutoBookDialogTabOptionsLayout;
class ETAutoBookDialogTabOptionsLayoutFixed;
class ETController;
class ETPhotoFunController;
class ETTemplate;

class ETAutoBookDialog : public ETTabDialog, public ETAutoBookClusterOwner
{
    Q_OBJECT

public:
    // The product type of the photo-print assistant.
    static constexpr int PrintsProductType = 300;

    // existingPages: the pages the open book already uses; startFromScratch:
    // the first state of the overwrite box (both for photo books).
    ETAutoBookDialog(QWidget* parent, ETController* controller, const ETProductType& productType, int existingPages,
                     bool startFromScratch, const QString& okText, const QString& headIcon, const QString& logo);
    ~ETAutoBookDialog() override;

    // The pool's pictures.
    ETImageList images() const;
    // The cover tab's binding when there is one, else the product settings'.
    ETProductType productType() override;
    ETAutoBookDialogProductSettingsAbstract* productSettings() const;
    int pageCount() const override;
    // The record of this run; its clusters (of the last grouping preview)
    // pass to the compiler that is given the record.
    ETAutoBookSettings settings() const override;
    ETTemplateList contentTemplates() const;
    int clusteringFlags() const;
    // A theme book opened in the editor offers the theme's contents.
    bool offersThemeContents() const;

    ETAutoBookDialogTabImages* imagesTab() const { return m_images; }
    ETAutoBookDialogTabContent* contentTab() const { return m_content; }
    ETAutoBookDialogTabCover* coverTab() const { return m_cover; }
    ETAutoBookDialogTabHelp* helpPage() const { return m_help; }
    ETAutoBookDialogTabOptionsBackground* backgroundTab() const { return m_background; }
    ETAutoBookDialogTabOptionsLayout* layoutTab() const { return m_layout; }
    ETAutoBookDialogTabOptionsLayoutFixed* fixedLayoutTab() const { return m_layoutFixed; }
    ETAutoBookDialogTabOptionsClustering* clusteringTab() const { return m_clustering; }
    ETAutoBookDialogTabOptionsFiltering* filteringTab() const { return m_filtering; }
    using ETTabDialog::tabWidget;

    // The owner of the pool's clustered list.
    QWidget* clusterParentWidget() override;
    ETImageList clusterSourceImages() override;

signals:
    void bookContentChanged(int countPictures, int countPagesUsedByBoughtContent);
    void upperTemplateChanged(ETTemplate* t);
    void lowerTemplateChanged(ETTemplate* t);
    void productTypeChanged(int productType);

public slots:
    void okPressed() override;
    void imagePoolChanged();
    void continueNormalOperation();
    void followLink(QString link);
    void gotoImageTab();

protected:
    bool isContentValid() override;

private:
    ETAutoBookDialogTabOptionsBackground* m_background = nullptr;
    ETAutoBookDialogTabOptionsLayout* m_layout = nullptr;
    ETAutoBookDialogTabOptionsLayoutFixed* m_layoutFixed = nullptr;
    ETAutoBookDialogTabOptionsClustering* m_clustering = nullptr;
    ETAutoBookDialogTabOptionsFiltering* m_filtering = nullptr;
    ETAutoBookDialogTabContent* m_content = nullptr;
    ETAutoBookDialogTabImages* m_images = nullptr;
    ETAutoBookDialogTabCover* m_cover = nullptr;
    ETAutoBookDialogTabHelp* m_help = nullptr;
    ETAutoBookDialogController* m_categories = nullptr;
    ETController* m_controller;
    ETProductType m_productType;
    // The compiler's inputs for the grouping preview, kept while it runs.
};
