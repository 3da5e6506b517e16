#pragma once

#include "ETController.h"
#include "ETFotoBookGauge.h"
#include "ETImageListModel.h"
#include "ETImageListView.h"
#include "ETItemList.h"

#include <QModelIndex>
#include <QPointer>
#include <QStringList>
#include <QUrl>

class ETDVDOptions;
class ETImage;
class ETItemContainer;
class ETItemDVD;
class ETOrder;
class ETProductAbstract;

// The controller of the DVD slideshow mode (program mode 1). It owns the
// slideshow being edited; while the mode is current the page's picture list
// holds its pictures, turns and cover, and the slideshow's options its
// title, seconds per picture and theme. Entering the mode takes the
// slideshow out of the cart (adopting the cart's own slideshow when it holds
// another one) and offers the pictures of the other orders; leaving asks
// whether the DVD goes into the cart. An empty slideshow never reaches the
// cart. The DVD holds 90 minutes; the gauge below the list shows how much
// the pictures use.
class ETDVDModeController : public ETController
{
    Q_OBJECT

public:
    static constexpr int DvdMinutes = 90;

    static ETDVDModeController* instance();

    // The slideshow being edited (owned) and its options.
    ETItemDVD* slideshow() const { return m_slideshow; }
    ETDVDOptions* options() const;

    // The page's list, its model and the playing-time gauge (owned by the
    // page); the model's count changes update the gauge.
    void setImageListModel(ETImageListModel* model);
    ETImageListModel* imageListModel() const { return m_model; }
    void setImageListView(ETImageListView* view) { m_view = view; }
    ETImageListView* imageListView() const { return m_view; }
    void setGauge(ETFotoBookGauge* gauge) { m_gauge = gauge; }
    ETFotoBookGauge* gauge() const { return m_gauge; }

    // Whole minutes the listed pictures play (rounded down) and the share
    // of the DVD they use (may exceed 1.0).
    int minutesUsed() const;
    double fillingDegree() const;
    // The seconds the listed pictures play, and the gauge's text of them.
    int secondsUsed() const;
    QString playingTimeText() const;

    // The catalogue's slideshow product and the cart's order for it.
    ETProductAbstract* dvdProduct() const;
    ETOrder* dvdOrder() const;
    // Removes the slideshow line from the DVD order without announcement.
    void takeOutOfCart();
    // The page's pictures, turns and cover go into the slideshow.
    void storePage();
    // The page into the slideshow and the slideshow into the DVD order as
    // one line of amount 1.
    void putIntoCart();
    // The slideshow onto the page.
    void loadPage();

    bool mayLeave(ETProgramModeID next) override;
    void activate() override;
    void sortRHSByFilename() override;
    void sortRHSByDate() override;
    // Removes the marked pictures from the list after the user agreed.
    void removeCurrentlySelected() override;

    // The music and effects preview page ("imageordering"/"imagedvdurl"): a
    // web address, or the name of a page in the resource folder; empty when
    // none is configured or a name leads out of the folder.
    static QUrl previewAddress();

signals:
    void titleChanged(const QString& title);
    void durationChanged(int seconds);
    void themeChanged(const QString& theme);

public slots:
    // "Löschen" and the remove button are available while pictures are
    // marked.
    void updateRemoveActions();
    // Opens the theme preview page in the browser.
    void showInfo();
    void resizeIcons(int newSize);
    void updateFillingDegreeText();
    void turnMarkedCW();
    void turnMarkedCCW();
    void makeMarkedCover();
    // The pictures among the items join the list.
    void addList(const ETOrderableItemList& items) override;
    // The use count of a picture entering or leaving the list; a picture
    // added that does not read whole is named in a warning.
    void imageAdded(ETImage* image);
    void imageRemoved(ETImage* image);
    // Edits the row's picture in the photo viewer; the edited picture takes
    // the old one's place in the list.
    void edit(const QModelIndex& index);

private:
    ETDVDModeController();
    // Deletes the slideshow once no cart line holds it any more.
    void dropSlideshow(ETItemDVD* slideshow);
    // The DVD order was emptied while the mode was not current (the order
    // was sent, or the user emptied it in the cart): a slideshow it held is
    // done with, and the next one starts empty.
    void dvdOrderEmptied(ETItemContainer* order, const ETItemList& lines);
    // A new empty slideshow in place of the old; the list gives back its
    // pictures' uses, so that they no longer show as used.
    void startNewSlideshow();
    // Names the damaged pictures added since the last warning in one
    // warning, once the list has taken them.
    void reportDamagedAdded();

    QPointer<ETImageListView> m_view;
    QPointer<ETImageListModel> m_model;
    ETItemDVD* m_slideshow = nullptr;
    QPointer<ETFotoBookGauge> m_gauge;
    // The file names of damaged pictures added and not yet reported.
    QStringList m_damagedAdded;
    // The list shows the slideshow's own pictures, reported when they came.
    bool m_loadingPage = false;
};
