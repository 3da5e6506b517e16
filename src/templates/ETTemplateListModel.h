#pragma once

#include "ETProductType.h"
#include "ETTemplateConfig.h"
#include "ETTemplateList.h"
#include "ETThematicCategorySet.h"

#include <QAbstractListModel>
#include <QImage>
#include <QTimer>

#include <mutex>

class ETTemplate;

// The templates behind one template chooser (layouts, backgrounds, frames,
// theme contents) or an assistant's list: what the registry answers for the
// model's filters, shown as preview icons and dragged as "text/template-list".
// Filter changes and registry reloads arriving within 100 ms lead to one
// query and one reset.
class ETTemplateListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // The page types of covers (spine, front, back, foil, full cover,
    // calendar front and back, cromolinen, leather, hole-book front).
    static constexpr uint CoverPageTypes = 0x1F4F;
    // Page types whose templates are listed without a category filter.
    static constexpr uint UncategorisedPageTypes = 0x1C02;

    explicit ETTemplateListModel(QObject* parent = nullptr);
    ~ETTemplateListModel() override;

    // Written by the owner right after construction; nothing is updated.
    int templateCategory() const { return myTemplateCategory; }
    void setTemplateCategory(int category) { myTemplateCategory = category; }
    bool anyOrientation() const { return myAnyOrientation; }
    void setAnyOrientation(bool any) { myAnyOrientation = any; }
    bool updatesBlocked() const { return myUpdatesBlocked; }
    void setUpdatesBlocked(bool blocked) { myUpdatesBlocked = blocked; }
    bool keepDuplicates() const { return myKeepDuplicates; }
    void setKeepDuplicates(bool keep) { myKeepDuplicates = keep; }

    ETProductType productType() const { return myProductType; }
    uint pageType() const { return myPageType; }
    int countFilter() const { return myCountFilter; }
    QString subCategoryFilter() const { return mySubCategoryFilter; }
    int coverFilter() const { return myCoverFilter; }
    ETTemplateConfig colorConfig() const { return myColorConfig; }
    ETThematicCategorySet thematicCategories() const { return myCategories; }
    // The page type the registry is asked with: the cover filter's page
    // type, else the model's own.
    uint effectivePageType() const;

    ETTemplateList templates() const { return myTemplates; }
    ETTemplate* templateAt(const QModelIndex& index) const;
    ETTemplateList templatesAt(const QModelIndexList& indexes) const;
    void setTemplates(const ETTemplateList& templates);
    void appendTemplates(const ETTemplateList& templates);
    void removeTemplates(const ETTemplateList& templates);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

    // The preview icon of a template at the size (w, h), as the list draws it.
    QImage previewOf(const ETTemplate* templ, const QSize& size) const;
    // The mark drawn on the user's own layouts (read once per run).
    static QImage userLayoutBadge();

signals:
    void changeTemplate(ETTemplate* templ);

public slots:
    void setProductType(const ETProductType& type, bool makeUpdate);
    void setProductType(const ETProductType& type);
    void setPageType(uint pageType);
    void setCountFilter(int count);
    void setSubCategoryFilter(const QString& name);
    void setThematicCategories(const ETThematicCategorySet& categories);
    void setCoverFilter(int bindings);
    void templateConfigChanged(const ETTemplateConfig& config);
    void activated(const QModelIndex& index);
    // Starts the 100 ms gathering unless it runs.
    void updateTemplates();
    // Asks the registry now and resets the model.
    void updateTemplatesNow();

private:
    // The product type's binding on cover page types, else none.
    int coverFilterFor(uint pageType) const;
    QSize previewSize() const;

    std::mutex myMutex;
    QTimer myUpdateTimer;
    ETTemplateList myTemplates;
    ETProductType myProductType;
    int myTemplateCategory = 0;
    bool myAnyOrientation = true;
    uint myPageType = 16;
    int myCountFilter = 0;
    QString mySubCategoryFilter;
    int myCoverFilter = 0;
    ETTemplateConfig myColorConfig {-1, -1};
    bool myUpdatesBlocked = false;
    bool myKeepDuplicates = true;
    ETThematicCategorySet myCategories;
};
