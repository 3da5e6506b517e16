// The assistant dialog's tab "Bilder": on the left the user browses folders
// and pictures, on the right lies the pool of pictures the assistant will
// use, shown in clusters whose grouping preview the dialog computes. Above
// the pool sit the product settings and a text that explains how the
// pictures fit; beside it a gauge shows how full the product will be. The
// tab carries the dialog's signals to the product settings and back.
#pragma once

#include "ETImageList.h"
#include "ETProductType.h"

#include <QSplitter>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class ETActionFactory;
class ETAutoBookDialog;
class ETAutoBookDialogProductSettingsAbstract;
class ETAutoBookSettings;
class ETController;
class ETDirView;
class ETFotoBookGauge;
class ETImageListModel;
class ETImageListModelClustered;
class ETImageListView;
class ETImageListViewClustered;
class ETTemplate;
class QLabel;

class ETAutoBookDialogTabImages : public QSplitter
{
    Q_OBJECT

public:
    // The pictures the program was started with, handed over once: the
    // program installs the source (it empties its list and start folder).
    using StartPictures = std::function<QStringList()>;
    static void setStartPicturesSource(StartPictures source);

    ETAutoBookDialogTabImages(ETAutoBookDialog* dialog, ETController* controller, const ETProductType& type,
                              int existingPages, bool startFromScratch);
    ~ETAutoBookDialogTabImages() override;

    // The pool's pictures.
    ETImageList images() const;
    int imageCount() const;
    // The pool's pictures that can be used: not those whose file no loader
    // reads or that stops short (they are left out of the product).
    int usableImageCount() const;
    // Adds the clusters of the last grouping preview (when they still hold
    // the pool) and what the product settings know.
    void completeSettings(ETAutoBookSettings& settings) const;
    ETAutoBookDialogProductSettingsAbstract* productSettings() const { return m_productSettings; }
    ETImageListModelClustered* poolModel() const { return m_poolModel; }
    ETImageListViewClustered* poolView() const { return m_poolView; }
    ETImageListModel* sourceModel() const { return m_sourceModel; }
    ETImageListView* sourceView() const { return m_sourceView; }
    ETFotoBookGauge* gauge() const { return m_gauge; }
    QLabel* descriptionLabel() const { return m_description; }

    // A heading: the icon (a fixed 20-pixel gap when there is none) and the
    // text in bold.
    static QWidget* createHeading(QWidget* parent, const char* iconName, const QString& text);

signals:
    void imagePoolChanged();
    void bookContentChanged(int countPictures, int countPagesUsedByBoughtContent);
    void resizeIcons(int edgeLength);
    void followLink(QString link);
    void rotateMarkedImagesCCW();
    void rotateMarkedImagesCW();
    void upperTemplateChanged(ETTemplate* t);
    void lowerTemplateChanged(ETTemplate* t);
    void productTypeChanged(int productType);

public slots:
    void deleteSelectedImages();
    void setTextualDescriptionOfContent(QString s);
    void setGaugeValue(double value);
    void addSelectedImagesToPool();

private:
    QWidget* createLeftPanel();
    QWidget* createRightPanel(const ETProductType& type, int existingPages, bool startFromScratch);

    ETAutoBookDialog* m_dialog;
    ETImageListModelClustered* m_poolModel = nullptr;
    ETImageListViewClustered* m_poolView = nullptr;
    ETImageListModel* m_sourceModel = nullptr;
    ETImageListView* m_sourceView = nullptr;
    ETDirView* m_dirView = nullptr;
    ETFotoBookGauge* m_gauge = nullptr;
    QLabel* m_description = nullptr;
    ETAutoBookDialogProductSettingsAbstract* m_productSettings = nullptr;
    ETController* m_controller;
    std::unique_ptr<ETActionFactory> m_actionFactory;
};
