#pragma once

#include "ETTheme.h"
#include "ETThematicCategorySet.h"

#include <QObject>

class QStandardItemModel;

// Base of the decoration choosers (cliparts, passe-partouts): the decoration
// model its view shows, the offered and selected thematic categories and the
// theme the choice follows.
class ETDecorationSelectionController : public QObject
{
    Q_OBJECT

public:
    explicit ETDecorationSelectionController(QObject* parent = nullptr);
    ~ETDecorationSelectionController() override;

    // The model of the decorations (owned).
    QStandardItemModel* decorationModel() const { return m_model; }
    ETThematicCategorySet availableCategories() const { return m_available; }
    void setAvailableCategories(const ETThematicCategorySet& categories, const ETThematicCategory& current);
    ETThematicCategorySet selectedCategories() const { return m_selected; }
    ETTheme theme() const { return m_theme; }
    int downloadRequests() const { return m_downloadRequests; }
    // Announces whether more decorations can be downloaded.
    void setDownloadMoreEnabled(bool enabled);

signals:
    void availableCategoriesChanged(const ETThematicCategorySet& categories, const ETThematicCategory& current);
    void changeToCategory(const ETThematicCategory& category);
    void enableDownloadMore(bool enabled);

public slots:
    void setSelectedCategories(const ETThematicCategorySet& categories);
    void downloadMore();
    void setTheme(const ETTheme& theme);

private:
    QStandardItemModel* m_model;
    ETThematicCategorySet m_available;
    ETThematicCategorySet m_selected;
    ETTheme m_theme;
    int m_downloadRequests = 0;
};
