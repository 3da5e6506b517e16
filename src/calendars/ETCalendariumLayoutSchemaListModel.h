#pragma once

#include "ETCalendariumLayoutSchema.h"

#include <QAbstractListModel>

#include <memory>
#include <vector>

// The layout schemas of "calendar_layout.xml", in the order of their first
// appearance in the file, read once on first use and kept for the whole run.
class ETCalendariumLayoutSchemaListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // The one list, created and loaded by the first caller of any thread.
    static ETCalendariumLayoutSchemaListModel* instance();
    ~ETCalendariumLayoutSchemaListModel() override;

    // The first schema of exactly that name, or null.
    const ETCalendariumLayoutSchema* schema(const QString& name) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The name for the display and edit roles.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    ETCalendariumLayoutSchemaListModel();
    void load();

    std::vector<std::unique_ptr<ETCalendariumLayoutSchema>> mySchemas;
};
