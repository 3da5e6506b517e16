// The assistant dialog's tab "Inhalte" of theme books: the user drags
// exclusive theme contents (ready-made pages of the theme) from the theme's
// list into a selection; their pages are reserved in the book and become
// pages of it.
#pragma once

#include "ETProductType.h"
#include "ETTemplateList.h"

#include <QSplitter>

class ETAutoBookDialogController;
class ETController;
class ETTemplateListModel;
class ETTemplateListView;

class ETAutoBookDialogTabContent : public QSplitter
{
    Q_OBJECT

public:
    ETAutoBookDialogTabContent(QWidget* dialog, ETController* controller, const ETProductType& type,
                               ETAutoBookDialogController* categories);

    ETTemplateList selectedTemplates() const;
    int selectedCount() const;
    // The pages of the chosen contents; with true one more for the page the
    // contents bring along (none without contents).
    int pagesUsed(bool withExtraPage) const;
    ETTemplateListModel* selectionModel() const { return m_selectionModel; }
    ETTemplateListView* selectionView() const { return m_selectionView; }
    ETTemplateListModel* sourceModel() const { return m_sourceModel; }

signals:
    void boughtContentChanged();

public slots:
    void deleteSelectedContent();

private:
    ETTemplateListView* m_selectionView = nullptr;
    ETTemplateListModel* m_selectionModel = nullptr;
    ETTemplateListModel* m_sourceModel = nullptr;
    ETAutoBookDialogController* m_categories;
    ETController* m_controller;
};
