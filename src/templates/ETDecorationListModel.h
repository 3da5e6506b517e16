#pragma once

#include "ETAbstractDecoration.h"
#include "ETEnumRegistryTypes.h"
#include "ETThematicCategorySet.h"

#include <QAbstractListModel>
#include <QList>
#include <QSize>
#include <QTimer>

#include <mutex>

// The decorations of one kind in the selected thematic categories, as icons
// that can be dragged onto pages. The drag carries the decorations' unique
// names (ETAbstractDecoration::mimeType). The list follows the registry's
// reloads, gathered for 100 ms into one recomputation.
class ETDecorationListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // Item data role of a decoration's unique name.
    static constexpr int UniqueNameRole = 66;

    explicit ETDecorationListModel(QObject* parent = nullptr);
    ~ETDecorationListModel() override;

    ETDecorationType decorationType() const { return myType; }
    ETThematicCategorySet categories() const { return myCategories; }
    QSize iconSize() const { return myIconSize; }
    // The decorations shown, in order.
    QList<ETAbstractDecoration*> decorations() const { return myDecorations; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

signals:
    void decorationTypeChanged(ETDecorationType type);
    void categoriesChanged(const ETThematicCategorySet& categories);
    void iconsResized(const QSize& size);

public slots:
    // Both emit only when the list shown changed.
    void setType(ETDecorationType type);
    // A set holding the show-all category stands for every category of the
    // registry; an empty set shows nothing.
    void setCategories(const ETThematicCategorySet& categories);
    // Icons of size × size pixels; always resets the model.
    void resizeIcons(int size);
    void decorationChanged(ETAbstractDecoration* decoration);
    // Starts the 100 ms gathering of reloads unless it runs.
    void updateDecorations();
    void updateDecorationsNow();

private:
    QList<ETAbstractDecoration*> computeDecorations() const;
    void showDecorations(const QList<ETAbstractDecoration*>& decorations);

    std::mutex myMutex;
    QTimer myUpdateTimer;
    QList<ETAbstractDecoration*> myDecorations;
    ETDecorationType myType = DECORATION_UNKNOWN;
    ETThematicCategorySet myCategories;
    QSize myIconSize {120, 120};
};
