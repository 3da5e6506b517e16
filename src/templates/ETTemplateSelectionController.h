#pragma once

#include "ETProductType.h"
#include "ETTheme.h"
#include "ETThematicCategorySet.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QModelIndex>
#include <QObject>
#include <QPointer>

class QItemSelectionModel;
class QStandardItemModel;

// Base of the template choosers of the side panels: keeps the view, its
// selection and the sub-category box that the panel hands over, the template
// model the views show, the product type and theme the choice follows and
// the offered and selected thematic categories. The page actions put the
// current template on one page, both visible pages or all pages; until the
// templates reach the choosers those commands do nothing.
class ETTemplateSelectionController : public QObject
{
    Q_OBJECT

public:
    explicit ETTemplateSelectionController(QObject* parent = nullptr);
    ~ETTemplateSelectionController() override;

    // The model of the templates the views show (owned).
    QStandardItemModel* templateModel() const { return m_model; }
    // Keeps the view and gives it the template model.
    void setListView(QAbstractItemView* view);
    QAbstractItemView* listView() const { return m_view; }
    // Follows the current index of the view's selection.
    void setSelectionModel(QItemSelectionModel* selection);
    // Disconnects an earlier box, keeps the new one and follows its choice.
    virtual void setComboBox(QComboBox* box);
    QComboBox* comboBox() const { return m_comboBox; }

    ETThematicCategorySet availableCategories() const { return m_available; }
    void setAvailableCategories(const ETThematicCategorySet& categories, const ETThematicCategory& current);
    ETThematicCategorySet selectedCategories() const { return m_selected; }
    ETProductType productType() const { return m_productType; }
    ETTheme theme() const { return m_theme; }
    QString subCategory() const { return m_subCategory; }
    QModelIndex currentIndex() const { return m_current; }
    // How often a template was activated (double click) in the kept view.
    int activationCount() const { return m_activations; }
    int downloadRequests() const { return m_downloadRequests; }

signals:
    void availableCategoriesChanged(const ETThematicCategorySet& categories, const ETThematicCategory& current);
    void changeToCategory(const ETThematicCategory& category);

public slots:
    virtual void setTemplateOnLeftPage();
    virtual void setTemplateOnRightPage();
    virtual void setTemplateOnTopPage();
    virtual void setTemplateOnBottomPage();
    virtual void setTemplateOnBothPages();
    virtual void setTemplateOnAllPages();
    virtual void activated(const QModelIndex& index);
    void setProductType(const ETProductType& type);
    void setTheme(const ETTheme& theme);
    void setSelectedCategories(const ETThematicCategorySet& categories);
    void downloadMore();
    void activeSubCategoryChanged(const QString& subCategory);

private:
    QStandardItemModel* m_model;
    QPointer<QAbstractItemView> m_view;
    QPointer<QComboBox> m_comboBox;
    QModelIndex m_current;
    ETThematicCategorySet m_available;
    ETThematicCategorySet m_selected;
    ETProductType m_productType;
    ETTheme m_theme;
    QString m_subCategory;
    int m_activations = 0;
    int m_downloadRequests = 0;
};
