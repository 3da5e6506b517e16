#pragma once

#include "ETController.h"
#include "ETImageList.h"
#include "ETProductType.h"
#include "ETProgramModeID.h"

#include "ETDirView.h"
#include "ETImageListView.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

class ETActionRegistry;
class ETImageListModel;
class ETOrderableItemList;

// The controller of the image panel on the left of the main window: the
// picture sources the user switches with a combo box (current folder,
// clipboard, search results, the photo book's contents), the folder tree and
// the image list view that shows the chosen source. It loads folders, keeps
// the clipboard and the search results, shows and hides the background,
// layout and collage actions as the program mode and the product change, and
// hands selected pictures to the current mode (fetching online pictures
// first).
class ETLeftSideController : public ETController
{
    Q_OBJECT

public:
    static ETLeftSideController* instance();
    // Work that makes the picture panel, which the program may make after
    // the main window's first paint: it runs once, on the GUI thread, at the
    // next instance() call there, so that whoever asks for the controller
    // finds its views. An empty function drops it.
    static void setFirstUseBuilder(std::function<void()> build);

    // What the action visibility after a mode change depends on.
    struct ModeFacts
    {
        bool editor = false;
        // The editor controller's document has a page list.
        bool hasPageList = false;
        bool book = false;
        bool sideBySide = false;
        // The current mode's controller has its flag 2 (assistant).
        bool assistant = false;
    };

    // Widgets kept from the image dock's factory (not owned).
    void setSourceChooser(QComboBox* box) { m_sourceChooser = box; }
    QComboBox* sourceChooser() const { return m_sourceChooser; }
    void setServiceBox(QComboBox* box) { m_serviceChooser = box; }
    QComboBox* serviceBox() const { return m_serviceChooser; }
    void setPanelView(ETImageListView* view);
    ETImageListView* panelView() const { return m_panelView; }
    ETImageListView* activeView() const { return m_activeView; }
    void setDirView(ETDirView* view) { m_dirView = view; }
    ETDirView* dirView() const { return m_dirView; }
    // The views the application's select-all commands work on.
    QAbstractItemView* firstItemView() const { return m_activeView; }
    QAbstractItemView* secondItemView() const { return m_panelView; }
    ETImageListView* currentImageListView() const { return m_panelView; }

    // Sources and showing.
    void showModel(ETImageListModel* model, bool viewFlag, bool showDock);
    ETImageListModel* directoryModel() const;
    ETImageListModel* clipboardModel() const;
    ETImageListModel* searchResultsModel() const;
    ETImageListModel* bookContentsModel() const;
    QStringList modelNames() const { return m_sources.keys(); }
    QString modelName(ETImageListModel* model) const { return m_sources.key(model); }
    // The model of the active view.
    ETImageListModel* model() const;
    // The source shown on the panel view; null when none.
    ETImageListModel* shownModel() const;

    QString currentDirectory() const;
    void setCurrentDirectory(const QString& folder);
    // The folder tree marks the folder that the folder source was loaded
    // with from elsewhere, without loading it again.
    void markDirectory(const QString& folder);

    void addToClipboard(ETImage* image);
    void removeFromClipboard(const ETImageList& images);
    // Replaces the search results and shows them; without any the list shows
    // the folder's pictures.
    void setSearchResults(const ETImageList& images);
    void addSearchResults(const ETImageList& images, bool show, bool showDock);
    void showSearchResults(bool showDock);
    void setBookContents(const ETImageList& images);

    ETOrderableItemList selectedItems() const;
    void showImage(ETImage* image);
    // The row of the folder source that the select timer selects; -1 when
    // none. A row, not an index: the folder tree's selection reloads the
    // folder before the timer fires.
    int pendingSelection() const { return m_pendingSelection; }

    // The last program mode reported.
    int currentProgramMode() const { return m_programMode; }

    // The visibility rules after a mode change, on the panel's registry and
    // the global one.
    static void applyModeVisibility(ETActionRegistry* panel, ETActionRegistry* global, const ModeFacts& facts);
    // The availability rules on the active view's registry and the global
    // one.
    static void applyAvailability(ETActionRegistry* active, ETActionRegistry* global, bool left, bool right,
                                  bool selection);
    // The visibility rules for a product type on the panel's registry.
    static void applyProductVisibility(ETActionRegistry* panel, const ETProductType& type, bool assistant);

signals:
    void resizeIcons(int size);

public slots:
    // Adds the selected pictures to the current program mode (action 73).
    void addSelectedItems();
    void loadDirectory(const QString& folder);
    void selectAll();
    void selectImage();
    void setImageListModel(const QString& name);
    void checkActionVisibility(const ETProductType& type);
    void checkActionAvailabilityPageChange();
    void checkActionAvailabilitySelectionChange();
    void checkActionVisibilityAfterProgramModeChange(ETProgramModeID mode);
    void reloadDirectory();
    void clickedServiceOverview();
    void imageListViewActivated(ETImageListView* view);

private:
    ETLeftSideController();

    // The picture to hand over for a selected one: the picture itself, the
    // one registered for its address, or a download of it (null when that
    // failed).
    ETImage* fetchedImage(ETImage* image);
    // Whether the current mode's controller offers the assistant.
    static bool currentModeOffersAssistant();

    QPointer<QComboBox> m_sourceChooser;
    QPointer<QComboBox> m_serviceChooser;
    QPointer<ETImageListView> m_activeView;
    QPointer<ETImageListView> m_panelView;
    QMap<QString, ETImageListModel*> m_sources;
    QPointer<ETDirView> m_dirView;
    QTimer m_selectTimer;
    int m_pendingSelection = -1;
    int m_programMode = ProgramModeNone;
};
