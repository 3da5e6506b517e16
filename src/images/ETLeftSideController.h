#pragma once

#include "ETController.h"
#include "ETProductType.h"
#include "ETProgramModeID.h"

#include "ETDirView.h"
#include "ETImageListView.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPointer>
#include <QStringList>

class QStandardItemModel;

// The controller of the picture sources on the left side. It keeps what the
// picture panels hand to it: the folder view, the choice box of the image
// lists, the web-album service box and the current and default picture
// views; either item view may be missing. The current image list shows the
// pictures of the loaded folder.
class ETLeftSideController : public ETController
{
    Q_OBJECT

public:
    static ETLeftSideController* instance();

    QAbstractItemView* firstItemView() const { return m_firstItemView; }
    QAbstractItemView* secondItemView() const { return m_secondItemView; }
    void setItemViews(QAbstractItemView* first, QAbstractItemView* second);

    void setDirView(ETDirView* view) { m_dirView = view; }
    ETDirView* dirView() const { return m_dirView; }
    void setImageListBox(QComboBox* box) { m_imageListBox = box; }
    QComboBox* imageListBox() const { return m_imageListBox; }
    void setServiceBox(QComboBox* box) { m_serviceBox = box; }
    QComboBox* serviceBox() const { return m_serviceBox; }
    void setCurrentImageListView(ETImageListView* view);
    ETImageListView* currentImageListView() const { return m_currentView; }
    void setDefaultImageListView(ETImageListView* view) { m_defaultView = view; }
    ETImageListView* defaultImageListView() const { return m_defaultView; }

    // The names of the image lists for the choice box.
    QStringList imageListNames() const;
    QString currentImageListName() const { return m_currentList; }
    // Shows the current image list in the current view.
    void showCurrentImageList();
    QString currentDirectory() const { return m_directory; }
    QStandardItemModel* currentImageListModel() const { return m_model; }
    int currentProgramMode() const { return m_programMode; }

signals:
    // The icon size of the picture lists.
    void resizeIcons(int size);

public slots:
    // Adds the selected pictures to the current product (action 73).
    void addSelectedItems();
    // Loads the pictures of the folder into the current image list.
    void loadDirectory(const QString& folder);
    void setImageListModel(const QString& name);
    void imageListViewActivated(ETImageListView* view);
    void checkActionVisibility(const ETProductType& type);
    void checkActionAvailabilityPageChange();
    void checkActionVisibilityAfterProgramModeChange(ETProgramModeID mode);

private:
    ETLeftSideController();

    QPointer<QAbstractItemView> m_firstItemView;
    QPointer<QAbstractItemView> m_secondItemView;
    QPointer<ETDirView> m_dirView;
    QPointer<QComboBox> m_imageListBox;
    QPointer<QComboBox> m_serviceBox;
    QPointer<ETImageListView> m_currentView;
    QPointer<ETImageListView> m_defaultView;
    QStandardItemModel* m_model;
    QString m_currentList;
    QString m_directory;
    int m_programMode = ProgramModeNone;
};
